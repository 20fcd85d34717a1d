#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The one way to attach and detach listeners of model juce::Values.

    juce::Value keeps its listener bookkeeping (the source's set of Values with listeners
    and each Value's own listener list) without a lock, while model Values notify on
    whichever thread writes them. Every operation here holds the lock of the Value's
    ScopedLockingValueSource, the lock its notification runs under, so registration and
    notification never overlap. Values over other sources are changed without a lock:
    they are used on the message thread only.

    A Value that has listeners must have them detached here before it is destroyed
    (juce::Value's destructor edits the source's bookkeeping unlocked).
*/
class ValueListeners
{
public:
    static void attach (juce::Value& value, juce::Value::Listener* listener);
    static void detach (juce::Value& value, juce::Value::Listener* listener);

    /** Makes value share target's source; its listeners move with it and are told. */
    static void referTo (juce::Value& value, const juce::Value& target);

    /** The lock of a locked value source, or null for any other source. */
    static const juce::CriticalSection* lockOf (const juce::Value& value);

private:
    ValueListeners() = delete;
};
