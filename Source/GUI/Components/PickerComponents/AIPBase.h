#pragma once

#include "PickBase.h"

#include "Model/Address.h"

class Node;
class Node_SelectionListener;

/** An item of the address-instance picker's node tree: the address it belongs to (weak),
    the direction the pick needs and its depth below the address's node. Message thread. */
class AIPBase : public PickBase
{
public:
    AIPBase (Controller* controller, Node_SelectionListener* picker, Address* address, int requiredDirection, int depth);

    bool mightContainSubItems() override { return true; }

    virtual Node* getNode() const { return nullptr; }
    Address* getAddress() const { return address.get(); }
    int getRequiredDirection() const noexcept { return requiredDirection; }
    int getDepth() const noexcept { return depth; }

protected:
    Node_SelectionListener* picker;
    juce::WeakReference<Address> address;
    const int requiredDirection, depth;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIPBase)
};
