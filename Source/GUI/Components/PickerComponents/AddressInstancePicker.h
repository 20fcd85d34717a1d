#pragma once

#include "AIP_Node.h"
#include "Node_SelectionListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AIPRoot;
class AIP_TTS_Root;
class AssignAI;
class AssignAIBase;
class CreateTtsEditingLane;
class GuiFactory;

/** Picks an address instance in two steps, a node in the tree of the addresses and their
    namespace nodes, then one of its type-tag strings, and completes the command the
    caller prepared with it (performed as one undo step; until then the picker owns it).
    Rows of nodes that carry no messages in the required direction (2 source, 1
    destination) are dimmed and refused, except on the internal location of a user-made
    address. The node list is read once, when the picker is made. Eleven cells by
    fourteen. Message thread.

    A refused pick (no node or string selected, a node, address or string gone or deleted,
    a direction that does not fit) applies nothing and keeps the dialog open. */
class AddressInstancePicker : public juce::Component,
                              public Node_SelectionListener,
                              private juce::Button::Listener
{
public:
    using Indicator = AIP_Node::Indicator;

    /** Lists every address but the excluded ones. */
    AddressInstancePicker (Controller* controller, GuiFactory* guiFactory, std::unique_ptr<AssignAI> command,
                           int requiredDirection, juce::Array<Address*> excluded, Indicator indicator = {});
    /** Lists only the address. */
    AddressInstancePicker (Controller* controller, GuiFactory* guiFactory, std::unique_ptr<CreateTtsEditingLane> command,
                           int requiredDirection, Address* address, Indicator indicator = {});
    ~AddressInstancePicker() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Whether the pick takes a node of the address: its direction fits, or it is on the
        internal location of an address the user made. An address without a location is
        not on the internal one. Under the model lock. */
    static bool accepts (Address& address, Node& node, int requiredDirection);

    juce::TreeView& getNodeTree() noexcept { return nodeTree; }
    juce::TreeView& getTypeTagStringTree() noexcept { return ttsTree; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    bool holdsCommand() const noexcept { return command != nullptr; }

private:
    AddressInstancePicker (Controller* controller, GuiFactory* guiFactory, std::unique_ptr<AssignAIBase> command,
                           int requiredDirection, juce::Array<Address*> excluded, Address* single, Indicator indicator);

    void reactToNode (Node* node) override;
    void buttonClicked (juce::Button* button) override;
    /** Completes and performs the command for the selection; false when refused. Under the model lock. */
    bool pick();

    Indicator indicator;
    std::unique_ptr<AIPRoot> nodeRoot;
    std::unique_ptr<AIP_TTS_Root> ttsRoot;
    juce::TreeView nodeTree, ttsTree;
    juce::TextButton pickButton { "Pick" };
    juce::Label nodePrompt, indicatorCaption, ttsPrompt;
    Controller* controller;
    std::unique_ptr<AssignAIBase> command;
    const int requiredDirection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressInstancePicker)
};
