#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"

#include <gtest/gtest.h>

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
