#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class AddressInstance;
class TypeTagInstance;
namespace Comp { class Component; }

/** Takes a type-tag instance out of its address instance and holds it; undo gives it
    back at its former position unless its list already holds it again. */
class DeleteTypeTagInstance final : public UndoableOperation
{
public:
    DeleteTypeTagInstance (Controller* controller, TypeTagInstance* instance);
    ~DeleteTypeTagInstance() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<TypeTagInstance> typeTagInstance;
    juce::WeakReference<AddressInstance> addressInstance;
    juce::WeakReference<Comp::Component> parent;
    std::unique_ptr<TypeTagInstance> held;
    int index = -1;
};
