#pragma once

#include "EventConsoleTableModel.h"
#include "RecordTable.h"

/** The table of an event console ("Monitor"): "Type", "Message" and "Time", one row per
    entry, newest at the bottom and selected. Message thread. */
class EventConsole : public RecordTable<EventConsoleTableModel, ConsoleEntry>
{
public:
    EventConsole();

    /** Appends the entry, then selects and shows the last row. */
    void addEntry (std::unique_ptr<ConsoleEntry> entry) { add (std::move (entry)); }
};
