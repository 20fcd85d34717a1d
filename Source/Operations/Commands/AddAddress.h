#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

#include <memory>

class Address;
class NodeRoot;

/** Adds a new top-level address of a kind (Address::AddressType) with what it needs:
    kind 5 an OSCQueryAddress "OSCQueryAddress" with the query port "5678", the incoming
    port "1234" and a new namespace root "<name>Namespace" of its own (continuous, both
    directions), on an OSCQuery location of its own. Perform adds the root and then the
    address; undo removes both and holds them for a redo, which puts the address back
    where it was. The command owns what it holds.

    The other kinds are not made here yet: for them the command makes and adds nothing. */
class AddAddress final : public UndoableOperation
{
public:
    AddAddress (Controller* controller, int addressType);
    ~AddAddress() override;

    /** The address the command made, while it exists. */
    Address* getAddress() const { return address.get(); }

private:
    void makeOscQueryAddress();
    bool add();
    bool remove();

    const int addressType;
    juce::WeakReference<Address> address;
    juce::WeakReference<NodeRoot> root;
    std::unique_ptr<Address> heldAddress;
    std::unique_ptr<NodeRoot> heldRoot;
    int addressIndex = -1;
};
