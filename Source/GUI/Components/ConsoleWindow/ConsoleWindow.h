#pragma once

#include "../CommonComponents/PlaceholderPanel.h"
#include "ConsoleEntry.h"
#include "OSCMessageStrings.h"

#include <memory>

/** The Messages panel of the main window (not built yet): it takes the monitor records
    and event entries it is handed and counts them. */
class ConsoleWindow : public PlaceholderPanel
{
public:
    ConsoleWindow (Controller* controller, GuiFactory* guiFactory);

    void addIncomingRecord (std::unique_ptr<OSCMessageStrings> record);
    void addOutgoingRecord (std::unique_ptr<OSCMessageStrings> record);
    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry);

    int getNumIncomingRecords() const noexcept { return incomingRecords; }
    int getNumOutgoingRecords() const noexcept { return outgoingRecords; }
    int getNumConsoleEntries() const noexcept  { return consoleEntries; }

private:
    int incomingRecords = 0, outgoingRecords = 0, consoleEntries = 0;
};
