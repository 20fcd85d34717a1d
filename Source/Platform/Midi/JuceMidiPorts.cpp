/*
 * Adapts JUCE's MIDI devices to the port interfaces. An output is opened directly and wrapped in a
 * port that runs its background thread from construction to destruction and takes one lock for
 * both kinds of send. Inputs go through the device manager, which is looked up afresh in each
 * call; with no manager, opening reports failure and the other input calls do nothing.
 */
#include "JuceMidiPorts.h"

namespace
{
    class JuceOutputPort final : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o))
        {
            // JUCE sends scheduled blocks from this thread, so it has to run before the first
            // sendBlockOfMessages.
            output->startBackgroundThread();
        }

        ~JuceOutputPort() override
        {
            output->stopBackgroundThread();
        }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            // The same lock guards sendBlockOfMessages, so an immediate message and the queueing
            // of a block cannot overlap.
            const juce::ScopedLock sl (lock);
            output->sendMessageNow (message);
        }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double samplesPerSecond) override
        {
            const juce::ScopedLock sl (lock);
            output->sendBlockOfMessages (buffer, startMs, samplesPerSecond);
        }

        juce::String getIdentifier() const override { return output->getIdentifier(); }

    private:
        juce::CriticalSection lock;
        std::unique_ptr<juce::MidiOutput> output;
    };
}

JuceMidiPorts::JuceMidiPorts (std::function<juce::AudioDeviceManager*()> manager)
    : getDeviceManager (std::move (manager))
{
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput (const juce::String& identifier)
{
    if (identifier.isEmpty())
        return {};

    // A device that cannot be opened gives a null pointer here, so the port's constructor can use
    // its output without a check.
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutputPort> (std::move (output));

    return {};
}

bool JuceMidiPorts::openInput (const juce::String& identifier)
{
    // Covers both an empty function and a function that returns no manager yet.
    auto* manager = getDeviceManager != nullptr ? getDeviceManager() : nullptr;

    if (manager == nullptr)
        return false;

    manager->setMidiInputDeviceEnabled (identifier, true);
    // Enabling returns no result, so the manager is asked afterwards whether the device really is
    // open.
    return manager->isMidiInputDeviceEnabled (identifier);
}

void JuceMidiPorts::closeInput (const juce::String& identifier)
{
    if (auto* manager = getDeviceManager != nullptr ? getDeviceManager() : nullptr)
        manager->setMidiInputDeviceEnabled (identifier, false);
}

void JuceMidiPorts::addInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (auto* manager = getDeviceManager != nullptr ? getDeviceManager() : nullptr)
        manager->addMidiInputDeviceCallback (identifier, callback);
}

void JuceMidiPorts::removeInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (auto* manager = getDeviceManager != nullptr ? getDeviceManager() : nullptr)
        manager->removeMidiInputDeviceCallback (identifier, callback);
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getInputDevices() const  { return juce::MidiInput::getAvailableDevices(); }
juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getOutputDevices() const { return juce::MidiOutput::getAvailableDevices(); }
