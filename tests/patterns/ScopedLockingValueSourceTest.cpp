#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct CountingListener : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++calls; }
        int calls = 0;
    };
}

TEST (ScopedLockingValueSource, ChangeMeansSameTypeAndValue)
{
    struct Case { juce::var stored, written; bool notifies; };
    const Case cases[] = {
        { 1.0, 1, true },            // int replacing double
        { 1.0, 1.0, false },
        { 1.0, 2.0, true },
        { 1, 1, false },
        { 1, 2, true },
        { 1, 1.0, true },            // double replacing int
        { juce::int64 (5), juce::int64 (5), false },
        { juce::int64 (5), juce::int64 (6), true },
        { juce::int64 (5), 5, true },  // int replacing int64
        { 5, juce::int64 (5), true },
        { 1, juce::String ("1"), true },
        { juce::String ("a"), juce::String ("a"), false },
        { juce::var(), juce::var(), false },
        { true, 1, true },
        { juce::var (juce::Array<juce::var> { 1, 2.0 }), juce::var (juce::Array<juce::var> { 1, 2.0 }), false },
        { juce::var (juce::Array<juce::var> { 1, 2.0 }), juce::var (juce::Array<juce::var> { 1, 2 }), true },
    };

    for (const auto& c : cases)
    {
        auto value = ScopedLockingValueSource::makeValue (c.stored);
        CountingListener listener;
        ValueListeners::attach (value, &listener);
        value.setValue (c.written);
        EXPECT_EQ (listener.calls, c.notifies ? 1 : 0) << c.stored.toString() << " <- " << c.written.toString();
        ValueListeners::detach (value, &listener);
    }
}

// An owner storing through setValueTellingOthers: the Values of the source that listen,
// beyond its own, are told; while there are none, nothing is.
TEST (ScopedLockingValueSource, AStoreTellingOthersTellsEveryOtherListeningValue)
{
    struct Case
    {
        const char* what;
        int otherListeningValues, listenersDetachedAgain;
        bool sameValue;
        int expectedCalls;
        bool changed;
    };

    const Case cases[] = {
        { "only the owner listens", 0, 0, false, 0, true },
        { "one other Value listens", 1, 0, false, 1, true },
        { "two other Values listen", 2, 0, false, 2, true },
        { "the other Value has stopped listening", 1, 1, false, 0, true },
        { "one of two others has stopped", 2, 1, false, 1, true },
        { "the same value again", 1, 0, true, 0, false },
    };

    for (const auto& c : cases)
    {
        auto owned = ScopedLockingValueSource::makeValue (1.0);
        auto& source = static_cast<ScopedLockingValueSource&> (owned.getValueSource());
        CountingListener owner;
        ValueListeners::attach (owned, &owner);

        std::vector<juce::Value> others (static_cast<size_t> (c.otherListeningValues));
        CountingListener listener;

        for (auto& v : others)
        {
            ValueListeners::referTo (v, owned);
            ValueListeners::attach (v, &listener);
        }

        for (int i = 0; i < c.listenersDetachedAgain; ++i)
            ValueListeners::detach (others[static_cast<size_t> (i)], &listener);

        EXPECT_EQ (source.setValueTellingOthers (c.sameValue ? 1.0 : 2.0, 1), c.changed) << c.what;
        EXPECT_EQ (listener.calls, c.expectedCalls) << c.what;
        EXPECT_EQ (owner.calls, c.expectedCalls > 0 ? 1 : 0) << c.what; // told with the others, or not at all
        EXPECT_EQ (static_cast<double> (owned.getValue()), c.sameValue ? 1.0 : 2.0) << c.what;

        for (auto& v : others)
            ValueListeners::detach (v, &listener);

        ValueListeners::detach (owned, &owner);
    }
}

// A value that is the only owner of its source switches to another: the old source and
// its lock go with the switch, after the lock is released (sanitizer builds report a
// lock destroyed while held otherwise).
TEST (ValueListeners, ReferringAValueAwayFromItsOnlySourceReleasesItsLockFirst)
{
    auto target = ScopedLockingValueSource::makeValue (2);
    auto value = ScopedLockingValueSource::makeValue (1);

    ValueListeners::referTo (value, target);

    EXPECT_TRUE (value.refersToSameSourceAs (target));
    EXPECT_EQ (static_cast<int> (value.getValue()), 2);
}
