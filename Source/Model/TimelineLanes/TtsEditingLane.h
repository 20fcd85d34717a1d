#pragma once

#include "EditingLane.h"
#include "../TypeTagString.h"
#include "../../Patterns/LockedListenerList.h"

class ClipLane;
class Node;
class TypeTagEditingLane;

/** An editing lane for one type-tag string of a node at an address: one sub-lane per
    type tag of the string, in the string's order, each added through its own undoable
    command. Deleting the node or the string unbinds the lane and deletes it, in the
    same undo step. */
class TtsEditingLane final : public EditingLane,
                             public TypeTagString::Listener
{
public:
    class TTS_EL_Listener
    {
    public:
        virtual ~TTS_EL_Listener() = default;
        virtual void typeTagsChanged() = 0;
    };

    TtsEditingLane (const juce::String& name, Controller* controller, GlobalTransport* transport, bool createChildren);
    ~TtsEditingLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    juce::String getEditedKindName() const override { return "TypeTagString"; }

    /** Rebinds to the string and makes its sub-lanes afresh (one pushed command per tag). */
    void setTypeTagString (Node* node, TypeTagString* tts);
    /** Moves the lane's registrations to the node and string, keeping its sub-lanes. */
    void bindTypeTagString (Node* node, TypeTagString* tts);

    TypeTagString* getTypeTagString() const;
    Node* getNode() const;
    ClipLane* getClipLane() const;
    Comp::Component* getTypeTagEditingLaneList() const;
    int getNumTypeTagEditingLanes() const;
    TypeTagEditingLane* getTypeTagEditingLane (int index) const;
    TypeTagEditingLane* getTypeTagEditingLane (TypeTag* tag) const;

    void addTypeTagEditingLane (TypeTag* tag);
    void createTypeTagEditingLanes();
    void insertTypeTagEditingLane (TypeTagEditingLane* lane);
    void removeTypeTagEditingLane (TypeTagEditingLane* lane);

    void notifyTypeTagsChanged();
    bool haveTypeTagsChanged() const noexcept { return typeTagsChangedFlag; }
    void addListener (TTS_EL_Listener* listener);
    void removeListener (TTS_EL_Listener* listener);
    using EditingLane::addListener;
    using EditingLane::removeListener;

    // TypeTagString::Listener
    void typeTagAdded (TypeTag* tag) override;
    // Controller::Listener
    void typeTagMoved (TypeTag* tag, int newIndex) override;
    using TypeTagString::Listener::typeTagMoved;
    using Controller::Listener::typeTagAdded;
    // Address::Listener
    void addressRefreshed() override;
    void setAddress (Address* address) override;
    // Comp::Component::Listener
    void idChanged (Comp::Component*, const juce::String&) override      { notifyTypeTagsChanged(); }
    void pathChanged (Comp::Component*, const juce::String&) override    { notifyTypeTagsChanged(); }
    void addressChanged (Comp::Component*) override                      { notifyTypeTagsChanged(); }
    void willBeDeleted (Comp::Component* component) override;

    void markDeleted() override;
    void unmarkDeleted() override;

private:
    void listenToString();
    void stopListeningToString();
    void listenToNode();
    void stopListeningToNode();
    void unbindOnRemoval (Comp::Component* component);

    juce::WeakReference<TypeTagString> typeTagString;
    juce::WeakReference<Comp::Component> node;
    bool typeTagsChangedFlag = false;
    bool deletionPushed = false;
    LockedListenerList<TTS_EL_Listener> laneListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TtsEditingLane)
};
