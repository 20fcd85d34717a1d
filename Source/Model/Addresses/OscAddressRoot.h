#pragma once

#include "OscAddress.h"

/** The top of an OSC address tree: it carries the tree's location, and its address
    part starts the addresses of every instance in the tree. It always has a location
    once bound: an OSC location, or (when none is given) an InternalLocation of its own,
    its third child, named after it ("<name>_Location").

    Roots made by the user that stand on such an internal location are listed in the
    built-in "Expander_Address_Collection" while they are there and not deleted.

    It also carries the texts of model-event patterns (stored, copied and edited only),
    the query text sent to it after a project is loaded and whether it is announced then. */
class OscAddressRoot : public OscAddress
{
public:
    OscAddressRoot (const juce::String& name, Controller* controller, bool createChildLists);
    /** Copies the texts and switches; a source on its own internal location gives the
        copy a new one ("<name>_Location_Copy"). */
    OscAddressRoot (const OscAddressRoot& other);
    ~OscAddressRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getAddressType() const override { return oscRootAddress; }
    void markDeleted() override;
    void unmarkDeleted() override;

    /** Binds the tree to the location (and follows it), refreshes the tree and tells
        the address listeners; with notify the broadcaster hears of it too. Null gives
        the root a new internal location of its own. A former own internal location is
        deleted through an undoable command (during an undo or redo it is kept aside and
        taken again by the next call that needs one); locations that belong to others
        are left alone. */
    void setLocation (Location* newLocation, bool notify) override;
    Location* getLocation() const override { return location.get(); }
    /** Whether its location is the internal location it owns. */
    bool isOnOwnInternalLocation() const;

    void valueChanged (juce::Value& value) override;

    void setResetPattern (const juce::String& text)   { resetPattern.setValue (text); }
    void setAddedPattern (const juce::String& text)   { addedPattern.setValue (text); }
    void setRemovedPattern (const juce::String& text) { removedPattern.setValue (text); }
    void setMovedPattern (const juce::String& text)   { movedPattern.setValue (text); }
    void setRenamedPattern (const juce::String& text) { renamedPattern.setValue (text); }
    void setQueryPattern (const juce::String& text)   { queryPattern.setValue (text); }
    void setEchoOnLoad (bool shouldEcho)              { echoOnLoad.setValue (shouldEcho); }

    juce::Value& getResetPatternValue() noexcept   { return resetPattern; }
    juce::Value& getAddedPatternValue() noexcept   { return addedPattern; }
    juce::Value& getRemovedPatternValue() noexcept { return removedPattern; }
    juce::Value& getMovedPatternValue() noexcept   { return movedPattern; }
    juce::Value& getRenamedPatternValue() noexcept { return renamedPattern; }
    juce::Value& getQueryPatternValue() noexcept   { return queryPattern; }
    juce::Value& getEchoOnLoadValue() noexcept     { return echoOnLoad; }

    juce::String getQueryPattern() const { return queryPattern.toString(); }
    bool isEchoOnLoad() const            { return static_cast<bool> (echoOnLoad.getValue()); }

protected:
    int getOwnLocationType() const override { return Location::internal; }
    std::unique_ptr<Comp::Component> makeNewOwnLocation() override;

private:
    juce::Value resetPattern, addedPattern, removedPattern, movedPattern, renamedPattern, queryPattern, echoOnLoad;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscAddressRoot)
    OscAddressRoot& operator= (const OscAddressRoot&) = delete;
};
