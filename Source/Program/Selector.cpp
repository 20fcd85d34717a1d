/*
 * Holds the current selection, one slot for each kind of object, along with the last selected
 * object, a multi-object selection set and a clipboard, and tells listeners of changes. A select
 * method stores its slot, then updates the last selected object, then sends the notice of its
 * kind, so listeners already read the new value. Five kinds (timeline lane, clip lane, editing
 * lane, message clip, preset) have locks of their own; the other slots share the listener list's
 * lock. The last selected object has a separate lock, and the set and the clipboard share one.
 * Getters cast the slot to the wanted type and give null when it is empty.
 */
#include "Selector.h"
#include "Controller.h"
#include "../ConsoleEntry.h"
#include "../Model/Address.h"
#include "../Model/MappingEntities/ExpanderBucket.h"
#include "../Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "../Model/MappingEntities/RecorderTake.h"
#include "../Model/Presets/PresetBase.h"
#include "../Model/MappingEntity.h"
#include "../Model/Node.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/EditingLane.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Model/TypeTag.h"
#include "../Model/TypeTagString.h"

// The lock of this list's array does double duty: it protects the listeners and, through
// getListenerLock, the slots without a lock of their own.
struct Selector::Listeners
{
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> list;
};

Selector::Selector (Controller* c)
    : controller (c),
      listeners (std::make_unique<Listeners>())
{
}

// Defined here, where Listeners is complete, because the unique_ptr has to delete it.
Selector::~Selector() = default;

void Selector::addListener (Listener* listener)
{
    // JUCE's list does not take null, and it adds a listener that is already in it only once.
    if (listener != nullptr)
        listeners->list.add (listener);
}

void Selector::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners->list.remove (listener);
}

const juce::CriticalSection& Selector::getListenerLock() const
{
    return listeners->list.getListeners().getLock();
}

void Selector::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners->list.call (callback);
}

// For slots under the listener lock. The lock covers the read alone: the result is a plain pointer
// that does not keep the object alive.
template <typename Type>
Type* Selector::read (const Slot& slot) const
{
    const juce::ScopedLock sl (getListenerLock());
    return dynamic_cast<Type*> (slot.get());
}

// For slots with their own lock; the lock passed must be the one under which the slot is written.
template <typename Type>
Type* Selector::read (const Slot& slot, const juce::CriticalSection& lock) const
{
    const juce::ScopedLock sl (lock);
    return dynamic_cast<Type*> (slot.get());
}

void Selector::storeAndTell (Slot& slot, Comp::Component* component, bool updatesLastSelected,
                             const std::function<void (Listener&)>& callback)
{
    {
        const juce::ScopedLock sl (getListenerLock());
        // The lock is released before the listeners are called, so this hold covers the store and
        // nothing else.
        slot = component;
    }

    // This sends lastSelectedChanged ahead of the notice of the kind; the slot already has its new
    // value in both.
    if (updatesLastSelected)
        setLastSelected (component);

    callListeners (callback);
}

//==============================================================================
void Selector::selectMappingEntity (MappingEntity* entity)
{
    // Selecting the current entity again sends nothing and leaves the last selected object alone:
    // after entity, node and the same entity again, it is still the node. The kinds without this
    // check send their notice each time.
    if (read<MappingEntity> (mappingEntity) == entity)
        return;

    storeAndTell (mappingEntity, entity, true, [entity] (Listener& l) { l.mappingEntitySelected (entity); });
}

void Selector::selectNode (Node* n)
{
    storeAndTell (node, n, true, [n] (Listener& l) { l.nodeSelected (n); });
}

void Selector::selectTypeTagString (TypeTagString* tts)
{
    storeAndTell (typeTagString, tts, true, [tts] (Listener& l) { l.typeTagStringSelected (tts); });
}

void Selector::selectTypeTag (TypeTag* tag)
{
    storeAndTell (typeTag, tag, true, [tag] (Listener& l) { l.typeTagSelected (tag); });
}

void Selector::selectLocation (Location* l)
{
    storeAndTell (location, l, true, [l] (Listener& listener) { listener.locationSelected (l); });
}

void Selector::selectAddress (Address* a)
{
    // Store, last-selected update and notice under one hold of the listener lock.
    const juce::ScopedLock sl (getListenerLock());
    // JUCE's CriticalSection is re-entrant, so a listener that reads the selected address from
    // within the callback, on this thread, does not block.
    address = a;
    setLastSelected (a);
    callListeners ([a] (Listener& l) { l.addressSelected (a); });
}

void Selector::storeUnder (const juce::CriticalSection& lock, Slot& slot, Comp::Component* component,
                           const std::function<void (Listener&)>& callback)
{
    // The kind's lock stays held until every listener has returned, so another thread that reads
    // this slot waits and cannot see the new value before the notice is out.
    const juce::ScopedLock sl (lock);
    slot = component;
    setLastSelected (component);
    callListeners (callback);
}

void Selector::selectRecorderTake (RecorderTake* take)
{
    storeAndTell (recorderTake, take, true, [take] (Listener& l) { l.recorderTakeSelected (take); });
}

void Selector::selectTimelineLane (TimelineLane* lane)
{
    storeUnder (timelineLaneLock, timelineLane, lane, [lane] (Listener& l) { l.timelineLaneSelected (lane); });
}

void Selector::selectClipLane (ClipLane* lane)
{
    storeUnder (clipLaneLock, clipLane, lane, [lane] (Listener& l) { l.clipLaneSelected (lane); });
}

void Selector::selectEditingLane (EditingLane* lane)
{
    storeUnder (editingLaneLock, editingLane, lane, [lane] (Listener& l) { l.editingLaneSelected (lane); });
}

void Selector::selectMessageClip (MessageClip* clip)
{
    storeUnder (messageClipLock, messageClip, clip, [clip] (Listener& l) { l.messageClipSelected (clip); });
}

void Selector::selectPreset (PresetBase* p)
{
    // Check and store share one hold, so two threads that choose the same preset cannot both get
    // past the check.
    const juce::ScopedLock sl (presetLock);

    if (dynamic_cast<PresetBase*> (preset.get()) == p)
        return;

    preset = p;
    setLastSelected (p);
    callListeners ([p] (Listener& l) { l.presetSelected (p); });
}

// The expander kinds leave the last selected object as it is.
void Selector::selectExpanderTuple (ExpanderTypaTagTuple* tuple)
{
    const juce::ScopedLock sl (getListenerLock());
    expanderTuple = tuple;
    callListeners ([tuple] (Listener& l) { l.expanderTupleSelected (tuple); });
}

void Selector::selectExpanderBucket (ExpanderBucket* bucket)
{
    const juce::ScopedLock sl (getListenerLock());
    expanderBucket = bucket;
    callListeners ([bucket] (Listener& l) { l.expanderBucketSelected (bucket); });
}

PresetBase* Selector::getSelectedPreset() const                     { return read<PresetBase> (preset, presetLock); }
ExpanderTypaTagTuple* Selector::getSelectedExpanderTuple() const    { return read<ExpanderTypaTagTuple> (expanderTuple); }

MappingEntity* Selector::getSelectedMappingEntity() const   { return read<MappingEntity> (mappingEntity); }
Node* Selector::getSelectedNode() const                     { return read<Node> (node); }
TypeTagString* Selector::getSelectedTypeTagString() const   { return read<TypeTagString> (typeTagString); }
Location* Selector::getSelectedLocation() const             { return read<Location> (location); }
Address* Selector::getSelectedAddress() const               { return read<Address> (address); }
RecorderTake* Selector::getSelectedRecorderTake() const     { return read<RecorderTake> (recorderTake); }
// These kinds are read under the same locks that storeUnder takes when they are written; a getter
// with another lock would not be shielded from a store.
TimelineLane* Selector::getSelectedTimelineLane() const     { return read<TimelineLane> (timelineLane, timelineLaneLock); }
ClipLane* Selector::getSelectedClipLane() const             { return read<ClipLane> (clipLane, clipLaneLock); }
EditingLane* Selector::getSelectedEditingLane() const       { return read<EditingLane> (editingLane, editingLaneLock); }
MessageClip* Selector::getSelectedMessageClip() const       { return read<MessageClip> (messageClip, messageClipLock); }

void Selector::clearEntityItemSelection()
{
    // No slot is stored here: the call drops the last selected object, whatever its kind, and the
    // null notice goes out even if nothing was selected.
    setLastSelected (nullptr);
    callListeners ([] (Listener& l) { l.entityItemSelected (nullptr); });
}

void Selector::clearAddressInstanceSelection()
{
    setLastSelected (nullptr);
    callListeners ([] (Listener& l) { l.addressInstanceSelected (nullptr); });
}

//==============================================================================
void Selector::setLastSelected (Selectable* object)
{
    {
        const juce::ScopedLock sl (lastSelectedLock);

        // An unchanged object ends here without a notice. In deselectAll, which passes null
        // several times, lastSelectedChanged therefore goes out at most once unless a listener
        // selects something in between.
        if (lastSelected.get() == object)
            return;

        lastSelected = object;
    }

    // Called after lastSelectedLock is released. While busy is set the new object is stored but
    // not announced; the notices of the single kinds do not depend on busy.
    if (! busy)
        callListeners ([object] (Listener& l) { l.lastSelectedChanged (object); });
}

Selectable* Selector::getLastSelected() const
{
    const juce::ScopedLock sl (lastSelectedLock);
    return lastSelected.get();
}

void Selector::deselectAll()
{
    // Only the mapping entity is checked first; the kinds below get their null notice even if they
    // were empty. The recorder take, message clip, preset and expander slots keep their values, as
    // do the selection set and the clipboard.
    if (getSelectedMappingEntity() != nullptr)
        storeAndTell (mappingEntity, nullptr, true, [] (Listener& l) { l.mappingEntitySelected (nullptr); });

    clearEntityItemSelection();
    clearAddressInstanceSelection();

    {
        // One hold covers all five kinds, so other threads never read a half-cleared state. Each
        // slot is emptied just before its own notice, so a listener told on this thread that the
        // node is gone can still read the old address.
        const juce::ScopedLock sl (getListenerLock());
        node = nullptr;
        callListeners ([] (Listener& l) { l.nodeSelected (nullptr); });
        typeTagString = nullptr;
        callListeners ([] (Listener& l) { l.typeTagStringSelected (nullptr); });
        typeTag = nullptr;
        callListeners ([] (Listener& l) { l.typeTagSelected (nullptr); });
        location = nullptr;
        callListeners ([] (Listener& l) { l.locationSelected (nullptr); });
        address = nullptr;
        callListeners ([] (Listener& l) { l.addressSelected (nullptr); });
    }

    {
        const juce::ScopedLock sl (timelineLaneLock);
        timelineLane = nullptr;
        callListeners ([] (Listener& l) { l.timelineLaneSelected (nullptr); });
    }

    {
        const juce::ScopedLock sl (clipLaneLock);
        clipLane = nullptr;
        callListeners ([] (Listener& l) { l.clipLaneSelected (nullptr); });
    }

    {
        const juce::ScopedLock sl (editingLaneLock);
        editingLane = nullptr;
        callListeners ([] (Listener& l) { l.editingLaneSelected (nullptr); });
    }

    // Has an effect only if a listener selected something during the notices above.
    setLastSelected (nullptr);
}

// Empties all slots and the last selected object without telling any listener, unlike deselectAll.
// The selection set and the clipboard stay.
void Selector::clearSelection()
{
    {
        const juce::ScopedLock sl (getListenerLock());

        for (auto* slot : { &mappingEntity, &node, &typeTagString, &typeTag, &location, &address,
                            &expanderTuple, &expanderBucket, &recorderTake })
            *slot = nullptr;
    }

    // Each slot is paired with its own lock, and the locks are taken one after the other, so no
    // two of them are held together.
    for (auto [slot, lock] : { std::pair (&timelineLane, &timelineLaneLock), std::pair (&clipLane, &clipLaneLock),
                               std::pair (&editingLane, &editingLaneLock), std::pair (&messageClip, &messageClipLock),
                               std::pair (&preset, &presetLock) })
    {
        const juce::ScopedLock sl (*lock);
        *slot = nullptr;
    }

    const juce::ScopedLock sl (lastSelectedLock);
    lastSelected = nullptr;
}

//==============================================================================
Selector::WeakList Selector::toWeakList (const juce::Array<Comp::Component*>& components)
{
    WeakList list;

    for (auto* c : components)
        list.add (c);

    return list;
}

// Entries that have become null are skipped and the order is kept: if the second of three is gone,
// the first and third come back.
juce::Array<Comp::Component*> Selector::toLiveList (const WeakList& list)
{
    juce::Array<Comp::Component*> live;

    for (auto& c : list)
        if (auto* component = c.get())
            live.add (component);

    return live;
}

juce::Array<Comp::Component*> Selector::getSelectionSet() const
{
    const juce::ScopedLock sl (setLock);
    return toLiveList (selectionSet);
}

void Selector::setSelectionSet (const juce::Array<Comp::Component*>& components)
{
    // Replaces the whole set without a notice, and touches neither the slots nor the last selected
    // object.
    const juce::ScopedLock sl (setLock);
    selectionSet = toWeakList (components);
}

void Selector::setClipboard (const juce::Array<Comp::Component*>& components, bool isCut)
{
    {
        // The list and the cut flag change under one hold, so they always belong to the same cut
        // or copy.
        const juce::ScopedLock sl (setLock);
        clipboard = toWeakList (components);
        clipboardIsCut = isCut;
    }

    // Posted after the lock is released, and left out when there is no controller.
    if (controller != nullptr)
        controller->postConsoleEntry (ConsoleEntry::notification, isCut ? "Cut: " : "Copied: ");
}

juce::Array<Comp::Component*> Selector::getClipboard() const
{
    const juce::ScopedLock sl (setLock);
    return toLiveList (clipboard);
}
