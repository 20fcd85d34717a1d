/*
 * Builds the rows of one instance tree when it opens and turns a range of those rows into grid
 * entries. Opening adds one item per instance on this root's side of the matrix, and closing
 * deletes them. collectEntries walks the items rather than the matrix, so its entries follow the
 * tree's row order and open state.
 */
#include "MatrixAITreeViewRoot.h"
#include "MatrixAITreeViewAI.h"
#include "MatrixAITreeViewTT.h"

#include "Model/MappingEntities/MatrixME.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

MatrixAITreeViewRoot::MatrixAITreeViewRoot (MatrixME* matrix, int d, Controller* c, GuiFactory* f, int treeNumber)
    : AITreeViewRoot (matrix, d, c, treeNumber), factory (f)
{
}

MatrixAITreeViewRoot::~MatrixAITreeViewRoot() = default;

MatrixME* MatrixAITreeViewRoot::getMatrix() const
{
    return dynamic_cast<MatrixME*> (getOwner());
}

void MatrixAITreeViewRoot::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    // Rows already present are kept, so a repeated open call adds no duplicates.
    if (getNumSubItems() == 0)
        addInstanceRows();
}

void MatrixAITreeViewRoot::addInstanceRows()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* matrix = getMatrix();

    if (matrix == nullptr)
        return;

    const bool sources = getDirection() == AddressInstance::sourceSide;
    const int count = sources ? matrix->getNumSourceInstances() : matrix->getNumDestinationInstances();

    for (int i = 0; i < count; ++i)
    {
        auto* instance = sources ? matrix->getSourceInstance (i) : matrix->getDestinationInstance (i);

        if (instance == nullptr)
            continue;

        // The tree takes ownership in addSubItem, hence the release.
        auto* item = MatrixAITreeViewAI::create (matrix, instance, controller, factory, getOrientation()).release();
        addSubItem (item);

        // An item open by its view state or the tree's default gets no openness call.
        if (item->isOpen())
            item->itemOpennessChanged (true);
    }
}

void MatrixAITreeViewRoot::collectEntries (int firstRow, int count, juce::OwnedArray<MatrixEntry>& entries)
{
    const juce::ScopedLock modelLock (getModelLock());
    int rowIndex = 0;

    // The index advances for each row, taken or not, because the increment comes first in the
    // condition. With firstRow 2 and count 3, a single-argument instance (row 0) and an open
    // instance (row 1) with three arguments yield just those arguments, rows 2 to 4. Entries
    // already in the array use up count too.
    auto take = [&] (AddressInstance* instance, TypeTagInstance* tti)
    {
        if (rowIndex++ >= firstRow && entries.size() < count)
            entries.add (new MatrixEntry { instance, tti });
    };

    for (int i = 0; i < getNumSubItems() && entries.size() < count; ++i)
    {
        auto* item = dynamic_cast<MatrixAITreeViewAI*> (getSubItem (i));
        auto* instance = item != nullptr ? item->getInstance() : nullptr;

        // Skipping such a row would shift the later entries against the tree.
        if (instance == nullptr)
        {
            take (nullptr, nullptr);   // a row until the next rebuild: inert cells
            continue;
        }

        take (instance, instance->getNumTypeTagInstances() == 1 ? instance->getTypeTagInstance (0) : nullptr);

        if (! item->isOpen())
            continue;

        for (int k = 0; k < item->getNumSubItems(); ++k)
            if (auto* child = dynamic_cast<MatrixAITreeViewTT*> (item->getSubItem (k)))
                take (instance, child->getTypeTagInstance());
    }
}
