/*
 * Checks an arena that hands out blocks in whole cache lines carved from aligned regions, plus the
 * object base and the array allocator built on it. Most tests create their own arena, so its usage
 * counts start fresh and can be compared with exact numbers. The object tests go through the
 * process-wide shared arena instead and ask only whether it owns an address. Addresses are handled
 * as integers, so region membership and overlap become plain arithmetic.
 */
#include "support/ModelFixture.h"

#include "Patterns/HugePageAllocator.h"
#include "Patterns/HugePageArena.h"
#include "Patterns/HugePageObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace
{
    std::uintptr_t at (const void* p) { return reinterpret_cast<std::uintptr_t> (p); }

    // Clearing the low bits gives the region's start only while regionSize is a power of two: a
    // size of 0x1000 would turn 0x5432 into 0x5000.
    std::uintptr_t regionOf (const void* p) { return at (p) & ~(HugePageArena::regionSize - 1); }

    /** Fails when two of the [start, start + size) ranges overlap. */
    void expectNoOverlap (std::vector<std::pair<std::uintptr_t, std::size_t>> blocks)
    {
        // Once sorted by start, only neighbours need comparing. Blocks that merely touch pass: 960
        // bytes at 0 followed by a block at 960.
        std::sort (blocks.begin(), blocks.end());

        for (size_t i = 1; i < blocks.size(); ++i)
            ASSERT_GE (blocks[i].first, blocks[i - 1].first + blocks[i - 1].second) << "block " << i;
    }

    class HugePageModelObjects : public ModelFixture {};
}

TEST (HugePageArena, BlocksAreWholeLinesInsideOneRegion)
{
    // takes is the size rounded up to whole 64-byte lines: 65 bytes need two lines, so 128.
    struct Case { std::size_t size, alignment, takes; };
    const Case cases[] = {
        { 1, 8, 64 }, { 64, 64, 64 }, { 65, 16, 128 }, { 768, 64, 768 }, { 960, 64, 960 },
        { 4095, 64, 4096 }, { 4096, 16, 4096 },
    };

    auto arena = std::make_unique<HugePageArena>();

    for (const auto& c : cases)
    {
        const auto before = arena->getUsage().bytesInUse;
        void* block = arena->allocate (c.size, c.alignment);

        EXPECT_EQ (at (block) % HugePageArena::lineSize, 0u) << c.size;
        EXPECT_TRUE (arena->owns (block)) << c.size;
        // Compares the first and last byte of the rounded block, so a block straddling two regions
        // fails.
        EXPECT_EQ (regionOf (block), regionOf (static_cast<char*> (block) + c.takes - 1)) << c.size;
        EXPECT_EQ (arena->getUsage().bytesInUse - before, c.takes) << c.size;
    }

    // Nothing is freed, so the cases add up to 10176 bytes that must all fit in the first region.
    EXPECT_EQ (arena->getUsage().regions, 1u);
    EXPECT_EQ (arena->getUsage().blocksInUse, std::size(cases));
}

TEST (HugePageArena, AFullRegionGoesOnInAFreshAlignedOneWithoutOverlap)
{
    auto arena = std::make_unique<HugePageArena>();
    std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
    const std::size_t size = 960;

    // The count is read before each allocation, so the loop ends right after the block that raised
    // it to 3.
    while (arena->getUsage().regions < 3)
        blocks.emplace_back (at (arena->allocate (size, 64)), size);

    for (const auto& [start, n] : blocks)
        ASSERT_EQ (regionOf (reinterpret_cast<void*> (start)), regionOf (reinterpret_cast<void*> (start + n - 1)));

    // The last block opened the third region at its start.
    EXPECT_EQ (blocks.back().first % HugePageArena::regionSize, 0u);
    expectNoOverlap (blocks);
}

TEST (HugePageArena, AFreedBlockServesTheNextOfItsSizeOnly)
{
    auto arena = std::make_unique<HugePageArena>();
    void* big = arena->allocate (960, 64);
    void* small = arena->allocate (768, 64);

    arena->deallocate (big, 960, 64);
    EXPECT_EQ (arena->getUsage().blocksInUse, 1u);
    EXPECT_EQ (arena->getUsage().bytesInUse, 768u);

    // The freed 960 bytes could hold this block, but must stay reserved for requests of 15 lines.
    void* other = arena->allocate (768, 64);
    EXPECT_NE (other, big);
    EXPECT_NE (other, small);
    EXPECT_EQ (arena->allocate (900, 64), big) << "900 bytes take the 960 of 15 lines";
    // The freed block was handed out again just above, so a second request must get different
    // memory.
    EXPECT_NE (arena->allocate (960, 64), big);
}

TEST (HugePageArena, LargeOrStrictlyAlignedObjectsStayOnTheHeap)
{
    struct alignas (64) Small : HugePageObject { char bytes[100]; };
    struct Large : HugePageObject { char bytes[HugePageArena::largestBlock + 1]; };
    struct alignas (128) Strict : HugePageObject { char bytes[100]; };

    auto arena = std::make_unique<HugePageArena>();
    // One byte over the size limit, then an alignment above the 64-byte line: each limit is
    // refused by itself.
    EXPECT_THROW (arena->allocate (HugePageArena::largestBlock + 1, 64), std::bad_alloc);
    EXPECT_THROW (arena->allocate (64, 128), std::bad_alloc);

    auto small = std::make_unique<Small>();
    auto large = std::make_unique<Large>();
    auto strict = std::make_unique<Strict>();

    // Whether small objects use the arena depends on onHugePages, so the test expects that value;
    // the other two must stay out either way.
    EXPECT_EQ (HugePageArena::shared().owns (small.get()), HugePageObject::onHugePages);
    EXPECT_FALSE (HugePageArena::shared().owns (large.get()));
    EXPECT_FALSE (HugePageArena::shared().owns (strict.get()));
    EXPECT_EQ (at (strict.get()) % 128, 0u);
}

TEST (HugePageArena, ThreadsAllocatingAndFreeingNeverShareABlock)
{
    auto arena = std::make_unique<HugePageArena>();
    constexpr int numThreads = 4, rounds = 2000;
    // One list per thread, sized up front, so each thread writes only its own element and needs no
    // lock.
    std::vector<std::vector<std::pair<std::uintptr_t, std::size_t>>> kept (numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
        {
            // Two threads share each size, so they compete for the same freed blocks.
            const std::size_t size = t % 2 == 0 ? 768 : 960;
            std::vector<void*> live;

            for (int i = 0; i < rounds; ++i)
            {
                auto* block = static_cast<char*> (arena->allocate (size, 64));
                std::fill (block, block + size, static_cast<char> (t));   // a shared block shows here
                live.push_back (block);

                if (i % 3 == 2)
                {
                    // The bytes are checked before the block is freed, because afterwards another
                    // thread may receive it and overwrite them.
                    auto* old = static_cast<char*> (live[live.size() / 2]);
                    EXPECT_TRUE (std::all_of (old, old + size, [t] (char c) { return c == static_cast<char> (t); }));
                    arena->deallocate (old, size, 64);
                    live.erase (live.begin() + static_cast<long> (live.size() / 2));
                }
            }

            for (auto* block : live)
                kept[static_cast<size_t> (t)].emplace_back (at (block), size);
        });

    for (auto& thread : threads)
        thread.join();

    std::vector<std::pair<std::uintptr_t, std::size_t>> all;
    for (const auto& k : kept)
        all.insert (all.end(), k.begin(), k.end());

    // Each thread frees 666 of its 2000 blocks and keeps 1334, so 5336 remain in use.
    EXPECT_EQ (arena->getUsage().blocksInUse, all.size());
    expectNoOverlap (all);
}

TEST (HugePageArena, LargeArraysGetAlignedRegionsOfTheirOwnAndKeepTheirContentsAsTheyGrow)
{
    struct alignas (64) Line { std::uint64_t key; char rest[56]; };
    std::vector<Line, HugePageAllocator<Line>> lines;
    const auto largeLines = HugePageArena::largeArray / sizeof (Line);

    // Growing past three times the threshold forces reallocations both below and above it, and
    // each must carry the keys along.
    for (std::uint64_t i = 0; i < 3 * largeLines + 5; ++i)
    {
        lines.push_back (Line { i, {} });

        // Tests capacity, not size, because capacity is what the vector requested from the
        // allocator.
        if (lines.capacity() * sizeof (Line) >= HugePageArena::largeArray)
            ASSERT_EQ (at (lines.data()) % HugePageArena::regionSize, 0u) << lines.capacity();
    }

    for (std::uint64_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ (lines[i].key, i);

    // The whole rounded-up mapping is there to write.
    const auto bytes = HugePageArena::regionSize + 1;
    auto* block = static_cast<char*> (HugePageArena::mapLarge (bytes));
    // One byte more than a region rounds up to two regions, and the fill touches both to the last
    // byte.
    std::fill (block, block + 2 * HugePageArena::regionSize, 'x');
    HugePageArena::unmapLarge (block, bytes);
}

TEST_F (HugePageModelObjects, AddressAndTypeTagInstancesLiveOnTheArena)
{
    auto* ai = makeInstance (makeSignature ("fi"), AddressInstance::sourceSide);
    // clone returns a raw pointer that the caller owns. The copy is checked as well, since it is
    // allocated by a different path than the original.
    std::unique_ptr<Comp::Component> copy (ai->clone());

    for (auto* instance : { ai, static_cast<AddressInstance*> (copy.get()) })
    {
        EXPECT_EQ (HugePageArena::shared().owns (instance), HugePageObject::onHugePages);
        // Stops the test before the loop below could index a tag that does not exist.
        ASSERT_EQ (instance->getNumTypeTagInstances(), 2);

        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (HugePageArena::shared().owns (instance->getTypeTagInstance (i)), HugePageObject::onHugePages);
    }
}
