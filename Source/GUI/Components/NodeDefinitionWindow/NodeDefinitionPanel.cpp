/*
 * Runs the namespace tree and its five buttons. Creating and deleting change the model at once
 * through the CommandManager, under the model lock, and then post a code for the follow-up work on
 * the tree and the selection. Loading and saving first let the user choose a file, keep it in
 * namespaceFile and post a code; the reading or writing starts in receiveChange. Notices of the
 * Selector take the same path, so receiveChange is where the panel's state catches up with the
 * model.
 */
#include "NodeDefinitionPanel.h"
#include "NodeTNode.h"

#include "ConsoleEntry.h"
#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/CellSize.h"
#include "GUI/GuiFactory.h"
#include "GUI/Seams/UserPrompts.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/NodeOperation.h"
#include "Operations/Commands/ReadNodeTree.h"
#include "Operations/Commands/WriteNodeTree.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    const juce::String namespaceExtension (".namespace");
}

NodeDefinitionPanel::NodeDefinitionPanel (Controller* c, GuiFactory* f, UserPrompts& p, std::function<juce::File()> d)
    : controller (c), guiFactory (f), prompts (p), projectFile (std::move (d)),
      title ("Namespaces:", c, f, XandrelColours::green)
{
    const int cell = cellSizeOf (c);
    controller->addListener (this);
    controller->getSelector().addListener (this);
    // Nothing is known to be selected yet; the selectionChanged code enables the button once there
    // is a selected node.
    deleteButton.setEnabled (false);

    for (auto* button : { &newButton, &createButton, &deleteButton, &loadButton, &saveButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // The panel owns the root item and the tree merely points to it, so the destructor has to
    // detach it before deleting it.
    root = std::make_unique<NodeTRoot> (c);
    root->setOpen (true);
    tree.setRootItem (root.get());
    // The root row would only show the framework's default text: clicks beside the rows
    // stand for it (mouseDown). The rows draw their own open/close triangles.
    tree.setRootItemVisible (false);
    tree.setOpenCloseButtonsVisible (false);
    tree.setMultiSelectEnabled (true);
    // resized() moves the tree left by the same cell / 6, which hides the indent of the first
    // visible level.
    tree.setIndentSize (cell / 6);

    auto* viewport = tree.getViewport();
    // Both built-in bars are hidden, but vertical scrolling stays allowed without one, so the
    // wheel still works beside the panel's own scroll bar.
    viewport->setScrollBarsShown (false, false, true, false);
    viewport->setSingleStepSizes (cell, cell);

    // The viewed component moves when the tree scrolls and changes size when rows open or close;
    // both reach componentMovedOrResized, which brings the scroll bar up to date.
    if (auto* viewed = viewport->getViewedComponent())
        viewed->addComponentListener (this);

    addAndMakeVisible (tree);
    setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    // With false, clicks on components nested in the tree, such as the rows, are not passed on to
    // mouseDown.
    tree.addMouseListener (this, false);

    scrollBar.setSingleStepSize (cell);
    scrollBar.setAutoHide (false);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);
    addAndMakeVisible (title);
}

NodeDefinitionPanel::~NodeDefinitionPanel()
{
    stopReceiving();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);

    if (auto* viewed = tree.getViewport()->getViewedComponent())
        viewed->removeComponentListener (this);

    tree.removeMouseListener (this);
    scrollBar.removeListener (this);
    picker.reset();
    // The order matters: the tree lets go of the root item first, then the item is deleted.
    tree.setRootItem (nullptr);
    root.reset();

    for (auto* button : { &newButton, &createButton, &deleteButton, &loadButton, &saveButton })
        button->removeListener (this);
}

juce::File NodeDefinitionPanel::fileToWrite (const juce::File& chosen)
{
    // An empty file, an existing file and a name with any extension are returned unchanged. So
    // "main" becomes "main.namespace" if no such file exists, while "main.v2" stays, because ".v2"
    // counts as its extension.
    if (chosen == juce::File() || chosen.existsAsFile() || chosen.getFileExtension().isNotEmpty())
        return chosen;

    return juce::File (chosen.getFullPathName() + namespaceExtension);
}

//==============================================================================
void NodeDefinitionPanel::resized()
{
    const int c = cellSizeOf (controller);
    const bool touch = touchSwitchOn (controller);
    const int W = getWidth(), H = getHeight();
    // With c = 40, H = 600 and no touch, r = 1, h = 20, y = 579 and th = 537: the tree runs from
    // 22 to 559 and the buttons from 559 to 579. With touch, y = 559 and th = 517, so the tree
    // ends at 539 and the buttons, now 40 high, again end at 579.
    const int r = (H + 1) % c, h = (int) ((float) c * 0.5f), b = (int) ((float) W / 5.0f);
    const int bh = touch ? c : c / 2;
    const int y = touch ? H - 2 * h - r : H - h - r;
    const int th = y - c - 2;

    title.setBounds (0, 1, W, h);

    if (touch)
    {
        tree.setBounds (c - c / 6, h + 2, W + c / 6 - c, th);
        scrollBar.setBounds (0, h + 2, c, th);
    }
    else
    {
        // The extra c / 6 of width makes up for the shift to the left: with c = 40 and W = 300 the
        // tree goes from -6 to 280, where the scroll bar begins.
        tree.setBounds (-(c / 6), h + 2, W + c / 6 - c / 2, th);
        scrollBar.setBounds (W - c / 2, h + 2, c / 2, th);
    }

    int x = 0;

    for (auto* button : { &newButton, &createButton, &deleteButton, &loadButton })
    {
        button->setBounds (x, y - h, b, bh);
        x += b;
    }

    // The last button is 3 wider to cover pixels lost when b is rounded down: at W = 303, b is 60
    // and the button reaches from 240 to 303.
    saveButton.setBounds (4 * b, y - h, b + 3, bh);
    updateScrollBar();
}

void NodeDefinitionPanel::mouseDown (const juce::MouseEvent& e)
{
    // Both the panel's own clicks and those heard from the tree arrive here; they act as a click
    // on the hidden root row.
    if (e.eventComponent == &tree || e.eventComponent == this)
        root->itemClicked (e);
}

//==============================================================================
void NodeDefinitionPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollBar)
        tree.getViewport()->setViewPosition (tree.getViewport()->getViewPositionX(), (int) newRangeStart);
}

void NodeDefinitionPanel::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == tree.getViewport()->getViewedComponent())
        updateScrollBar();
}

void NodeDefinitionPanel::updateScrollBar()
{
    TreeScrollBar::showTreeRange (tree, scrollBar);
}

//==============================================================================
void NodeDefinitionPanel::buttonClicked (juce::Button* button)
{
    if (button == &newButton)
        showCreationPicker();
    else if (button == &createButton)
        createChildNode();
    else if (button == &deleteButton)
        deleteSelectedNodes();
    else if (button == &loadButton)
        chooseFileToLoad();
    else if (button == &saveButton)
        chooseFileToSave();
}

void NodeDefinitionPanel::showCreationPicker()
{
    // The picker is made on first use and kept for later openings; the panel stays its owner while
    // the dialog shows it.
    if (picker == nullptr)
        picker = std::make_unique<NamespaceCreationPicker> (controller);

    PickerDialog::open ("New...", *picker);
}

void NodeDefinitionPanel::createChildNode()
{
    // The parent is the first selected row of the tree, not the Selector's node; a selected row
    // that is no NodeTNode, or whose node is gone, ends the call.
    auto* first = dynamic_cast<NodeTNode*> (tree.getSelectedItem (0));
    auto* node = first != nullptr ? first->getNode() : nullptr;

    if (node == nullptr)
        return;

    {
        // The live check and the command share one lock, so the node cannot leave the model
        // between them.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (! EditTreeBase::isLiveInModel (node))
            return;

        auto& commands = controller->getCommandManager();
        // Closes the undo step before, so that this creation can be undone on its own.
        commands.commit();
        commands.perform (std::make_unique<NodeOperation> (controller, 1, node));
    }

    // Held weakly, because the node may be gone by the time childCreated is handled; findItemFor
    // then gets null and finds no row.
    parentOfNewChild = node;
    post (childCreated);
}

void NodeDefinitionPanel::deleteSelectedNodes()
{
    juce::Array<EditTreeBase*> rows;
    getAllEditTreeItems (&tree, rows);

    // The nodes are collected before the first deletion, as the rows may change with the model.
    // The references are weak so that a node destroyed meanwhile reads as null.
    juce::Array<juce::WeakReference<Comp::Component>> nodes;

    for (auto* row : rows)
        if (auto* nodeRow = dynamic_cast<NodeTNode*> (row))
            nodes.add (nodeRow->getNode());

    auto& selector = controller->getSelector();
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& commands = controller->getCommandManager();
        commands.commit();

        // One undo step; a node that an earlier deletion of this press took along is passed over.
        for (auto& weak : nodes)
        {
            auto* node = dynamic_cast<Node*> (weak.get());
            // The selection is cleared before the command runs, so the Selector does not hold the
            // node while it is being removed.
            selector.selectNode (nullptr);

            // If a parent and its child are both selected and the parent goes first, the child is
            // no longer live and gets no command of its own.
            if (node != nullptr && EditTreeBase::isLiveInModel (node))
                commands.perform (std::make_unique<NodeOperation> (controller, 2, node));
        }
    }

    post (nodeRemoved);
}

void NodeDefinitionPanel::chooseFileToLoad()
{
    const auto chosen = prompts.chooseFileToOpen ("Choose namespace file to open", {}, "*" + namespaceExtension + ";");

    if (chosen == juce::File())
        return;

    namespaceFile = chosen;
    post (loadFile);
}

void NodeDefinitionPanel::chooseFileToSave()
{
    juce::String name;
    {
        // The lock covers reading the name and ends with this block; holding it while the chooser
        // waits for the user would block other threads that need the model.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* node = controller->getSelector().getSelectedNode();

        if (node == nullptr)
            return;

        name = node->getName() + namespaceExtension;
    }

    const auto chosen = prompts.chooseFileToSave ("Choose namespace file to save", startingFolder().getChildFile (name),
                                                  "*" + namespaceExtension);

    if (chosen == juce::File())
        return;

    namespaceFile = chosen;
    post (saveFile);
}

juce::File NodeDefinitionPanel::startingFolder() const
{
    // A missing callback, an empty project file or a project whose folder does not exist leads to
    // the user's documents folder.
    const auto project = projectFile != nullptr ? projectFile() : juce::File();

    if (project != juce::File() && project.getParentDirectory().isDirectory())
        return project.getParentDirectory();

    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void NodeDefinitionPanel::readNamespaceFile()
{
    // The command is made and its root checked before the commit, so a file without a namespace
    // gives a console entry and leaves the undo history untouched.
    auto command = std::make_unique<ReadNodeTree> (controller, guiFactory, namespaceFile);

    if (command->getNamespaceRoot() == nullptr)
    {
        controller->postConsoleEntry (ConsoleEntry::error,
                                      "No namespace could be read from " + namespaceFile.getFullPathName());
        return;
    }

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& commands = controller->getCommandManager();
        commands.commit();
        commands.perform (std::move (command));
    }

    tree.clearSelectedItems();
}

void NodeDefinitionPanel::writeSelectedNamespace()
{
    // The extension is added after the chooser has closed. The node written is the one selected at
    // this moment; with none selected nothing is written.
    namespaceFile = fileToWrite (namespaceFile);

    if (auto* node = controller->getSelector().getSelectedNode())
        controller->postMessageAndNotify (new WriteNodeTree (controller, namespaceFile, node));
}

//==============================================================================
void NodeDefinitionPanel::post (int code)
{
    ViewHop::post (*controller, this, {}, code);
}

void NodeDefinitionPanel::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case loadFile:
            readNamespaceFile();
            break;

        case saveFile:
            writeSelectedNamespace();
            break;

        case selectionChanged:
            deleteButton.setEnabled (controller->getSelector().getSelectedNode() != nullptr);
            break;

        case nodeRemoved:
            // The tree rebuilds itself with the openness it has now, never with an older one.
            controller->getSelector().selectNode (nullptr);
            deleteButton.setEnabled (false);
            break;

        case childCreated:
            // Closing and reopening the row makes NodeTNode drop its child rows and build them
            // again from the model, which brings in the new child. Selecting it with true as
            // second argument deselects the other rows.
            if (auto* item = root->findItemFor (parentOfNewChild.get()); item != nullptr && item != root.get())
            {
                item->setOpen (false);
                item->setSelected (true, true);
                item->setOpen (true);
            }
            break;

        default:
            break;
    }
}
