/*
 * Captures the values of an address instance and keeps them, the type string and the lanes'
 * keyframes in line with the tags of the type-tag string. Tag edits and removals of the targets
 * arrive as listener calls. Additions, removals and unbinding become commands on the controller's
 * command manager, while moves and type changes are applied directly. The handlers that push
 * commands push none during an undo or redo, because the earlier commands restore the state
 * themselves. Targets are held weakly, and queued operations hold the tuple weakly too, so either
 * side may go first.
 */
#include "AiPresetTuple.h"
#include "../AddressInstance.h"
#include "../Model.h"
#include "../Node.h"
#include "../TypeTagInstance.h"
#include "../TimelineLanes/TimelineLane.h"
#include "../TimelineLanes/ValuesKeyframe.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveFromArray.h"
#include "../../Program/Controller.h"

AiPresetTuple::AiPresetTuple (const juce::String& name, Controller* c, Node* n, TypeTagString* tts,
                              GlobalTransport* transport, bool createCollections)
    : PresetBase (name, c, createCollections),
      node (n),
      typeTagString (tts)
{
    if (createCollections)
        createTimelineLanes (transport);

    listenToTypeTagString();
}

AiPresetTuple::~AiPresetTuple()
{
    notifyWillBeDeleted();
    // The listener is taken off each target that still exists; a target already gone gives null
    // from its weak reference and needs nothing.
    stopListeningToTypeTagString();

    if (auto* ai = addressInstance.get())
        ai->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));

    keyLane.reset();
    interpolatedLane.reset();
}

juce::XmlElement* AiPresetTuple::accept (Visitor& visitor) { return visitor.visit (*this); }

// Only the node is required: a tuple without a type-tag string or a bound instance still counts as
// valid.
bool AiPresetTuple::isValid() const { return node.get() != nullptr; }

//==============================================================================
std::unique_ptr<AiPresetTuple> AiPresetTuple::createFromAddressInstance (AddressInstance* instance, Controller* c,
                                                                         int selectedValue)
{
    if (instance == nullptr)
        return nullptr;

    juce::Array<juce::var> captured;

    // Selected value 1 reads the value object; any other number, such as 2, reads the message
    // value.
    for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
        if (auto* tti = instance->getTypeTagInstance (i))
            captured.add (selectedValue == 1 ? tti->getValueObject().getValue() : tti->getMessageValue());

    // Without a controller or model the transport is null, and the lanes are still made, with that
    // null transport.
    auto* model = c != nullptr ? c->getModel() : nullptr;
    auto* transport = model != nullptr ? model->getGlobalTransport() : nullptr;
    auto* tts = instance->getTypeTagString();

    auto tuple = std::make_unique<AiPresetTuple> ("Node_P_T", c, instance->getNode(), tts, transport, true);
    tuple->setTypeString (tts != nullptr ? tts->getTypeString() : juce::String());
    tuple->setValues (captured);
    return tuple;
}

void AiPresetTuple::createTimelineLanes (GlobalTransport* transport)
{
    // Lanes that exist are kept, so a repeated call loses no keyframes. A tuple named "Node_P_T"
    // gets a key lane named "Node_P_T_KeyTlLane".
    if (keyLane == nullptr)
        keyLane = std::make_unique<TimelineLane> (getName() + "_KeyTlLane", getController(), transport, true);

    if (interpolatedLane == nullptr)
        interpolatedLane = std::make_unique<TimelineLane> (getName() + "_InterpolatedTlLane", getController(), transport, true);
}

TimelineLane* AiPresetTuple::getLane (int laneChoice) const noexcept
{
    // Any choice other than 2, including 0, gives the key lane. The result is null until
    // createTimelineLanes has run.
    return laneChoice == 2 ? interpolatedLane.get() : keyLane.get();
}

//==============================================================================
void AiPresetTuple::listenToTypeTagString()
{
    if (auto* tts = typeTagString.get())
    {
        // There are two registrations: the first brings the tag edits, the second willBeDeleted.
        // The casts say which listener base is meant, and stopListeningToTypeTagString has to name
        // the same two.
        tts->addListener (static_cast<TypeTagString::Listener*> (this));
        tts->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void AiPresetTuple::stopListeningToTypeTagString()
{
    if (auto* tts = typeTagString.get())
    {
        tts->removeListener (static_cast<TypeTagString::Listener*> (this));
        tts->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void AiPresetTuple::setAddressInstance (AddressInstance* instance)
{
    // The old instance is left before the reference changes, or it would go on calling this tuple.
    // Setting the same instance again removes and adds the listener once, and null just unbinds.
    if (auto* old = addressInstance.get())
        old->removeListener (static_cast<Comp::Component::Listener*> (this));

    addressInstance = instance;

    if (instance != nullptr)
        instance->addListener (static_cast<Comp::Component::Listener*> (this));
}

void AiPresetTuple::setTypeTagString (TypeTagString* tts)
{
    // This has to come before the assignment, because the string to leave is found through
    // typeTagString. The values and the type string are not touched here.
    stopListeningToTypeTagString();
    typeTagString = tts;
    listenToTypeTagString();
}

void AiPresetTuple::setNode (Node* n)
{
    if (auto* old = node.get())
        old->removeListener (static_cast<Comp::Component::Listener*> (this));

    node = n;

    if (n != nullptr)
        n->addListener (static_cast<Comp::Component::Listener*> (this));
}

Node* AiPresetTuple::getNode() const                      { return node.get(); }
TypeTagString* AiPresetTuple::getTypeTagString() const    { return typeTagString.get(); }
AddressInstance* AiPresetTuple::getAddressInstance() const { return addressInstance.get(); }

void AiPresetTuple::setValues (const juce::Array<juce::var>& newValues)
{
    // The lock is held across the clearing and refilling, so a reader that holds it never meets a
    // half-filled array. It is the array's own lock; juce::CriticalSection is re-entrant, so the
    // array's calls may take it again.
    const juce::ScopedLock sl (getLock());
    values.clear();

    for (const auto& v : newValues)
        values.add (new juce::var (v));
}

juce::Array<juce::var> AiPresetTuple::getValuesCopy() const
{
    // The copy is made under the lock, so the caller can work through the result without holding
    // it.
    const juce::ScopedLock sl (getLock());
    juce::Array<juce::var> copy;

    for (auto* v : values)
        copy.add (*v);

    return copy;
}

juce::String AiPresetTuple::getTypeString() const
{
    const juce::ScopedLock sl (getLock());
    return typeString;
}

void AiPresetTuple::setTypeString (const juce::String& text)
{
    const juce::ScopedLock sl (getLock());
    typeString = text;
}

//==============================================================================
void AiPresetTuple::pushOperation (std::function<void()> doFunction, std::function<void()> undoFunction)
{
    // Both functions are reported as successful whatever they did. Without a controller nothing is
    // pushed, and doFunction does not run.
    if (auto* c = getController())
        c->getCommandManager().push (std::make_unique<UndoableOperation> (
            c, [doFunction] { doFunction(); return true; }, [undoFunction] { undoFunction(); return true; }));
}

void AiPresetTuple::addValueToKeyframes (TimelineLane* lane, juce::Value& value)
{
    if (lane == nullptr || isUndoRedoInProgress())
        return;

    juce::WeakReference<Comp::Component> laneReference (lane);
    // A copied juce::Value refers to the same source, so the operation reads what the source holds
    // when it runs, not what it held when it was pushed.
    juce::Value source (value);

    const auto withKeyframes = [laneReference] (const std::function<void (ValuesKeyframe&)>& change)
    {
        // The lane is looked up again on each run, and a lane that has gone makes the operation do
        // nothing. Keyframes of other kinds are passed over.
        if (auto* l = dynamic_cast<TimelineLane*> (laneReference.get()))
            for (auto* k : l->getKeyframes())
                if (auto* keyframe = dynamic_cast<ValuesKeyframe*> (k))
                    change (*keyframe);
    };

    pushOperation ([withKeyframes, source]
                   {
                       const auto copy = source.getValue();
                       withKeyframes ([&copy] (ValuesKeyframe& k) { k.addValue (copy); });
                   },
                   [withKeyframes]
                   {
                       // Taking off the last value is right because undo runs backwards: whatever
                       // was appended later has already been taken off.
                       withKeyframes ([] (ValuesKeyframe& k) { k.getValues().removeLast(); });
                   });
}

void AiPresetTuple::typeTagAdded (TypeTag* tag)
{
    if (tag == nullptr)
        return;

    // With types "if" and two values, adding a tag of type "s" gives "ifs" and three values, and
    // undo takes off the last value and the last character. Both change under one lock, so their
    // counts agree for a reader that holds it.
    if (! isUndoRedoInProgress())
    {
        juce::WeakReference<PresetBase> self (this);
        juce::Value defaultValue (tag->getDefaultValue());
        const auto type = tag->getType();

        pushOperation ([self, defaultValue, type]
                       {
                           if (auto* tuple = dynamic_cast<AiPresetTuple*> (self.get()))
                           {
                               // The default is read before the lock is taken, because nothing
                               // outside the tuple may be called while that lock is held.
                               const auto added = defaultValue.getValue();
                               const juce::ScopedLock sl (tuple->getLock());
                               tuple->values.add (new juce::var (added));
                               tuple->typeString += type;
                           }
                       },
                       [self, type]
                       {
                           if (auto* tuple = dynamic_cast<AiPresetTuple*> (self.get()))
                           {
                               const juce::ScopedLock sl (tuple->getLock());
                               tuple->values.removeLast();
                               tuple->typeString = tuple->typeString.dropLastCharacters (type.length());
                           }
                       });
    }

    // These calls need no check here: addValueToKeyframes returns by itself for a missing lane and
    // during an undo or redo.
    addValueToKeyframes (keyLane.get(), tag->getDefaultValue());
    addValueToKeyframes (interpolatedLane.get(), tag->getDefaultValue());
}

void AiPresetTuple::typeTagWillBeRemoved (TypeTagString*, const juce::String&, int index)
{
    auto* c = getController();

    // During an undo or redo the commands pushed below put the type string, values and keyframes
    // right, so pushing again would apply the change twice.
    if (c == nullptr || isUndoRedoInProgress())
        return;

    auto& commands = c->getCommandManager();
    // The tag is still in place at this point, so index fits the old text: "ifs" with index 1
    // leaves "i" + "s" = "is". Whole texts are kept for both directions, so undo need not work out
    // where the character was.
    const auto before = getTypeString();
    const auto remaining = before.substring (0, index) + before.substring (index + 1);
    juce::WeakReference<PresetBase> self (this);
    const auto setTypes = [self] (const juce::String& text)
    {
        if (auto* tuple = dynamic_cast<AiPresetTuple*> (self.get()))
            tuple->setTypeString (text);
    };

    pushOperation ([setTypes, remaining] { setTypes (remaining); }, [setTypes, before] { setTypes (before); });
    // The values and each keyframe get a command of their own, all with the same index, so that
    // every array loses the entry of the same tag.
    commands.push (std::make_unique<RemoveFromArray<juce::var, Comp::Component, juce::CriticalSection>> (c, values, index, this));

    for (auto* lane : { keyLane.get(), interpolatedLane.get() })
        if (lane != nullptr && lane->getNumKeyframes() > 0)
            for (auto* k : lane->getKeyframes())
                if (auto* keyframe = dynamic_cast<ValuesKeyframe*> (k))
                    commands.push (std::make_unique<RemoveFromArray<juce::Value, KeyframeBase>> (c, keyframe->getValues(), index, keyframe));
}

juce::String AiPresetTuple::moveCharacter (const juce::String& text, int from, int to)
{
    // A from outside the text returns it unchanged. The target counts in the text without the
    // moved character: "ifs" from 0 to 2 leaves "fs" and gives "fsi". A negative to, or one too
    // large, means the end, which matches how juce::OwnedArray::move treats its new index.
    if (! juce::isPositiveAndBelow (from, text.length()))
        return text;

    const auto moved = juce::String::charToString (text[from]);
    const auto rest = text.substring (0, from) + text.substring (from + 1);
    const int at = juce::jlimit (0, rest.length(), to < 0 ? rest.length() : to);
    return rest.substring (0, at) + moved + rest.substring (at);
}

void AiPresetTuple::typeTagMoved (TypeTag* tag, int newIndex, int oldIndex)
{
    // The index the tag now has: a move past the end goes to the end.
    auto* tts = typeTagString.get();
    const int to = tts != nullptr && tag != nullptr ? tts->indexOfTypeTag (tag) : newIndex;

    // A tag that is not in the string gives -1, and a tag already at its old index needs no move.
    if (to < 0 || to == oldIndex)
        return;

    // The keyframes are moved before the tuple's lock is taken, since that lock must not be held
    // while calling other objects. A keyframe with too few values for the old index is left as it
    // is.
    for (auto* lane : { keyLane.get(), interpolatedLane.get() })
        if (lane != nullptr)
            for (auto* k : lane->getKeyframes())
                if (auto* keyframe = dynamic_cast<ValuesKeyframe*> (k))
                    if (juce::isPositiveAndBelow (oldIndex, keyframe->getNumValues()))
                        keyframe->getValues().move (oldIndex, to);

    // The tuple's own values and type string follow the tag too, so they stay aligned with the tags.
    const juce::ScopedLock sl (getLock());

    if (juce::isPositiveAndBelow (oldIndex, values.size()))
        values.move (oldIndex, to);

    typeString = moveCharacter (typeString, oldIndex, to);
}

void AiPresetTuple::typeTagTypeChanged (TypeTag* tag)
{
    auto* tts = typeTagString.get();
    const int index = tts != nullptr && tag != nullptr ? tts->indexOfTypeTag (tag) : -1;

    // The type is fetched before locking, for the same reason as the default in typeTagAdded.
    const auto type = tag != nullptr ? tag->getType() : juce::String();
    const juce::ScopedLock sl (getLock());

    // Only the character changes: "ifs" with index 1 and type "d" becomes "ids", and the stored
    // value stays as it was. A tag that was not found has index -1 and changes nothing.
    if (juce::isPositiveAndBelow (index, typeString.length()))
        typeString = typeString.substring (0, index) + type + typeString.substring (index + 1);
}

void AiPresetTuple::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr)
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // The operations may outlive the tuple, so they look it up again each time and do nothing once
    // it has gone.
    juce::WeakReference<PresetBase> self (this);
    const auto tupleOf = [self] { return dynamic_cast<AiPresetTuple*> (self.get()); };

    if (component == static_cast<Comp::Component*> (addressInstance.get()))
    {
        if (isUndoRedoInProgress())
            return;

        juce::WeakReference<AddressInstance> instance (addressInstance);
        pushOperation ([tupleOf, instance]
                       {
                           if (auto* tuple = tupleOf())
                           {
                               if (auto* ai = instance.get())
                                   ai->removeListener (static_cast<Comp::Component::Listener*> (tuple));

                               // The tuple stays in its preset unbound, and findAiPresetTuple can
                               // still match it through its node and type-tag string.
                               tuple->addressInstance = nullptr;
                           }
                       },
                       [tupleOf, instance]
                       {
                           // This restores the listener together with the reference. If the
                           // instance no longer exists, null is passed and the tuple remains
                           // unbound.
                           if (auto* tuple = tupleOf())
                               tuple->setAddressInstance (instance.get());
                       });
    }
    else if (component == static_cast<Comp::Component*> (node.get()))
    {
        // Without its node the tuple would no longer be valid, so it asks for its own removal
        // instead of dropping the reference.
        requestDeletion();
    }
    else if (component == static_cast<Comp::Component*> (typeTagString.get()))
    {
        if (isUndoRedoInProgress())
            return;

        juce::WeakReference<TypeTagString> tts (typeTagString);
        pushOperation ([tupleOf]
                       {
                           if (auto* tuple = tupleOf())
                           {
                               // The listeners come off first, because clearing typeTagString
                               // would lose the way to the string. Values, type string and lanes
                               // stay, so undo only has to attach the string again.
                               tuple->stopListeningToTypeTagString();
                               tuple->typeTagString = nullptr;
                           }
                       },
                       [tupleOf, tts]
                       {
                           if (auto* tuple = tupleOf())
                               tuple->setTypeTagString (tts.get());
                       });
    }
}

//==============================================================================
AiPresetTuple* findAiPresetTuple (AddressInstance* instance, TypeTagString* tts, PresetBase* preset)
{
    if (instance == nullptr || preset == nullptr || tts == nullptr)
        return nullptr;

    // The first match in preset order wins, even if it is an unbound tuple and one bound to the
    // instance follows later.
    for (int i = 0; i < preset->getNumTuples(); ++i)
    {
        auto* tuple = dynamic_cast<AiPresetTuple*> (preset->getTuple (i));

        if (tuple == nullptr || tuple->getTypeTagString() != tts)
            continue;

        auto* bound = tuple->getAddressInstance();

        // A tuple bound to a different instance never matches, even with the same node and string.
        // An unbound one matches only if tts is also the instance's own string.
        if (bound == instance
            || (bound == nullptr && tuple->getNode() == instance->getNode() && tts == instance->getTypeTagString()))
            return tuple;
    }

    return nullptr;
}
