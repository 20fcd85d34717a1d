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
