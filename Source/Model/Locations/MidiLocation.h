#pragma once

#include "../Location.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <mutex>

class GlobalTransport;
class MidiAddress;
class MidiOutputPort;
class MidiPorts;
class Model;

/** The endpoint of one MIDI input device and one MIDI output device (through the
    controller's MidiPorts). Received messages are decoded into a MIDI message kind, a
    channel and values, looked up in the MIDI namespace of the owning MidiAddress and
    routed once per matching node; values that address instances send to a MIDI node
    are encoded and sent on the output. While the location is part of the controller's
    model it follows the model's transport and sends MIDI clock, Start, Continue, Stop
    and Song Position Pointer.

    Threads: the input callback runs on the framework's MIDI thread and enters the router
    there, under the model lock; sends come from whichever thread routes; clock blocks
    are rendered on the transport's timer thread; devices switch on the thread that sets
    their property. The output is a shared pointer under a mutex of its own: every user
    takes a copy, so a replaced or released output is deleted once its last send is done.
    Closing an input waits for its callback, which may be waiting for the model lock
    that the closing thread holds: the callback therefore takes that lock with a
    try-loop that gives up while inputs are being changed (MidiPorts::isChangingInputs),
    the location closes or the program shuts down. */
class MidiLocation : public Location,
                     public juce::MidiInputCallback
{
public:
    /** Opens no device and follows no transport yet. */
    MidiLocation (const juce::String& rootOscAddress, const juce::String& name, Controller* controller);
    /** The four properties of the source; the copy opens no device. */
    MidiLocation (const MidiLocation& other);
    ~MidiLocation() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    /** Releases both devices and stops following the transport. */
    void markDeleted() override;
    /** Opens the devices again (after a close) and follows the transport of the
        controller's model when it is part of it. */
    void unmarkDeleted() override;

    void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, Location* source,
                      juce::uint64 timeTag, AddressInstance* sender) override;
    int getLocationType() const override { return midi; }
    /** Releases both devices; safe to call repeatedly. */
    void shutdown() override;

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    //==============================================================================
    void setMidiAddress (MidiAddress* address);
    MidiAddress* getMidiAddress() const;

    void setInputChannel (int channel)                   { inputChannel.setValue (channel); }
    void setOutputChannel (int channel)                  { outputChannel.setValue (channel); }
    void setInputDeviceName (const juce::String& identifier)  { inputDevice.setValue (identifier); }
    void setOutputDeviceName (const juce::String& identifier) { outputDevice.setValue (identifier); }

    juce::Value& getInputDeviceValue() noexcept   { return inputDevice; }
    juce::Value& getInputChannelValue() noexcept  { return inputChannel; }
    juce::Value& getOutputDeviceValue() noexcept  { return outputDevice; }
    juce::Value& getOutputChannelValue() noexcept { return outputChannel; }

    /** Keeps the devices closed whatever the properties say, until openDevices: for a
        location read into a tree that may yet be discarded. */
    void holdDevicesClosed();
    /** Opens the devices that the properties name (after holdDevicesClosed). */
    void openDevices();

    /** The identifier of the input device that calls this location now (empty for none). */
    juce::String getAppliedInputDevice() const;
    bool hasOutput() const;

    void valueChanged (juce::Value& value) override;

    //==============================================================================
    /** Follows the transport of the controller's model when the location is part of
        that model and not deleted, and no transport otherwise. Model lock held. */
    void followModelTransport();
    /** The transport followed, or null. */
    GlobalTransport* getFollowedTransport() const;

    /** Has every MIDI location of the model follow its transport (after a model is set). */
    static void followTransportOf (Model& model);

    static constexpr double clockSampleRate = 48000.0;

private:
    class TransportFollower;

    MidiPorts* getPorts() const;
    std::shared_ptr<MidiOutputPort> getOutput() const;
    /** Sends every message of the buffer at once. */
    void sendNow (const juce::MidiBuffer& buffer);
    void sendNow (const juce::MidiMessage& message);
    void sendBlock (const juce::MidiBuffer& buffer, double startMs);

    void applyInputDevice (const juce::String& identifier);
    void applyOutputDevice (const juce::String& identifier);
    void closeDevices();
    void stopFollowingTransport();
    /** Whether the input thread stops trying the model lock: its input or every input is
        being changed (the changing thread may hold the lock and wait for the callback),
        or the program loads or shuts down. */
    bool shouldGiveUpInput() const;
    void route (const juce::String& typeTags, const juce::Array<juce::var>& values, int kind, int channel);
    juce::Array<juce::Value*> getOwnValues();

    juce::Value inputDevice, inputChannel, outputDevice, outputChannel;
    juce::WeakReference<Comp::Component> midiAddress;

    mutable std::mutex deviceLock;          // serialises device switching
    juce::String appliedInput;              // guarded by deviceLock (read by getAppliedInputDevice)
    bool closed = false;                    // deleted or shut down; guarded by deviceLock
    bool held = false;                      // held closed for a read; guarded by deviceLock
    std::atomic<bool> inputClosing { false };

    mutable std::mutex outputLock;          // leaf: guards the pointer only
    std::shared_ptr<MidiOutputPort> output;

    std::unique_ptr<TransportFollower> follower;   // changed under the model lock

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiLocation)
    MidiLocation& operator= (const MidiLocation&) = delete;
};
