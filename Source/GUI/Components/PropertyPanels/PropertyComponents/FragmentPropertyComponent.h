#pragma once

#include "LabelPropertyComponent.h"

/** The "Address Part" row: a committed part loses its outer "/" and has its inner ones
    replaced by "_"; a new part is stored as one undo step. A part that comes out empty is
    refused and the current one shown again. */
class FragmentPropertyComponent : public LabelPropertyComponent
{
public:
    FragmentPropertyComponent (juce::Value& modelValue, const juce::String& name, int unused, Controller* controller);
    ~FragmentPropertyComponent() override;

private:
    void commitText() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FragmentPropertyComponent)
};
