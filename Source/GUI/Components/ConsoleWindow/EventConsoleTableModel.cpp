/*
 * Turns console entries into cell text and colours. Painting asks getCellText for the words and
 * recolours only the "Type" column, so the text shown and the text offered as a tooltip come from
 * the same place.
 */
#include "EventConsoleTableModel.h"

#include "GUI/XandrelColours.h"

juce::String EventConsoleTableModel::getTypeText (int kind)
{
    const auto text = ConsoleEntry::getKindText (kind);
    return text.isEmpty() ? juce::String ("-") : text;
}

juce::Colour EventConsoleTableModel::getTypeColour (int kind) const
{
    switch (kind)
    {
        case ConsoleEntry::warning: return juce::Colour (XandrelColours::warning);
        case ConsoleEntry::error:   return juce::Colour (XandrelColours::error);
        default:                    return getTextColour();
    }
}

juce::String EventConsoleTableModel::getCellText (int row, int columnId) const
{
    const auto* entry = getEntry (row);

    if (entry == nullptr)
        return {};

    // The ids follow the order in which EventConsole lists its columns, counted from 1; reordering
    // them there means changing the cases here and the test for column 1 in paintCell.
    switch (columnId)
    {
        case 1:  return getTypeText (entry->kind);
        case 2:  return entry->message;
        case 3:  return entry->time;
        default: return {};
    }
}

void EventConsoleTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto* entry = getEntry (row);

    // The check must come before the drawing, because the colour of column 1 is read from the
    // entry itself.
    if (entry == nullptr)
        return;

    drawCellText (g, getCellText (row, columnId), columnId == 1 ? getTypeColour (entry->kind) : getTextColour(),
                  width, height);
}
