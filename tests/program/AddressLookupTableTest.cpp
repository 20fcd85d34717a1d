/*
 * Puts a hash-keyed table of address instances through random edits next to a std::map that serves
 * as the model, and compares the two at intervals. A second test covers the text comparison that
 * follows a lookup, since equal hashes alone do not prove equal addresses or types.
 */
#include "Program/AddressLookupTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace
{
    using Key = std::tuple<juce::int64, juce::int64, int>;

    // Makes distinct pointer values that the tests only compare. For n = 0 the result is null, so
    // whether a key is held is judged by the slot, not by its instance.
    AddressInstance* fakeInstance (int n) { return reinterpret_cast<AddressInstance*> (static_cast<std::uintptr_t> (n) * 64); }
}

TEST (AddressLookupTable, AgreesWithAMapOverRandomPutsAndTakeOuts)
{
    // Few distinct hashes of many keys: long probe runs, and take-outs in their middle.
    std::mt19937 random (7);
    std::map<Key, int> expected;
    AddressLookupTable table;
    const juce::String address ("/fader/1"), type ("f");

    for (int step = 0; step < 20000; ++step)
    {
        // There are 300 * 3 * 2 = 1800 possible keys for 20000 steps, so keys are overwritten,
        // taken out and put back. Some take-outs hit keys that are not held.
        const Key key { random() % 300, random() % 3, static_cast<int> (random() % 2) };
        const auto [a, t, d] = key;

        if (random() % 3 == 0)
        {
            table.erase (a, t, d);
            expected.erase (key);
        }
        else
        {
            // Instance and entry count both derive from step, so the map need only store the step:
            // step 6 expects fakeInstance (6) and 1 + 6 % 4 = 3 entries.
            table.set (a, t, d, fakeInstance (step), address, type, 1 + step % 4);
            expected[key] = step;
        }

        if (step % 97 != 0)
            continue;

        ASSERT_EQ (table.size(), static_cast<int> (expected.size())) << "step " << step;

        for (juce::int64 ah = 0; ah < 300; ++ah)
            for (juce::int64 th = 0; th < 3; ++th)
                for (int dir = 0; dir < 2; ++dir)
                {
                    const auto* slot = table.find (ah, th, dir);
                    const auto it = expected.find ({ ah, th, dir });
                    ASSERT_EQ (slot != nullptr, it != expected.end()) << "step " << step << ", key " << ah << " " << th << " " << dir;

                    if (slot != nullptr)
                    {
                        EXPECT_EQ (slot->instance, fakeInstance (it->second));
                        EXPECT_EQ (slot->numEntries, 1 + it->second % 4);
                    }
                }
    }
}

TEST (AddressLookupTable, MatchesOnlyEqualTexts)
{
    struct Case { const char* held; const char* pattern; const char* type; bool matches; };
    const Case cases[] = {
        { "/fader/1", "/fader/1", "f", true },
        { "/fader/1", "/fader/10", "f", false },          // longer pattern, same start
        { "/fader/10", "/fader/1", "f", false },          // shorter pattern
        { "/fader/1", "/fader/1", "i", false },           // another type
        { "/a/seventeen/chars", "/a/seventeen/chars", "f", true },   // longer than held inline
        { "/a/seventeen/chars", "/a/seventeen/charz", "f", false },
        { "/a/sixteen/chars", "/a/sixteen/chars", "f", true },       // 16 chars, inline
        { "/exactly/17/chars", "/exactly/17/charsX", "f", false },   // 17 inline, the pattern one more
        { "", "", "f", true },
        { "", "/", "f", false },
    };

    for (const auto& c : cases)
    {
        AddressLookupTable table;
        const juce::String held (c.held), type ("f");
        // The hashes are the same in each case, so find() succeeds whatever the texts are and
        // matches() alone decides the result.
        table.set (1, 2, 0, fakeInstance (1), held, type, 1);
        const auto* slot = table.find (1, 2, 0);
        ASSERT_NE (slot, nullptr);
        EXPECT_EQ (slot->matches (juce::String (c.pattern), juce::String (c.type)), c.matches) << c.held << " / " << c.pattern;
    }
}
