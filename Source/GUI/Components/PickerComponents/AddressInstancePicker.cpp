/*
 * Completes a command its caller prepared, using two linked trees. reactToNode points the lower
 * tree at the type-tag strings of a node and preselects the first one. The button handler then
 * takes the model lock, and pick reads both selections afresh, checks them, fills in the command
 * and hands it to the command manager. The command can be given away just once, so a successful
 * pick also closes the dialog, while a refused one leaves everything as it was for another try.
 */
#include "AddressInstancePicker.h"
#include "AIPRoot.h"
#include "AIP_TTS.h"
#include "AIP_TTS_Root.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Location.h"
#include "Operations/Commands/AssignAI.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateTtsEditingLane.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

AddressInstancePicker::AddressInstancePicker (Controller* c, GuiFactory* g, std::unique_ptr<AssignAI> prepared,
                                              int required, juce::Array<Address*> excluded, Indicator i)
    : AddressInstancePicker (c, g, std::unique_ptr<AssignAIBase> (std::move (prepared)), required, std::move (excluded),
                             nullptr, std::move (i))
{
}

// The one address travels as the single argument and the exclusion list stays empty; the other
// public constructor does the reverse and passes null for it.
AddressInstancePicker::AddressInstancePicker (Controller* c, GuiFactory* g, std::unique_ptr<CreateTtsEditingLane> prepared,
                                              int required, Address* address, Indicator i)
    : AddressInstancePicker (c, g, std::unique_ptr<AssignAIBase> (std::move (prepared)), required, {}, address,
                             std::move (i))
{
}

// Both public constructors end here with their command held as AssignAIBase, so pick needs no
// separate path for the two kinds of command.
AddressInstancePicker::AddressInstancePicker (Controller* c, GuiFactory* g, std::unique_ptr<AssignAIBase> prepared,
                                              int required, juce::Array<Address*> excluded, Address* single, Indicator i)
    : juce::Component ("Pick Address Instance"),
      indicator (std::move (i)),
      controller (c),
      command (std::move (prepared)),
      requiredDirection (required)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const int cell = cellSizeOf (controller);

    // The member indicator is passed because the parameter i has already been moved from. The
    // exclusion list is handed on and not kept here.
    nodeRoot = std::make_unique<AIPRoot> (controller, g, this, requiredDirection, std::move (excluded), single, indicator);
    PickBase::setUpPickTree (nodeTree, cell);
    nodeTree.setIndentSize (cell / 6);
    nodeTree.setOpenCloseButtonsVisible (false);   // the rows draw their own
    nodeTree.setRootItem (nodeRoot.get());
    nodeRoot->setOpen (true);
    addAndMakeVisible (nodeTree);

    ttsRoot = std::make_unique<AIP_TTS_Root> (controller);
    PickBase::setUpPickTree (ttsTree, cell);
    ttsTree.setIndentSize (0);
    ttsTree.setOpenCloseButtonsVisible (false);
    ttsTree.setRootItem (ttsRoot.get());
    addAndMakeVisible (ttsTree);

    nodePrompt.setText ("First, pick a Node. ", juce::dontSendNotification);
    indicatorCaption.setText ("Input / Output message indicators:", juce::dontSendNotification);
    indicatorCaption.setJustificationType (juce::Justification::centredRight);
    ttsPrompt.setText ("Then, pick a Type Tag String within the above Node: ", juce::dontSendNotification);

    for (auto* label : { &nodePrompt, &indicatorCaption, &ttsPrompt })
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));

    addAndMakeVisible (nodePrompt);
    addAndMakeVisible (ttsPrompt);

    if (indicator != nullptr)
        addAndMakeVisible (indicatorCaption);

    pickButton.addListener (this);
    addAndMakeVisible (pickButton);
    // Comes last because setSize calls resized, which lays out the trees, labels and button set up
    // above.
    setSize (11 * cell, 14 * cell);
}

AddressInstancePicker::~AddressInstancePicker()
{
    // A TreeView does not own its root item, so both trees let go of their roots before the roots
    // are deleted.
    pickButton.removeListener (this);
    ttsTree.setRootItem (nullptr);
    nodeTree.setRootItem (nullptr);
    ttsRoot.reset();
    nodeRoot.reset();
}

bool AddressInstancePicker::accepts (Address& address, Node& node, int required)
{
    const int direction = node.getMessageDirection();

    // Direction 3 fits either requirement. With 2 required, a node of direction 2 or 3 passes
    // here, while one of direction 1 must qualify through its address below.
    if (direction == required || direction == 3)
        return true;

    auto* location = address.getLocation();
    return location != nullptr && location->getLocationType() == Location::internal
        && address.getCreator() == Address::createdByUser;
}

//==============================================================================
void AddressInstancePicker::reactToNode (Node* node)
{
    // The listener call brings just the node, so its address is read from the selected row; it is
    // null when no node row is selected.
    auto* selected = dynamic_cast<AIP_Node*> (nodeTree.getSelectedItem (0));
    ttsRoot->setNode (node, selected != nullptr ? selected->getAddress() : nullptr);
    // setOpen does nothing on an item that is already open. Closing first makes the later setOpen
    // (true) a real change for the new node.
    ttsRoot->setOpen (false);

    if (node == nullptr)
        return;

    ttsRoot->setOpen (true);

    // With a string already selected, Pick can work straight after a node is chosen. A node
    // without strings leaves nothing selected, and pick then refuses.
    if (auto* first = ttsRoot->getSubItem (0))
        first->setSelected (true, true);
}

void AddressInstancePicker::buttonClicked (juce::Button*)
{
    // The result outlives the inner scope so that the dialog is closed after the model lock has
    // been released.
    bool picked = false;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        picked = pick();
    }

    if (picked)
        PickerDialog::close (*this, PickerDialog::applied);
}

bool AddressInstancePicker::pick()
{
    auto* nodeItem = dynamic_cast<AIP_Node*> (nodeTree.getSelectedItem (0));
    auto* ttsItem = dynamic_cast<AIP_TTS*> (ttsTree.getSelectedItem (0));

    // The command is null once it has been performed, so a further click cannot apply it twice. An
    // empty selection ends here too, since the casts above yield null.
    if (command == nullptr || nodeItem == nullptr || ttsItem == nullptr)
        return false;

    auto* node = nodeItem->getNode();
    auto* address = nodeItem->getAddress();
    auto* tts = ttsItem->getTypeTagString();

    // The liveness tests must stay ahead of accepts, which dereferences both address and node. The
    // direction is tested again here, so a selected row alone does not decide the pick.
    if (! PickBase::isLive (node) || ! PickBase::isLive (address) || ! PickBase::isLive (tts)
        || ! accepts (*address, *node, requiredDirection))
        return false;

    // The command is first touched after the last refusal, so a refused pick leaves it unchanged.
    command->setTarget (address, tts, node);
    auto& commands = controller->getCommandManager();
    // Committing first keeps the pick apart from earlier commands in the undo history.
    commands.commit();
    commands.perform (std::move (command));
    return true;
}

//==============================================================================
void AddressInstancePicker::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (XandrelColours::black));
    g.fillRoundedRectangle (nodeTree.getBounds().toFloat(), 2.0f);
    g.fillRoundedRectangle (ttsTree.getBounds().toFloat(), 2.0f);
}

void AddressInstancePicker::resized()
{
    const int c = cellSizeOf (controller);
    const int h = PickBase::pickButtonHeight (controller);

    // With a cell of 40 and a button height of 20, the node tree spans y 20 to 380, the second
    // prompt 380 to 400, the string tree 400 to 540 and the button 540 to 560.
    nodePrompt.setBounds (0, 0, 3 * c, c / 2);
    indicatorCaption.setBounds (getWidth() - 5 * c, 0, 4 * c, c / 2);
    nodeTree.setBounds (0, c / 2, 11 * c, 9 * c);
    ttsPrompt.setBounds (0, (int) (9.5 * c), 11 * c, c / 2);
    ttsTree.setBounds (0, 10 * c, 11 * c, 4 * c - h);
    pickButton.setBounds (0, getHeight() - h, getWidth(), h);
}
