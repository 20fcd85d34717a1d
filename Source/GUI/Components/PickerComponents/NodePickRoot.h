#pragma once

#include "PickBase.h"

class Address;

/** The hidden root of the namespace-root picker: the namespace roots that fit the
    address's kind, made when it opens empty, dropped when it closes. */
class NodePickRoot : public PickBase
{
public:
    NodePickRoot (Controller* controller, Address* address);

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

private:
    void fill();

    juce::WeakReference<Address> address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodePickRoot)
};
