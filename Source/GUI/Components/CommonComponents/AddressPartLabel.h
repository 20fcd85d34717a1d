#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class SettingsModel;

/** A label that shows an OSC address part by part: each "/" and part drawn in turn, the
    earlier parts greyed, the last part in white. Its text stays the whole address.
    Message thread. */
class AddressPartLabel : public juce::Label
{
public:
    explicit AddressPartLabel (Controller* controller);
    ~AddressPartLabel() override;

    /** The parts are the address split at "/", empty parts dropped; the text is the whole
        address, set without notification. */
    void setAddress (const juce::String& address);
    const juce::StringArray& getParts() const noexcept { return parts; }

    void paint (juce::Graphics& g) override;

private:
    Controller* controller;
    SettingsModel* settings;
    juce::StringArray parts;
    juce::String separator { "/" };
    juce::Font font;
    int separatorWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressPartLabel)
};
