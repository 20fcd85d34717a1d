#pragma once

#include "MatrixCellComponent.h"
#include "MatrixEntry.h"

class GuiFactory;
class MatrixME;

/** The matrix grid: one square cell per visible source row (grid rows, top down) and
    destination row (grid columns, left to right). The cells are made for the panel's size
    in whole cells and kept while that stays; every updateCells binds them to the pairs now
    visible. A visible single pair without an IndexPoint gets one, made at once outside
    the undo history: looking at a matrix or scrolling it files no step.

    Message thread. Clicks on "multiple" cells go to the panel's listeners. */
class CellPanel : public juce::Component,
                  public MatrixCellComponent::Listener
{
public:
    CellPanel (Controller* controller, GuiFactory* factory, MatrixME* matrix);
    ~CellPanel() override;

    /** Binds the cells to the visible entries; makes the cells first when the size in
        whole cells changed. */
    void updateCells (const juce::OwnedArray<MatrixEntry>& sources, const juce::OwnedArray<MatrixEntry>& destinations);

    /** A listener is added once. */
    void addListener (MatrixCellComponent::Listener* listener);
    void removeListener (MatrixCellComponent::Listener* listener);

    /** The cell at (column, row), or null. */
    MatrixCellComponent* getCell (int column, int row) const;
    int getNumColumns() const noexcept { return columns; }
    int getNumRows() const noexcept    { return rows; }

    void multipleCellClicked (MatrixCellComponent* cell) override;

private:
    MatrixCellComponent* createCell (int row, int column);
    /** The pair's point, made (unfiled) when it has none and no undo or redo runs. */
    IndexPoint* indexPointFor (const MatrixEntry& source, const MatrixEntry& destination);

    Controller* controller;
    const int cellSize;
    juce::WeakReference<MatrixME> matrix;
    GuiFactory* factory;
    juce::OwnedArray<MatrixCellComponent> cells;   // row by row
    int columns = 0, rows = 0;
    bool built = false;

    juce::ListenerList<MatrixCellComponent::Listener,
                       juce::Array<MatrixCellComponent::Listener*, juce::CriticalSection>> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellPanel)
};
