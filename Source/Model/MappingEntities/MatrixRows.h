#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class AddressInstance;
class IndexPoint;
class MatrixME;
class TypeTag;
class TypeTagInstance;

/** What a matrix reads for every message, resolved from its lists and cells: per source
    type-tag instance the row of cells that act on a destination, in the order of the
    destinations and their type-tag instances, with the conversion between the two
    types; per destination type-tag instance the cells that feed it, in the order of the
    cells. A message then finds its row and walks it instead of the composite.

    It holds for one route generation of the controller, which every structural edit
    bumps (instances, type-tag instances and cells added, moved or removed, a cell's
    references set, a type tag given another type). Weights, offsets, ranges, values and
    scripts are read live. Built and read under the model lock only. */
class MatrixRows
{
public:
    struct Entry
    {
        IndexPoint* cell = nullptr;
        AddressInstance* destination = nullptr;
        TypeTagInstance* destinationTag = nullptr;
        int column = -1;                    ///< the destination tag's column
        int destinationIndex = 0, tagIndex = 0;
        bool copies = false;                ///< a type other than two numbers: copied, not summed
        bool copiesValue = false;           ///< the copy goes into the destination's "Value" too
    };

    struct Row
    {
        AddressInstance* source = nullptr;
        TypeTagInstance* sourceTag = nullptr;
        int first = 0, count = 0;
    };

    struct Column
    {
        AddressInstance* destination = nullptr;
        TypeTagInstance* destinationTag = nullptr;
        int first = 0, count = 0;
    };

    bool isCurrent (juce::uint64 generation) const noexcept { return built && builtFor == generation; }
    /** Reads the matrix again; keeps its storage. */
    void build (const MatrixME& matrix, juce::uint64 generation);

    bool hasSource (const AddressInstance* instance) const noexcept;
    /** The row of the source's type-tag instance; null when no cell of it acts. */
    const Row* findRow (const AddressInstance* source, const TypeTagInstance* sourceTag) const noexcept;
    /** The index of the column of cells that feed the destination's type-tag instance;
        -1 when there are none. */
    int findColumn (const AddressInstance* destination, const TypeTagInstance* destinationTag) const noexcept;

    const Entry& getEntry (int index) const noexcept          { return entries[static_cast<size_t> (index)]; }
    const Column& getColumn (int index) const noexcept        { return columns[static_cast<size_t> (index)]; }
    IndexPoint* getColumnCell (int index) const noexcept      { return columnCells[static_cast<size_t> (index)]; }

    /** The first entry of the row after the given place, or the row's end: where a walk
        goes on after the matrix changed under it. */
    int nextEntryAfter (const Row& row, int destinationIndex, int tagIndex) const noexcept;

private:
    /** A cell with all four references, as the build found it. */
    struct Crossing
    {
        AddressInstance* source = nullptr;
        TypeTagInstance* sourceTag = nullptr;
        AddressInstance* destination = nullptr;
        TypeTagInstance* destinationTag = nullptr;
        IndexPoint* cell = nullptr;
        int order = 0;
    };

    /** A destination type-tag instance at its place in the destination lists. */
    struct Slot
    {
        AddressInstance* destination = nullptr;
        TypeTagInstance* destinationTag = nullptr;
        TypeTag* tag = nullptr;
        int destinationIndex = 0, tagIndex = 0;
    };

    void buildColumns();
    void buildRows();
    void addRow (std::vector<Crossing>::const_iterator begin, std::vector<Crossing>::const_iterator end);

    bool built = false;
    juce::uint64 builtFor = 0;

    std::vector<AddressInstance*> sources;   // sorted
    std::vector<Row> rows;                   // sorted by source, then tag
    std::vector<Entry> entries;
    std::vector<Column> columns;             // sorted by destination, then tag
    std::vector<IndexPoint*> columnCells;

    // The build's own scratch, kept for the next one.
    std::vector<Crossing> crossings;
    std::vector<Slot> slots;                 // sorted by destination, then tag, then place
    std::vector<Entry> rowEntries;
};
