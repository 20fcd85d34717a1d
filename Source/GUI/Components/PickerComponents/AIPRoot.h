#pragma once

#include "AIP_Node.h"

/** The hidden root of the address-instance picker's node tree. Opened while empty it
    lists, once, one node row per address that has a namespace node: either the single
    address, or every address of the model, then "Model_Address", "Transport_Address" and
    the expanders' addresses, each followed by its sub-addresses, the excluded addresses
    left out (their sub-addresses still listed). Message thread. */
class AIPRoot : public juce::TreeViewItem
{
public:
    AIPRoot (Controller* controller, GuiFactory* guiFactory, Node_SelectionListener* picker, int requiredDirection,
             juce::Array<Address*> excluded, Address* single, AIP_Node::Indicator indicator);
    ~AIPRoot() override;

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }

private:
    void add (Address* address);

    Controller* controller;
    GuiFactory* guiFactory;
    Node_SelectionListener* picker;
    const int requiredDirection;
    juce::Array<Address*> excluded;   // compared, never read
    juce::WeakReference<Address> single;
    const bool listsOne;
    AIP_Node::Indicator indicator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIPRoot)
};
