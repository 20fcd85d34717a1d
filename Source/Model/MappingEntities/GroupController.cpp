/*
 * Passes a message offered to the group on to its sub-entities and manages the list that holds
 * them. The list is an ordinary child of the group, found by its position, and is created here
 * only when the constructor is asked for collections. The accessors therefore go through
 * getSubEntityList and cope with its null: changes are dropped, the count is 0 and lookups give
 * nullptr or -1. Registration with the controller starts in both constructors and ends in the
 * destructor.
 */
#include "GroupController.h"

namespace
{
    // Counted from 0, so the list must be the third child. Another composite added ahead of
    // "SubControllers" would make the accessors below work on the wrong list.
    constexpr int subEntityListIndex = 2;
}

GroupController::GroupController (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections)
{
    masterReference.getSharedPointer (this);

    if (createCollections)
        addComposite ("SubControllers")->setFlag (false);

    if (c != nullptr)
        c->addListener (this);
}

GroupController::GroupController (const GroupController& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      Controller::Listener()
{
    // The copy gets a weak-reference master of its own: references to the original never lead to
    // it.
    masterReference.getSharedPointer (this);

    if (auto* c = getController())
        c->addListener (this);
}

GroupController::~GroupController()
{
    if (auto* c = getController())
        c->removeListener (this);

    masterReference.clear();
    groupListeners.clear();
}

juce::XmlElement* GroupController::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* GroupController::clone() const              { return new GroupController (*this); }

//==============================================================================
bool GroupController::handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                     const juce::Array<juce::var>& values, Location* source,
                                     AddressInstance* instance, juce::uint64 timeTag)
{
    bool handled = false;

    // The count is read again on each pass, so a handler that removes a sub-entity can't leave the
    // index past the end. If only the second of three takes the message, the third is still
    // offered it and the result is true.
    for (int i = 0; i < getNumSubEntities(); ++i)
        if (auto* entity = getSubEntity (i))
            if (entity->handleMessage (addressPattern, typeTags, values, source, instance, timeTag))
                handled = true;

    return handled;
}

//==============================================================================
Comp::Component* GroupController::getSubEntityList() const
{
    return getNumChildren() > subEntityListIndex ? getChild (subEntityListIndex) : nullptr;
}

void GroupController::addSubEntity (MappingEntity* entity)
{
    if (auto* list = getSubEntityList(); list != nullptr && entity != nullptr)
        list->insertChild (entity, -1, true);
}

void GroupController::removeSubEntity (MappingEntity* entity, bool deleteIt)
{
    if (auto* list = getSubEntityList(); list != nullptr && entity != nullptr)
        list->removeChild (entity, deleteIt, true);
}

void GroupController::moveSubEntity (MappingEntity* entity, int index)
{
    if (auto* list = getSubEntityList())
        list->moveChild (entity, index);
}

MappingEntity* GroupController::getSubEntity (int index) const
{
    auto* list = getSubEntityList();
    return list != nullptr ? dynamic_cast<MappingEntity*> (list->getChild (index)) : nullptr;
}

int GroupController::getNumSubEntities() const
{
    auto* list = getSubEntityList();
    return list != nullptr ? list->getNumChildren() : 0;
}

int GroupController::indexOfSubEntity (MappingEntity* entity) const
{
    auto* list = getSubEntityList();
    return list != nullptr && entity != nullptr ? list->indexOfChild (entity) : -1;
}

//==============================================================================
void GroupController::addListener (Listener* listener)
{
    groupListeners.add (listener);
}

void GroupController::removeListener (Listener* listener)
{
    groupListeners.remove (listener);
}
