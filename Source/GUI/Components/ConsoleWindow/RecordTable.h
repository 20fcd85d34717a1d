#pragma once

#include "Program/Threading/ThreadChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <utility>

/** A console table ("Monitor") on its own rows model: the columns it is given, numbered
    from 1; each new record is selected and scrolled into view. Message thread. */
template <typename TableModel, typename Record>
class RecordTable : public juce::TableListBox
{
public:
    /** The columns' titles and widths, in order. */
    explicit RecordTable (std::initializer_list<std::pair<const char*, int>> columns) : juce::TableListBox ("Monitor")
    {
        setModel (&tableModel);
        int id = 0;

        for (const auto& [title, width] : columns)
            getHeader().addColumn (title, ++id, width);
    }

    ~RecordTable() override { setModel (nullptr); }

    /** Appends the record, then selects and shows the last row. */
    void add (std::unique_ptr<Record> record)
    {
        QEL_ASSERT_MESSAGE_THREAD();
        tableModel.append (std::move (record));
        updateContent();
        selectRow (getNumRows() - 1);
    }

    TableModel& getTableModel() noexcept { return tableModel; }

private:
    TableModel tableModel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordTable)
};
