#pragma once

#include "ConsoleEntry.h"
#include "RecordTableModel.h"

/** The rows of an event console: its entries, oldest first. Message thread. */
class EventConsoleTableModel : public RecordTableModel<ConsoleEntry>
{
public:
    using RecordTableModel::RecordTableModel;

    const ConsoleEntry* getEntry (int row) const { return getRecord (row); }

    /** "Warning:", "Error:", "Notification:", or "-" for any other kind. */
    static juce::String getTypeText (int kind);
    /** The colour of a row's "Type" cell; the table's text colour for all but warnings and errors. */
    juce::Colour getTypeColour (int kind) const;
    /** The text of one cell; empty below the last entry and in unknown columns. */
    juce::String getCellText (int row, int columnId) const override;

    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
};
