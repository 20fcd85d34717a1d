#pragma once

#include "ExpanderBucket.h"
#include "../AddressInstance.h"
#include "../../Patterns/LockedListenerList.h"

class InternalAddress;
class Location;

/** What an expander keeps for one source instance: the type-tag instance whose value
    selects (the selector), an internal address with its own internal location through
    which the expanded messages re-enter the router, the tuple's node (named after the
    source's node) and the buckets, whose nodes hang below it.

    The internal location's root address is the source's address without its node's part,
    so the messages of a bucket go to that address followed by the tuple node's and the
    bucket node's IDs. */
class ExpanderTypaTagTuple final : public Comp::Composite,
                                   public AddressInstance::Listener,
                                   public Comp::Component::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tupleChanged (ExpanderTypaTagTuple*) {}
    };

    /** With createCollections it makes its lists, its node "BLANK" and its internal
        address "Expander Internal Address" (listed among the built-in expander
        addresses); the project reader builds it without and reads them. */
    ExpanderTypaTagTuple (const juce::String& name, Controller* controller, bool createCollections);
    ExpanderTypaTagTuple (const ExpanderTypaTagTuple& other);
    ~ExpanderTypaTagTuple() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    /** Binds the tuple to the instance and its selector (either may be null), follows
        them and refreshes the node and the root address; with rebuildBuckets every
        bucket's type tags follow the instance's. */
    void setAddressInstance (AddressInstance* instance, TypeTagInstance* selector, bool rebuildBuckets);
    /** Names the node after the source's node and sets the internal location's root
        address to the source's address up to that node. */
    void updateFromAddressInstance();
    void startListeningToSource();
    void stopListeningToSource();

    /** A new bucket "EB" at the end, its node at the end of the tuple node's sub-nodes. */
    ExpanderBucket* addBucket();
    /** Takes the bucket and its node out and deletes them. */
    void removeBucket (ExpanderBucket* bucket);

    void setUseValueAsAddressPart (bool on, bool createBucket);
    bool getUseValueAsAddressPart() const noexcept { return useValueAsAddressPart; }

    int getNumBuckets() const;
    ExpanderBucket* getBucket (int index) const;
    InternalAddress* getAddress() const;
    Node* getNode() const;
    AddressInstance* getAddressInstance() const   { return source.get(); }
    TypeTagInstance* getTypeTagInstance() const    { return selector.get(); }
    /** The index of the selector among the source's type-tag instances, or -1. */
    int getSelectorIndex() const;

    Comp::Component* getBucketList() const  { return getChild (0); }
    Comp::Component* getAddressList() const { return getChild (1); }
    Comp::Component* getNodeList() const    { return getChild (2); }

    /** Lists the internal address among the built-in expander addresses, or takes it off. */
    void registerInternalAddress();
    void unregisterInternalAddress();

    /** "/" followed by the parts of the internal location's root address and of the node's
        address; the address of what the tuple sends from that node. */
    juce::String makeAddressPattern (Node& bucketNode) const;

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    // AddressInstance::Listener
    void instanceTypeTagChanged (AddressInstance*, TypeTagInstance*) override;
    void addressMarkedDirty() override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

private:
    Comp::Collection* getExpanderAddresses() const;
    void rebuildBuckets();

    juce::WeakReference<AddressInstance> source;
    juce::WeakReference<TypeTagInstance> selector;
    std::atomic<bool> useValueAsAddressPart { false };

    LockedListenerList<Listener> tupleListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ExpanderTypaTagTuple)
    ExpanderTypaTagTuple& operator= (const ExpanderTypaTagTuple&) = delete;
};
