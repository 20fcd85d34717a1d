#pragma once

#include "Platform/Midi/MidiPorts.h"

#include <vector>

/** MIDI devices for tests: every output "opens" (unless its identifier is in the refused
    list) and records what is sent; enabled inputs are remembered so the test can feed
    their callbacks. */
class RecordingMidiPorts final : public MidiPorts
{
public:
    struct Sent
    {
        juce::String output;
        juce::MidiMessage message;
        double timeMs = -1.0; // -1 for messages sent at once
    };

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        if (identifier.isEmpty() || refused.contains (identifier))
            return {};

        ++opened;
        return std::make_unique<Port> (*this, identifier);
    }

    void enableInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        inputs.push_back ({ identifier, callback });
    }

    void disableInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        inputs.erase (std::remove_if (inputs.begin(), inputs.end(),
                                      [&] (auto& i) { return i.first == identifier && i.second == callback; }),
                      inputs.end());
    }

    juce::Array<juce::MidiDeviceInfo> getInputDevices() const override  { return {}; }
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() const override { return {}; }

    /** Delivers a message to every callback enabled for the identifier. */
    void feed (const juce::String& identifier, const juce::MidiMessage& message)
    {
        for (auto& [id, callback] : inputs)
            if (id == identifier)
                callback->handleIncomingMidiMessage (nullptr, message);
    }

    std::vector<Sent> sent;
    std::vector<std::pair<juce::String, juce::MidiInputCallback*>> inputs;
    juce::StringArray refused;
    int opened = 0;

private:
    struct Port final : MidiOutputPort
    {
        Port (RecordingMidiPorts& p, juce::String i) : ports (p), id (std::move (i)) {}

        void sendMessageNow (const juce::MidiMessage& m) override { ports.sent.push_back ({ id, m, -1.0 }); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double rate) override
        {
            for (const auto metadata : buffer)
                ports.sent.push_back ({ id, metadata.getMessage(), startMs + 1000.0 * metadata.samplePosition / rate });
        }

        juce::String getIdentifier() const override { return id; }

        RecordingMidiPorts& ports;
        juce::String id;
    };
};
