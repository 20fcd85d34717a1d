#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class Location;

/** The labels of a location's row, shared by the location tree and the location picker:
    "Name: " and the name; for OSC the outgoing host and port and the incoming port, for
    MIDI the input device and channel; the kind ("Type: OSC", "Type: MIDI",
    "Type: Internal"; empty for DMX and OSCQuery). White, bordered by 3 pixels, blind to
    the mouse. Message thread. */
class LocationRowTexts
{
public:
    LocationRowTexts (Controller& controller, int locationKind);

    /** Adds the labels the kind shows to the row. */
    void addTo (juce::Component& row);
    /** Reads the name and the values. Under the model lock. */
    void read (Location& location);
    /** Places the labels in a row of the width. */
    void layout (int rowWidth);

    /** The texts of the labels shown in the row, in order: captions and values, the type last. */
    juce::StringArray getShownTexts (const juce::Component& row) const;

private:
    juce::Array<juce::Label*> getLabels() const;

    Controller& controller;
    const int kind;
    juce::Label nameCaption, nameText;
    juce::Label outIpCaption, outIpText, outPortCaption, outPortText, inPortCaption, inPortText;
    juce::Label deviceCaption, deviceText, channelCaption, channelText;
    juce::Label typeLabel;
    int captionWidth = 0, outPortWidth = 0, textHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationRowTexts)
};
