/*
 * Ties one location to one item of the tree. The location's name serves as the key of the item's
 * view state, and selecting the item passes the location on to the Selector. Duplicate and delete
 * run through SceneTreeEdits as undoable commands. The location is held weakly, so the methods
 * here have to cope with its being gone.
 */
#include "LT.h"
#include "LTComponent.h"
#include "SceneTreeEdits.h"

#include "Model/Location.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteLocation.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelFactory.h"

LT::LT (Controller* c, Location* shown) : LTBase (c), location (shown)
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Location has a listener list of its own, so the casts pick the list of its Component base.
    if (shown != nullptr)
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

    // The key has to be set before attachVCO, since the view state is found by it.
    updateVCOKey();
    attachVCO();
}

LT::~LT()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // If the location was deleted first, the weak reference is null and there is no list left to
    // leave. The lock keeps it from being deleted between this test and the removal.
    if (auto* l = location.get())
        static_cast<Comp::Component*> (l)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

Comp::Component* LT::getVCOHost() const
{
    return location.get();
}

void LT::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Once the location is gone, the key keeps its last value.
    if (auto* l = location.get())
        vcoKey = l->getName();
}

Comp::Component* LT::getSelectionComponent()
{
    return location.get();
}

std::unique_ptr<juce::Component> LT::createItemComponent()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    return std::make_unique<LTComponent> (this, getVCOKey(), location.get(), controller);
}

void LT::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Losing the selection leaves the Selector alone; otherwise a row being deselected could wipe
    // out the choice of the row selected in its place.
    if (! isNowSelected)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    controller->getSelector().selectLocation (location.get());
}

juce::var LT::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    return "LT";
}

void LT::duplicate()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* l = location.get();
        auto copy = l != nullptr ? controller->getFactory()->duplicateLocation (*l) : nullptr;

        if (copy == nullptr)
            return;

        SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
        {
            // The release hands the copy over to the command, so the unique_ptr no longer deletes
            // it at the end of the block.
            commands.perform (std::make_unique<DuplicateComponent<Location, Comp::Component>> (controller, copy.release(),
                                                                                               nullptr, -1));
        });
    }

    treeHasChanged();
}

void LT::deleteSelectionSet()
{
    SceneTreeEdits::deleteSelectionSet<Location, DeleteLocation> (*controller, [] (Selector& s) { s.selectLocation (nullptr); });
}
