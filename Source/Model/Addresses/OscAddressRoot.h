#pragma once

#include "OscAddress.h"

#include <atomic>

/** The top of an OSC address tree: it carries the tree's location, and its address
    part starts the addresses of every instance in the tree. */
class OscAddressRoot : public OscAddress
{
public:
    OscAddressRoot (const juce::String& name, Controller* controller, bool createChildLists);
    OscAddressRoot (const OscAddressRoot& other);
    ~OscAddressRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getAddressType() const override { return oscRootAddress; }

    /** Binds the tree to the location (and follows it), refreshes the tree and tells the
        address listeners; with notify the broadcaster hears of it too. */
    void setLocation (Location* newLocation, bool notify) override;
    Location* getLocation() const override { return location.get(); }

private:
    std::atomic<bool> destroying { false };

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscAddressRoot)
    OscAddressRoot& operator= (const OscAddressRoot&) = delete;
};
