#pragma once

#include "PickBaseComponent.h"

/** The row of one MIDI message kind: "Midi Message Name: " and the kind's name. */
class Midimessage_Pick_Component : public PickBaseComponent
{
public:
    Midimessage_Pick_Component (PickBase* item, const juce::String& name, Controller* controller);

    void resized() override;
    void refresh() override;

    const juce::Label& getNameLabel() const noexcept { return nameLabel; }

private:
    juce::Label caption, nameLabel;
    juce::String name;
    int captionWidth = 0, textHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midimessage_Pick_Component)
};
