#pragma once

#include "QelMessage.h"
#include "../ConsoleEntry.h"
#include "../OSCMessageStrings.h"

#include <memory>

class Controller;

/** 1 a monitored incoming message, 2 a monitored outgoing message, 3 an event-console line. */
enum ConsoleMessageType
{
    incomingMessage = 1,
    outgoingMessage = 2,
    consoleEntry = 3
};

/** Carries a monitor record or a console entry to the document owner on the message
    thread. Owns its record until it is delivered; an undelivered record dies with it. */
class ConsoleMessage final : public QelMessage
{
public:
    ConsoleMessage (std::unique_ptr<OSCMessageStrings> strings, Controller* controller, ConsoleMessageType kind);
    ConsoleMessage (std::unique_ptr<ConsoleEntry> entry, Controller* controller);
    ~ConsoleMessage() override;

    bool execute() override;
    void invalidate() override {}

    ConsoleMessageType getKind() const noexcept { return kind; }
    bool isDelivered() const noexcept { return delivered; }

private:
    ConsoleMessageType kind;
    std::unique_ptr<OSCMessageStrings> strings;
    std::unique_ptr<ConsoleEntry> entry;
    Controller* controller;
    bool delivered = false;
};
