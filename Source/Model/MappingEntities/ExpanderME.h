#pragma once

#include "ExpanderTypaTagTuple.h"
#include "../MappingEntity.h"
#include "../../Program/Controller.h"

/** The expander: one value of a message at a source instance (the selector of the
    instance's tuple) picks where the message goes next. Either the value becomes the
    last part of the address, or the message is sent once for every bucket whose range
    holds the value, to the address of that bucket's node. The other values travel with
    it, through the tuple's internal location, back into the router on the same thread.

    Tuples come and go with their source instances, undoably: undoing the removal of a
    source brings its tuple back with its buckets. */
class ExpanderME final : public MappingEntity,
                         public Controller::Listener
{
public:
    ExpanderME (const juce::String& name, Controller* controller, bool createCollections);
    ExpanderME (const ExpanderME& other);
    ~ExpanderME() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    /** Gives the instance a tuple bound to its first type-tag instance, unless it has one. */
    void insertSourceInstance (AddressInstance* instance, int index) override;
    void removeSource (AddressInstance* instance) override;
    void removeDestination (AddressInstance* instance) override;
    bool handleInstanceMessage (AddressInstance* instance, const juce::String& typeTags,
                                const juce::Array<juce::var>& values, juce::uint64 timeTag) override;
    /** True when the matched instance has a tuple here, which then acted on the message. */
    bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                        const juce::Array<juce::var>& values, Location* source,
                        AddressInstance* instance, juce::uint64 timeTag) override;
    int getMappingEntityType() const override { return expanderKind; }

    //==============================================================================
    ExpanderTypaTagTuple* createTuple (AddressInstance* instance, TypeTagInstance* selector);
    /** Names tuple i's address name + "_Tuple_Address_" + (i + 1) and its location
        name + "_Tuple_Location_" + (i + 1). */
    void renameTuples (const juce::String& name);
    ExpanderTypaTagTuple* findTupleForAddressInstance (AddressInstance* instance) const;
    void rebindTuple (AddressInstance* instance, TypeTagInstance* selector);
    /** Takes the tuple out and deletes it. */
    void removeTuple (ExpanderTypaTagTuple* tuple);
    int getNumTuples() const;
    ExpanderTypaTagTuple* getTuple (int index) const;
    Comp::Component* getTupleList() const;

    void valueChanged (juce::Value& value) override;
    void willBeDeleted (Comp::Component* component) override;

private:
    friend class ExpanderTupleOperation;

    /** Takes the tuple out without deleting it and stops it listening; its former index. */
    int detachTuple (ExpanderTypaTagTuple* tuple);
    /** Puts a detached tuple back at the index, listening and listed again. */
    void attachTuple (ExpanderTypaTagTuple* tuple, int index);
    void expand (ExpanderTypaTagTuple& tuple, AddressInstance& instance, const juce::Array<juce::var>& values,
                 juce::uint64 timeTag);
    void send (ExpanderTypaTagTuple& tuple, Node& bucketNode, Location& location, const juce::Array<juce::var>& rest,
               AddressInstance& instance, juce::uint64 timeTag);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ExpanderME)
    ExpanderME& operator= (const ExpanderME&) = delete;
};
