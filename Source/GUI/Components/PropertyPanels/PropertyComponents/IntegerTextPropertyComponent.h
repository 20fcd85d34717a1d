#pragma once

#include "LabelPropertyComponent.h"

#include <optional>

/** A whole-number text row (ports, counts, milliseconds): a committed text that is a
    whole number within the range is stored as an int, as one undo step; any other text
    (letters, fractions, out of range) is refused and the model's value shown again. */
class IntegerTextPropertyComponent : public LabelPropertyComponent
{
public:
    IntegerTextPropertyComponent (juce::Value& modelValue, const juce::String& name, int minimum, int maximum,
                                  Controller* controller);
    ~IntegerTextPropertyComponent() override;

    /** The number the text stands for, or none when it is no whole number in the range. */
    static std::optional<int> parse (const juce::String& text, int minimum, int maximum);

    static constexpr int maximumPort = 65535;

private:
    void commitText() override;

    int minimum, maximum;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntegerTextPropertyComponent)
};
