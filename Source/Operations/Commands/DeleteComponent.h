#pragma once

#include "UndoableOperation.h"
#include "../../Patterns/Composite/Component.h"

#include <memory>

/** The generic undoable deletion of a component from its parent composite. While the
    deletion stands the command holds the component; undo puts it back at its index. */
class DeleteComponent final : public UndoableOperation
{
public:
    DeleteComponent (Controller* controller, Comp::Component* component,
                     std::function<void()> beforeRemove, std::function<void()> afterRestore);
    ~DeleteComponent() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<Comp::Component> component;
    juce::WeakReference<Comp::Component> parent;
    std::function<void()> beforeRemove, afterRestore;
    int index = -1;
    std::unique_ptr<Comp::Component> held;
};
