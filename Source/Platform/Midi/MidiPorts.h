#pragma once

#include "MidiOutputPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** The MIDI devices as the MIDI locations use them: outputs opened by identifier, inputs
    enabled for a callback. The program uses the framework's devices; tests feed the
    callbacks and capture what is sent. */
class MidiPorts
{
public:
    virtual ~MidiPorts() = default;

    /** The open output, or null when the identifier names no device that can be opened. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    virtual void enableInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual void disableInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;

    virtual juce::Array<juce::MidiDeviceInfo> getInputDevices() const = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputDevices() const = 0;
};
