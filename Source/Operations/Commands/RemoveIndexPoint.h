#pragma once

#include "UndoableOperation.h"

#include <memory>

class IndexPoint;
class MatrixME;

/** Takes a cell out of its matrix and holds it while the removal stands; undo puts it
    back at its index. The cell is marked as being removed from the start, so that the
    matrix asks for no second removal of it meanwhile. */
class RemoveIndexPoint final : public UndoableOperation
{
public:
    RemoveIndexPoint (Controller* controller, IndexPoint* cell, MatrixME* matrix);
    ~RemoveIndexPoint() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<IndexPoint> cell;
    juce::WeakReference<MatrixME> matrix;
    int index = -1;
    std::unique_ptr<IndexPoint> held;
};
