#include "ConsoleWindow.h"

ConsoleWindow::ConsoleWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Messages", c, f) {}

void ConsoleWindow::addIncomingRecord (std::unique_ptr<OSCMessageStrings> record)
{
    if (record != nullptr)
        ++incomingRecords;
}

void ConsoleWindow::addOutgoingRecord (std::unique_ptr<OSCMessageStrings> record)
{
    if (record != nullptr)
        ++outgoingRecords;
}

void ConsoleWindow::addConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    if (entry != nullptr)
        ++consoleEntries;
}
