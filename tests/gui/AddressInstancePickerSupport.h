#pragma once

#include "GUI/Components/PickerComponents/AIP_Node.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"

/** The addresses of the picker's top node rows, in order. */
inline juce::Array<Address*> listedAddresses (AddressInstancePicker& p)
{
    juce::Array<Address*> found;
    auto* root = p.getNodeTree().getRootItem();

    for (int i = 0; i < root->getNumSubItems(); ++i)
        found.add (dynamic_cast<AIP_Node*> (root->getSubItem (i))->getAddress());

    return found;
}
