/*
 * Delivers its entry at most once; execute returns false without an owner or entry, or after
 * delivery.
 */
#include "ConsoleMessage.h"
#include "../Program/Controller.h"
#include "../QelOwner.h"

ConsoleMessage::ConsoleMessage (std::unique_ptr<ConsoleEntry> e, Controller* c)
    : entry (std::move (e)), controller (c)
{
}

bool ConsoleMessage::execute()
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;

    // Without an owner the entry is kept.
    if (owner == nullptr || delivered || entry == nullptr)
        return false;

    owner->addConsoleEntry (std::move (entry));
    delivered = true;
    return true;
}
