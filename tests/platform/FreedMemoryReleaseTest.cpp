/*
 * Checks that memory freed in many small blocks leaves the process's resident size once a release
 * is requested, and that a later request is served too. The counter of finished releases is polled
 * before measuring, as the request does not wait for the work.
 */
#include "Platform/Posix/FreedMemoryRelease.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>
#include "support/UnderSanitizer.h"


namespace
{
    juce::int64 residentBytes()
    {
        // The second field of statm is the resident size in pages, taken here as 4096 bytes each.
        std::ifstream statm ("/proc/self/statm");
        juce::int64 size = 0, resident = 0;
        statm >> size >> resident;
        return resident * 4096;
    }

    bool waitForReleases (const FreedMemoryRelease& release, int count)
    {
        for (int waited = 0; waited < 5000 && release.getNumReleases() < count; waited += 5)
            juce::Thread::sleep (5);

        return release.getNumReleases() >= count;
    }
}

TEST (FreedMemoryRelease, WhatManySmallBlocksFreedGoesBackToTheSystem)
{
   #if ! (defined (__linux__) && defined (__GLIBC__))
    GTEST_SKIP() << "only glibc keeps it";
   #elif QEL_UNDER_SANITIZER
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
   #endif

    FreedMemoryRelease release;
    constexpr size_t blocks = 400000, blockSize = 256;   // about 100 MB, as a large model's objects

    std::vector<std::unique_ptr<char[]>> held;
    held.reserve (blocks);

    for (size_t i = 0; i < blocks; ++i)
    {
        held.emplace_back (new char[blockSize]);
        // Writing to the block makes its pages resident; untouched memory would not show in the
        // measurement.
        std::fill_n (held.back().get(), blockSize, static_cast<char> (i));
    }

    // One block after them stays, so that the heap's top cannot simply shrink.
    auto pin = std::make_unique<char[]> (blockSize);
    held.clear();
    // Measured after the blocks are freed, so the drop below is owed to the release and not to
    // clear().
    const auto freed = residentBytes();

    release.requestRelease();
    ASSERT_TRUE (waitForReleases (release, 1));
    EXPECT_LT (residentBytes(), freed - 50 * 1024 * 1024) << "freed " << freed / 1024 << " KB, now " << residentBytes() / 1024 << " KB";

    // Requests made while none runs are served again.
    release.requestRelease();
    EXPECT_TRUE (waitForReleases (release, 2));
}
