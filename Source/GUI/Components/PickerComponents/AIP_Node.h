#pragma once

#include "AIPBase.h"

#include "Model/Node.h"

#include <functional>
#include <optional>
#include <utility>

class GuiFactory;

/** One namespace node of an address in the address-instance picker: its sub-nodes are
    made when it opens and deleted when it closes; selecting it tells the picker. */
class AIP_Node : public AIPBase
{
public:
    /** For a node: whether recorded data exists on its input and output side. */
    using Indicator = std::function<std::pair<bool, bool> (Node*)>;

    AIP_Node (Controller* controller, GuiFactory* guiFactory, Node_SelectionListener* picker, Address* address,
              Node* node, int requiredDirection, int depth, Indicator indicator);
    ~AIP_Node() override;

    void itemOpennessChanged (bool isNowOpen) override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemSelectionChanged (bool isNowSelected) override;
    Node* getNode() const override { return node.get(); }

    const Indicator& getIndicator() const noexcept { return indicator; }

private:
    GuiFactory* guiFactory;
    Indicator indicator;
    juce::WeakReference<Node> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_Node)
};
