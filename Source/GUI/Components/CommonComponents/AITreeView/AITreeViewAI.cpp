/*
 * Connects one address-instance tree item to its model object: the constructor hands the instance
 * to the base class to show, and the other methods fetch it again under the model lock. A click
 * can trigger the instance, and a drag carries its name. On deletion the item stops following
 * first and then drops its view states.
 */
#include "AITreeViewAI.h"

#include "GUI/ViewHop.h"
#include "Model/AddressInstance.h"
#include "Operations/TriggerMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

AITreeViewAI::AITreeViewAI (MappingEntity* ownerEntity, AddressInstance* instance, Controller* c, GuiFactory* f, int o)
    : AITreeViewItem (ownerEntity, c, o), factory (f), self (this)
{
    show (instance);
}

AITreeViewAI::~AITreeViewAI() = default;

AddressInstance* AITreeViewAI::getInstance() const
{
    return static_cast<AddressInstance*> (getShown());
}

void AITreeViewAI::itemClicked (const juce::MouseEvent& e)
{
    // The base class goes first, because the test below reads the selection as it stands after the
    // click was handled.
    EditTreeBase::itemClicked (e);

    const juce::ScopedLock modelLock (getModelLock());
    auto* instance = getInstance();

    if (instance != nullptr && controller->getSelector().getLastSelected() == static_cast<Selectable*> (instance))
        controller->postMessageAndNotify (new TriggerMessage (instance, 1));
}

juce::var AITreeViewAI::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (getModelLock());
    auto* instance = getInstance();
    return instance != nullptr ? juce::var (instance->getName()) : juce::var();
}

void AITreeViewAI::willBeDeleted (Comp::Component* component)
{
    letGoOfOwnerIf (component);
    stopListeningToShown();

    // The item arrives as a parameter instead of a captured this, so the work reaches it through
    // the weak reference.
    auto detach = [] (EditTreeBase& item)
    {
        const juce::ScopedLock modelLock (item.getController()->getModelLock());
        item.detachVCO();
    };

    // The view states and the child items belong to the message thread.
    ViewHop::runOrPost (controller, self, detach);
}
