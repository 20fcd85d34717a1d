#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

class Address;
class AddressInstance;
class ClipLane;
class Controller;
class EditingLane;
class ExpanderBucket;
class ExpanderTypaTagTuple;
class Location;
class MappingEntity;
class MessageClip;
class Node;
class PresetBase;
class RecorderTake;
class Selectable;
class TimelineLane;
class TypeTag;
class TypeTagString;

namespace Comp { class Component; }

/** What the user has selected: one object per selectable kind, the last selected
    object of any kind, a multi-selection and the clipboard of the last cut or copy.
    Views select through it and learn of changes through its listeners; the router
    suspends the last-selected notices while it builds nodes for a message. */
class Selector
{
public:
    /** Each callback receives the newly selected object, or null when its slot was cleared. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void mappingEntitySelected (MappingEntity*) {}
        virtual void nodeSelected (Node*) {}
        virtual void typeTagStringSelected (TypeTagString*) {}
        virtual void typeTagSelected (TypeTag*) {}
        virtual void locationSelected (Location*) {}
        virtual void addressSelected (Address*) {}
        virtual void presetSelected (PresetBase*) {}
        virtual void expanderTupleSelected (ExpanderTypaTagTuple*) {}
        virtual void expanderBucketSelected (ExpanderBucket*) {}
        virtual void recorderTakeSelected (RecorderTake*) {}
        virtual void entityItemSelected (Comp::Component*) {}
        virtual void addressInstanceSelected (AddressInstance*) {}
        virtual void messageClipSelected (MessageClip*) {}
        virtual void editingLaneSelected (EditingLane*) {}
        virtual void clipLaneSelected (ClipLane*) {}
        virtual void timelineLaneSelected (TimelineLane*) {}
        virtual void lastSelectedChanged (Selectable*) {}
    };

    explicit Selector (Controller* controller);
    ~Selector();

    /** A listener is added once; removing one while callbacks run is safe. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    // Slots. Each setter stores the object, makes it the last selected one (except the
    // expander kinds) and tells every listener, also when the object is already selected
    // (except for a mapping entity).

    void selectMappingEntity (MappingEntity* entity);
    MappingEntity* getSelectedMappingEntity() const;
    void selectNode (Node* node);
    Node* getSelectedNode() const;
    void selectTypeTagString (TypeTagString* tts);
    TypeTagString* getSelectedTypeTagString() const;
    void selectTypeTag (TypeTag* tag);
    void selectLocation (Location* location);
    Location* getSelectedLocation() const;
    void selectAddress (Address* address);
    Address* getSelectedAddress() const;
    void selectRecorderTake (RecorderTake* take);
    RecorderTake* getSelectedRecorderTake() const;

    // The timeline's slots, each under a lock of its own.
    void selectTimelineLane (TimelineLane* lane);
    TimelineLane* getSelectedTimelineLane() const;
    void selectClipLane (ClipLane* lane);
    ClipLane* getSelectedClipLane() const;
    /** A type-tag or type-tag-string editing lane. */
    void selectEditingLane (EditingLane* lane);
    EditingLane* getSelectedEditingLane() const;
    void selectMessageClip (MessageClip* clip);
    MessageClip* getSelectedMessageClip() const;
    /** Does nothing when the state is selected already. */
    void selectPreset (PresetBase* preset);
    PresetBase* getSelectedPreset() const;
    void selectExpanderTuple (ExpanderTypaTagTuple* tuple);
    ExpanderTypaTagTuple* getSelectedExpanderTuple() const;
    void selectExpanderBucket (ExpanderBucket* bucket);

    /** These slots are only ever cleared: the last selected object becomes none. */
    void clearEntityItemSelection();
    void clearAddressInstanceSelection();

    //==============================================================================
    /** Makes the object (or none) the last selected one; the listeners hear of it
        unless notifications are suspended. Any thread. */
    void setLastSelected (Selectable* object);
    Selectable* getLastSelected() const;

    /** Clears the entity (when one is selected), entity-item, address-instance, node,
        type-tag string, type tag, location, address and lane slots, telling the
        listeners of each, then the last selected object. The state, expander,
        recorder-take and message-clip slots stay. */
    void deselectAll();
    /** Empties every slot and the last selected object without telling anyone. */
    void clearSelection();

    /** The multi-selection; components that are gone are left out. */
    juce::Array<Comp::Component*> getSelectionSet() const;
    void setSelectionSet (const juce::Array<Comp::Component*>& components);

    /** Replaces the clipboard and posts the notice "Cut: " or "Copied: ". */
    void setClipboard (const juce::Array<Comp::Component*>& components, bool isCut);
    juce::Array<Comp::Component*> getClipboard() const;
    bool isClipboardCut() const noexcept { return clipboardIsCut; }

    void suspendNotifications() noexcept { busy = true; }
    void resumeNotifications() noexcept  { busy = false; }
    bool areNotificationsSuspended() const noexcept { return busy; }

private:
    using Slot = juce::WeakReference<Comp::Component>;
    using WeakList = juce::Array<juce::WeakReference<Comp::Component>>;

    const juce::CriticalSection& getListenerLock() const;
    void callListeners (const std::function<void (Listener&)>& callback);
    void storeAndTell (Slot& slot, Comp::Component* component, bool updatesLastSelected,
                       const std::function<void (Listener&)>& callback);
    /** Stores the object in a slot of its own lock, makes it the last selected one and
        tells the listeners, all under that lock. */
    void storeUnder (const juce::CriticalSection& lock, Slot& slot, Comp::Component* component,
                     const std::function<void (Listener&)>& callback);
    template <typename Type> Type* read (const Slot& slot) const;
    template <typename Type> Type* read (const Slot& slot, const juce::CriticalSection& lock) const;

    static WeakList toWeakList (const juce::Array<Comp::Component*>& components);
    static juce::Array<Comp::Component*> toLiveList (const WeakList& list);

    Controller* controller;

    struct Listeners;
    std::unique_ptr<Listeners> listeners;

    Slot mappingEntity, node, typeTagString, typeTag, location, address;
    Slot timelineLane, clipLane, editingLane, messageClip, preset, expanderTuple, expanderBucket, recorderTake;
    juce::CriticalSection timelineLaneLock, clipLaneLock, editingLaneLock, messageClipLock, presetLock;

    mutable juce::CriticalSection lastSelectedLock;
    juce::WeakReference<Selectable> lastSelected;

    mutable juce::CriticalSection setLock;
    WeakList selectionSet, clipboard;
    std::atomic<bool> clipboardIsCut { false };
    std::atomic<bool> busy { false };

    JUCE_DECLARE_NON_COPYABLE (Selector)
};
