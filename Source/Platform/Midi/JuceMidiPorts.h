#pragma once

#include "MidiPorts.h"

#include <functional>

/** The computer's MIDI devices through the framework: inputs through the audio device
    manager that the application shares, outputs opened directly with their background
    thread for scheduled blocks. */
class JuceMidiPorts final : public MidiPorts
{
public:
    /** The manager is looked up at each use: the application sets it after start-up. */
    explicit JuceMidiPorts (std::function<juce::AudioDeviceManager*()> getDeviceManager);

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
    juce::Array<juce::MidiDeviceInfo> getInputDevices() const override;
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() const override;

private:
    bool openInput (const juce::String& identifier) override;
    void closeInput (const juce::String& identifier) override;
    void addInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    void removeInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override;

    std::function<juce::AudioDeviceManager*()> getDeviceManager;
};
