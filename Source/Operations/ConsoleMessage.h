#pragma once

#include "QelMessage.h"
#include "../ConsoleEntry.h"

#include <memory>

class Controller;

/** 1 a monitored incoming message, 2 a monitored outgoing message, 3 an event-console line. */
enum ConsoleMessageType
{
    incomingMessage = 1,
    outgoingMessage = 2,
    consoleEntry = 3
};

/** Carries a console entry to the document owner on the message thread. Owns it until it
    is delivered; an undelivered entry dies with it. Monitor records do not travel one a
    message: they wait in the controller's ring (Controller::postConsoleMessage). */
class ConsoleMessage final : public QelMessage
{
public:
    ConsoleMessage (std::unique_ptr<ConsoleEntry> entry, Controller* controller);

    bool execute() override;
    void invalidate() override {}

    ConsoleMessageType getKind() const noexcept { return kind; }
    bool isDelivered() const noexcept { return delivered; }

private:
    ConsoleMessageType kind = consoleEntry;
    std::unique_ptr<ConsoleEntry> entry;
    Controller* controller;
    bool delivered = false;
};
