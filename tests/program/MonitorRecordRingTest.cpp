// The ring of monitor records between the road and the message monitor: bounded, the
// newest kept, what it let go counted, and never in the way of the threads that push.
#include "Program/MonitorRecordRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    // The number appears in both address and value: record (3) holds "/3" and "3", so a test can
    // tell from either which push a record came from.
    std::unique_ptr<OSCMessageStrings> record (int n)
    {
        return std::make_unique<OSCMessageStrings> (OSCMessageStrings { "/" + juce::String (n), "i", juce::String (n), "Loc" });
    }

    juce::StringArray addresses (const std::vector<MonitorRecordRing::Record>& records)
    {
        juce::StringArray a;
        for (auto& r : records)
            a.add (r.strings->addressPattern);
        return a;
    }
}

TEST (MonitorRecordRing, KeepsTheNewestItHoldsAndCountsWhatItLetGo)
{
    struct Case
    {
        const char* name;
        int capacity, pushed;
        juce::StringArray kept;
        int dropped;
    };

    // Kept plus dropped equals pushed in each row: with room for 4, 11 pushes keep 8 to 11 and
    // drop 7. With no room, all 5 count as dropped.
    const std::vector<Case> cases {
        { "fewer than fit", 4, 3, { "/1", "/2", "/3" }, 0 },
        { "exactly full", 4, 4, { "/1", "/2", "/3", "/4" }, 0 },
        { "wrapped twice", 4, 11, { "/8", "/9", "/10", "/11" }, 7 },
        { "no room at all", 0, 5, {}, 5 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MonitorRecordRing ring (c.capacity);

        for (int i = 1; i <= c.pushed; ++i)
            ring.push (record (i), i % 2 == 0 ? outgoingMessage : incomingMessage);

        // Size is read before take, which empties the ring.
        EXPECT_EQ (ring.size(), c.kept.size());
        const auto taken = ring.take();
        EXPECT_EQ (addresses (taken), c.kept);

        // Even numbers were pushed as outgoing, so the value tells which direction must have
        // stayed with its record.
        for (auto& r : taken)
            EXPECT_EQ (r.direction, r.strings->values.getIntValue() % 2 == 0 ? outgoingMessage : incomingMessage);

        EXPECT_EQ (ring.takeDroppedCount(), c.dropped);
        // Reading the count also resets it, so a second read gives 0.
        EXPECT_EQ (ring.takeDroppedCount(), 0);
        EXPECT_EQ (ring.size(), 0);
        EXPECT_TRUE (ring.take().empty());
    }
}

TEST (MonitorRecordRing, ANewCapacityKeepsTheNewestAndAClearCountsNothing)
{
    MonitorRecordRing ring (8);

    for (int i = 1; i <= 6; ++i)
        ring.push (record (i), incomingMessage);

    // Shrinking from 6 records to 2 drops the oldest 4, and these do count.
    ring.setCapacity (2);
    EXPECT_EQ (ring.getCapacity(), 2);
    EXPECT_EQ (ring.takeDroppedCount(), 4);
    EXPECT_EQ (addresses (ring.take()), (juce::StringArray { "/5", "/6" }));

    ring.push (record (7), incomingMessage);
    // The count was read above, so the 0 below shows that clear discarded record 7 without
    // counting it.
    ring.clear();
    EXPECT_EQ (ring.size(), 0);
    EXPECT_EQ (ring.takeDroppedCount(), 0);
}

TEST (MonitorRecordRing, WhatThreadsPushIsEitherTakenInOrderOrCounted)
{
    constexpr int threads = 4, perThread = 20000;
    MonitorRecordRing ring (64);
    std::atomic<bool> done { false };
    int taken = 0;
    bool inOrder = true;

    std::vector<std::thread> pushers;
    for (int t = 0; t < threads; ++t)
        pushers.emplace_back ([&ring, t]
        {
            // The value carries the thread's own sequence number and the source its index, which
            // lets the reader check each thread's order separately.
            for (int i = 0; i < perThread; ++i)
                ring.push (std::make_unique<OSCMessageStrings> (OSCMessageStrings { {}, {}, juce::String (i), juce::String (t) }),
                           incomingMessage);
        });

    std::thread reader ([&]
    {
        std::vector<int> last (threads, -1);
        auto takeAll = [&]
        {
            for (auto& r : ring.take())
            {
                auto& previous = last[(size_t) r.strings->source.getIntValue()];
                const int n = r.strings->values.getIntValue();
                // Greater, not exactly one more: records the ring let go leave gaps, for example 5
                // then 90.
                inOrder = inOrder && n > previous;
                previous = n;
                ++taken;
            }
        };

        while (! done)
            takeAll();

        // One more pass, for records pushed after the last take in the loop but before done was
        // seen.
        takeAll();
    });

    for (auto& p : pushers)
        p.join();

    // Set after all pushers have ended, so the reader's last pass misses nothing.
    done = true;
    reader.join();

    EXPECT_TRUE (inOrder);
    // Each of the 80000 pushes must be found once, as taken or as dropped. The plain taken and
    // inOrder are read after the reader's join.
    EXPECT_EQ (taken + ring.takeDroppedCount(), threads * perThread);
}
