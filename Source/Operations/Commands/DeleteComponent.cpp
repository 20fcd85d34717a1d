#include "DeleteComponent.h"
#include "../../Patterns/Composite/Composite.h"

DeleteComponent::DeleteComponent (Controller* c, Comp::Component* target,
                                  std::function<void()> before, std::function<void()> after)
    : UndoableOperation (c),
      component (target),
      parent (target != nullptr ? target->getParent() : nullptr),
      beforeRemove (std::move (before)),
      afterRestore (std::move (after))
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteComponent::~DeleteComponent() = default;

bool DeleteComponent::remove()
{
    if (beforeRemove != nullptr)
        beforeRemove();

    auto* owner = parent.get();
    auto* target = component.get();

    if (owner == nullptr || target == nullptr || held != nullptr)
        return true;

    index = owner->indexOfChild (target);

    // A component its parent no longer lists is not this command's to take.
    if (index < 0)
        return true;

    owner->removeChild (target, false, true);
    held.reset (target);

    return true;
}

bool DeleteComponent::restore()
{
    auto* owner = parent.get();

    if (owner == nullptr || held == nullptr)
        return true;

    auto* target = held.release();
    owner->insertChild (target, index, true);

    // The component is back: a later deletion of it is a new request.
    target->clearDeletionRequest();

    if (afterRestore != nullptr)
        afterRestore();

    return true;
}
