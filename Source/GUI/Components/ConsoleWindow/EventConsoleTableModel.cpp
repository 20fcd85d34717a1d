#include "EventConsoleTableModel.h"

EventConsoleTableModel::EventConsoleTableModel (juce::TableListBox& t) : table (t) {}

void EventConsoleTableModel::append (std::unique_ptr<ConsoleEntry> entry)
{
    if (entry == nullptr)
        return;

    if (static_cast<int> (entries.size()) > entryLimit)
        entries.erase (entries.begin(), entries.begin() + entriesTrimmed);

    entries.push_back (std::move (entry));
}

const ConsoleEntry* EventConsoleTableModel::getEntry (int row) const
{
    return juce::isPositiveAndBelow (row, static_cast<int> (entries.size())) ? entries[(size_t) row].get() : nullptr;
}

juce::String EventConsoleTableModel::getTypeText (int kind)
{
    const auto text = ConsoleEntry::getKindText (kind);
    return text.isEmpty() ? juce::String ("-") : text;
}

juce::Colour EventConsoleTableModel::getTypeColour (int kind) const
{
    switch (kind)
    {
        case ConsoleEntry::warning: return juce::Colour (0xffffff00);
        case ConsoleEntry::error:   return juce::Colour (0xffff0000);
        default:                    return table.findColour (juce::ListBox::textColourId);
    }
}

juce::String EventConsoleTableModel::getCellText (int row, int columnId) const
{
    const auto* entry = getEntry (row);

    if (entry == nullptr)
        return {};

    switch (columnId)
    {
        case 1:  return getTypeText (entry->kind);
        case 2:  return entry->message;
        case 3:  return entry->time;
        default: return {};
    }
}

int EventConsoleTableModel::getNumRows()
{
    return static_cast<int> (entries.size());
}

void EventConsoleTableModel::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    if (selected)
        g.fillAll (table.findColour (juce::TextEditor::highlightColourId));
}

void EventConsoleTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto* entry = getEntry (row);

    if (entry == nullptr)
        return;

    g.setColour (columnId == 1 ? getTypeColour (entry->kind) : table.findColour (juce::ListBox::textColourId));
    g.drawFittedText (getCellText (row, columnId), 4, 0, width - 6, height, juce::Justification::centredLeft, 1, 0.9f);
}
