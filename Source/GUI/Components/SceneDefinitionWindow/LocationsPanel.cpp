/*
 * Shows the locations in a tree with a create and a delete button beneath it, and keeps the rows
 * in step with the model. Button clicks become commands run as one step; the model's notices then
 * come back through note, which records the kind of change and sets the hop. The hop runs refresh,
 * which rebuilds the rows if needed and restores a selection. The bits in changes and the
 * lastAdded reference are the state that notices and refresh share.
 */
#include "LocationsPanel.h"
#include "SceneTreeEdits.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Location.h"
#include "Operations/Commands/AddLocation.h"
#include "Operations/Commands/DeleteLocation.h"
#include "Program/Threading/ThreadChecks.h"

LocationsPanel::LocationsPanel (Controller* c)
    : controller (c), refreshHop (*c, [this] { refresh(); })
{
    const int cell = cellSizeOf (c);
    controller->addListener (this);
    controller->getSelector().addListener (this);

    for (auto* button : { &createButton, &deleteButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    deleteButton.setEnabled (false);

    root = std::make_unique<LTRoot> (c);
    root->setOpen (true);
    tree.setRootItem (root.get());
    tree.setRootItemVisible (false);
    tree.setOpenCloseButtonsVisible (false);
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (0);

    auto* viewport = tree.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    viewport->setScrollBarsShown (true, false);
    viewport->getVerticalScrollBar().setAutoHide (false);
    tree.addMouseListener (this, false);
    setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    addAndMakeVisible (tree);
}

// The listeners go first so that no new notice can set the hop once it is cancelled. The tree does
// not own its root item, so it must let go of it before the root is deleted.
LocationsPanel::~LocationsPanel()
{
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    refreshHop.cancel();
    tree.removeMouseListener (this);
    tree.setRootItem (nullptr);
    root.reset();

    for (auto* button : { &createButton, &deleteButton })
        button->removeListener (this);
}

//==============================================================================
void LocationsPanel::resized()
{
    const int cell = cellSizeOf (controller);
    const int s = touchSwitchOn (controller) ? cell : (int) ((float) cell * 0.5f);
    const int W = getWidth(), H = getHeight(), half = (int) ((float) W * 0.5f);

    tree.setBounds (0, 0, W, H - s);
    createButton.setBounds (0, H - s, half, s);
    deleteButton.setBounds (W / 2, H - s, half, s);
}

// The root row is hidden and cannot be clicked itself, so a click on the tree's or the panel's own
// area stands in for it.
void LocationsPanel::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &tree || e.eventComponent == this)
        root->itemClicked (e);
}

//==============================================================================
void LocationsPanel::buttonClicked (juce::Button* button)
{
    if (button == &createButton)
        createLocation();
    else if (button == &deleteButton)
        deleteSelectedLocations();
}

void LocationsPanel::createLocation()
{
    SceneTreeEdits::asOneStep (*controller, [this] (CommandManager& commands)
    {
        commands.perform (std::make_unique<AddLocation> (controller));
    });
}

void LocationsPanel::deleteSelectedLocations()
{
    // Held from collecting the objects until they are deleted, so that no other thread can remove
    // one in between.
    const juce::ScopedLock modelLock (controller->getModelLock());
    SceneTreeEdits::deleteAll<Location, DeleteLocation> (*controller, SceneTreeEdits::selectedObjectsOf (tree),
                                                         [] (Selector& s) { s.selectLocation (nullptr); });
}

//==============================================================================
void LocationsPanel::note (int change)
{
    // The bits add up until a refresh takes them: added (2) and then moved (4) gives 6. They are
    // set before the hop, so the refresh it causes finds them.
    changes.fetch_or (change);
    refreshHop.set();
}

void LocationsPanel::locationAdded (Location* location)
{
    // Under the model lock.
    lastAdded = location;
    note (added);
}

void LocationsPanel::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Reads and clears in one step: a notice that comes in during the refresh sets its bit again
    // and is kept for the next one.
    const int noted = changes.exchange (0);

    if ((noted & (added | moved | removed)) != 0)
    {
        SceneTreeEdits::rebuildRows (tree);

        // A new location's row becomes the selected one; otherwise the selected location keeps its row.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* location = lastAdded.get();
        // An added location may be gone again by now, after an undo for instance; the Selector's
        // location is then used instead. After several additions, the last one wins.
        const bool showNew = (noted & added) != 0 && location != nullptr && EditTreeBase::isLiveInModel (location);
        SceneTreeEdits::selectRowOf (tree, showNew ? location : controller->getSelector().getSelectedLocation(), showNew);
        lastAdded = nullptr;
    }

    const juce::ScopedLock modelLock (controller->getModelLock());
    deleteButton.setEnabled (controller->getSelector().getSelectedLocation() != nullptr);
}
