#pragma once

#include "Platform/Midi/MidiPorts.h"

#include <functional>
#include <vector>

/** MIDI devices for tests: every output "opens" (unless its identifier is in the refused
    list) and records what is sent; inputs open unless refused too, and the test feeds
    the callbacks of an open device. Sends may come from several threads. */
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

    juce::Array<juce::MidiDeviceInfo> getInputDevices() const override  { return {}; }
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() const override { return {}; }

    /** Delivers a message to every callback enabled for the identifier. */
    void feed (const juce::String& identifier, const juce::MidiMessage& message)
    {
        for (auto& [id, callback] : copyOfInputs())
            if (id == identifier)
                callback->handleIncomingMidiMessage (nullptr, message);
    }

    /** Everything sent so far, taken out. */
    std::vector<Sent> takeSent()
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        return std::exchange (sent, {});
    }

    /** The bytes of each message sent, in order. */
    std::vector<std::vector<int>> sentBytes()
    {
        std::vector<std::vector<int>> bytes;

        for (auto& s : takeSent())
            bytes.emplace_back (s.message.getRawData(), s.message.getRawData() + s.message.getRawDataSize());

        return bytes;
    }

    std::vector<std::pair<juce::String, juce::MidiInputCallback*>> copyOfInputs() const
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        return inputs;
    }

    juce::StringArray openInputs() const
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        return openDevices;
    }

    juce::StringArray refused;
    int opened = 0;
    /** Called while a device is being closed (the framework waits for its callbacks there). */
    std::function<void (const juce::String&)> onClose;

private:
    bool openInput (const juce::String& identifier) override
    {
        if (refused.contains (identifier))
            return false;

        const std::lock_guard<std::mutex> sl (sentLock);
        openDevices.add (identifier);
        return true;
    }

    void closeInput (const juce::String& identifier) override
    {
        if (onClose != nullptr)
            onClose (identifier);

        const std::lock_guard<std::mutex> sl (sentLock);
        openDevices.removeString (identifier);
    }

    void addInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        inputs.push_back ({ identifier, callback });
    }

    void removeInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        inputs.erase (std::remove_if (inputs.begin(), inputs.end(),
                                      [&] (auto& i) { return i.first == identifier && i.second == callback; }),
                      inputs.end());
    }

    void record (Sent s)
    {
        const std::lock_guard<std::mutex> sl (sentLock);
        sent.push_back (std::move (s));
    }

    struct Port final : MidiOutputPort
    {
        Port (RecordingMidiPorts& p, juce::String i) : ports (p), id (std::move (i)) {}

        void sendMessageNow (const juce::MidiMessage& m) override { ports.record ({ id, m, -1.0 }); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double rate) override
        {
            for (const auto metadata : buffer)
                ports.record ({ id, metadata.getMessage(), startMs + 1000.0 * metadata.samplePosition / rate });
        }

        juce::String getIdentifier() const override { return id; }

        RecordingMidiPorts& ports;
        juce::String id;
    };

    mutable std::mutex sentLock;
    std::vector<Sent> sent;
    std::vector<std::pair<juce::String, juce::MidiInputCallback*>> inputs;
    juce::StringArray openDevices;
};
