/*
 * Resolves a matrix's lists and cells into flat sorted tables that can be searched by pointer. The
 * build first gathers sources, destination places and cells, then groups the cells by destination
 * into columns, and last groups them by source into rows. Rows come after columns because each row
 * entry stores the index of its column. Rows and columns own no cells: they hold a first index and
 * a count into the shared entry and column cell lists. The lookups are binary searches that rely
 * on the same pointer order the build sorted by.
 */
#include "MatrixRows.h"
#include "MatrixME.h"
#include "../AddressInstance.h"
#include "../../Program/ModelChecker.h"

#include <algorithm>
#include <functional>

namespace
{
    template <typename A, typename B>
    bool pairLess (const A* a1, const B* b1, const A* a2, const B* b2) noexcept
    {
        // Built-in < on pointers to unrelated objects has no specified order, whereas std::less
        // gives a total one. The sorts and the binary searches all go through this order, so
        // changing it for one of them would make lookups miss.
        if (a1 != a2)
            return std::less<const A*>() (a1, a2);

        return std::less<const B*>() (b1, b2);
    }

    /** The types whose value is also copied into the destination's "Value". */
    bool copiesIntoValue (int conversion, const juce::String& destinationType)
    {
        // Conversion 4 reaches the value for an "s" destination alone; the other copying
        // conversion reaches it for the four types listed below.
        if (conversion == 4)
            return destinationType == "s";

        return destinationType == "N" || destinationType == "I" || destinationType == "b" || destinationType == "t";
    }
}

void MatrixRows::build (const MatrixME& matrix, juce::uint64 generation)
{
    sources.clear();
    rows.clear();
    entries.clear();
    columns.clear();
    columnCells.clear();
    crossings.clear();
    slots.clear();

    for (int i = 0; i < matrix.getNumSourceInstances(); ++i)
        if (auto* source = matrix.getSourceInstance (i))
            sources.push_back (source);

    // hasSource does a binary search on this list, so it has to use the same ordering.
    std::sort (sources.begin(), sources.end(), std::less<AddressInstance*>());

    for (int d = 0; d < matrix.getNumDestinationInstances(); ++d)
        if (auto* destination = matrix.getDestinationInstance (d))
            for (int t = 0; t < destination->getNumTypeTagInstances(); ++t)
                if (auto* destinationTag = destination->getTypeTagInstance (t))
                    if (auto* tag = destinationTag->getTypeTag())
                        slots.push_back ({ destination, destinationTag, tag, d, t });

    // A destination listed twice yields two slots with equal keys. The stable sort keeps them in
    // list order, and the row build later finds both as one range.
    std::stable_sort (slots.begin(), slots.end(), [] (const Slot& a, const Slot& b)
    {
        return pairLess (a.destination, a.destinationTag, b.destination, b.destinationTag);
    });

    // A cell without a destination is left out entirely. One that lacks only its source is kept
    // for now, because it still belongs to a column; buildRows drops it.
    for (int i = 0; i < matrix.getNumCells(); ++i)
        if (auto* cell = matrix.getCell (i))
            if (auto* destination = cell->getDestinationInstance(); destination != nullptr)
                if (auto* destinationTag = cell->getDestinationTypeTagInstance(); destinationTag != nullptr)
                    crossings.push_back ({ cell->getSourceInstance(), cell->getSourceTypeTagInstance(),
                                           destination, destinationTag, cell, i });

    // The order matters: buildRows removes crossings that the columns need, and it looks up column
    // indices that must already be final.
    buildColumns();
    buildRows();
    builtFor = generation;
    built = true;
}

void MatrixRows::buildColumns()
{
    // Stable: a column keeps the order of the cells, which is the order of its sum.
    std::stable_sort (crossings.begin(), crossings.end(), [] (const Crossing& a, const Crossing& b)
    {
        return pairLess (a.destination, a.destinationTag, b.destination, b.destinationTag);
    });

    for (const auto& crossing : crossings)
    {
        // The crossings are sorted by destination, so a change of key starts a new column. Its
        // first index is the current end of columnCells: after columns of 3 and 2 cells, the third
        // begins at 5.
        if (columns.empty() || columns.back().destination != crossing.destination
            || columns.back().destinationTag != crossing.destinationTag)
        {
            Column column;
            column.destination = crossing.destination;
            column.destinationTag = crossing.destinationTag;
            column.first = static_cast<int> (columnCells.size());
            columns.push_back (column);
        }

        columnCells.push_back (crossing.cell);
        ++columns.back().count;
    }
}

void MatrixRows::buildRows()
{
    // A row is keyed by its source pair, and addRow reads the source tag's type, so neither
    // reference may be null from here on.
    crossings.erase (std::remove_if (crossings.begin(), crossings.end(), [] (const Crossing& c)
    {
        return c.source == nullptr || c.sourceTag == nullptr;
    }), crossings.end());

    std::stable_sort (crossings.begin(), crossings.end(), [] (const Crossing& a, const Crossing& b)
    {
        if (a.source != b.source || a.sourceTag != b.sourceTag)
            return pairLess (a.source, a.sourceTag, b.source, b.sourceTag);

        // The crossings arrive sorted by destination, so a stable sort alone would not bring back
        // the order of the cells. The stored index does, and it decides which of two cells on one
        // place wins in addRow.
        return a.order < b.order;
    });

    for (auto begin = crossings.cbegin(); begin != crossings.cend();)
    {
        auto end = std::find_if (begin, crossings.cend(), [begin] (const Crossing& c)
        {
            return c.source != begin->source || c.sourceTag != begin->sourceTag;
        });

        addRow (begin, end);
        begin = end;
    }
}

void MatrixRows::addRow (std::vector<Crossing>::const_iterator begin, std::vector<Crossing>::const_iterator end)
{
    auto* sourceTypeTag = begin->sourceTag->getTypeTag();

    // Without a source type no conversion can be chosen, so the whole row is left out and findRow
    // answers null for it.
    if (sourceTypeTag == nullptr)
        return;

    const auto sourceType = sourceTypeTag->getType();
    rowEntries.clear();

    for (auto crossing = begin; crossing != end; ++crossing)
    {
        // The lambda is generic because equal_range compares slot with crossing and crossing with
        // slot. An empty range means the cell's destination is not in the matrix's lists, and the
        // cell then adds no entry.
        const auto place = std::equal_range (slots.cbegin(), slots.cend(), *crossing, [] (const auto& a, const auto& b)
        {
            return pairLess (a.destination, a.destinationTag, b.destination, b.destinationTag);
        });

        for (auto slot = place.first; slot != place.second; ++slot)
        {
            const auto destinationType = slot->tag->getType();
            const int conversion = ModelChecker::getTypeTagConversion (sourceType, destinationType);

            // A pair of types with this conversion gets no entry, so a message never reaches it
            // through the row.
            if (conversion == 1)
                continue;

            Entry entry;
            entry.cell = crossing->cell;
            entry.destination = slot->destination;
            entry.destinationTag = slot->destinationTag;
            entry.destinationIndex = slot->destinationIndex;
            entry.tagIndex = slot->tagIndex;
            entry.copies = conversion == 4 || conversion == 7;
            entry.copiesValue = entry.copies && copiesIntoValue (conversion, destinationType);

            // The crossing that led here is part of a column, so the lookup finds one.
            entry.column = findColumn (slot->destination, slot->destinationTag);

            rowEntries.push_back (entry);
        }
    }

    // Each place in the destinations takes the first of the row's cells on it.
    std::stable_sort (rowEntries.begin(), rowEntries.end(), [] (const Entry& a, const Entry& b)
    {
        return std::tie (a.destinationIndex, a.tagIndex) < std::tie (b.destinationIndex, b.tagIndex);
    });

    // Only the row loses the duplicates. The column still lists both cells, so a sum over the
    // column counts each of them.
    rowEntries.erase (std::unique (rowEntries.begin(), rowEntries.end(), [] (const Entry& a, const Entry& b)
    {
        return a.destinationIndex == b.destinationIndex && a.tagIndex == b.tagIndex;
    }), rowEntries.end());

    if (rowEntries.empty())
        return;

    Row row;
    row.source = begin->source;
    row.sourceTag = begin->sourceTag;
    // The row covers entries first to first + count - 1: with 5 entries stored and 3 new ones, it
    // takes 5, 6 and 7. Rows are appended in the sorted order of the crossings, which findRow
    // depends on.
    row.first = static_cast<int> (entries.size());
    row.count = static_cast<int> (rowEntries.size());
    entries.insert (entries.end(), rowEntries.cbegin(), rowEntries.cend());
    rows.push_back (row);
}

//==============================================================================
bool MatrixRows::hasSource (const AddressInstance* instance) const noexcept
{
    return instance != nullptr && std::binary_search (sources.cbegin(), sources.cend(), instance, std::less<const AddressInstance*>());
}

const MatrixRows::Row* MatrixRows::findRow (const AddressInstance* source, const TypeTagInstance* sourceTag) const noexcept
{
    const auto found = std::lower_bound (rows.cbegin(), rows.cend(), std::make_pair (source, sourceTag), [] (const Row& r, const auto& key)
    {
        return pairLess<AddressInstance, TypeTagInstance> (r.source, r.sourceTag, key.first, key.second);
    });

    // lower_bound gives the first row not below the key, which may belong to another pair, so both
    // pointers are compared again.
    return found != rows.cend() && found->source == source && found->sourceTag == sourceTag ? &*found : nullptr;
}

int MatrixRows::findColumn (const AddressInstance* destination, const TypeTagInstance* destinationTag) const noexcept
{
    const auto found = std::lower_bound (columns.cbegin(), columns.cend(), std::make_pair (destination, destinationTag), [] (const Column& c, const auto& key)
    {
        return pairLess<AddressInstance, TypeTagInstance> (c.destination, c.destinationTag, key.first, key.second);
    });

    return found != columns.cend() && found->destination == destination && found->destinationTag == destinationTag
               ? static_cast<int> (found - columns.cbegin()) : -1;
}

int MatrixRows::nextEntryAfter (const Row& row, int destinationIndex, int tagIndex) const noexcept
{
    const int end = row.first + row.count;
    int i = row.first;

    // Places compare by destination first, then tag. With entries 4 to 6 at (0,0), (0,2) and
    // (1,0), the place (0,1) gives 5, and (1,0) gives 7, the row's end. The given place need not
    // exist in the row.
    while (i < end && std::tie (entries[static_cast<size_t> (i)].destinationIndex, entries[static_cast<size_t> (i)].tagIndex)
                          <= std::tie (destinationIndex, tagIndex))
        ++i;

    return i;
}
