/*
 * Shows one kind of clip as tree rows and keeps them in step with the model. Model callbacks only
 * post a code; receiveChange picks it up on the message thread and closes and reopens the root,
 * which makes the rows anew. savedOpenness links the steps: an addition or a deletion started here
 * stores the tree's state, and the next removal restores it and uses it up. Deletion runs through
 * the command manager under the model lock, and its effect on the rows comes back through the same
 * posted codes.
 */
#include "ClipsPanel.h"
#include "ClipsTree/ClipT.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteClip.h"
#include "Program/Threading/ThreadChecks.h"

ClipsPanel::ClipsPanel (Controller* c, Mode m, LaneChoice kind, Node* filter)
    : controller (c), mode (m), clipKind (kind)
{
    controller->addListener (this);
    controller->getSelector().addListener (this);

    if (mode == managementMode)
    {
        deleteButton.addListener (this);
        addAndMakeVisible (deleteButton);
    }

    // Management mode ignores the filter, even if one is passed.
    root = std::make_unique<ClipTRoot> (c, kind, mode == managementMode ? nullptr : filter);
    // The root is hidden, so its rows can show only while it is open.
    root->setOpen (true);
    tree.setRootItem (root.get());
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (0);
    tree.setRootItemVisible (false);
    tree.setOpenCloseButtonsVisible (false);

    const auto cell = cellSizeOf (c);
    auto* viewport = tree.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    viewport->getVerticalScrollBar().setAutoHide (false);

    // Passing true also delivers clicks on the tree's nested children to mouseDown, which
    // therefore has to sort out the clicks that hit a row.
    tree.addMouseListener (this, true);
    tree.setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    addAndMakeVisible (tree);
}

ClipsPanel::~ClipsPanel()
{
    // Stops delivery first, so that no posted code reaches a panel whose tree is being taken
    // apart.
    stopReceiving();
    controller->removeListener (this);
    controller->getSelector().removeListener (this);
    deleteButton.removeListener (this);
    tree.removeMouseListener (this);
    // A TreeView does not own its root item, so the pointer is cleared before the root is
    // destroyed.
    tree.setRootItem (nullptr);
    root.reset();
}

//==============================================================================
void ClipsPanel::post (Kind kind)
{
    ViewHop::post (*controller, this, {}, kind);
}

void ClipsPanel::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // A code may arrive after the model has gone; it is then dropped.
    if (controller->getModel() == nullptr)
        return;

    switch (code)
    {
        case clipAddedKind:         showAddedClip();   break;
        case clipWillBeRemovedKind: showRemovedClip(); break;
        case clipMovedKind:         showMovedClip();   break;
        default:                    break;
    }
}

void ClipsPanel::showAddedClip()
{
    // The state is taken before the root closes, since closing changes it. The old selection is
    // not restored (false), because the new row is selected below.
    savedOpenness = tree.getOpennessState (true);
    root->setOpen (false);

    if (savedOpenness != nullptr)
        tree.restoreOpennessState (*savedOpenness, false);

    root->setOpen (true);

    // The newest clip is taken to be the last row. With no rows the index is -1, for which
    // getSubItem returns null.
    if (auto* last = root->getSubItem (root->getNumSubItems() - 1))
    {
        last->setSelected (true, true);
        last->setOpen (true);
    }
}

void ClipsPanel::showRemovedClip()
{
    root->setOpen (false);

    if (savedOpenness != nullptr)
    {
        // Selecting the hidden root deselects all the other rows, so no row stays selected after a
        // deletion.
        root->setSelected (true, true);
        tree.restoreOpennessState (*savedOpenness, false);
        // The state serves one removal. If three clips are deleted together, the first code
        // handled uses it up and the next ones just close and reopen the root, unless an addition
        // has saved a new state in between.
        savedOpenness.reset();
    }

    root->setOpen (true);
}

void ClipsPanel::showMovedClip()
{
    std::unique_ptr<juce::XmlElement> openness (tree.getOpennessState (true));
    root->setOpen (false);

    // Unlike an addition or a removal, a move restores the selection too (true), and its state is
    // local, so savedOpenness is left alone.
    if (openness != nullptr)
        tree.restoreOpennessState (*openness, true);

    root->setOpen (true);
}

//==============================================================================
void ClipsPanel::deleteSelectedClips()
{
    QEL_ASSERT_MESSAGE_THREAD();
    juce::Array<EditTreeBase*> selected;
    // The rows are collected before anything is deleted. They stay valid through the loop because
    // removals only post a code, and the rebuild has to wait until this method returns to the
    // message loop.
    getAllEditTreeItems (&tree, selected);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& commands = controller->getCommandManager();

        if (commands.isUndoRedoInProgress())
            return;

        // Saved now, while the doomed rows are still in the tree, for showRemovedClip to use
        // later.
        savedOpenness = tree.getOpennessState (true);
        // Closes off earlier commands, so that the deletions below form an undo step of their own.
        commands.commit();

        for (auto* item : selected)
        {
            auto* row = dynamic_cast<ClipT*> (item);
            auto* clip = row != nullptr ? row->getClip() : nullptr;

            if (! EditTreeBase::isLiveInModel (clip))
                continue;

            // The row lets go before the command runs. The clip pointer was read beforehand,
            // because getClip returns null from here on.
            row->releaseClip();
            controller->getSelector().selectMessageClip (nullptr);
            commands.perform (std::make_unique<DeleteClip> (controller, clip, clipKind));
        }
    }

    controller->markDocumentChanged();
}

void ClipsPanel::buttonClicked (juce::Button* button)
{
    if (button == &deleteButton)
        deleteSelectedClips();
}

void ClipsPanel::mouseDown (const juce::MouseEvent& e)
{
    // A click on a row is the row's; the tree's empty part is the root's.
    const auto inTree = e.getEventRelativeTo (&tree).getPosition();

    // Clicks on the strip below the tree fail the first test, clicks on a row the second.
    if (! tree.getLocalBounds().contains (inTree) || tree.getItemAt (inTree.y) != nullptr)
        return;

    root->itemClicked (e);
}

//==============================================================================
int ClipsPanel::buttonStripHeight() const
{
    const auto cell = cellSizeOf (controller);
    // A touch screen gets a full cell to hit, otherwise half: with a cell of 40 the strip is 40 or
    // 20 high. Picker mode keeps the strip too, though it has no button.
    return touchSwitchOn (controller) ? cell : cell / 2;
}

void ClipsPanel::resized()
{
    const int w = getWidth(), h = getHeight(), a = buttonStripHeight();
    tree.setBounds (0, 0, w, h - a);

    if (mode == managementMode)
        deleteButton.setBounds (0, h - a, w, a);
}

void ClipsPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight(), a = (float) buttonStripHeight();
    g.fillAll (juce::Colour (XandrelColours::background));
    g.setColour (juce::Colour (XandrelColours::black));
    // The two boxes leave a gap of 2 pixels around the tree's lower edge. The second one runs 3
    // pixels past the bottom, so its lower rounded corners are cut off and it looks square there.
    g.fillRoundedRectangle (0.0f, 0.0f, w, h - a - 1.0f, 2.0f);
    g.fillRoundedRectangle (0.0f, h - a + 1.0f, w, a + 2.0f, 2.0f);
}
