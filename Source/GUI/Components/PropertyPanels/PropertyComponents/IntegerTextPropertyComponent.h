#pragma once

#include "LabelPropertyComponent.h"

#include <optional>

/** A whole-number text row (ports, counts, milliseconds): a committed text that is a
    whole number within the range is stored, as one undo step, as an int when the range
    fits an int and as an int64 otherwise; any other text (letters, fractions, out of
    range) is refused with a console warning and the model's value shown again. */
class IntegerTextPropertyComponent : public LabelPropertyComponent
{
public:
    IntegerTextPropertyComponent (juce::Value& modelValue, const juce::String& name, juce::int64 minimum,
                                  juce::int64 maximum, Controller* controller);
    ~IntegerTextPropertyComponent() override;

    /** The number the text stands for, or none when it is no whole number in the range. */
    static std::optional<juce::int64> parse (const juce::String& text, juce::int64 minimum, juce::int64 maximum);

    static constexpr int maximumPort = 65535;

private:
    void commitText() override;

    juce::var stored (juce::int64 n) const;

    juce::int64 minimum, maximum;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntegerTextPropertyComponent)
};
