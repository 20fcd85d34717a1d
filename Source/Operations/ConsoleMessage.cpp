#include "ConsoleMessage.h"
#include "../Program/Controller.h"
#include "../QelOwner.h"

ConsoleMessage::ConsoleMessage (std::unique_ptr<OSCMessageStrings> s, Controller* c, ConsoleMessageType k)
    : kind (k), strings (std::move (s)), controller (c)
{
    if (controller != nullptr)
        controller->monitorRecordCreated();
}

ConsoleMessage::ConsoleMessage (std::unique_ptr<ConsoleEntry> e, Controller* c)
    : kind (consoleEntry), entry (std::move (e)), controller (c)
{
}

ConsoleMessage::~ConsoleMessage()
{
    if (kind != consoleEntry && controller != nullptr)
        controller->monitorRecordReleased();
}

bool ConsoleMessage::execute()
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;

    if (owner == nullptr || delivered)
        return false;

    if (kind == consoleEntry)
    {
        if (entry == nullptr)
            return false;

        owner->addConsoleEntry (std::move (entry));
    }
    else
    {
        if (strings == nullptr)
            return false;

        owner->postConsoleMessage (std::move (strings), kind);
    }

    delivered = true;
    return true;
}
