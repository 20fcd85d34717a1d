#pragma once

#include "UndoableOperation.h"
#include "../../Model/Address.h"

/** Binds a target of the address picker (a clip lane, an editing lane, a controller
    preset tuple) to an address or to none; undo binds the address the target had when
    the command was made. Addresses are held weakly: one that is gone counts as none. A
    target that is gone is left alone. */
class AssignAddressToListener final : public UndoableOperation
{
public:
    /** The target must be a model component (every engine target is). */
    AssignAddressToListener (Controller* controller, Address::Listener* target, Address* address);
    ~AssignAddressToListener() override;

private:
    bool assign (Address* address);

    Address::Listener* target;
    juce::WeakReference<Comp::Component> targetComponent;
    juce::WeakReference<Address> address, previousAddress;
};
