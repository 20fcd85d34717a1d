/*
 * Ties an editing lane to a node and a type-tag string through weak references and listener
 * registrations, and keeps its sub-lanes in a named child list. setTypeTagString empties that
 * list, stores the new pair and pushes one creation command per tag before it registers as a
 * listener. Removal of the node or string arrives in willBeDeleted, which pushes an undoable
 * unbinding and then the lane's own deletion. Registrations follow the deleted state: markDeleted
 * drops them and unmarkDeleted takes them up again.
 */
#include "TtsEditingLane.h"
#include "ClipLane.h"
#include "TypeTagEditingLane.h"
#include "../Node.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/CreateTypeTagEditingLane.h"
#include "../../Operations/Commands/DeleteTtsEditingLane.h"
#include "../../Patterns/Visitor/Visitor.h"

namespace
{
    constexpr auto subLaneListName = "TT_EditingLanes";
}

TtsEditingLane::TtsEditingLane (const juce::String& name, Controller* c, GlobalTransport* t, bool createChildren)
    : EditingLane (name, c, t, createChildren)
{
    // With createChildren false no list is added here, so each user of the list has to cope with a
    // null one.
    if (createChildren)
        addComposite (subLaneListName)->setFlag (false);

    notifyTypeTagsChanged();
}

TtsEditingLane::~TtsEditingLane()
{
    // Goes out while the references and registrations are still intact. Clearing masterReference
    // at the end nulls the WeakReferences to the lane, including those held by the steps that
    // unbindOnRemoval pushed.
    notifyWillBeDeleted();
    stopListeningToNode();
    stopListeningToString();
    masterReference.clear();
}

juce::XmlElement* TtsEditingLane::accept (Visitor& visitor) { return visitor.visit (*this); }

//==============================================================================
TypeTagString* TtsEditingLane::getTypeTagString() const { return typeTagString.get(); }
// Null when no node is bound or the node has been destroyed, because dynamic_cast passes a null
// pointer through.
Node* TtsEditingLane::getNode() const                   { return dynamic_cast<Node*> (node.get()); }

ClipLane* TtsEditingLane::getClipLane() const
{
    // Climbs two levels, since the lane's parent is the list that holds it and the clip lane is
    // the parent of that list.
    auto* list = getParent();
    return list != nullptr ? dynamic_cast<ClipLane*> (list->getParent()) : nullptr;
}

Comp::Component* TtsEditingLane::getTypeTagEditingLaneList() const
{
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i); child != nullptr && child->getName() == subLaneListName)
            return child;

    // Without a name match the second child is taken, whatever it is called. Null therefore means
    // no match and fewer than two children.
    return getNumChildren() > 1 ? getChild (1) : nullptr;
}

int TtsEditingLane::getNumTypeTagEditingLanes() const
{
    auto* list = getTypeTagEditingLaneList();
    return list != nullptr ? list->getNumChildren() : 0;
}

TypeTagEditingLane* TtsEditingLane::getTypeTagEditingLane (int index) const
{
    auto* list = getTypeTagEditingLaneList();
    return list != nullptr ? dynamic_cast<TypeTagEditingLane*> (list->getChild (index)) : nullptr;
}

TypeTagEditingLane* TtsEditingLane::getTypeTagEditingLane (TypeTag* tag) const
{
    // Without this test a null tag would match the first sub-lane whose own tag has been unbound,
    // as getTypeTag() returns null there.
    if (tag == nullptr)
        return nullptr;

    for (int i = 0; i < getNumTypeTagEditingLanes(); ++i)
        if (auto* lane = getTypeTagEditingLane (i); lane != nullptr && lane->getTypeTag() == tag)
            return lane;

    return nullptr;
}

//==============================================================================
void TtsEditingLane::listenToString()
{
    if (auto* tts = typeTagString.get())
    {
        // The lane is both kinds of listener, so the casts select which addListener overload is
        // meant. Both registrations have to be taken back in stopListeningToString.
        tts->addListener (static_cast<Comp::Component::Listener*> (this));
        tts->addListener (static_cast<TypeTagString::Listener*> (this));
    }
}

void TtsEditingLane::stopListeningToString()
{
    if (auto* tts = typeTagString.get())
    {
        tts->removeListener (static_cast<TypeTagString::Listener*> (this));
        tts->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void TtsEditingLane::listenToNode()
{
    if (auto* n = node.get())
        n->addListener (static_cast<Comp::Component::Listener*> (this));
}

void TtsEditingLane::stopListeningToNode()
{
    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void TtsEditingLane::bindTypeTagString (Node* newNode, TypeTagString* tts)
{
    // The stop methods act on whatever the two references hold at that moment, so they must run
    // before the assignments; afterwards the old node and string could no longer be reached.
    stopListeningToNode();
    stopListeningToString();
    node = newNode;
    typeTagString = tts;

    // A lane marked deleted just records the pair; unmarkDeleted registers with it later.
    if (! isDeleted())
    {
        listenToNode();
        listenToString();
    }

    notifyTypeTagsChanged();
}

void TtsEditingLane::setTypeTagString (Node* newNode, TypeTagString* tts)
{
    stopListeningToNode();
    stopListeningToString();

    if (auto* list = getTypeTagEditingLaneList())
        list->clearChildren (true);

    node = newNode;
    typeTagString = tts;
    // Reads typeTagString, so the new string has to be stored before this call.
    createTypeTagEditingLanes();
    // Stores the same pair again, but is needed for the registrations, which it makes unless the
    // lane is deleted, and for the typeTagsChanged notification.
    bindTypeTagString (newNode, tts);
}

//==============================================================================
void TtsEditingLane::addTypeTagEditingLane (TypeTag* tag)
{
    auto* c = getController();

    // Nothing is pushed while undo or redo runs, so a tag that reappears through a replayed step
    // does not start a new creation command from here.
    if (c == nullptr || tag == nullptr || isUndoRedoInProgress())
        return;

    c->getCommandManager().push (std::make_unique<CreateTypeTagEditingLane> (c, tag, this, getTransport()));
}

void TtsEditingLane::createTypeTagEditingLanes()
{
    // Goes through the tags by index to follow the string's order: a string with three tags pushes
    // commands for tags 0, 1 and 2.
    if (auto* tts = typeTagString.get())
        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            addTypeTagEditingLane (tts->getTypeTag (i));
}

void TtsEditingLane::insertTypeTagEditingLane (TypeTagEditingLane* lane)
{
    auto* list = getTypeTagEditingLaneList();

    if (lane == nullptr || list == nullptr)
        return;

    list->insertChild (lane, -1, true);
    // Comes after the insertion, so that a listener looking through the sub-lanes can already find
    // the new one.
    callLaneListeners ([lane] (TimelineLane::Listener& l) { l.subLaneAdded (lane); });
}

void TtsEditingLane::removeTypeTagEditingLane (TypeTagEditingLane* lane)
{
    // The index check turns the removal of a lane that is not in the list into a no-op.
    if (auto* list = getTypeTagEditingLaneList(); list != nullptr && lane != nullptr && list->indexOfChild (lane) >= 0)
        list->removeChild (lane, false, true);
}

//==============================================================================
void TtsEditingLane::notifyTypeTagsChanged()
{
    // Set before the listeners run, so haveTypeTagsChanged() is already true inside their
    // callback. The constructor comes through here too, which makes the flag true from the start.
    typeTagsChangedFlag = true;
    laneListeners.call ([] (TTS_EL_Listener& l) { l.typeTagsChanged(); });
}

void TtsEditingLane::addListener (TTS_EL_Listener* listener)
{
    laneListeners.add (listener);
}

void TtsEditingLane::removeListener (TTS_EL_Listener* listener)
{
    laneListeners.remove (listener);
}

//==============================================================================
void TtsEditingLane::typeTagAdded (TypeTag* tag)
{
    if (! isDeleted())
        addTypeTagEditingLane (tag);
}

void TtsEditingLane::typeTagMoved (TypeTag* tag, int newIndex)
{
    // Sub-lanes stand in tag order, so the tag's new index serves as the child index: a tag moved
    // to 0 takes its sub-lane to 0. A tag with no sub-lane here is ignored.
    if (auto* lane = getTypeTagEditingLane (tag))
        if (auto* list = getTypeTagEditingLaneList())
            list->moveChild (lane, newIndex);
}

void TtsEditingLane::addressRefreshed() { notifyTypeTagsChanged(); }

void TtsEditingLane::setAddress (Address* a)
{
    EditingLane::setAddress (a);
    notifyTypeTagsChanged();
}

void TtsEditingLane::willBeDeleted (Comp::Component* component)
{
    EditingLane::willBeDeleted (component);

    // The null test is needed because a null component would compare equal to an unbound node or
    // string reference and be taken for its removal.
    if (component == nullptr || (component != node.get() && component != static_cast<Comp::Component*> (typeTagString.get()))
        || ! mayReactToRemovalOf (component))
        return;

    // Pushed ahead of the deletion, so an undo working backwards first restores the lane and then
    // binds it.
    unbindOnRemoval (component);

    if (! deletionPushed)
    {
        deletionPushed = true;
        getController()->getCommandManager().push (std::make_unique<DeleteTtsEditingLane> (getController(), this));
    }
}

// The lane lets go of the removed node or string; an undo binds it again.
void TtsEditingLane::unbindOnRemoval (Comp::Component* component)
{
    // The step can outlive both the lane and the removed component, so it holds them weakly and
    // does nothing for one that is gone.
    juce::WeakReference<TtsEditingLane> lane (this);
    // Decided now, because node is already null by the time the undo function runs and could not
    // be compared any more.
    const bool isNode = component == node.get();
    juce::WeakReference<Comp::Component> removed (component);

    pushStep (
        [lane, isNode]
        {
            if (auto* l = lane.get())
            {
                // The stop call comes before the reference is nulled, since it finds its target
                // through that reference.
                if (isNode) { l->stopListeningToNode(); l->node = nullptr; }
                else        { l->stopListeningToString(); l->typeTagString = nullptr; }
            }
        },
        [lane, isNode, removed]
        {
            auto* l = lane.get();

            if (l == nullptr || removed.get() == nullptr)
                return;

            if (isNode)
            {
                l->node = removed.get();
                // Keeps the registration single in either order. If the lane was restored first,
                // unmarkDeleted found node null and registered nothing, so it happens here; if the
                // lane is still deleted, unmarkDeleted does it later.
                if (! l->isDeleted()) l->listenToNode();
            }
            else
            {
                l->typeTagString = dynamic_cast<TypeTagString*> (removed.get());
                if (! l->isDeleted()) l->listenToString();
            }

            l->notifyTypeTagsChanged();
        });
}

//==============================================================================
void TtsEditingLane::markDeleted()
{
    EditingLane::markDeleted();
    // The references stay set, so unmarkDeleted can register with the same node and string again.
    stopListeningToNode();
    stopListeningToString();
}

void TtsEditingLane::unmarkDeleted()
{
    EditingLane::unmarkDeleted();
    listenToNode();
    listenToString();

    // A lane put back brings its sub-lanes back into use with it.
    if (auto* list = getTypeTagEditingLaneList())
    {
        list->unmarkDeleted();

        for (int i = 0; i < list->getNumChildren(); ++i)
            if (auto* sub = list->getChild (i))
                sub->unmarkDeleted();
    }
}
