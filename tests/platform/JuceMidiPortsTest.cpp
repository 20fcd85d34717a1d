#include "Platform/Midi/JuceMidiPorts.h"

#include <gtest/gtest.h>

// This machine has no MIDI devices: the framework's ports must fail cleanly.
TEST (JuceMidiPorts, UnknownDevicesOpenNothingAndInputsNeedAManager)
{
    JuceMidiPorts ports ([] { return nullptr; });
    EXPECT_EQ (ports.openOutput ("no such device"), nullptr);
    EXPECT_EQ (ports.openOutput ({}), nullptr);

    struct Callback : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
    } callback;

    ports.enableInput ("no such device", &callback); // no manager: nothing happens
    ports.disableInput ("no such device", &callback);
}
