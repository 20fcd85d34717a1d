#pragma once

#include "PickBase.h"

/** The hidden root of the MIDI message picker: one row per kind of the built-in table,
    made when it opens empty, dropped when it closes. */
class MidiMessagePickRoot : public PickBase
{
public:
    explicit MidiMessagePickRoot (Controller* controller);

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

private:
    void fill();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMessagePickRoot)
};
