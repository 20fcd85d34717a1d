#pragma once

#include "UndoableOperation.h"
#include "DeleteTtsEditingLane.h"
#include "../../Model/Address.h"

#include <memory>
#include <vector>

/** Binds a target of the address picker (a clip lane, an editing lane, a controller
    preset tuple) to an address or to none; undo binds the address the target had when
    the command was made. Addresses are held weakly: one that is gone counts as none. A
    target that is gone is left alone. A clip lane moved off an address loses its editing
    lanes: the command takes them out and holds them, and undo puts them back where they
    were; undo keeps the lanes the clip lane has, so it ends as it was before. */
class AssignAddressToListener final : public UndoableOperation
{
public:
    /** The target must be a model component (every engine target is). */
    AssignAddressToListener (Controller* controller, Address::Listener* target, Address* address);
    ~AssignAddressToListener() override;

private:
    bool assign (Address* address);
    using LaneRemovals = std::vector<std::unique_ptr<DeleteTtsEditingLane>>;
    LaneRemovals takeOutEditingLanes (Address* address);
    static void putBack (LaneRemovals& removals);

    Address::Listener* target;
    LaneRemovals droppedLanes;
    juce::WeakReference<Comp::Component> targetComponent;
    juce::WeakReference<Address> address, previousAddress;
};
