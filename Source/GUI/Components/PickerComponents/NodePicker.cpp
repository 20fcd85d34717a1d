/*
 * Offers namespace roots for an address and assigns or removes one. The constructor opens the root
 * item, which fills the list; both buttons end in assign, which differs only in whether it takes a
 * node from the selected row. It performs the command under the model lock and closes the dialog
 * after releasing it.
 */
#include "NodePicker.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "NodePickNode.h"
#include "NodePickRoot.h"
#include "Operations/Commands/AssignNodeRootToAddress.h"
#include "Operations/Commands/CommandManager.h"
#include "PickerDialog.h"
#include "PickerFrame.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

NodePicker::NodePicker (Controller* c, Address* a)
    : juce::Component ("Pick Namespace"),
      root (std::make_unique<NodePickRoot> (c, a)),
      controller (c),
      address (a)
{
    const auto cell = cellSizeOf (controller);
    PickerFrame::setUpTree (tree, cell, false);
    // Opening makes the rows straight away, before the tree gets the root, so the list and its
    // preselected row are ready when it is attached.
    root->setOpen (true);
    tree.setRootItem (root.get());

    addAndMakeVisible (tree);
    addAndMakeVisible (pickButton);
    addAndMakeVisible (clearButton);
    pickButton.addListener (this);
    clearButton.addListener (this);
    setSize (10 * cell, 11 * cell);
}

NodePicker::~NodePicker()
{
    pickButton.removeListener (this);
    clearButton.removeListener (this);
    // Detached first because the tree only points at the root, which this object owns.
    tree.setRootItem (nullptr);
}

int NodePicker::buttonHeight() const
{
    const auto cell = cellSizeOf (controller);
    return controller->isMouseTouchEnabled() ? cell : cell / 2;
}

void NodePicker::resized()
{
    const auto cell = cellSizeOf (controller);

    // With the pick button hidden, the tree takes the full height and leaves one cell free at the
    // right.
    if (! pickButton.isVisible())
    {
        tree.setBounds (0, 0, getWidth() - cell, getHeight());
        return;
    }

    const auto bh = buttonHeight();
    // At cell 20 without touch, the buttons are 10 high: the tree ends at 210 and the buttons fill
    // 210 to 220.
    tree.setBounds (0, 0, 10 * cell, 11 * cell - bh);
    pickButton.setBounds (0, getHeight() - bh, getWidth() / 2, bh);
    clearButton.setBounds (getWidth() / 2, getHeight() - bh, getWidth() / 2, bh);
}

void NodePicker::paint (juce::Graphics& g)
{
    PickerFrame::paint (g, getLocalBounds(), buttonHeight());
}

void NodePicker::buttonClicked (juce::Button* button)
{
    if (button == &pickButton)
        pick();
    else if (button == &clearButton)
        clear();
}

bool NodePicker::pick()  { return assign (true); }
bool NodePicker::clear() { return assign (false); }

bool NodePicker::assign (bool toSelectedRow)
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto& commands = controller->getCommandManager();
    auto* row = dynamic_cast<NodePickNode*> (tree.getSelectedItem (0));

    // Only picking needs a row; clearing goes ahead without one.
    if ((toSelectedRow && row == nullptr) || commands.isUndoRedoInProgress())
        return false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* target = address.get();
        auto* node = toSelectedRow ? row->getNode() : nullptr;

        // A row can outlive its node. Without this check such a pick would pass a null node, which
        // is how clearing is expressed.
        if (target == nullptr || (toSelectedRow && node == nullptr))
            return false;

        commands.commit();
        commands.perform (std::make_unique<AssignNodeRootToAddress> (controller, node, target));
    }

    if (toSelectedRow)
        controller->markDocumentChanged();

    PickerDialog::close (*this, PickerDialog::applied);
    return true;
}
