#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class AddressInstance;
class TypeTag;
class TypeTagInstance;
namespace Comp { class Component; }

/** Adds a type-tag instance for a type tag to an address instance; undo takes it out
    again and holds it for redo. */
class CreateTypeTagInstance final : public UndoableOperation
{
public:
    CreateTypeTagInstance (Controller* controller, TypeTag* tag, AddressInstance* instance);
    ~CreateTypeTagInstance() override;

    TypeTagInstance* getCreated() const;

private:
    bool add();
    bool remove();

    juce::WeakReference<TypeTag> typeTag;
    juce::WeakReference<AddressInstance> addressInstance;
    juce::WeakReference<Comp::Component> parent;
    juce::WeakReference<TypeTagInstance> created;
    std::unique_ptr<TypeTagInstance> held;
};
