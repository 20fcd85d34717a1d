#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The rows of a console table: its records, oldest first, at most one more than the
    limit. A new record that arrives while more than the limit are held first drops the
    oldest hundred, so trimming happens once per hundred records. Message thread. */
template <typename Record>
class RecordTableModel : public juce::TableListBoxModel
{
public:
    static constexpr int recordLimit = 10000;
    /** How many of the oldest records go when one arrives over the limit. */
    static constexpr int recordsTrimmed = 100;

    explicit RecordTableModel (juce::TableListBox& owningTable) : table (owningTable) {}

    void append (std::unique_ptr<Record> record)
    {
        if (record == nullptr)
            return;

        if (static_cast<int> (records.size()) > recordLimit)
            records.erase (records.begin(), records.begin() + recordsTrimmed);

        records.push_back (std::move (record));
    }

    const Record* getRecord (int row) const
    {
        return juce::isPositiveAndBelow (row, static_cast<int> (records.size())) ? records[(size_t) row].get() : nullptr;
    }

    int getNumRows() override { return static_cast<int> (records.size()); }

    /** The whole text of a record's cell, which its one fitted line may cut. */
    juce::String getCellTooltip (int row, int columnId) override
    {
        return getRecord (row) != nullptr ? getCellText (row, columnId) : juce::String();
    }

    /** The text of one cell. */
    virtual juce::String getCellText (int row, int columnId) const = 0;

    /** A selected row in the table's highlight colour; others show the list's background. */
    void paintRowBackground (juce::Graphics& g, int, int, int, bool selected) override
    {
        if (selected)
            g.fillAll (table.findColour (juce::TextEditor::highlightColourId));
    }

protected:
    juce::Colour getTextColour() const { return table.findColour (juce::ListBox::textColourId); }

    /** One line of a cell's text, fitted, 4 pixels in from the left. */
    static void drawCellText (juce::Graphics& g, const juce::String& text, juce::Colour colour, int width, int height)
    {
        g.setColour (colour);
        g.drawFittedText (text, 4, 0, width - 6, height, juce::Justification::centredLeft, 1, 0.9f);
    }

    juce::TableListBox& table;

private:
    std::vector<std::unique_ptr<Record>> records;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordTableModel)
};
