#pragma once

#include "KeyframeBase.h"

/** A keyframe that carries values, one per type tag of whatever it belongs to. Its owner
    fills and writes it. */
class ValuesKeyframe : public KeyframeBase
{
public:
    ValuesKeyframe (const juce::String& name, Controller* controller);
    ~ValuesKeyframe() override;

    /** The index-th value, or null past the end. */
    juce::Value* getValue (int valueIndex) override;

    /** Appends a value (a locked one, like every model Value). */
    juce::Value& addValue (const juce::var& initialValue);
    juce::OwnedArray<juce::Value>& getValues() noexcept { return values; }
    int getNumValues() const noexcept { return values.size(); }

private:
    juce::OwnedArray<juce::Value> values;
};
