#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Address;

/** Takes an address out of the model and holds it while the removal stands. Undo puts
    the same address back where it was: a sub-address under its former parent address
    (when that still exists), any other into "Addresses", at its former index. */
class DeleteAddress final : public UndoableOperation
{
public:
    DeleteAddress (Controller* controller, Address* address);
    ~DeleteAddress() override;

    /** The address's former index, -1 until the removal took it out. */
    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<Address> address;
    juce::WeakReference<Address> formerParent;
    std::unique_ptr<Address> held;
    int index = -1;
};
