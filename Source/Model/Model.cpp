/*
 * Holds the document's objects in a fixed row of child lists and gives typed access to each of
 * them. The public methods are thin wrappers: insertInto, removeFrom, countOf and childAs do the
 * work for a list chosen by its ListIndex. Interpolation speed and multiplier are Values that the
 * model shares with two built-in nodes, to which it is bound on construction and from which it is
 * released on destruction. Changes to those bindings and the teardown of the contents run under
 * the model lock.
 */
#include "Model.h"
#include "Address.h"
#include "Location.h"
#include "MappingEntity.h"
#include "Node.h"
#include "ZombieContainerInterface.h"
#include "Presets/PresetBase.h"
#include "TimelineLanes/ClipLane.h"
#include "TimelineLanes/GlobalTransport.h"
#include "TimelineLanes/MessageClip.h"
#include "TimelineLanes/StateTimelineLane.h"
#include "TimelineLanes/TimelineInterpolator.h"
#include "../Program/ScopedModelLock.h"
#include "../QelFactory.h"

namespace
{
    // The container is reached through the controller's factory; either may be missing, and then
    // the model works without built-in nodes.
    ZombieContainerInterface* builtInsOf (Controller* c)
    {
        auto* factory = c != nullptr ? c->getFactory() : nullptr;
        return factory != nullptr ? factory->getZombieContainer() : nullptr;
    }
}

// The order has to match ListIndex: the constructor creates child i under name i, and getList uses
// the enum value as the child position. Swapping two names here would put objects into a list with
// the wrong name.
const char* const Model::listNames[Model::numLists] = {
    "Locations", "Nodes", "Addresses", "Controllers", "States", "Global",
    "GlobalTransport", "TimelineLanes", "Recordings", "RecordingLanes", "TimelineInterpolator"
};

Model::Model (const juce::String& name, Controller* c, bool createChildren)
    : Comp::Composite (name, c),
      interpolationSpeed (ScopedLockingValueSource::makeValue()),
      multiplier (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    if (createChildren)
    {
        for (int i = 0; i < numLists; ++i)
        {
            // The global list is a collection, like the reference lists of a MappingEntity,
            // because the nodes it shows come from the built-in container and are not the model's
            // own.
            Comp::Component* list = i == globalList ? static_cast<Comp::Component*> (addCollection (listNames[i]))
                                                    : static_cast<Comp::Component*> (addComposite (listNames[i]));
            list->setFlag (false);
        }

        // Created first, since both the state lane and the interpolator are given a pointer to it.
        auto* transport = new GlobalTransport ("GlobalTransport", c);
        getList (globalTransportList)->insertChild (transport, -1, true);
        getList (timelineLanesList)->insertChild (new StateTimelineLane ("State_TimelineLane", c, transport, true), -1, true);
        getList (timelineInterpolatorList)->insertChild (new TimelineInterpolator ("TimelineInterpolator", c, transport, true), -1, true);
    }

    setFlag (false);
    // The defaults are set before the binding below, so the nodes' bound entries refer to values
    // that are already filled in.
    interpolationSpeed.setValue (5.0);
    multiplier.setValue (1.0);

    // Without createChildren there is no global list to fill yet, but the values are bound in
    // either case.
    if (createChildren)
        listGlobalRoots();

    bindGlobalRoots();
}

Model::~Model()
{
    // Location threads reach the model under its lock (a listener reporting the port it
    // bound): whoever deletes a model, its contents go under that lock.
    const ScopedModelLock modelLock (getController());
    // Listeners are told while the lists can still be counted; from the next line on countOf
    // answers -1. The children are cleared here and not left to the base destructor, which runs
    // after the lock has been released.
    notifyWillBeDeleted();
    beingDestroyed = true;
    unbindGlobalRoots();
    masterReference.clear();
    clearChildren (true);
}

//==============================================================================
void Model::listGlobalRoots()
{
    auto* builtIns = builtInsOf (getController());
    auto* global = getList (globalList);

    if (builtIns == nullptr || global == nullptr)
        return;

    const ScopedModelLock modelLock (getController());

    if (auto* speed = builtIns->getInterpolationSpeedRoot())
        global->insertChild (speed, -1, true);

    if (auto* multiplierRoot = builtIns->getMultiplierRoot())
        global->insertChild (multiplierRoot, -1, true);
}

void Model::bindGlobalRoots()
{
    auto* builtIns = builtInsOf (getController());

    if (builtIns == nullptr)
        return;

    // The router sets bound Values under the model lock.
    const ScopedModelLock modelLock (getController());

    // A copied juce::Value refers to the same source, so setting the entry in the node's array
    // also sets the model's interpolationSpeed.
    if (auto* speed = builtIns->getInterpolationSpeedRoot())
        speed->getBoundValues().add (interpolationSpeed);

    if (auto* multiplierRoot = builtIns->getMultiplierRoot())
        multiplierRoot->getBoundValues().add (multiplier);
}

void Model::unbindGlobalRoots()
{
    auto* builtIns = builtInsOf (getController());

    if (builtIns == nullptr)
        return;

    const ScopedModelLock modelLock (getController());

    // Only this model's own entries: a model read and then dropped leaves the open
    // model bound.
    const auto unbind = [] (Node* root, const juce::Value& value)
    {
        if (root == nullptr)
            return;

        auto& bound = root->getBoundValues();

        // Compares the source and not the number, so two models that both stand at 5.0 are kept
        // apart. Running backwards keeps the remaining indices right after a removal.
        for (int i = bound.size(); --i >= 0;)
            if (bound.getReference (i).refersToSameSourceAs (value))
                bound.remove (i);
    };

    unbind (builtIns->getInterpolationSpeedRoot(), interpolationSpeed);
    unbind (builtIns->getMultiplierRoot(), multiplier);
}

juce::XmlElement* Model::accept (Visitor& visitor) { return visitor.visit (*this); }

Comp::Component* Model::getList (ListIndex list) const
{
    return getChild (static_cast<int> (list));
}

int Model::countOf (ListIndex list) const
{
    // A model being destroyed reports -1, a missing list 0. A loop that counts up to the result
    // does nothing in either case.
    if (beingDestroyed)
        return -1;

    auto* l = getList (list);
    return l != nullptr ? l->getNumChildren() : 0;
}

int Model::insertInto (ListIndex list, Comp::Component* item, int position)
{
    if (auto* l = getList (list); l != nullptr && item != nullptr)
    {
        l->insertChild (item, position, true);
        // Looked up again because the requested position may be -1, as the append methods pass it;
        // the caller gets the real index, or -1 when nothing was inserted.
        return l->indexOfChild (item);
    }

    return -1;
}

int Model::removeFrom (ListIndex list, Comp::Component* item, bool deleteIt, bool markDeleted)
{
    auto* l = getList (list);

    if (l == nullptr || item == nullptr)
        return -1;

    // Read before the removal, after which the item may already be deleted. It is -1 for an item
    // that was not in the list, and undo can use it to put the item back.
    const int former = l->indexOfChild (item);
    l->removeChild (item, deleteIt, markDeleted);
    return former;
}

namespace
{
    template <typename Type>
    Type* childAs (const Comp::Component* list, int index)
    {
        // A missing list and a child of another type both give null, so the typed getters below
        // need no checks of their own.
        return list != nullptr ? dynamic_cast<Type*> (list->getChild (index)) : nullptr;
    }
}

//==============================================================================
void Model::insertLocation (Location* location, int position)  { insertInto (locationsList, location, position); }
// The two flags are handed on as deleteIt and markDeleted; with the first one false the object
// stays alive and is the caller's concern.
int Model::removeLocation (Location* location, bool d, bool m) { return removeFrom (locationsList, location, d, m); }
int Model::getNumLocations() const                             { return countOf (locationsList); }
GlobalTransport* Model::getGlobalTransport() const
{
    // The constructor puts the transport in as the first child; a model built without children
    // returns null until one has been inserted.
    return childAs<GlobalTransport> (getList (globalTransportList), 0);
}

TimelineInterpolator* Model::getTimelineInterpolator() const
{
    return childAs<TimelineInterpolator> (getList (timelineInterpolatorList), 0);
}

Location* Model::getLocation (int position) const              { return childAs<Location> (getList (locationsList), position); }

void Model::insertNodeRoot (Node* root, int position)          { insertInto (nodesList, root, position); }
int Model::removeNodeRoot (Node* root, bool d, bool m)         { return removeFrom (nodesList, root, d, m); }
int Model::getNumNodes() const                                 { return countOf (nodesList); }
Node* Model::getNode (int position) const                      { return childAs<Node> (getList (nodesList), position); }

void Model::moveNodeRoot (Node* root, int position)
{
    // Moves within the list, so the node is neither deleted nor marked, unlike a removal followed
    // by an insertion.
    if (auto* l = getList (nodesList))
        l->moveChild (root, position);
}

int Model::indexOfNodeRoot (Node* root) const
{
    auto* l = getList (nodesList);
    return l != nullptr ? l->indexOfChild (root) : -1;
}

void Model::insertAddress (Address* address, int position)     { insertInto (addressesList, address, position); }
int Model::removeAddress (Address* address, bool d, bool m)    { return removeFrom (addressesList, address, d, m); }
int Model::getNumAddresses() const                             { return countOf (addressesList); }
Address* Model::getAddress (int position) const                { return childAs<Address> (getList (addressesList), position); }

int Model::indexOfAddress (Address* address) const
{
    auto* l = getList (addressesList);
    return l != nullptr ? l->indexOfChild (address) : -1;
}

// Mapping entities of whatever kind live in the list named "Controllers".
void Model::insertMappingEntity (MappingEntity* entity, int position)  { insertInto (controllersList, entity, position); }
int Model::removeMappingEntity (MappingEntity* entity, bool d, bool m) { return removeFrom (controllersList, entity, d, m); }
int Model::getNumMappingEntities() const                               { return countOf (controllersList); }
MappingEntity* Model::getMappingEntity (int position) const            { return childAs<MappingEntity> (getList (controllersList), position); }

// Presets live in the list named "States".
void Model::insertState (PresetBase* preset, int position)        { insertInto (statesList, preset, position); }
int Model::removeState (PresetBase* preset, bool d, bool m)       { return removeFrom (statesList, preset, d, m); }
int Model::getNumStates() const                                   { return countOf (statesList); }
PresetBase* Model::getState (int position) const                  { return childAs<PresetBase> (getList (statesList), position); }

void Model::appendTimelineLane (TimelineLane* lane)               { insertInto (timelineLanesList, lane, -1); }
// Deletes the lane in any case, so the pointer must not be used afterwards; the returned index is
// its former position.
int Model::removeTimelineLane (TimelineLane* lane)                { return removeFrom (timelineLanesList, lane, true, true); }
int Model::getNumTimelineLanes() const                            { return countOf (timelineLanesList); }
TimelineLane* Model::getTimelineLane (int position) const         { return childAs<TimelineLane> (getList (timelineLanesList), position); }

void Model::insertRecording (MessageClip* clip, int position)     { insertInto (recordingsList, clip, position); }
// Marks the clip as deleted even when d is false and the object itself is kept.
int Model::removeRecording (MessageClip* clip, bool d)            { return removeFrom (recordingsList, clip, d, true); }
int Model::getNumRecordings() const                               { return countOf (recordingsList); }
MessageClip* Model::getRecording (int position) const             { return childAs<MessageClip> (getList (recordingsList), position); }

void Model::appendRecordingLane (ClipLane* lane)                  { insertInto (recordingLanesList, lane, -1); }
int Model::removeRecordingLane (ClipLane* lane, bool d)           { return removeFrom (recordingLanesList, lane, d, true); }
int Model::getNumRecordingLanes() const                           { return countOf (recordingLanesList); }
ClipLane* Model::getRecordingLane (int position) const            { return childAs<ClipLane> (getList (recordingLanesList), position); }

void Model::setInterpolationSpeed (double speed)
{
    // The speed root's bound entry shares this source, so it reads the new speed as well without
    // being set separately.
    interpolationSpeed.setValue (speed);
}
