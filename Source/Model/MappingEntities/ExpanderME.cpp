/*
 * Sends a message that reaches a source instance on to other addresses, chosen by one of the
 * message's own values. handleMessage looks up the tuple bound to the instance, expand writes the
 * values onto the instance and takes the selector's value out of the list, and send passes the
 * rest through the tuple's internal location once per target node. Tuples come in through
 * insertSourceInstance and go out through removeSource, and each of these pushes an operation that
 * moves the same tuple object out and back. Creating, detaching, attaching and expanding a tuple
 * each take the model lock.
 */
#include "ExpanderME.h"
#include "../Addresses/InternalAddress.h"
#include "../Node.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveAddressInstance.h"
#include "../../Program/ScopedModelLock.h"

namespace
{
    // The "Tuples" list is reached by position, so it has to stay the third child: another child
    // added before it would make getTupleList return the wrong list.
    constexpr int tupleListIndex = 2;
}

/** A tuple joining or leaving its expander with its source instance. While it is out,
    the operation holds it, buckets and all; putting it back restores the same tuple. */
class ExpanderTupleOperation final : public UndoableOperation
{
public:
    enum Kind { added, removed };

    // The tuple may already be in its list when an "added" operation is made. held is then empty,
    // so running putBack changes nothing and the tuple is not inserted twice.
    ExpanderTupleOperation (Controller* c, ExpanderME& entity, ExpanderTypaTagTuple& t, Kind k)
        : UndoableOperation (c), expander (&entity), tuple (&t), kind (k)
    {
        setFunctions ([this] { kind == added ? putBack() : takeOut(); return true; },
                      [this] { kind == added ? takeOut() : putBack(); return true; });
    }

private:
    // Ownership passes from the expander's list to held. A second call in a row does nothing,
    // because held is already filled.
    void takeOut()
    {
        auto* e = expander.get();
        auto* t = tuple.get();

        if (e == nullptr || t == nullptr || held != nullptr)
            return;

        index = e->detachTuple (t);

        // With index -1 the tuple was not in this expander's list and still belongs to someone
        // else, so it must not be taken into held.
        if (index >= 0)
            held.reset (t);
    }

    void putBack()
    {
        if (auto* e = expander.get(); e != nullptr && held != nullptr)
            e->attachTuple (held.release(), index);
    }

    // Weak, because the history can outlive both objects. Once either is gone takeOut does
    // nothing, and without the expander putBack does nothing; a tuple still in held is deleted
    // with the operation.
    juce::WeakReference<ExpanderME> expander;
    juce::WeakReference<ExpanderTypaTagTuple> tuple;
    Kind kind;
    int index = -1;
    std::unique_ptr<ExpanderTypaTagTuple> held;
};

//==============================================================================
ExpanderME::ExpanderME (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections)
{
    // Creates the shared weak-reference pointer now, so that the first WeakReference taken later,
    // perhaps on another thread, does not have to create it.
    masterReference.getSharedPointer (this);
    setFlag (false);

    if (createCollections)
        addComposite ("Tuples")->setFlag (false);

    if (c != nullptr)
        c->addListener (this);

    renameTuples (name);
}

// The copy registers itself with the controller, since a registration belongs to one object and
// does not come along with the copied members.
ExpanderME::ExpanderME (const ExpanderME& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      Controller::Listener()
{
    masterReference.getSharedPointer (this);

    if (auto* c = getController())
        c->addListener (this);
}

ExpanderME::~ExpanderME()
{
    if (auto* c = getController())
        c->removeListener (this);

    // From here on weak references to this expander, such as those in the undo operations, read as
    // null, before the members and base classes are torn down.
    masterReference.clear();
}

juce::XmlElement* ExpanderME::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* ExpanderME::clone() const              { return new ExpanderME (*this); }

//==============================================================================
Comp::Component* ExpanderME::getTupleList() const
{
    // An expander built without collections may not have the list yet. The count check turns that
    // into null, which the callers treat as "no tuples".
    return getNumChildren() > tupleListIndex ? getChild (tupleListIndex) : nullptr;
}

int ExpanderME::getNumTuples() const
{
    auto* list = getTupleList();
    return list != nullptr ? list->getNumChildren() : 0;
}

ExpanderTypaTagTuple* ExpanderME::getTuple (int index) const
{
    auto* list = getTupleList();
    return list != nullptr ? dynamic_cast<ExpanderTypaTagTuple*> (list->getChild (index)) : nullptr;
}

ExpanderTypaTagTuple* ExpanderME::findTupleForAddressInstance (AddressInstance* instance) const
{
    // Needed for more than speed: a tuple whose source is unset or deleted also returns null from
    // getAddressInstance, so a null argument would match it.
    if (instance == nullptr)
        return nullptr;

    for (int i = 0; i < getNumTuples(); ++i)
        if (auto* tuple = getTuple (i); tuple != nullptr && tuple->getAddressInstance() == instance)
            return tuple;

    return nullptr;
}

ExpanderTypaTagTuple* ExpanderME::createTuple (AddressInstance* instance, TypeTagInstance* selector)
{
    auto* list = getTupleList();

    if (list == nullptr)
        return nullptr;

    const ScopedModelLock modelLock (getController());
    auto* tuple = new ExpanderTypaTagTuple ("TTT", getController(), true);
    // Bound before it goes into the list, so that a listed tuple can already be found by its
    // instance. The list owns it from the insertion on.
    tuple->setAddressInstance (instance, selector, true);
    list->insertChild (tuple, -1, true);

    if (auto* address = tuple->getAddress())
    {
        address->setName (getName() + "_A_1");

        if (auto* location = address->getLocation())
            location->setName (getName() + "_L_1");
    }

    return tuple;
}

void ExpanderME::renameTuples (const juce::String& name)
{
    const ScopedModelLock modelLock (getController());

    for (int i = 0; i < getNumTuples(); ++i)
    {
        auto* address = getTuple (i) != nullptr ? getTuple (i)->getAddress() : nullptr;

        // A skipped tuple still uses up its number: if the second of three has no address, the
        // third is still named with 3.
        if (address == nullptr)
            continue;

        address->setName (name + "_Tuple_Address_" + juce::String (i + 1));

        if (auto* location = address->getLocation())
            location->setName (name + "_Tuple_Location_" + juce::String (i + 1));
    }
}

// Does nothing for an instance without a tuple. The selector may be null, which leaves the tuple
// in place but stops it from sending.
void ExpanderME::rebindTuple (AddressInstance* instance, TypeTagInstance* selector)
{
    if (auto* tuple = findTupleForAddressInstance (instance))
        tuple->setAddressInstance (instance, selector, true);
}

// Leaves no entry in the undo history, unlike removeSource. The membership check keeps a tuple of
// another expander from being deleted here.
void ExpanderME::removeTuple (ExpanderTypaTagTuple* tuple)
{
    if (auto* list = getTupleList(); list != nullptr && tuple != nullptr && list->indexOfChild (tuple) >= 0)
        list->removeChild (tuple, true, true);
}

int ExpanderME::detachTuple (ExpanderTypaTagTuple* tuple)
{
    auto* list = getTupleList();
    const int index = list != nullptr ? list->indexOfChild (tuple) : -1;

    if (index < 0)
        return -1;

    const ScopedModelLock modelLock (getController());
    // While it is out, the tuple must neither react to its source nor be listed among the expander
    // addresses, so both ties are cut before it leaves the list. The caller owns it afterwards.
    tuple->stopListeningToSource();
    tuple->unregisterInternalAddress();
    list->removeChild (tuple, false, false);
    return index;
}

void ExpanderME::attachTuple (ExpanderTypaTagTuple* tuple, int index)
{
    auto* list = getTupleList();

    if (list == nullptr || tuple == nullptr)
        return;

    const ScopedModelLock modelLock (getController());
    list->insertChild (tuple, index, true);
    tuple->registerInternalAddress();
    tuple->startListeningToSource();
    // The source may have been renamed or moved while the tuple was not listening, so the node's
    // name and the root address are read afresh.
    tuple->updateFromAddressInstance();
}

//==============================================================================
void ExpanderME::insertSourceInstance (AddressInstance* instance, int index)
{
    auto* c = getController();

    if (instance == nullptr || getSourceList() == nullptr)
        return;

    // Held over both steps, so that no expansion, which takes the same lock, runs between the
    // tuple's creation and the instance's insertion. createTuple takes it again, so it has to be
    // re-entrant.
    const ScopedModelLock modelLock (c);

    // Undo and redo bring back the tuple that the history holds.
    if (c != nullptr && ! c->getCommandManager().isUndoRedoInProgress() && findTupleForAddressInstance (instance) == nullptr)
    {
        // An instance without type tags still gets a tuple, with a null selector. getSelectorIndex
        // then gives -1 and expand sends nothing.
        auto* first = instance->getNumTypeTagInstances() > 0 ? instance->getTypeTagInstance (0) : nullptr;

        if (auto* tuple = createTuple (instance, first))
            c->getCommandManager().push (std::make_unique<ExpanderTupleOperation> (c, *this, *tuple,
                                                                                   ExpanderTupleOperation::added));
    }

    MappingEntity::insertSourceInstance (instance, index);
}

void ExpanderME::removeSource (AddressInstance* instance)
{
    auto* c = getController();

    if (instance == nullptr || c == nullptr)
        return;

    const ScopedModelLock modelLock (c);
    auto& commands = c->getCommandManager();

    // Undo and redo replay the removals that the history holds.
    if (commands.isUndoRedoInProgress())
        return;

    if (hasSourceInstance (instance))
        commands.push (std::make_unique<RemoveAddressInstance> (c, instance, this, AddressInstance::sourceSide));

    // The lookup goes by the instance the tuple is bound to and not by the source list, so it
    // works even after the instance has left that list.
    if (auto* tuple = findTupleForAddressInstance (instance))
        commands.push (std::make_unique<ExpanderTupleOperation> (c, *this, *tuple, ExpanderTupleOperation::removed));
}

void ExpanderME::removeDestination (AddressInstance* instance)
{
    // Destinations are never used; one that was put in still leaves when asked to.
    auto* c = getController();

    if (c != nullptr && hasDestinationInstance (instance) && ! c->getCommandManager().isUndoRedoInProgress())
        c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this,
                                                                              AddressInstance::destinationSide));
}

void ExpanderME::willBeDeleted (Comp::Component* component)
{
    // The cast needs the notification to arrive while the object is still a whole AddressInstance;
    // called from a base class destructor it would give null and the tuple would stay.
    if (auto* instance = dynamic_cast<AddressInstance*> (component))
    {
        if (instance->getDirection() == AddressInstance::sourceSide)
            removeSource (instance);
        else if (instance->getDirection() == AddressInstance::destinationSide)
            removeDestination (instance);
    }
}

void ExpanderME::valueChanged (juce::Value& value)
{
    MappingEntity::valueChanged (value);

    // Only a change of the ID renames the tuples. The sources are compared because the Value
    // passed in can be another object that refers to the same data.
    if (value.refersToSameSourceAs (getIDValue()))
        renameTuples (getName());
}

//==============================================================================
bool ExpanderME::handleMessage (const juce::String&, const juce::String& typeTags, const juce::Array<juce::var>& values,
                                Location*, AddressInstance* instance, juce::uint64 timeTag)
{
    // Only an instance it expands counts as handled: any other must still send itself.
    if (findTupleForAddressInstance (instance) == nullptr)
        return false;

    // The result is ignored, as it is false in every case. What counts as handled is that a tuple
    // exists, so a message whose value fits no bucket is still used up here.
    handleInstanceMessage (instance, typeTags, values, timeTag);
    return true;
}

bool ExpanderME::handleInstanceMessage (AddressInstance* instance, const juce::String&,
                                        const juce::Array<juce::var>& values, juce::uint64 timeTag)
{
    const ScopedModelLock modelLock (getController());

    if (auto* tuple = findTupleForAddressInstance (instance))
        expand (*tuple, *instance, values, timeTag);

    return false;
}

void ExpanderME::expand (ExpanderTypaTagTuple& tuple, AddressInstance& instance, const juce::Array<juce::var>& values,
                         juce::uint64 timeTag)
{
    // The values onto the instance, its triggers held: triggering would pass the
    // message on again, back into this expander.
    for (int i = instance.getNumTypeTagInstances(); --i >= 0;)
    {
        if (auto* tti = instance.getTypeTagInstance (i))
        {
            const bool trigger = tti->getTrigger();
            tti->setTrigger (false);
            // Array's operator[] gives a default value beyond its end, so a message with fewer
            // values than the instance has type tags puts an empty var on the remaining ones.
            tti->setMessageValue (values[i]);
            tti->setTrigger (trigger);
        }
    }

    const int selectorIndex = tuple.getSelectorIndex();
    auto* selector = tuple.getTypeTagInstance();
    auto* address = tuple.getAddress();
    auto* location = address != nullptr ? address->getLocation() : nullptr;

    // The instance has its new values by now; only the sending is dropped when the selector or the
    // internal location is missing.
    if (selectorIndex < 0 || selector == nullptr || location == nullptr)
        return;

    const auto selectorValue = values[selectorIndex];
    // The type comes from the selector's own type tag, not from the message. Without a type tag it
    // is empty, and no bucket matches an empty type.
    const auto type = selector->getTypeTag() != nullptr ? selector->getTypeTag()->getType() : juce::String();

    // The values without the selector's, in their old order: with values 5, 0.2, 7 and selector
    // index 1, rest holds 5 and 7.
    juce::Array<juce::var> rest;

    for (int i = 0; i < values.size(); ++i)
        if (i != selectorIndex)
            rest.add (values[i]);

    if (tuple.getUseValueAsAddressPart())
    {
        // In this mode the first bucket only lends its node and its range is not looked at.
        // Without a bucket nothing is sent.
        auto* bucket = tuple.getBucket (0);
        auto* node = bucket != nullptr ? bucket->getNode() : nullptr;

        if (node == nullptr)
            return;

        // Must come before send, which reads the node's address. With root "/synth" and tuple node
        // "note", the value 3 renames the bucket's node to "3" and the message goes to
        // "/synth/note/3".
        node->setName (selectorValue.toString());
        send (tuple, *node, *location, rest, instance, timeTag);
        return;
    }

    // Every bucket that holds the value sends, in order.
    for (int i = 0; i < tuple.getNumBuckets(); ++i)
        if (auto* bucket = tuple.getBucket (i); bucket != nullptr && bucket->matches (selectorValue, type))
            if (auto* node = bucket->getNode())
                send (tuple, *node, *location, rest, instance, timeTag);
}

void ExpanderME::send (ExpanderTypaTagTuple& tuple, Node& bucketNode, Location& location, const juce::Array<juce::var>& rest,
                       AddressInstance& instance, juce::uint64 timeTag)
{
    auto* tts = bucketNode.getTypeTagString (0);
    const auto types = tts != nullptr ? tts->getTypeString() : juce::String();
    // Runs within the current call and passes on the incoming time tag, so the expanded messages
    // keep the timing of the one that caused them.
    location.sendMessage (tuple.makeAddressPattern (bucketNode), types, rest, &location, timeTag, &instance);
}
