#include "AssignAddressToListener.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/TtsEditingLane.h"

AssignAddressToListener::AssignAddressToListener (Controller* c, Address::Listener* t, Address* a)
    : UndoableOperation (c),
      target (t),
      targetComponent (dynamic_cast<Comp::Component*> (t)),
      address (a),
      previousAddress (t != nullptr ? t->getTargetAddress() : nullptr)
{
    // Without a component to follow, the command could not tell that its target is gone.
    jassert (t == nullptr || targetComponent != nullptr);

    setFunctions ([this]
                  {
                      droppedLanes = takeOutEditingLanes (address.get());
                      return assign (address.get());
                  },
                  [this]
                  {
                      // Undo keeps what the lane holds now and brings back what it dropped.
                      auto kept = takeOutEditingLanes (previousAddress.get());
                      assign (previousAddress.get());
                      putBack (kept);
                      putBack (droppedLanes);
                      return true;
                  });
}

AssignAddressToListener::~AssignAddressToListener() = default;

bool AssignAddressToListener::assign (Address* a)
{
    if (targetComponent != nullptr && target->getTargetAddress() != a)
        target->setAddress (a);

    return true;
}

// A clip lane that leaves an address deletes its editing lanes; take them out first,
// last first so that each keeps its index.
AssignAddressToListener::LaneRemovals AssignAddressToListener::takeOutEditingLanes (Address* a)
{
    LaneRemovals removals;
    auto* clipLane = dynamic_cast<ClipLane*> (targetComponent.get());

    if (clipLane == nullptr || clipLane->getAddress() == nullptr || clipLane->getAddress() == a)
        return removals;

    for (int i = clipLane->getNumEditingLanes(); --i >= 0;)
    {
        if (auto* lane = dynamic_cast<TtsEditingLane*> (clipLane->getEditingLane (i)))
        {
            removals.push_back (std::make_unique<DeleteTtsEditingLane> (getController(), lane));
            removals.back()->perform();
        }
    }

    return removals;
}

void AssignAddressToListener::putBack (LaneRemovals& removals)
{
    for (auto it = removals.rbegin(); it != removals.rend(); ++it)
        (*it)->undo();

    removals.clear();
}
