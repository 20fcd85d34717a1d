#pragma once

#include "OSCMessageStrings.h"
#include "RecordTableModel.h"

/** The rows of a message monitor: its records, oldest first. Rows below the last record
    show "-----" in every column. Message thread. */
class ConsoleTableModel : public RecordTableModel<OSCMessageStrings>
{
public:
    using RecordTableModel::RecordTableModel;

    static constexpr int numColumns = 4;

    /** Address pattern, type tags, values, source; "-----" below the last record; empty in
        unknown columns. */
    juce::String getCellText (int row, int columnId) const override;

    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
};
