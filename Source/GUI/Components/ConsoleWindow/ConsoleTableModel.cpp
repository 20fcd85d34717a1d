/*
 * Turns the record of a row into the text of its cells; paintCell draws what getCellText returns,
 * so both agree.
 */
#include "ConsoleTableModel.h"

juce::String ConsoleTableModel::getCellText (int row, int columnId) const
{
    // The column is checked first, so an unknown one is empty even below the last record, and the
    // default case below can only be column 4.
    if (columnId < 1 || columnId > numColumns)
        return {};

    const auto* record = getRecord (row);

    if (record == nullptr)
        return "-----";

    switch (columnId)
    {
        case 1:  return record->addressPattern;
        case 2:  return record->typeTags;
        case 3:  return record->values;
        default: return record->source;
    }
}

void ConsoleTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    drawCellText (g, getCellText (row, columnId), getTextColour(), width, height);
}
