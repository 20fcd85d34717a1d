/*
 * Keeps the keyframe's values in an OwnedArray, which deletes them together with the keyframe.
 */
#include "ValuesKeyframe.h"
#include "../../Patterns/ScopedLockingValueSource.h"

ValuesKeyframe::ValuesKeyframe (const juce::String& name, Controller* c)
    : KeyframeBase (name, c)
{
}

ValuesKeyframe::~ValuesKeyframe()
{
    notifyWillBeDeleted();
}

juce::Value* ValuesKeyframe::getValue (int i)
{
    return values[i];
}

juce::Value& ValuesKeyframe::addValue (const juce::var& initialValue)
{
    // The array stores pointers, so the returned reference survives later appends.
    return *values.add (new juce::Value (ScopedLockingValueSource::makeValue (initialValue)));
}
