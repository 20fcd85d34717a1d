/*
 * Ties a tree item to one address and its controller for as long as all three exist. The
 * constructor registers on both under the model lock and files the view key, and a derived item
 * then calls attachStripState to get its height and the strip state's callbacks. Whichever ends
 * first, the item or one of the two, stopListening ends both registrations once.
 */
#include "ControllerTVAddressItem.h"

#include "Model/Address.h"
#include "Program/Controller.h"

ControllerTVAddressItem::ControllerTVAddressItem (ControllerME* shown, Address* a, Controller* c, int rowStyle)
    : ControllerTVItem (shown, c, rowStyle), address (a)
{
    {
        const juce::ScopedLock modelLock (c->getModelLock());

        if (a != nullptr)
            static_cast<Comp::Component*> (a)->addListener (static_cast<Comp::Component::Listener*> (this));

        if (shown != nullptr)
            static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        // Set even when a pointer was null, as stopListening tests each of them again.
        listening = true;
    }

    updateVCOKey();
}

ControllerTVAddressItem::~ControllerTVAddressItem()
{
    if (auto* held = stripState.get())
        held->removeListener (this);

    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListening();
}

void ControllerTVAddressItem::attachStripState (int heightWhenMade)
{
    auto* a = address.get();
    auto* shown = controllerME.get();
    // Has to be asked before the next line, which files a state when none is there and would make
    // the answer true.
    const bool existed = hasStripState (a, shown, controller);
    stripState = findOrMakeStripState (a, shown, controller);

    if (auto* held = stripState.get())
    {
        // A state found keeps its height: one already at 60 stays at 60 whatever height is passed
        // in.
        if (! existed && heightWhenMade > 0)
            held->setHeight (heightWhenMade);

        itemHeight = held->getHeight();
        held->addListener (this);
    }
}

void ControllerTVAddressItem::stopListening()
{
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* shown = controllerME.get())
        static_cast<Comp::Component*> (shown)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

// The loss of either one ends the listening to both, so the item no longer follows the survivor.
void ControllerTVAddressItem::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock; the strip state goes with the address.
    if (component != static_cast<Comp::Component*> (address.get())
        && component != static_cast<Comp::Component*> (controllerME.get()))
        return;

    if (auto* held = stripState.get())
        held->removeListener (this);

    stopListening();
}

Comp::Component* ControllerTVAddressItem::getVCOHost() const
{
    return address.get();
}

void ControllerTVAddressItem::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Once the address is gone the key keeps its last value.
    if (auto* a = address.get())
        vcoKey = a->getName();
}

Comp::Component* ControllerTVAddressItem::getSelectionComponent()
{
    return address.get();
}

juce::var ControllerTVAddressItem::getDragSourceDescription()
{
    // An empty var tells the tree view that the row cannot be dragged.
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();
    return a != nullptr ? juce::var (a->getName()) : juce::var();
}
