#pragma once

#include "../Location.h"

/** The loop-back endpoint: whatever is sent through it is routed at once, on the
    sending thread, as if it had been received on this location. It has no thread,
    socket or device. */
class InternalLocation : public Location
{
public:
    InternalLocation (const juce::String& rootOscAddress, const juce::String& name, Controller* controller);
    InternalLocation (const InternalLocation& other);
    ~InternalLocation() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    /** Posts a monitor record of the message as outgoing (while the monitor lists
        outgoing messages), then routes it with this call's source and returns once the
        router is done: a matching receiving instance of this location has its values. */
    void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, Location* source,
                      juce::uint64 timeTag, AddressInstance* sender) override;
    int getLocationType() const override { return internal; }
    void shutdown() override {}

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (InternalLocation)
    InternalLocation& operator= (const InternalLocation&) = delete;
};
