#pragma once

#include "IndexPoint.h"
#include "MatrixRows.h"
#include "../MappingEntity.h"

/** The matrix: cells (IndexPoints) join the type-tag instances of its source instances
    to those of its destination instances. A message at a source instance makes every
    non-zero cell of its row contribute to its destination: numbers are weighted, scaled
    by the ranges, summed (through the destination's expression when it uses one) and
    sent; other compatible types are copied.

    Every computation runs under the model lock, so that the scripts of cells and
    destination instances (not thread-safe) never run on two threads at once: messages
    reach it from the router, which holds the lock; recomputes that cell and expression
    edits ask for run at once when the lock is free or held by the editing thread, and
    otherwise a moment later on the controller thread. Cells whose references are gone
    are passed over until the matrix removes them.

    A message reads its row and the destinations' columns from MatrixRows, resolved
    once per route generation; weights, offsets, ranges and values are read live. */
class MatrixME final : public MappingEntity,
                       public IndexPoint::Listener
{
public:
    /** With createCollections it adds "Cells" after the instance lists. */
    MatrixME (const juce::String& name, Controller* controller, bool createCollections);
    /** Copies the instance lists; the cells are copied with the entity's children. */
    MatrixME (const MatrixME& other);
    ~MatrixME() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    /** A new cell "Cell" with the value 0.0, appended and listened to. */
    IndexPoint* addCell (AddressInstance* source, TypeTagInstance* sourceTag,
                         AddressInstance* destination, TypeTagInstance* destinationTag);
    /** Puts a cell back at the index (-1 appends); nothing when it is listed already. */
    void insertCell (IndexPoint* cell, int index);
    /** Takes the cell out without deleting it (marked deleted); its former index, or -1. */
    int removeCell (IndexPoint* cell);
    IndexPoint* findIndexPoint (AddressInstance* source, TypeTagInstance* sourceTag,
                                AddressInstance* destination, TypeTagInstance* destinationTag) const;
    int getNumCells() const;
    IndexPoint* getCell (int index) const;
    Comp::Component* getCellList() const;
    /** Listens to every listed cell, for a list that was filled as it was read. */
    void listenToCells();

    //==============================================================================
    void removeSource (AddressInstance* instance) override;
    void removeDestination (AddressInstance* instance) override;
    bool handleInstanceMessage (AddressInstance* instance, const juce::String& typeTags,
                                const juce::Array<juce::var>& values, juce::uint64 timeTag) override;
    bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                        const juce::Array<juce::var>& values, Location* source,
                        AddressInstance* instance, juce::uint64 timeTag) override;
    int getMappingEntityType() const override { return matrixKind; }
    void removeAllInstances() override;

    /** Pushes the removal of the instance's cells, then of the instance (direction 2
        source side, 1 destination side); nothing while an undo or redo runs. */
    void removeInstance (AddressInstance* instance, AiDirection direction);
    /** Pushes the removal of every cell (not already being removed) whose source
        (direction 2) or destination (1) type-tag instance is the given one. */
    void removeCellsForTypeTagInstance (TypeTagInstance* tti, AiDirection direction);
    /** The row of one source type-tag instance into every destination; answers whether
        any cell acted. Takes the model lock. */
    bool processSourceValue (AddressInstance* source, TypeTagInstance* sourceTag, juce::uint64 timeTag);
    /** Sums the cells that feed the destination type-tag instance and sets it; sends
        unless the address echoes. Takes the model lock. */
    void recomputeDestination (AddressInstance* destination, TypeTagInstance* destinationTag, juce::uint64 timeTag);

    //==============================================================================
    // IndexPoint::Listener
    void indexPointChanged (IndexPoint* cell) override;

    // AddressInstance::Listener
    void typeTagInstanceWillBeRemoved (TypeTagInstance* tti) override;
    void expressionChanged (AddressInstance* instance) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

private:
    /** The rows, built again first when the model changed since. Under the model lock. */
    const MatrixRows& currentRows();
    bool rowsAreCurrent() const;
    bool runRow (AddressInstance* source, TypeTagInstance* sourceTag, juce::uint64 timeTag);
    /** Sums the column's cells (none: -1) into the destination and sends it. */
    void computeDestination (AddressInstance& destination, TypeTagInstance& destinationTag, int column, juce::uint64 timeTag);
    void listenToCell (IndexPoint* cell);
    void stopListeningToCell (IndexPoint* cell);
    void pushCellRemoval (IndexPoint* cell);
    bool copyValue (AddressInstance* destination, TypeTagInstance* destinationTag, TypeTagInstance* sourceTag,
                    bool intoValue, juce::uint64 timeTag);
    double contributionOf (IndexPoint& cell, TypeTagInstance& sourceTag, bool isFloat, double weight);
    /** Recomputes now when the model lock can be had without waiting, else posts the
        recompute to the controller thread: callers hold value locks, which come
        after the model lock. */
    void recomputeWithoutWaiting (AddressInstance* destination, TypeTagInstance* destinationTag);

    MatrixRows rows;
    // Scratch list of the computations, used under the model lock.
    juce::Array<double> contributions;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MatrixME)
    MatrixME& operator= (const MatrixME&) = delete;
};
