#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class Selectable;

/** Makes an item (or none) the selector's last selected one; undo makes the item that
    was last selected when the command was made the last selected again. An item that is
    gone counts as none. */
class SetLastSelected final : public UndoableOperation
{
public:
    SetLastSelected (Controller* controller, Selectable* item);
    ~SetLastSelected() override;

private:
    bool select (Selectable* item);

    juce::WeakReference<Selectable> item, previous;
};
