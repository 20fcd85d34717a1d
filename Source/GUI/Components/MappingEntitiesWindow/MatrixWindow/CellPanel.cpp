/*
 * Binds a grid of cells to the source and destination entries now in view. updateCells drives it:
 * when the size in whole cells has changed it discards the old cells, then it walks the grid,
 * classifies each pair, finds or makes the pair's index point and hands all of it to the cell. The
 * cells lie row by row in one array, so the order in which that walk creates them must match the
 * index that getCell computes. The built flag decides whether the walk creates cells or reuses
 * them.
 */
#include "CellPanel.h"

#include "GUI/CellSize.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateIndexPoint.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

// The cell size is kept at 1 or more because updateCells divides by it.
CellPanel::CellPanel (Controller* c, GuiFactory* f, MatrixME* m)
    : controller (c),
      cellSize (juce::jmax (1, cellSizeOf (c))),
      matrix (m),
      factory (f)
{
}

CellPanel::~CellPanel()
{
    removeAllChildren();
    cells.clear();
}

void CellPanel::addListener (MatrixCellComponent::Listener* listener)    { listeners.add (listener); }
void CellPanel::removeListener (MatrixCellComponent::Listener* listener) { listeners.remove (listener); }

MatrixCellComponent* CellPanel::getCell (int column, int row) const
{
    // Both bounds matter: with 4 columns, column 5 of row 0 would otherwise give index 5, which is
    // the cell at column 1 of row 1.
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return nullptr;

    return cells[row * columns + column];
}

void CellPanel::multipleCellClicked (MatrixCellComponent* cell)
{
    listeners.call ([cell] (MatrixCellComponent::Listener& l) { l.multipleCellClicked (cell); });
}

MatrixCellComponent* CellPanel::createCell (int row, int column)
{
    // Appends at the end, so the caller must create cells row by row and left to right.
    auto* cell = cells.add (std::make_unique<MatrixCellComponent> (controller, factory, matrix.get()));
    cell->setBounds (column * cellSize, row * cellSize, cellSize, cellSize);
    cell->setRow (row);
    cell->setColumn (column);
    cell->addListener (this);
    addAndMakeVisible (cell);
    return cell;
}

IndexPoint* CellPanel::indexPointFor (const MatrixEntry& source, const MatrixEntry& destination)
{
    auto* m = matrix.get();

    if (m == nullptr)
        return nullptr;

    auto find = [&]
    {
        return m->findIndexPoint (source.instance, source.typeTagInstance, destination.instance,
                                  destination.typeTagInstance);
    };

    if (auto* found = find())
        return found;

    auto& commands = controller->getCommandManager();

    // Making a point now would change the model in the middle of an undo or redo. The cell gets a
    // null point until a later updateCells.
    if (commands.isUndoRedoInProgress())
        return nullptr;

    {
        // Performed now and never filed: no step joins the next commit.
        const CommandManager::ScopedFilingSuspension unfiled (commands);
        commands.push (std::make_unique<CreateIndexPoint> (controller, source.instance, source.typeTagInstance,
                                                           destination.instance, destination.typeTagInstance, m));
    }

    // The command went to the manager, so the new point is looked up again; the result is null if
    // none was made.
    return find();
}

void CellPanel::updateCells (const juce::OwnedArray<MatrixEntry>& sources,
                             const juce::OwnedArray<MatrixEntry>& destinations)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Held through the whole walk, as the entries' instances and the points found are handled as
    // raw pointers.
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Integer division drops the remainder: 210 pixels at a cell size of 48 give 4 columns and
    // leave 18 pixels unused.
    const int newColumns = getWidth() / cellSize, newRows = getHeight() / cellSize;

    if (newColumns != columns || newRows != rows)
    {
        built = false;
        removeAllChildren();
        cells.clear();
        columns = newColumns;
        rows = newRows;
    }

    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            // Stands in for a position past the end of a list or for a null slot, so that a
            // surplus cell is cleared of the pair it showed before.
            const MatrixEntry none;
            const auto& d = i < destinations.size() && destinations[i] != nullptr ? *destinations[i] : none;
            const auto& s = j < sources.size() && sources[j] != nullptr ? *sources[j] : none;

            const int kind = MatrixCellComponent::cellKindFor (s.instance != nullptr, s.typeTagInstance != nullptr,
                                                               d.instance != nullptr, d.typeTagInstance != nullptr);
            auto* point = kind == MatrixCellComponent::singlePair ? indexPointFor (s, d) : nullptr;
            // The two calls take their arguments in opposite order: getCell wants the column
            // first, createCell the row.
            auto* cell = built ? getCell (i, j) : createCell (j, i);

            cell->setSourceInstance (s.instance);
            cell->setDestinationInstance (d.instance);
            cell->setCellKind (kind);
            cell->setIndexPoint (point);
        }
    }

    // Also set when the grid has no cells; the first real size differs from 0 by 0 and resets it.
    built = true;
}
