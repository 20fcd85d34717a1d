#pragma once

#include "MidiOutputPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

/** The MIDI devices as the MIDI locations use them: outputs opened by identifier, inputs
    enabled for a callback. The program uses the framework's devices; tests feed the
    callbacks and capture what is sent.

    An input device stays open while any callback uses it, so that several locations can
    share one device and one of them letting go does not silence the others. Enabling and
    disabling are serialised; while one is in progress isChangingInputs is true, so that a
    callback waiting for a lock that the changing thread may hold can give up (closing a
    device waits for its callbacks). */
class MidiPorts
{
public:
    virtual ~MidiPorts() = default;

    /** The open output, or null when the identifier names no device that can be opened. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    /** Opens the device for its first callback and has it call this one. */
    void enableInput (const juce::String& identifier, juce::MidiInputCallback* callback);
    /** Stops calling the callback; closes the device when no callback is left. */
    void disableInput (const juce::String& identifier, juce::MidiInputCallback* callback);

    bool isChangingInputs() const noexcept { return changingInputs.load() > 0; }
    /** Callbacks enabled for the device. */
    int getNumInputUsers (const juce::String& identifier) const;

    virtual juce::Array<juce::MidiDeviceInfo> getInputDevices() const = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputDevices() const = 0;

protected:
    /** Opens and starts the device; false when it cannot be opened. */
    virtual bool openInput (const juce::String& identifier) = 0;
    virtual void closeInput (const juce::String& identifier) = 0;
    virtual void addInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual void removeInputCallback (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;

private:
    struct ChangeScope;

    mutable std::mutex inputLock;
    std::map<juce::String, std::set<juce::MidiInputCallback*>> inputUsers;
    std::atomic<int> changingInputs { 0 };
};
