#pragma once

#include "../../Patterns/Composite/Composite.h"

#include <memory>

namespace HeldObjects
{
    /** Hands a held component to insert. When the insertion found no place for it (no
        model, no parent list) the command keeps holding it, so it is never left to nobody.
        Returns whether the component went back. */
    template <typename Type, typename Insert>
    bool putBack (std::unique_ptr<Type>& held, Insert&& insert)
    {
        auto* object = held.release();
        insert (object);

        // A removed component still names its former parent: ask the parent.
        if (auto* parent = object->getParent(); parent != nullptr && parent->indexOfChild (object) >= 0)
            return true;

        held.reset (object);
        return false;
    }
}
