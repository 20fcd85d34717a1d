#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

/** Takes one element out of an owned array of a model object (a preset tuple's values,
    a values keyframe's Values) without deleting it, and puts it back at its index on
    undo. While the removal stands the command owns the element, so a removal dropped
    from the history frees it. Once the owner is gone it does nothing either way. An array
    with a lock of its own is changed under it. */
template <typename T, typename Owner, typename Lock = juce::DummyCriticalSection>
class RemoveFromArray final : public UndoableOperation
{
public:
    RemoveFromArray (Controller* c, juce::OwnedArray<T, Lock>& targetArray, int position, Owner* arrayOwner)
        : UndoableOperation (c),
          array (&targetArray),
          element (targetArray[position]),
          index (position),
          owner (arrayOwner)
    {
        this->setFunctions ([this] { return remove(); }, [this] { return restore(); });
    }

    ~RemoveFromArray() override
    {
        if (holdsElement)
            delete element;
    }

    T* getElement() const noexcept { return element; }

private:
    bool remove()
    {
        if (owner == nullptr || element == nullptr || holdsElement)
            return true;

        const typename Lock::ScopedLockType sl (array->getLock());

        // The element recorded at construction, wherever edits in between left it.
        if (array->contains (element))
        {
            array->removeObject (element, false);
            holdsElement = true;
        }

        return true;
    }

    bool restore()
    {
        if (owner == nullptr || ! holdsElement)
            return true;

        const typename Lock::ScopedLockType sl (array->getLock());
        array->insert (juce::isPositiveAndBelow (index, array->size() + 1) ? index : -1, element);
        holdsElement = false;
        return true;
    }

    juce::OwnedArray<T, Lock>* array;
    T* element;
    int index;
    juce::WeakReference<Owner> owner;
    bool holdsElement = false;
};
