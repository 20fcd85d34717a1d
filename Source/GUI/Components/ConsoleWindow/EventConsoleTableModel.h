#pragma once

#include "ConsoleEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The rows of an event console: its entries, oldest first, at most one more than the
    limit. Message thread. */
class EventConsoleTableModel : public juce::TableListBoxModel
{
public:
    static constexpr int entryLimit = 10000;
    /** How many of the oldest entries go when an entry arrives over the limit. */
    static constexpr int entriesTrimmed = 100;

    explicit EventConsoleTableModel (juce::TableListBox& table);

    /** Appends the entry; first drops the oldest hundred when more than the limit are held. */
    void append (std::unique_ptr<ConsoleEntry> entry);
    const ConsoleEntry* getEntry (int row) const;

    /** "Warning:", "Error:", "Notification:", or "-" for any other kind. */
    static juce::String getTypeText (int kind);
    /** The colour of a row's "Type" cell; the table's text colour for all but warnings and errors. */
    juce::Colour getTypeColour (int kind) const;
    /** The text of one cell; empty below the last entry and in unknown columns. */
    juce::String getCellText (int row, int columnId) const;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;

private:
    juce::TableListBox& table;
    std::vector<std::unique_ptr<ConsoleEntry>> entries;

    JUCE_DECLARE_NON_COPYABLE (EventConsoleTableModel)
};
