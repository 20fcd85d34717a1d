/*
 * Hands out small blocks from 2 MiB regions and maps separate regions for large arrays. A small
 * request first reuses a freed block of its line count, then carves from the current region, then
 * maps a new one. One mutex guards the free lists, carving position and usage counts; large arrays
 * touch none of these.
 */
#include "HugePageArena.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

HugePageArena& HugePageArena::shared() noexcept
{
    static HugePageArena arena;
    return arena;
}

void* HugePageArena::allocate (std::size_t size, std::size_t alignment)
{
    if (! takes (size, alignment))
        throw std::bad_alloc();

    // Size 0 counts as one line, so n runs from 1 to 64; 65 bytes give n = 2, a 128-byte block.
    const auto n = lines (size == 0 ? 1 : size);
    const std::lock_guard<std::mutex> hold (lock);
    void* block = freeBlocks[n];

    if (block != nullptr)
        freeBlocks[n] = freeBlocks[n]->next;
    else
        block = carve (n * lineSize);

    ++usage.blocksInUse;
    usage.bytesInUse += n * lineSize;
    return block;
}

void HugePageArena::deallocate (void* block, std::size_t size, std::size_t) noexcept
{
    if (block == nullptr)
        return;

    const auto n = lines (size == 0 ? 1 : size);
    const std::lock_guard<std::mutex> hold (lock);
    // The list link is written into the freed block itself, so the free lists need no memory of
    // their own.
    freeBlocks[n] = new (block) FreeBlock { freeBlocks[n] };
    --usage.blocksInUse;
    usage.bytesInUse -= n * lineSize;
}

// Runs with the lock already held by allocate; taking it again here would deadlock. When a region
// has too little left, its tail is given up, at most 4032 bytes.
char* HugePageArena::carve (std::size_t bytes)
{
    if (next == nullptr || static_cast<std::size_t> (end - next) < bytes)
        if (! mapRegion())
            throw std::bad_alloc();

    auto* block = next;
    next += bytes;
    return block;
}

char* HugePageArena::mapAligned (std::size_t bytes, bool& huge) noexcept
{
    // A region more than asked for, so that an aligned start lies inside; the rest goes back.
    const auto mappedSize = bytes + regionSize;
    auto* mapped = static_cast<char*> (mmap (nullptr, mappedSize, PROT_READ | PROT_WRITE,
                                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (mapped == MAP_FAILED)
        return nullptr;

    const auto at = reinterpret_cast<std::uintptr_t> (mapped);
    // Rounds up to a region boundary: an address ending in 0x301000 moves to 0x400000.
    auto* start = reinterpret_cast<char*> ((at + regionSize - 1) & ~(regionSize - 1));

    if (start > mapped)
        munmap (mapped, static_cast<std::size_t> (start - mapped));

    if (auto* tail = start + bytes; tail < mapped + mappedSize)
        munmap (tail, static_cast<std::size_t> (mapped + mappedSize - tail));

    // A refused request is not a failure: the memory stays usable, and only the flag tells the
    // caller.
    huge = madvise (start, bytes, MADV_HUGEPAGE) == 0;
    return start;
}

bool HugePageArena::mapRegion()
{
    // Keeps the index below within regionStarts.
    if (usage.regions == maxRegions)
        return false;

    bool huge = false;
    auto* start = mapAligned (regionSize, huge);

    if (start == nullptr)
        return false;

    if (huge)
        ++usage.hugeRegions;

    regionStarts[usage.regions++] = start;
    next = start;
    end = start + regionSize;
    return true;
}

void* HugePageArena::mapLarge (std::size_t bytes)
{
    bool huge = false;

    if (auto* start = mapAligned (wholeRegions (bytes == 0 ? 1 : bytes), huge))
        return start;

    throw std::bad_alloc();
}

void HugePageArena::unmapLarge (void* block, std::size_t bytes) noexcept
{
    // Must round exactly as mapLarge did, so that the whole mapping goes: 3 MiB asked for means 4
    // MiB unmapped.
    if (block != nullptr)
        munmap (block, wholeRegions (bytes == 0 ? 1 : bytes));
}

HugePageArena::Usage HugePageArena::getUsage() const
{
    const std::lock_guard<std::mutex> hold (lock);
    return usage;
}

bool HugePageArena::owns (const void* block) const noexcept
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto* at = static_cast<const char*> (block);

    for (std::size_t i = 0; i < usage.regions; ++i)
        if (at >= regionStarts[i] && at < regionStarts[i] + regionSize)
            return true;

    return false;
}
