#pragma once

#include "UndoableOperation.h"

#include <memory>

class AddressInstance;
class IndexPoint;
class MatrixME;
class TypeTagInstance;

/** Makes a cell of a matrix at its first perform; undo takes it out and holds it, and
    redo puts the same cell back where it was. */
class CreateIndexPoint final : public UndoableOperation
{
public:
    CreateIndexPoint (Controller* controller, AddressInstance* source, TypeTagInstance* sourceTag,
                      AddressInstance* destination, TypeTagInstance* destinationTag, MatrixME* matrix);
    ~CreateIndexPoint() override;

    /** The cell made by the first perform (null before it, or once it is gone). */
    IndexPoint* getIndexPoint() const;

private:
    bool create();
    bool remove();

    std::unique_ptr<IndexPoint> held;
    juce::WeakReference<AddressInstance> source, destination;
    juce::WeakReference<TypeTagInstance> sourceTag, destinationTag;
    juce::WeakReference<IndexPoint> made;
    juce::WeakReference<MatrixME> matrix;
    int index = -1;
};
