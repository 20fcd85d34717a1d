#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Address;

/** Adds a new child address under an OSC or DMX address (type 1: an OSC address on a
    free OSC namespace root; type 6: a DMX address on the DMX namespace root). */
class AddAddressChild final : public UndoableOperation
{
public:
    AddAddressChild (Controller* controller, Address* parent, int addressType);
    ~AddAddressChild() override;

    Address* getChild() const;

private:
    bool add();
    bool remove();

    juce::WeakReference<Address> parent, child;
    std::unique_ptr<Address> held;
    int index = -1;
};
