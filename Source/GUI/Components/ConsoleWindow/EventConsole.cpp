#include "EventConsole.h"

#include "Program/Threading/ThreadChecks.h"

EventConsole::EventConsole() : juce::TableListBox ("Monitor")
{
    setModel (&tableModel);

    auto& header = getHeader();
    header.addColumn ("Type", 1, 100);
    header.addColumn ("Message", 2, 600);
    header.addColumn ("Time", 3, 100);
}

EventConsole::~EventConsole()
{
    setModel (nullptr);
}

void EventConsole::addEntry (std::unique_ptr<ConsoleEntry> entry)
{
    QEL_ASSERT_MESSAGE_THREAD();
    tableModel.append (std::move (entry));
    updateContent();
    selectRow (getNumRows() - 1);
}
