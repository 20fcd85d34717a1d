/*
 * Shows a node's type-tag strings and tags as a tree and lets the user create and delete them.
 * Buttons issue commands under the model lock and do not touch the rows; the model's notices,
 * which may come on any thread, post a code, and receiveChange then rebuilds the tree on the
 * message thread. Closing and reopening the hidden root is what rebuilds the rows, so openness and
 * selection have to be put back afterwards. The selected object is kept as a weak reference under
 * its own lock, because the Selector's notices may write it from any thread.
 */
#include "NodeTTPanel.h"
#include "TypeTagTree/TTT.h"
#include "TypeTagTree/TTTS.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AddTT.h"
#include "Operations/Commands/AddTTS.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteTT.h"
#include "Operations/Commands/DeleteTTS.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

NodeTTPanel::NodeTTPanel (Controller* c) : controller (c)
{
    const int cell = cellSizeOf (c);

    for (auto* button : { &createStringButton, &createTagButton, &deleteButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    deleteButton.setEnabled (false);

    root = std::make_unique<TTRoot> (c, nullptr);
    // The root row is hidden, so it has to be open for the strings below it to show.
    root->setOpen (true);
    tree.setRootItem (root.get());
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (cell / 6);
    tree.setRootItemVisible (false);

    auto* viewport = tree.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->getVerticalScrollBar().setAutoHide (false);

    setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    addAndMakeVisible (tree);
    // False leaves out events of the tree's child components; only those of the tree itself arrive
    // here.
    tree.addMouseListener (this, false);

    controller->addListener (this);
    controller->getSelector().addListener (this);
}

NodeTTPanel::~NodeTTPanel()
{
    stopReceiving();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    tree.removeMouseListener (this);
    // The tree view does not own its root item, so it must let go of it before the item is
    // deleted.
    tree.setRootItem (nullptr);
    root.reset();

    for (auto* button : { &createStringButton, &createTagButton, &deleteButton })
        button->removeListener (this);
}

//==============================================================================
void NodeTTPanel::setNode (Node* newNode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    node = newNode;
    // The old node's rows are closed away before the root gets the new node, and opening it builds
    // the new rows.
    root->setOpen (false);
    root->setNode (newNode);
    root->setOpen (true);
    // Without this, createTag could add a tag to a string of the node shown before.
    storeSelected (nullptr);
    setEnabled (newNode != nullptr);
}

void NodeTTPanel::resized()
{
    const int cell = cellSizeOf (controller);
    const bool touch = touchSwitchOn (controller);
    const int rowHeight = touch ? cell : cell / 2;
    const int w = getWidth(), h = getHeight();
    // Integer thirds: a width of 100 gives three buttons of 33 and leaves one pixel free at the
    // right.
    const int b = w / 3;

    // The tree is shifted left by one indent and widened by the same amount, so its right edge
    // stays at w.
    tree.setBounds (-(cell / 6), 0, w + cell / 6, h - rowHeight);
    createStringButton.setBounds (0, h - rowHeight, b, rowHeight);
    createTagButton.setBounds (b, h - rowHeight, b, rowHeight);
    deleteButton.setBounds (2 * b, h - rowHeight, b, rowHeight);
}

void NodeTTPanel::mouseDown (const juce::MouseEvent& e)
{
    // A press on the bare tree or panel counts as a click on the hidden root.
    if (e.eventComponent == &tree || e.eventComponent == this)
        root->itemClicked (e);
}

//==============================================================================
void NodeTTPanel::buttonClicked (juce::Button* button)
{
    if (button == &createStringButton)
        createString();
    else if (button == &createTagButton)
        createTag();
    else if (button == &deleteButton)
        deleteSelectedRows();
}

void NodeTTPanel::createString()
{
    // The lock is held from reading the weak reference until the command has run, so the node
    // cannot go in between.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = node.get();

    if (shown == nullptr)
        return;

    auto& commands = controller->getCommandManager();
    commands.commit();
    commands.perform (std::make_unique<AddTTS> (controller, shown, shown->getNamespaceType()));
}

void NodeTTPanel::createTag()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* object = getSelectedObject();
    auto* target = dynamic_cast<TypeTagString*> (object);

    // A tag: the string that owns it, above the string's list of tags.
    if (dynamic_cast<TypeTag*> (object) != nullptr)
        for (Comp::Component* c = object->getParent(); c != nullptr && target == nullptr; c = c->getParent())
            target = dynamic_cast<TypeTagString*> (c);

    auto* shown = node.get();

    // With neither a string nor a tag selected there is no target, and nothing happens.
    if (target == nullptr || shown == nullptr)
        return;

    auto& commands = controller->getCommandManager();
    commands.commit();
    commands.perform (std::make_unique<AddTT> (controller, target, shown->getNamespaceType()));
}

void NodeTTPanel::deleteSelectedRows()
{
    saveOpenness();

    // The rows are gathered first, since the loop changes the selection. Removal notices only post
    // codes to this panel, so it does not rebuild the tree while these pointers are in use.
    juce::Array<EditTreeBase*> rows;
    getAllEditTreeItems (&tree, rows);

    auto& selector = controller->getSelector();
    auto& commands = controller->getCommandManager();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // One undo step per row. A row whose object an earlier step took away (a tag of a
    // deleted string) is passed over.
    for (auto* row : rows)
    {
        if (auto* stringRow = dynamic_cast<TTTS*> (row))
        {
            auto* tts = stringRow->getTypeTagString();
            // The Selector lets go of the string before the command deletes it.
            selector.selectTypeTagString (nullptr);

            if (tts != nullptr && EditTreeBase::isLiveInModel (tts))
            {
                commands.commit();
                commands.perform (std::make_unique<DeleteTTS> (controller, tts));
            }
        }
        else if (auto* tagRow = dynamic_cast<TTT*> (row))
        {
            auto* tag = tagRow->getTypeTag();
            selector.selectTypeTag (nullptr);

            if (tag != nullptr && EditTreeBase::isLiveInModel (tag))
            {
                commands.commit();
                commands.perform (std::make_unique<DeleteTT> (controller, tag));
            }
        }
        else
        {
            // A row that is neither a string nor a tag ends the walk; rows after it are not
            // deleted.
            break;
        }
    }
}

//==============================================================================
void NodeTTPanel::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (controller->getModel() == nullptr)
        return;

    auto& selector = controller->getSelector();

    switch (code)
    {
        case stringAdded:
        {
            rebuildTree();
            TypeTagString* first = nullptr;
            {
                // The lock covers only the read of the first string and is released before the
                // Selector is called.
                const juce::ScopedLock modelLock (controller->getModelLock());

                if (auto* shown = node.get(); shown != nullptr && shown->getNumTypeTagStrings() > 0)
                    first = shown->getTypeTagString (0);
            }
            selector.selectTypeTagString (first);

            // With no strings left, first is null and no row is opened.
            if (auto* row = selectRowOf (selector.getSelectedTypeTagString()); row != nullptr && first != nullptr)
                row->setOpen (true);
            break;
        }

        case rebuild:
            rebuildTree();
            break;

        case stringRemoved:
            if (saveInHop.exchange (false))
                saveOpenness();

            root->setOpen (false);
            selector.selectTypeTagString (nullptr);
            root->setOpen (true);
            break;

        case tagRemoved:
            // Saving has to come before the close, or the state would describe a closed tree. When
            // two removals on another thread both set the flag before this runs, the first hop
            // saves and clears it, and the second finds it false and keeps the good state.
            if (saveInHop.exchange (false))
                saveOpenness();

            root->setOpen (false);
            post (restoreAfterTagRemoval);
            break;

        case restoreAfterTagRemoval:
            // This also reopens the root that tagRemoved closed. False leaves the stored selection
            // out, since the first string's row is selected next.
            if (savedOpenness != nullptr)
                tree.restoreOpennessState (*savedOpenness, false);

            if (root->getNumSubItems() > 0)
            {
                auto* first = root->getSubItem (0);
                first->setSelected (true, true);
                first->setOpen (true);
            }
            else
            {
                selector.selectTypeTag (nullptr);
            }
            break;

        case selectionChanged:
        {
            // The model lock keeps the object from being deleted during the test; a weak reference
            // that has gone null disables the button.
            const juce::ScopedLock modelLock (controller->getModelLock());
            deleteButton.setEnabled (getSelectedObject() != nullptr);
            break;
        }

        default:
            break;
    }
}

void NodeTTPanel::rebuildTree()
{
    root->setOpen (false);
    root->setOpen (true);

    // The new rows carry no selection, so the row of the object last selected is looked up and
    // selected again.
    auto* last = dynamic_cast<Comp::Component*> (controller->getSelector().getLastSelected());
    selectRowOf (last);
}

TTBase* NodeTTPanel::selectRowOf (Comp::Component* object)
{
    auto* row = root->findItemFor (object);

    if (row != nullptr)
        row->setSelected (true, true);

    return row;
}

void NodeTTPanel::saveOpenness()
{
    savedOpenness = tree.getOpennessState (true);
}

void NodeTTPanel::saveOpennessForRemoval()
{
    // Only the message thread may read the tree. Any other thread leaves a flag, and the posted
    // code saves the state before it closes the root.
    if (juce::MessageManager::existsAndIsCurrentThread())
        saveOpenness();
    else
        saveInHop = true;
}

void NodeTTPanel::post (int code)
{
    ViewHop::post (*controller, this, {}, code);
}

//==============================================================================
void NodeTTPanel::typeTagStringWillBeRemoved (TypeTagString*, const juce::Array<AddressInstance*>&)
{
    // The notice comes before the removal, so on the message thread the tree still shows the
    // string when its state is saved.
    saveOpennessForRemoval();
    post (stringRemoved);
}

void NodeTTPanel::typeTagAdded (TypeTag* tag, const juce::Array<AddressInstance*>&)
{
    // The new tag is selected before the post, so that rebuildTree finds it as the last selected
    // object and selects its row.
    controller->getSelector().selectTypeTag (tag);
    post (rebuild);
}

void NodeTTPanel::typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&)
{
    saveOpennessForRemoval();
    post (tagRemoved);
}

// The object is stored at once on the notifying thread, while the button waits for the posted
// code, as components belong to the message thread.
void NodeTTPanel::typeTagStringSelected (TypeTagString* tts) { storeSelected (tts); post (selectionChanged); }
void NodeTTPanel::typeTagSelected (TypeTag* tag)             { storeSelected (tag); post (selectionChanged); }

void NodeTTPanel::storeSelected (Comp::Component* object)
{
    const juce::ScopedLock sl (selectedLock);
    selected = object;
}

// The lock guards only the reference, not the object's life: a caller that uses the pointer must
// hold the model lock, as createTag does. Take the model lock first, then this one.
Comp::Component* NodeTTPanel::getSelectedObject() const
{
    const juce::ScopedLock sl (selectedLock);
    return selected.get();
}
