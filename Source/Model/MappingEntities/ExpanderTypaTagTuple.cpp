/*
 * Ties a source instance and its selector to an internal address, so that messages can be sent on
 * to addresses derived from the source's own. setAddressInstance is the centre: it moves the
 * listeners, has the node's name and the root address recomputed and the buckets' type tags
 * rebuilt, and the source's change notifications lead back into it. makeAddressPattern later joins
 * the stored root with a bucket node's address. Source and selector are held weakly and belong to
 * others, so willBeDeleted deals with their end.
 */
#include "ExpanderTypaTagTuple.h"
#include "../Node.h"
#include "../ZombieContainerInterface.h"
#include "../Addresses/InternalAddress.h"
#include "../../Patterns/Composite/Collection.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"
#include "../../Program/ScopedModelLock.h"

ExpanderTypaTagTuple::ExpanderTypaTagTuple (const juce::String& name, Controller* c, bool createCollections)
    : Comp::Composite (name, c)
{
    masterReference.getSharedPointer (this);
    setFlag (false);

    if (! createCollections)
        return;

    // The order is fixed: getBucketList, getAddressList and getNodeList read children 0, 1 and 2.
    for (auto* listName : { "Expander_Bucket_Container", "Address_Container", "Node_Container" })
        addComposite (listName)->setFlag (false);

    auto* node = new Node ("TTT_Node", Node::continuous, 2, c, true);
    node->setName ("BLANK");
    getNodeList()->insertChild (node, -1, true);

    auto* address = new InternalAddress ("Expander Internal Address", c, true);
    address->setCreator (Address::createdBySystem);
    getAddressList()->insertChild (address, -1, true);
    address->setNode (node, true);
    // Comes after the insertion, because registerInternalAddress finds the address through the
    // address list.
    registerInternalAddress();
}

// The copy follows the same source and selector as the original and registers with them itself.
// The tuple listeners are not taken over, and the atomic flag is copied through its value because
// atomics cannot be copied.
ExpanderTypaTagTuple::ExpanderTypaTagTuple (const ExpanderTypaTagTuple& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      AddressInstance::Listener(),
      Comp::Component::Listener(),
      source (other.source),
      selector (other.selector),
      useValueAsAddressPart (other.useValueAsAddressPart.load())
{
    masterReference.getSharedPointer (this);
    startListeningToSource();
}

ExpanderTypaTagTuple::~ExpanderTypaTagTuple()
{
    // The shared collection refers to the address without owning it, so the entry has to go while
    // the address still exists; the children are only released later, by the base class.
    unregisterInternalAddress();
    stopListeningToSource();
    masterReference.clear();
    tupleListeners.clear();
}

juce::XmlElement* ExpanderTypaTagTuple::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* ExpanderTypaTagTuple::clone() const              { return new ExpanderTypaTagTuple (*this); }

//==============================================================================
int ExpanderTypaTagTuple::getNumBuckets() const
{
    auto* list = getBucketList();
    return list != nullptr ? list->getNumChildren() : 0;
}

ExpanderBucket* ExpanderTypaTagTuple::getBucket (int index) const
{
    auto* list = getBucketList();
    return list != nullptr ? dynamic_cast<ExpanderBucket*> (list->getChild (index)) : nullptr;
}

InternalAddress* ExpanderTypaTagTuple::getAddress() const
{
    auto* list = getAddressList();
    return list != nullptr ? dynamic_cast<InternalAddress*> (list->getChild (0)) : nullptr;
}

Node* ExpanderTypaTagTuple::getNode() const
{
    auto* list = getNodeList();
    return list != nullptr ? dynamic_cast<Node*> (list->getChild (0)) : nullptr;
}

// Looked up on each call, so it stays right when type tags are inserted or removed before the
// selector. The expander uses it directly as an index into the message's values.
int ExpanderTypaTagTuple::getSelectorIndex() const
{
    auto* instance = source.get();
    auto* list = instance != nullptr ? instance->getTypeTagInstanceList() : nullptr;
    auto* s = selector.get();
    return list != nullptr && s != nullptr ? list->indexOfChild (s) : -1;
}

//==============================================================================
Comp::Collection* ExpanderTypaTagTuple::getExpanderAddresses() const
{
    // Each link in this chain may be missing. The result is then null, and registering or
    // unregistering quietly does nothing.
    auto* c = getController();
    auto* checker = c != nullptr ? c->getModelChecker() : nullptr;
    auto* container = checker != nullptr ? checker->getZombieContainer() : nullptr;
    return container != nullptr ? container->getExpanderAddressCollection() : nullptr;
}

void ExpanderTypaTagTuple::registerInternalAddress()
{
    auto* address = getAddress();
    auto* list = getExpanderAddresses();

    // The check makes repeated calls harmless, so the address is listed once at most.
    if (address != nullptr && list != nullptr && list->indexOfChild (address) < 0)
        list->insertChild (address, -1, false);
}

void ExpanderTypaTagTuple::unregisterInternalAddress()
{
    auto* address = getAddress();
    auto* list = getExpanderAddresses();

    // Taken off the list without being deleted, as it still belongs to the tuple's own address
    // list.
    if (address != nullptr && list != nullptr)
        list->removeChild (address, false, false);
}

//==============================================================================
void ExpanderTypaTagTuple::startListeningToSource()
{
    if (auto* instance = source.get())
    {
        // The tuple implements two listener interfaces and registers for both: the first reports
        // type-tag and address changes, the second deletion. The casts choose which one is meant.
        instance->addListener (static_cast<AddressInstance::Listener*> (this));
        instance->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // The selector is watched only for its deletion, so that another type tag can take over.
    if (auto* s = selector.get())
        s->addListener (static_cast<Comp::Component::Listener*> (this));
}

// Works on the objects held at the moment, so it has to run before source or selector is replaced;
// otherwise the old ones would keep calling this tuple.
void ExpanderTypaTagTuple::stopListeningToSource()
{
    if (auto* instance = source.get())
    {
        instance->removeListener (static_cast<AddressInstance::Listener*> (this));
        instance->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (auto* s = selector.get())
        s->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void ExpanderTypaTagTuple::setAddressInstance (AddressInstance* instance, TypeTagInstance* newSelector, bool rebuild)
{
    // Bound again to the same objects (the source changed): the registrations stay, as
    // this may run inside the source's own notification.
    if (instance != source.get() || newSelector != selector.get())
    {
        stopListeningToSource();
        source = instance;
        selector = newSelector;
        startListeningToSource();
    }

    // Runs even when nothing was bound anew, because the same objects may have a new name or
    // address.
    updateFromAddressInstance();

    if (rebuild)
        rebuildBuckets();
}

void ExpanderTypaTagTuple::rebuildBuckets()
{
    for (int i = 0; i < getNumBuckets(); ++i)
        if (auto* bucket = getBucket (i))
            bucket->rebuildTypeTags (source.get());
}

void ExpanderTypaTagTuple::updateFromAddressInstance()
{
    auto* instance = source.get();
    auto* sourceNode = instance != nullptr ? instance->getNode() : nullptr;

    // Without a source node the last name and root address stay as they were, and the listeners
    // are not called.
    if (sourceNode == nullptr)
        return;

    const auto name = sourceNode->getIDValue().toString();

    if (auto* node = getNode())
        node->setName (name);

    auto parts = instance->getAddressParts();
    const int at = parts.indexOf (name);

    // Cuts the node's own part and all that follows: for "/synth/osc" with node "osc", at is 1 and
    // only "synth" remains, which makes the root "/synth".
    if (at >= 0)
        parts.removeRange (at, parts.size() - at);
    else
        parts.removeRange (0, parts.size() - 1);

    if (auto* address = getAddress())
        if (auto* location = address->getLocation())
            location->setRootOscAddress (Controller::joinAddressPattern (parts, -1));
    // Called last, so that listeners see the new name and root address together.
    tupleListeners.call ([this] (Listener& l) { l.tupleChanged (this); });
}

juce::String ExpanderTypaTagTuple::makeAddressPattern (Node& bucketNode) const
{
    juce::StringArray parts;

    if (auto* address = getAddress())
        if (auto* location = address->getLocation())
            parts.addTokens (location->getRootOscAddress(), "/", "");

    // The bucket's node hangs below the tuple's node, so its address already contains that node's
    // ID: root "/synth" and node address "/note/3" give "/synth/note/3".
    parts.addTokens (bucketNode.getAddressString(), "/", "");
    return Controller::joinAddressPattern (parts, -1);
}

//==============================================================================
ExpanderBucket* ExpanderTypaTagTuple::addBucket()
{
    auto* list = getBucketList();
    auto* node = getNode();

    if (list == nullptr || node == nullptr)
        return nullptr;

    const ScopedModelLock modelLock (getController());
    auto* bucket = new ExpanderBucket ("EB", getController(), true);
    // The tuple's node takes ownership of the bucket's node here; the bucket itself merely refers
    // to it.
    node->insertSubNode (bucket->getNode(), -1);
    list->insertChild (bucket, -1, true);
    bucket->rebuildTypeTags (source.get());
    return bucket;
}

void ExpanderTypaTagTuple::removeBucket (ExpanderBucket* bucket)
{
    auto* list = getBucketList();

    if (bucket == nullptr || list == nullptr || list->indexOfChild (bucket) < 0)
        return;

    const ScopedModelLock modelLock (getController());

    // The bucket refers to its node: it lets go of it before the node is deleted.
    if (auto* bucketNode = bucket->getNode())
    {
        // Clears the reference without deleting the node. bucketNode was fetched beforehand, as
        // getNode could no longer find it; removeSubNode then does the one deletion.
        bucket->getNodeList()->clearChildren (false);

        if (auto* node = getNode())
            node->removeSubNode (bucketNode, true);
    }

    list->removeChild (bucket, true, true);
}

void ExpanderTypaTagTuple::setUseValueAsAddressPart (bool on, bool createBucket)
{
    useValueAsAddressPart = on;

    // This mode needs a first bucket, whose node carries the value as its name. Existing buckets
    // are kept, and switching the mode off removes none.
    if (auto* c = getController(); c != nullptr && on && createBucket && getNumBuckets() == 0)
        c->addExpanderBucket (this);
}

//==============================================================================
void ExpanderTypaTagTuple::addListener (Listener* listener)
{
    tupleListeners.add (listener);
}

void ExpanderTypaTagTuple::removeListener (Listener* listener)
{
    tupleListeners.remove (listener);
}

// Hands over the objects already bound, so the registrations stay and only the name, root address
// and type tags are refreshed.
void ExpanderTypaTagTuple::instanceTypeTagChanged (AddressInstance*, TypeTagInstance*)
{
    setAddressInstance (source.get(), selector.get(), true);
}

void ExpanderTypaTagTuple::addressMarkedDirty()
{
    setAddressInstance (source.get(), selector.get(), true);
}

void ExpanderTypaTagTuple::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr)
        return;

    // The expander takes the tuple out (undoably) when its source goes.
    if (component == static_cast<Comp::Component*> (source.get()))
    {
        // source is left set on purpose of the lookup: the expander finds this tuple by comparing
        // its source with the instance that is going.
        stopListeningToSource();
        return;
    }

    if (component != static_cast<Comp::Component*> (selector.get()))
        return;

    // Done by hand, because selector is set to null below and stopListeningToSource could then no
    // longer reach this object.
    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    auto* instance = source.get();

    // When the whole instance is going, its type tags go too, so no successor is looked for.
    if (instance == nullptr || instance->isDeleted())
    {
        selector = nullptr;
        return;
    }

    // The first other type-tag instance still there takes over.
    TypeTagInstance* next = nullptr;

    // The dying type tag can still be in the list, hence the comparison with component. With tags
    // A, B, C, the loss of A selects B and the loss of B selects A; if none is left, next stays
    // null.
    for (int i = 0; i < instance->getNumTypeTagInstances() && next == nullptr; ++i)
        if (auto* tti = instance->getTypeTagInstance (i); tti != nullptr && tti != component && ! tti->isDeleted())
            next = tti;

    // Cleared first, so that setAddressInstance does not touch the dying object while it moves the
    // listeners.
    selector = nullptr;
    setAddressInstance (instance, next, true);
}
