/*
 * Keeps the source and destination instance lists of an entity and the registrations that go with
 * them. Inserting puts an instance into its list, registers with it and then tells the entity's
 * observers; detaching unregisters first, resets values to their defaults and announces the
 * removal both before and after it. Entities whose lists were filled by copying or reading are
 * registered separately through listenToInstances. The destructor drops the registrations before
 * anything else.
 */
#include "MappingEntity.h"
#include "../Patterns/Composite/Collection.h"
#include "../Program/Controller.h"

MappingEntity::MappingEntity (const juce::String& name, Controller* c, bool createCollections)
    : Comp::Composite (name, c)
{
    masterReference.getSharedPointer (this);

    if (createCollections)
    {
        // The order matters: getSourceList reads child 0 and getDestinationList child 1, and
        // derived kinds put their own children behind these two.
        addCollection ("SourceAI_Collection")->setFlag (false);
        addCollection ("DestinationAI_Collection")->setFlag (false);
    }
}

// The virtual base juce::Value::Listener is named for the case that this class is the most derived
// one. The observers and the destroying flag are not copied.
MappingEntity::MappingEntity (const MappingEntity& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      Comp::Component::Listener(),
      AddressInstance::Listener()
{
    masterReference.getSharedPointer (this);
}

MappingEntity::~MappingEntity()
{
    // The lists are still needed to find the instances, so this comes first. The flag is set
    // before the notification so that a listener asking isBeingDestroyed gets true, and the weak
    // references are cleared last so that they still resolve during it.
    stopListeningToInstances();
    destroying = true;
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* MappingEntity::accept (Visitor& visitor) { return visitor.visit (*this); }

//==============================================================================
AddressInstance* MappingEntity::instanceIn (Comp::Component* list, int index)
{
    // Gives null for a missing list and for a child of another type, so callers need one test for
    // both.
    return list != nullptr ? dynamic_cast<AddressInstance*> (list->getChild (index)) : nullptr;
}

int MappingEntity::getNumSourceInstances() const
{
    auto* list = getSourceList();
    return list != nullptr ? list->getNumChildren() : 0;
}

AddressInstance* MappingEntity::getSourceInstance (int index) const { return instanceIn (getSourceList(), index); }

int MappingEntity::getNumDestinationInstances() const
{
    auto* list = getDestinationList();
    return list != nullptr ? list->getNumChildren() : 0;
}

AddressInstance* MappingEntity::getDestinationInstance (int index) const { return instanceIn (getDestinationList(), index); }

void MappingEntity::listenTo (AddressInstance* instance)
{
    instance->addListener (static_cast<AddressInstance::Listener*> (this));
    instance->addListener (static_cast<Comp::Component::Listener*> (this));
}

void MappingEntity::stopListeningTo (AddressInstance* instance)
{
    instance->removeListener (static_cast<AddressInstance::Listener*> (this));
    instance->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void MappingEntity::insertSourceInstance (AddressInstance* instance, int index)
{
    auto* list = getSourceList();

    if (instance == nullptr || list == nullptr)
        return;

    list->insertChild (instance, index, false);
    listenTo (instance);
    // Sent last, so observers find the instance listed and registered. They receive the index as
    // it was requested, not one looked up after the insertion.
    callEntityListeners ([&] (Listener& l) { l.sourceInstanceAdded (instance, this, index); });
}

void MappingEntity::insertDestinationInstance (AddressInstance* instance, int index)
{
    auto* list = getDestinationList();

    if (instance == nullptr || list == nullptr)
        return;

    list->insertChild (instance, index, false);
    listenTo (instance);
    callEntityListeners ([&] (Listener& l) { l.destinationInstanceAdded (instance, this, index); });
}

void MappingEntity::moveSourceInstance (AddressInstance* instance, int index)
{
    // Order alone changes here: the registrations stay as they are and the entity's observers are
    // not called.
    if (auto* list = getSourceList())
        list->moveChild (instance, index);
}

void MappingEntity::moveDestinationInstance (AddressInstance* instance, int index)
{
    if (auto* list = getDestinationList())
        list->moveChild (instance, index);
}

void MappingEntity::insertInstance (AddressInstance* instance, int direction, int index)
{
    if (direction == AddressInstance::sourceSide)
        insertSourceInstance (instance, index);
    else if (direction == AddressInstance::destinationSide)
        insertDestinationInstance (instance, index);
}

int MappingEntity::detachInstance (AddressInstance* instance, int direction)
{
    if (instance == nullptr)
        return -1;

    const bool isSource = direction == AddressInstance::sourceSide;

    if (! isSource && direction != AddressInstance::destinationSide)
        return -1;

    // Comes before the defaults are applied, so whatever that sets off in the instance no longer
    // reaches this entity as a listener.
    stopListeningTo (instance);
    // A copy of the name, since the removal callbacks identify the instance by name and the last
    // one runs after it has left the list.
    const auto name = instance->getName();
    auto* list = isSource ? getSourceList() : getDestinationList();

    if (isSource)
    {
        entityListeners.call ([&] (Listener& l) { l.sourceInstanceWillBeRemoved (name, this); });
        instance->applyDefaultsToValues();
    }
    else
    {
        entityListeners.call ([&] (Listener& l) { l.destinationInstanceWillBeRemoved (name, this); });
        instance->applyDefaultsToMessageValues();
    }

    // Looked up before the removal, because afterwards the position is lost and a caller that
    // wants to put the instance back needs it.
    const int index = list != nullptr ? list->indexOfChild (instance) : -1;

    if (list != nullptr)
        list->removeChild (instance, false, false);

    if (isSource)
        entityListeners.call ([&] (Listener& l) { l.sourceInstanceRemoved (name, this); });
    else
        entityListeners.call ([&] (Listener& l) { l.destinationInstanceRemoved (name, this); });

    return index;
}

void MappingEntity::removeAllInstances()
{
    stopListeningToInstances();
    auto* c = getController();

    // Chooses the side by the instance's own direction and leaves the removal to the derived kind,
    // which may turn it into a command as the router does. The loop below runs backwards so that a
    // removal does not shift entries still to come: with three instances it visits 2, 1, 0.
    const auto letGo = [this, c] (AddressInstance* instance)
    {
        if (instance == nullptr)
            return;

        if (c != nullptr)
            c->markDocumentChanged();

        if (instance->getDirection() == AddressInstance::sourceSide)
            removeSource (instance);
        else
            removeDestination (instance);
    };

    // The lists themselves: a kind may hide a side from the generic accessors.
    for (auto* list : { getSourceList(), getDestinationList() })
        if (list != nullptr)
            for (int i = list->getNumChildren(); --i >= 0;)
                letGo (instanceIn (list, i));
}

//==============================================================================
void MappingEntity::listenToInstances()
{
    for (auto* list : { getSourceList(), getDestinationList() })
        if (list != nullptr)
            for (int i = 0; i < list->getNumChildren(); ++i)
                if (auto* instance = instanceIn (list, i))
                    listenTo (instance);
}

void MappingEntity::stopListeningToInstances()
{
    // Mirrors listenToInstances; both roles taken in listenTo are given up for each instance in
    // the two lists.
    for (auto* list : { getSourceList(), getDestinationList() })
        if (list != nullptr)
            for (int i = 0; i < list->getNumChildren(); ++i)
                if (auto* instance = instanceIn (list, i))
                    stopListeningTo (instance);
}

bool MappingEntity::hasSourceInstance (AddressInstance* instance) const
{
    auto* list = getSourceList();
    return list != nullptr && instance != nullptr && list->indexOfChild (instance) >= 0;
}

bool MappingEntity::hasDestinationInstance (AddressInstance* instance) const
{
    auto* list = getDestinationList();
    return list != nullptr && instance != nullptr && list->indexOfChild (instance) >= 0;
}

void MappingEntity::addListener (Listener* listener)
{
    entityListeners.add (listener);
}

void MappingEntity::removeListener (Listener* listener)
{
    entityListeners.remove (listener);
}

void MappingEntity::callEntityListeners (const std::function<void (Listener&)>& callback)
{
    entityListeners.call (callback);
}
