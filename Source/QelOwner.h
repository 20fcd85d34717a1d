#pragma once

#include "ConsoleEntry.h"
#include "OSCMessageStrings.h"
#include "Operations/ConsoleMessage.h"

#include <memory>

class Model;
namespace juce { class ApplicationCommandManager; }

/** The document owner as the engine sees it: it drains the message-thread queue,
    receives monitor records and console entries, is marked changed by every edit and
    takes over a model that a load has read. The application's main component
    implements it; tests use a small double. */
class QelOwner
{
public:
    virtual ~QelOwner() = default;

    /** Called on the message thread by the controller's 16 ms timer. */
    virtual void processMessageThreadQueue() = 0;

    virtual bool isShuttingDown() const { return false; }

    /** Takes a monitor record of an incoming (1) or outgoing (2) message. */
    virtual void postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType direction) = 0;

    /** Takes one event-console line. */
    virtual void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) = 0;

    /** Marks the document changed. */
    virtual void changed() {}

    /** The key commands of the windows (edit trees make themselves their first target);
        none for an owner without windows. Message thread. */
    virtual juce::ApplicationCommandManager* getApplicationCommandManager() { return nullptr; }

    /** The user string that saved files carry; empty unless an owner sets one. */
    virtual juce::String getUserString() const { return {}; }
};
