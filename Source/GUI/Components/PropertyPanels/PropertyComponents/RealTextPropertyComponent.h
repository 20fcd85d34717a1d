#pragma once

#include "LabelPropertyComponent.h"

#include <optional>

/** A real-number text row (a matrix cell's weight): a committed text that is a finite
    decimal number ("0.5", "-2", "1e3") is stored as a double, as one undo step; any other
    text (letters, empty, out of a double's range) is refused with a console warning and
    the model's value shown again. */
class RealTextPropertyComponent : public LabelPropertyComponent
{
public:
    RealTextPropertyComponent (juce::Value& modelValue, const juce::String& name, Controller* controller);
    ~RealTextPropertyComponent() override;

    /** The finite number the text stands for, or none. */
    static std::optional<double> parse (const juce::String& text);

private:
    void commitText() override;

    JUCE_DECLARE_NON_COPYABLE (RealTextPropertyComponent)
};
