/*
 * Checks that a mirror's get() agrees with the juce::Value it was built on, both after writes and
 * in how the held var converts. The first test keeps one mirror alive through a chain of changes,
 * and the expected answer flips at each step, so a missed update shows at once. The second builds
 * an int and a bool mirror over the same Value and compares them with fixed results.
 */
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "Patterns/ValueMirror.h"

#include <gtest/gtest.h>

#include <thread>

// The mirror must answer what the Value holds after any way of writing it; a stale copy
// would let a muted address keep routing.
TEST (ValueMirror, FollowsEveryWayTheValueChanges)
{
    auto value = ScopedLockingValueSource::makeValue (false);
    ValueMirror<bool> mirror (value);
    EXPECT_FALSE (mirror.get());

    value.setValue (true);
    EXPECT_TRUE (mirror.get()) << "written through its own Value";

    juce::Value view;
    ValueListeners::referTo (view, value);
    view.setValue (false);
    EXPECT_FALSE (mirror.get()) << "written through another Value over the same source";

    auto other = ScopedLockingValueSource::makeValue (true);
    ValueListeners::referTo (value, other);
    EXPECT_TRUE (mirror.get()) << "referred to another source";
    other.setValue (false);
    EXPECT_FALSE (mirror.get()) << "written through the new source";

    // Joining before the read puts the write ahead of get(). Nothing here runs a message loop, so
    // the mirror must already hold the new value when the thread ends.
    std::thread writer ([&] { other.setValue (true); });
    writer.join();
    EXPECT_TRUE (mirror.get()) << "written on another thread";
}

TEST (ValueMirror, ConvertsAsAReadOfTheValueDoes)
{
    struct Case { juce::var stored; int asInt; bool asBool; };
    const Case cases[] = {
        { 2.9, 2, true },
        { juce::String ("30"), 30, true },
        { juce::var(), 0, false },
        { 0, 0, false },
    };

    for (const auto& c : cases)
    {
        auto value = ScopedLockingValueSource::makeValue (c.stored);
        const ValueMirror<int> asInt (value);
        const ValueMirror<bool> asBool (value);
        EXPECT_EQ (asInt.get(), static_cast<int> (value.getValue())) << c.stored.toString();
        EXPECT_EQ (asInt.get(), c.asInt) << c.stored.toString();
        EXPECT_EQ (asBool.get(), c.asBool) << c.stored.toString();
    }
}
