#pragma once

#include "PickerPlaceholder.h"

#include "Model/Address.h"

/** The picker of an address for a target (not built yet); mode 0 offers "Clear". */
class AddressPicker : public PickerPlaceholder
{
public:
    AddressPicker (Controller* controller, Address::Listener* target, int mode);

    Address::Listener* getTarget() const noexcept { return target; }

private:
    Address::Listener* target;
    int mode;
};
