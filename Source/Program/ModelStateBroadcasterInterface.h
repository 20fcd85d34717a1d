#pragma once

#include <juce_core/juce_core.h>

class Address;
class Controller;
class Location;

/** Reports model and transport changes as OSC messages (the router, the model OSC
    location and the addresses' own devices). Muted while a document loads. */
class ModelStateBroadcasterInterface
{
public:
    virtual ~ModelStateBroadcasterInterface() = default;

    virtual void setController (Controller* controller) = 0;
    virtual void echoFullState() = 0;
    virtual void addressAdded (Address* address) = 0;
    virtual void addressRemoved (Address* address, Location* locationToTell) = 0;
    virtual void addressMoved (Address* address, const juce::String& oldAddress,
                               const juce::String& newParentAddress, int newIndex) = 0;
    virtual void reset() = 0;
    virtual void addressRenamed (Address* address, const juce::String& oldText, const juce::String& newText) = 0;
    virtual void addressNodeChanged (Address* address) = 0;
    virtual void addressRefreshed (Address* address, Location* formerLocation) = 0;
    virtual void queryAddress (Address* address, const juce::String& queryText) = 0;
    virtual void transportPlayChanged (bool playing) = 0;
    virtual void playbackSpeedChanged (float speed) = 0;
    virtual void queryModel() = 0;
    virtual void setMuted (bool muted) = 0;
};
