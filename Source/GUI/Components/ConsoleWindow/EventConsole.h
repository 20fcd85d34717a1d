#pragma once

#include "EventConsoleTableModel.h"

/** The table of an event console ("Monitor"): "Type", "Message" and "Time", one row per
    entry, newest at the bottom and selected. Message thread. */
class EventConsole : public juce::TableListBox
{
public:
    EventConsole();
    ~EventConsole() override;

    /** Appends the entry, then selects and shows the last row. */
    void addEntry (std::unique_ptr<ConsoleEntry> entry);

    EventConsoleTableModel& getTableModel() noexcept { return tableModel; }

private:
    EventConsoleTableModel tableModel { *this };

    JUCE_DECLARE_NON_COPYABLE (EventConsole)
};
