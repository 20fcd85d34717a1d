#pragma once

#include "support/MessageLoop.h"

#include "Program/Controller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>

/** The rows a juce::TreeView made for its items, for trees whose rows are built lazily. */
namespace TreeRows
{
    /** The row component the tree made for the item, or null while it has none. */
    template <typename Row>
    Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item)
    {
        auto* wrapper = item != nullptr ? tree.getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Row*> (wrapper->getChildComponent (0)) : nullptr;
    }

    inline bool allBuilt (juce::TreeView& tree)
    {
        for (int i = 0; i < tree.getNumRowsInTree(); ++i)
            if (rowOf<juce::Component> (tree, tree.getItemOnRow (i)) == nullptr)
                return false;

        return true;
    }

    /** Drains until every shown item of the trees has its row and no hop waits. */
    inline void settle (Controller& controller, const std::function<void()>& drain,
                        std::initializer_list<juce::TreeView*> trees)
    {
        MessageLoop::pumpUntil ([&]
        {
            drain();

            for (auto* tree : trees)
                if (! allBuilt (*tree))
                    return false;

            return controller.getGuiQueueSize() == 0;
        });
    }
}
