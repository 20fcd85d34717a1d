/*
 * Keeps a timeline lane registered with the one address it edits. The address is held by weak
 * reference, and setAddress, markDeleted, unmarkDeleted and willBeDeleted keep the registration in
 * step with the state of both sides. Subclasses use mayReactToRemovalOf before they answer a
 * removal with steps passed to pushStep.
 */
#include "EditingLane.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Patterns/Visitor/Visitor.h"

EditingLane::EditingLane (const juce::String& name, Controller* c, GlobalTransport* t, bool createChildren)
    : TimelineLane (name, c, t, createChildren)
{
}

EditingLane::~EditingLane()
{
    notifyWillBeDeleted();
    stopListeningToAddress();
    masterReference.clear();
}

juce::XmlElement* EditingLane::accept (Visitor& visitor) { return visitor.visit (*this); }

Address* EditingLane::getAddress() const { return address.get(); }

void EditingLane::setAddress (Address* newAddress)
{
    // The former address must be left while it is still known here; once overwritten, it would
    // keep this lane in its lists.
    stopListeningToAddress();
    address = newAddress;

    // A lane marked deleted just remembers the address; unmarkDeleted joins its lists later.
    if (! isDeleted())
        listenToAddress();
}

void EditingLane::listenToAddress()
{
    if (auto* a = address.get())
    {
        // Two separate lists, one for any component and one for addresses; the casts choose the
        // base each expects.
        a->addListener (static_cast<Comp::Component::Listener*> (this));
        a->addListener (static_cast<Address::Listener*> (this));
    }
}

void EditingLane::stopListeningToAddress()
{
    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        a->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void EditingLane::markDeleted()
{
    TimelineLane::markDeleted();
    stopListeningToAddress();
}

void EditingLane::unmarkDeleted()
{
    TimelineLane::unmarkDeleted();
    listenToAddress();
}

void EditingLane::willBeDeleted (Comp::Component* component)
{
    GlobalTransport::Listener::willBeDeleted (component);

    if (component != nullptr && component == static_cast<Comp::Component*> (address.get()))
        stopListeningToAddress();
}

bool EditingLane::isUndoRedoInProgress() const
{
    auto* c = getController();
    return c != nullptr && c->getCommandManager().isUndoRedoInProgress();
}

bool EditingLane::mayReactToRemovalOf (const Comp::Component* component) const
{
    return component != nullptr && component->isDeleted() && getController() != nullptr && ! isDeleted()
           && ! isUndoRedoInProgress();
}

void EditingLane::pushStep (std::function<void()> doIt, std::function<void()> undoIt)
{
    // Needs a controller, which mayReactToRemovalOf has checked for.
    getController()->getCommandManager().push (std::make_unique<UndoableOperation> (
        getController(),
        [doIt = std::move (doIt)] { doIt(); return true; },
        [undoIt = std::move (undoIt)] { undoIt(); return true; }));
}
