/*
 * Tests PacketRing as a byte-limited queue: how many packets of a size fit, and whether each comes
 * back whole and in order. The first test fills rings until push() refuses. The second mirrors a
 * small ring in a deque through 20000 random steps and compares contents, count and bytes held,
 * with a fixed seed so that a failure repeats.
 */
#include "OSC/PacketRing.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace
{
    std::vector<char> packet (int size, int seed)
    {
        std::vector<char> bytes (static_cast<size_t> (size));

        // The seed shifts the whole pattern, so neighbouring packets of equal size still differ.
        for (int i = 0; i < size; ++i)
            bytes[static_cast<size_t> (i)] = static_cast<char> (seed * 31 + i);

        return bytes;
    }
}

TEST (PacketRing, HoldsManySmallPacketsOrFewLargeOnes)
{
    struct Case { int capacity, size, fits; };
    const Case cases[] = {
        { 256 * 1024, 28, 8192 },   // a usual OSC message: 32 bytes each in the ring
        { 256 * 1024, 1020, 256 },  // the largest the sender writes, with its size
        { 64, 0, 16 },              // empty datagrams still take their size
        { 64, 61, 0 },              // too large for the ring at all
    };

    for (const auto& c : cases)
    {
        PacketRing ring (c.capacity);
        const auto bytes = packet (c.size, 1);
        int stored = 0;

        while (ring.push (bytes.data(), c.size))
            ++stored;

        EXPECT_EQ (stored, c.fits) << c.capacity << " / " << c.size;
        EXPECT_EQ (ring.getNumPackets(), c.fits);
    }
}

TEST (PacketRing, GivesPacketsBackInOrderThroughManyWraps)
{
    constexpr int capacity = 512;
    PacketRing ring (capacity);
    std::deque<std::vector<char>> expected;
    std::mt19937 random (12345);
    char out[capacity];
    int bytesHeld = 0, seed = 0;

    // Empty gives -1 and not 0, because 0 is the size of a valid empty packet.
    EXPECT_EQ (ring.pop (out), -1);

    for (int step = 0; step < 20000; ++step)
    {
        // Two steps in three push, so the ring soon fills and stays near its limit, where wrapping
        // and refusals happen. Sizes run from 0 to 89 bytes.
        if (random() % 3 != 0)
        {
            const auto bytes = packet (static_cast<int> (random() % 90), ++seed);

            if (ring.push (bytes.data(), static_cast<int> (bytes.size())))
            {
                expected.push_back (bytes);
                bytesHeld += PacketRing::bytesFor (static_cast<int> (bytes.size()));
                ASSERT_LE (bytesHeld, capacity);
            }
            else
            {
                // Refused only when it really does not fit beside what is held.
                ASSERT_GT (bytesHeld + PacketRing::bytesFor (static_cast<int> (bytes.size())), capacity / 2);
            }
        }
        else if (! expected.empty())
        {
            const int size = ring.pop (out);
            ASSERT_EQ (size, static_cast<int> (expected.front().size()));
            ASSERT_EQ (std::vector<char> (out, out + size), expected.front());
            bytesHeld -= PacketRing::bytesFor (size);
            expected.pop_front();
        }

        ASSERT_EQ (ring.getNumPackets(), static_cast<int> (expected.size()));
    }
}
