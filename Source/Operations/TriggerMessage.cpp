#include "TriggerMessage.h"
#include "../Model/AddressInstance.h"
#include "../Program/Controller.h"

TriggerMessage::TriggerMessage (AddressInstance* ai, juce::uint64 tag)
    : instance (ai),
      controller (ai != nullptr ? ai->getController() : nullptr),
      timeTag (tag)
{
    if (ai != nullptr)
        ai->addListener (static_cast<Comp::Component::Listener*> (this));
}

TriggerMessage::~TriggerMessage()
{
    // During shutdown instances are deleted without telling their listeners.
    if (instance.load() == nullptr || controller == nullptr || controller->isShuttingDown())
        return;

    // Instances are deleted under the model lock, so holding it keeps the instance
    // alive while this message unregisters.
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ai = instance.exchange (nullptr))
        ai->removeListener (static_cast<Comp::Component::Listener*> (this));
}

bool TriggerMessage::execute()
{
    if (instance.load() == nullptr || controller == nullptr)
        return false;

    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ai = instance.load())
    {
        ai->send (timeTag);
        return true;
    }

    return false;
}

void TriggerMessage::willBeDeleted (Comp::Component* component)
{
    auto* current = instance.load();

    if (current != nullptr && static_cast<Comp::Component*> (current) == component
        && instance.compare_exchange_strong (current, nullptr))
        component->removeListener (this);
}
