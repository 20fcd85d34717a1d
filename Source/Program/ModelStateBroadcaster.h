#pragma once

#include "ModelStateBroadcasterInterface.h"

#include <atomic>

class SettingsModel;

/** Reports model and transport changes as OSC, on up to three paths:
    - into the router, as if received on the location of the built-in "Model_Address"
      (address events, "/Model/...") or "Transport_Address" ("/Transport/..."), so that
      their receiving instances can drive mapping entities;
    - out through the model OSC location (while modelEventsSwitch is on): the added and
      reset pattern messages and the transport;
    - to the address's own device, through the address's location, under the location's
      root address and the pattern of the settings ("/dev/Add_synth").

    Every operation runs on its caller's thread (the message thread for edits and the
    owner, the controller thread for control commands and edits performed there, the
    transport's command thread); it takes no lock of its own, the router and the
    locations lock as they do. While muted (a load) nothing is sent. */
class ModelStateBroadcaster final : public ModelStateBroadcasterInterface
{
public:
    ModelStateBroadcaster();
    ~ModelStateBroadcaster() override;

    void setController (Controller* controller) override;
    void echoFullState() override;
    void addressAdded (Address* address) override;
    void addressRemoved (Address* address, Location* locationToTell) override;
    void addressMoved (Address* address, const juce::String& oldAddress,
                       const juce::String& newParentAddress, int newIndex) override;
    void reset() override;
    /** Once, to the address's location, under the rename pattern. */
    void addressRenamed (Address* address, const juce::String& oldText, const juce::String& newText) override;
    void addressNodeChanged (Address* address) override;
    void addressRefreshed (Address* address, Location* formerLocation) override;
    void queryAddress (Address* address, const juce::String& queryText) override;
    void transportPlayChanged (bool playing) override;
    void playbackSpeedChanged (float speed) override;
    void queryModel() override;
    void setMuted (bool muted) override;

    bool isMuted() const noexcept { return muted; }

    /** "/" and the location's root address parts and the pattern, without empty parts. */
    static juce::String makePatternAddress (const Location* location, const juce::String& pattern);

private:
    enum class Pattern { reset, added, removed, moved, renamed };

    juce::String patternText (Pattern pattern) const;
    void forwardInternally (Address* builtIn, const juce::String& addressText, const juce::String& typeTags,
                            const juce::Array<juce::var>& arguments);
    /** False when the model OSC objects do not exist. */
    bool sendToModelLocation (const juce::String& addressText, const juce::String& typeTags,
                              const juce::Array<juce::var>& arguments);
    Location* getModelOscLocation() const;
    void sendPattern (Location* location, Pattern pattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments);
    Address* getModelAddress() const;
    Address* getTransportAddress() const;

    Controller* controller = nullptr;
    std::atomic<bool> muted { false };

    JUCE_DECLARE_NON_COPYABLE (ModelStateBroadcaster)
};
