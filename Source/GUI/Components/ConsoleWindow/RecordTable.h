#pragma once

#include "Program/Threading/ThreadChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <utility>

/** A console table ("Monitor") on its own rows model: the columns it is given, numbered
    from 1. Records are appended to the rows at once; the list itself (its content, the
    newest row selected and scrolled into view) is updated when its owner shows the new
    rows, once a frame however many arrived. Message thread. */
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

    /** Appends the record to the rows; the list shows it at the next showNewRows. */
    void append (std::unique_ptr<Record> record)
    {
        QEL_ASSERT_MESSAGE_THREAD();
        tableModel.append (std::move (record));
        rowsWaiting = true;
    }

    /** Updates the list once for every row appended since the last call, selecting and
        showing the last; answers whether there was any. */
    bool showNewRows()
    {
        QEL_ASSERT_MESSAGE_THREAD();

        if (! std::exchange (rowsWaiting, false))
            return false;

        updateContent();
        selectRow (getNumRows() - 1);
        ++listUpdates;
        return true;
    }

    /** Appends the record, then selects and shows the last row. */
    void add (std::unique_ptr<Record> record)
    {
        append (std::move (record));
        showNewRows();
    }

    /** The most of height that shows the header and whole rows, so that a list scrolled
        to its newest row shows no row cut in half. */
    int getHeightForWholeRows (int height) const
    {
        const int header = getHeaderHeight(), row = juce::jmax (1, getRowHeight());
        return header + juce::jmax (0, height - header) / row * row;
    }

    bool hasRowsWaiting() const noexcept { return rowsWaiting; }
    /** How many times the list was updated for new rows. */
    int getNumListUpdates() const noexcept { return listUpdates; }

    TableModel& getTableModel() noexcept { return tableModel; }

private:
    TableModel tableModel { *this };
    bool rowsWaiting = false;
    int listUpdates = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordTable)
};
