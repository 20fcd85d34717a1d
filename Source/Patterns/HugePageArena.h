#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <type_traits>

/** Memory for the model objects every routed message reads: blocks carved from 2 MiB
    regions the kernel is asked to back with transparent huge pages, so that what the
    messages of many addresses read lies on few pages, one translation each, instead of
    a 4 KiB page a line. Only the model's objects live here: blocks of one size at
    regular strides on huge pages share cache sets, which suits objects reached by
    pointer but not the pooled messages a bundle fills in turn.

    Blocks are multiples of a cache line and line-aligned. A freed block is kept for
    the next one of its size; the regions blocks are carved from are never given back,
    a large array's are when it is freed. Thread-safe: one lock a
    call, so not for the message path. Its state is trivially destructible, so objects
    deleted during static destruction still find it. */
class HugePageArena
{
public:
    static constexpr std::size_t regionSize = std::size_t (2) << 20;
    static constexpr std::size_t lineSize = 64;
    /** Larger blocks, or stricter alignments, come from the ordinary heap. */
    static constexpr std::size_t largestBlock = 4096;

    /** Arrays from this size on get whole regions of their own (`mapLarge`). */
    static constexpr std::size_t largeArray = std::size_t (512) << 10;

    /** The process's arena. */
    static HugePageArena& shared() noexcept;

    constexpr HugePageArena() = default;

    /** Throws std::bad_alloc when the system gives no memory. */
    void* allocate (std::size_t size, std::size_t alignment);
    /** size and alignment as given to allocate. */
    void deallocate (void* block, std::size_t size, std::size_t alignment) noexcept;

    static bool takes (std::size_t size, std::size_t alignment) noexcept
    {
        return size <= largestBlock && alignment <= lineSize;
    }

    struct Usage
    {
        std::size_t regions = 0;        ///< mapped so far
        std::size_t hugeRegions = 0;    ///< of those, the ones the kernel was asked to back with huge pages
        std::size_t blocksInUse = 0;
        std::size_t bytesInUse = 0;
    };

    Usage getUsage() const;

    /** Whether the block lies in one of this arena's regions (for checks). */
    bool owns (const void* block) const noexcept;

    /** Regions of its own for one large array, the size rounded up to whole regions;
        throws std::bad_alloc when the system gives no memory. */
    static void* mapLarge (std::size_t bytes);
    /** bytes as given to mapLarge. */
    static void unmapLarge (void* block, std::size_t bytes) noexcept;

private:
    static constexpr std::size_t numSizes = largestBlock / lineSize;
    static constexpr std::size_t maxRegions = 4096;   // 8 GiB

    struct FreeBlock { FreeBlock* next; };

    static std::size_t lines (std::size_t size) noexcept { return (size + lineSize - 1) / lineSize; }
    static std::size_t wholeRegions (std::size_t bytes) noexcept { return (bytes + regionSize - 1) & ~(regionSize - 1); }
    /** Maps bytes (whole regions) at a region boundary and asks for huge pages; null when
        the system gives no memory. */
    static char* mapAligned (std::size_t bytes, bool& huge) noexcept;
    char* carve (std::size_t bytes);
    bool mapRegion();

    mutable std::mutex lock;
    std::array<FreeBlock*, numSizes + 1> freeBlocks {};
    std::array<char*, maxRegions> regionStarts {};
    char* next = nullptr;
    char* end = nullptr;
    Usage usage;
};

static_assert (std::is_trivially_destructible_v<HugePageArena>);
