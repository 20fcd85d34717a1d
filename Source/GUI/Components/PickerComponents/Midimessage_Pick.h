#pragma once

#include "PickBase.h"

/** One kind of MIDI message in the MIDI message picker: its name and its code. */
class Midimessage_Pick : public PickBase
{
public:
    Midimessage_Pick (const juce::String& name, int code, Controller* controller);

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override { return name; }
    std::unique_ptr<juce::Component> createItemComponent() override;

    const juce::String& getName() const noexcept { return name; }
    int getCode() const noexcept { return code; }

private:
    juce::String name;
    int code;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midimessage_Pick)
};
