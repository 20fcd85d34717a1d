/*
 * Lays out the timeline window and joins the parts that must scroll, zoom and rebuild together:
 * ruler, state strip, label tree and lane tree. Horizontal movement goes through the horizontal
 * bar, whose callback scrolls the strips and tells the transport; vertically the lane tree follows
 * the label tree. The transport's view position and time format are stored and applied in a hop,
 * while tree and selection work arrives as posted kinds in receiveChange. Rows are renewed by
 * closing and opening both roots, with their openness saved before the close where it must
 * survive.
 */
#include "TimelineWindow.h"

#include "ClipManagementWindow.h"
#include "TL_TVA_VCO.h"
#include "TimelineBackgrounds/StateTimelineBG.h"
#include "TimelineBackgrounds/StateTimelineBGComponent.h"
#include "TimelineBackgrounds/TimelineBaseComponent.h"
#include "TimelineBackgrounds/TimelineRuler.h"
#include "TimelineBackgrounds/TimelineRulerComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/IconButton.h"
#include "GUI/Components/PickerComponents/AddressPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/KeyframeBase.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Operations/Commands/AddClipLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteClipLane.h"
#include "Operations/Commands/DeleteKeyframe.h"
#include "TimelineLaneTree/ClipLaneTreeLabels/ClipLaneTV_Label.h"
#include "LaneComponents/KeyframeLaneComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "SettingsModel.h"

namespace
{
    GlobalTransport* transportOf (Controller* c)
    {
        auto* model = c != nullptr ? c->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }

    int treeWidthOf (Controller* c)
    {
        auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
        return settings != nullptr ? settings->getTreeWidth() : 200;
    }

    StateTimelineLane* stateLaneOf (Controller* c)
    {
        auto* model = c != nullptr ? c->getModel() : nullptr;
        // Lane 0 counts only if it really is a state lane; otherwise the result is null, as it is
        // without a model.
        return model != nullptr ? dynamic_cast<StateTimelineLane*> (model->getTimelineLane (0)) : nullptr;
    }

    /** The state lane's view state, shared with its rows. */
    void ensureLaneViewState (Controller* c, TimelineLane* lane)
    {
        if (lane == nullptr)
            return;

        const auto key = lane->getName() + "_TL_TV_A";

        // An existing state is left alone, since rows may already share it.
        if (lane->getVCO (key) == nullptr)
            lane->setVCO (key, std::make_unique<TL_TVA_VCO> (key, c));
    }
}

TimelineWindow::TimelineWindow (Controller* c, GuiFactory* f)
    : GlobalTransport::Listener (transportOf (c)),
      Zoomer::Listener (std::make_unique<Zoomer> (c, f).release()),
      controller (c),
      guiFactory (f),
      cellSize (cellSizeOf (c)),
      timeFormat (transportOf (c) != nullptr ? transportOf (c)->getTimeFormat() : (int) GlobalTransport::hoursMinutesSeconds),
      windowController (c, this),
      laneRoot (c, f, &windowController),
      labelRoot (c, f, &windowController),
      transportPanel (c, f),
      pendingFormat (timeFormat),
      playHop (*c, [this] { updatePlayButton(); }),
      recordHop (*c, [this] { recordingStateShown(); }),
      viewPositionHop (*c, [this] { applyViewPosition(); }),
      formatHop (*c, [this] { applyTimeFormat(); }),
      laneChoiceHop (*c, [this] { updateLaneChoiceButton(); }),
      currentTimeHop (*c, [this] { if (timeRow != nullptr) timeRow->refresh(); })
{
    horizontalBar.addListener (this);
    addAndMakeVisible (horizontalBar);

    ruler = std::make_unique<TimelineRuler> (c, &windowController);
    ruler->getRulerComponent()->getSlider().addListener (this);
    addAndMakeVisible (*ruler);

    if (auto* z = getZoomer())
    {
        z->getZoomValue().addListener (this);
        addAndMakeVisible (*z);
    }

    leftButton = f->createLeftArrowButton();
    rightButton = f->createRightArrowButton();

    for (auto* b : { leftButton.get(), rightButton.get() })
    {
        b->setClickingTogglesState (false);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    horizontalBar.setAlwaysOnTop (true);

    title = std::make_unique<TitlePropertyComponent> ("Timelines", c, f, XandrelColours::red);
    title->setPreferredHeight (cellSize / 2);
    addAndMakeVisible (*title);

    // Filed first, so the view state is already on the lane when the strip for that lane is
    // constructed.
    ensureLaneViewState (c, stateLaneOf (c));
    stateLaneBackground = std::make_unique<StateTimelineBG> (c, f, stateLaneOf (c), &windowController);
    addAndMakeVisible (*stateLaneBackground);

    if (auto* settings = c->getSettingsModel())
    {
        stateLaneLabel.setFont (settings->getBoldFont());
        clipLaneLabel.setFont (settings->getBoldFont());
    }

    clipLaneLabel.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x40));
    clipLaneLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (clipLaneLabel);

    for (auto* tree : { &labelTree, &laneTree })
    {
        tree->setRootItemVisible (false);
        tree->setOpenCloseButtonsVisible (false);
        tree->setIndentSize (0);
        tree->getViewport()->setScrollBarsShown (false, false, true, false);   // the window's bar scrolls both
        tree->setColour (juce::TreeView::backgroundColourId, juce::Colour (XandrelColours::clearWhite));   // over the window's backing
        addAndMakeVisible (tree);
    }

    verticalBar.addListener (this);
    addAndMakeVisible (verticalBar);

    stateLaneLabel.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x40));
    // The caption lies over the state lane's strip, so clicks have to pass through it.
    stateLaneLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (stateLaneLabel);

    // Both delete buttons start disabled; a keyframe selection or a selected clip lane enables
    // them later.
    deleteKeyframesButton.setEnabled (false);

    deleteLanesButton.setEnabled (false);

    for (auto* b : { &deleteKeyframesButton, &createButton, &deleteLanesButton, &clipsButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    laneChoiceButton.setClickingTogglesState (true);
    laneChoiceButton.addListener (this);
    addAndMakeVisible (laneChoiceButton);
    addAndMakeVisible (transportPanel);
    addAndMakeVisible (indicator);
    updateLaneChoiceButton();
    updatePlayButton();
    updateRecordButton();

    if (auto* t = getTransport())
    {
        // The watch reports later changes, while the direct call brings the strips to the present
        // zoom. Both need the ruler and the state strip, which exist by now.
        zoomWatch = std::make_unique<ModelValueWatch> (*c, [this] { applyZoom(); });
        zoomWatch->watch (t->getZoomValue());
        applyZoom();
    }

    createTimeComponents();

    // The trees need a size before their roots fill them; the layout gives the real one.
    labelTree.setBounds (0, 0, 200, 400);
    laneTree.setBounds (200, 0, 800, 400);
    labelTree.setRootItem (&labelRoot);
    laneTree.setRootItem (&laneRoot);
    openTrees (true);

    // The tree's content moves when it is scrolled and resizes when rows open or close. Listening
    // to it is what keeps the vertical bar and the lane tree in step with the labels.
    if (auto* content = labelTree.getViewport()->getViewedComponent())
        content->addComponentListener (this);

    // Registered last, so neither the controller nor the selector calls into a window that is
    // still being built.
    c->addListener (this);
    c->getSelector().addListener (this);
}

TimelineWindow::~TimelineWindow()
{
    // Posted work stops first, so none of it can reach the trees and strips while they are taken
    // apart.
    stopReceiving();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);

    if (auto* content = labelTree.getViewport()->getViewedComponent())
        content->removeComponentListener (this);

    // A TreeView does not own its root item, so both trees let go of the roots before the members
    // are destroyed.
    labelTree.setRootItem (nullptr);
    laneTree.setRootItem (nullptr);
    closeClipWindow();
    detachFromTransport();
    zoomWatch.reset();

    if (auto* z = getZoomer())
        z->getZoomValue().removeListener (this);

    if (auto* content = ruler->getRulerComponent())
        content->getSlider().removeListener (this);

    horizontalBar.removeListener (this);
}

GlobalTransport* TimelineWindow::getTransport() const
{
    return transportOf (controller);
}

//==============================================================================
void TimelineWindow::resized()
{
    // Read afresh on each layout, because paint, the clip window and the indicator use the stored
    // cell size between layouts.
    cellSize = cellSizeOf (controller);
    const auto cs = cellSize, tw = treeWidthOf (controller), w = getWidth(), h = getHeight();
    const auto sb = touchSwitchOn (controller) ? cs : cs / 2;
    // e is the width given to the transport and to the lane rows, r the origin of the controls at
    // the right end. With w 1200, h 800, tw 200 and cs 50, e is 948, r is 348 and bottom is 746.
    // The horizontal bar then runs from 553 to 751, the right arrow starts at 751, the zoomer at
    // 801 and the clips button at 901.
    const auto e = w - 2 * tw + 3 * cs - 2, r = e - 12 * cs, bottom = h - cs - 4;

    if (auto* t = getTransport())
        t->setViewValue (e);

    title->setBounds (2, 1, tw - 4, cs / 2);
    ruler->setBounds (tw + 2, 2, w - 2 * tw - cs - sb - 2, cs / 2);
    transportPanel.setBounds (2, cs / 2 + 4, tw - 4, cs);
    stateLaneLabel.setBounds (tw + 2 + cs / 2, cs / 2 + 4, e, cs);
    stateLaneBackground->setBounds (tw + 2, cs / 2 + 4, e - 4 * cs - sb, cs);

    if (tempoRow != nullptr)
        tempoRow->setBounds (2, bottom, 4 * cs - 2, cs);

    if (timeRow != nullptr)
        timeRow->setBounds (4 * cs + 2, bottom, 4 * cs, cs);

    clipLaneLabel.setBounds (tw + 2 + cs / 2, h - 2 * cs - 4, e, cs);
    laneRoot.setItemWidth (e);
    layoutTrees (cs, tw, w, h, sb);
    deleteLanesButton.setBounds (tw / 2 + 2, bottom - sb + 1, tw / 2 - 2, sb - 2);
    laneChoiceButton.setBounds (tw + 4 * cs + 3, bottom, cs, cs);
    deleteKeyframesButton.setBounds (tw + 5 * cs + 3, bottom, cs, cs);
    createButton.setBounds (2, bottom - sb + 1, tw / 2 - 2, sb - 2);
    clipsButton.setBounds (r + 11 * cs + 3, bottom, cs, cs);
    // Kept for openClipWindow, which has to size a window opened between two layouts just as this
    // one does.
    lanesRight = w - tw + 2;
    lastHeight = h;

    if (clipWindow != nullptr)
        clipWindow->setBounds (2, 1, lanesRight - cs - 2, lastHeight - 4);
    leftButton->setBounds (tw + 6 * cs + 3, bottom, cs, cs);
    horizontalBar.setBounds (tw + 7 * cs + 3, bottom, juce::jmax (0, e - 15 * cs), cs);
    rightButton->setBounds (r + 8 * cs + 3, bottom, cs, cs);

    if (auto* z = getZoomer())
        z->setBounds (r + 9 * cs + 3, bottom, 2 * cs, cs);

    // These read the widths and heights set above, so they come last. The indicator is placed
    // after the ruler's position has been updated.
    syncHorizontalScroll (*ruler->getRulerComponent());
    syncVerticalScroll();
    updateIndicator();
}

void TimelineWindow::layoutTrees (int cs, int tw, int w, int h, int sb)
{
    // Leaves out one and a half cells at the top, one at the bottom and 14 pixels. With h 800 and
    // cs 50, top is 83 and treeH is 661, so the lane tree ends at 744, just above the bottom row
    // at 746. The label tree is shorter by sb, which makes room for the create and delete buttons.
    const auto treeH = h - (int) (cs * 1.5) - cs - 14, top = cs / 2 + cs + 8;
    labelTree.setBounds (2 - cs / 6, top, tw - 4 + cs / 6, juce::jmax (0, treeH - sb));
    laneTree.setBounds (tw + 2, top, w - 2 * tw - cs - sb - 2, juce::jmax (0, treeH));
    verticalBar.setBounds (w - tw - cs - sb + 2, top, sb - 2, juce::jmax (0, treeH));
    laneRoot.setItemHeight (cs);
}

void TimelineWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));

    const auto cs = (float) cellSize, tw = (float) treeWidthOf (controller);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto sbf = (float) (touchSwitchOn (controller) ? cellSize : cellSize / 2);
    juce::Path backing;
    // Truncates the one and a half cells as layoutTrees does, so that the backing is exactly as
    // high as the lane tree.
    const auto treeHf = h - (float) (int) (1.5f * cs) - cs - 14.0f;
    backing.addRoundedRectangle (2.0f, 1.5f * cs + 8.0f, cs, treeHf, 2.0f);
    backing.addRoundedRectangle (2.0f, h - cs - 4.0f, w - tw - cs - sbf, cs, 2.0f);
    backing.addRoundedRectangle (2.0f, 1.5f * cs + 8.0f, tw - 4.0f, treeHf, 2.0f);
    backing.addRoundedRectangle (tw + 2.0f, 1.5f * cs + 8.0f, w - 2.0f * tw - cs - sbf - 2.0f, treeHf, 2.0f);
    backing.addRoundedRectangle (tw + cs + 2.0f, 0.5f * cs + 4.0f, w - 2.0f * tw - 2.0f * cs - sbf - 2.0f, cs, 2.0f);
    g.setColour (juce::Colour (XandrelColours::black));
    g.fillPath (backing);
}

//==============================================================================
void TimelineWindow::deleteSelection()
{
    // The order matters: the keyframes to delete are read from the selection, so it may be cleared
    // only afterwards.
    ViewHop::post (*controller, this, {}, deleteKeyframesKind);
    ViewHop::post (*controller, this, {}, clearSelectionsKind);
}

KeyframeLaneComponent* TimelineWindow::getFocusedKeyframeLane()
{
    // Null when no lane has the focus and also when the focused lane holds no keyframes.
    return dynamic_cast<KeyframeLaneComponent*> (windowController.getFocusedLane());
}

void TimelineWindow::deleteSelectedKeyframes()
{
    // Done even when nothing gets deleted below, so the selector does not go on holding a keyframe
    // that is about to go.
    controller->getSelector().setLastSelected (nullptr);
    auto* lane = getFocusedKeyframeLane();

    if (lane == nullptr)
        return;

    // Copied out before a command runs, because a deletion can change the selection being walked.
    // The references are weak, so a keyframe that disappears along with an earlier one is skipped.
    juce::Array<juce::WeakReference<KeyframeBase>> selected;

    for (auto* item : lane->liveSelection())
        if (auto* keyframe = dynamic_cast<KeyframeBase*> (item))
            selected.add (keyframe);

    if (selected.isEmpty())
        return;

    auto& commands = controller->getCommandManager();
    // Reached only when there is something to delete; an empty selection never touches the command
    // manager.
    commands.commit();

    for (auto& weak : selected)
        if (auto* keyframe = weak.get())
            commands.perform (std::make_unique<DeleteKeyframe> (controller, keyframe, keyframe->getTimelineLane()));
}

bool TimelineWindow::updateLastSelected()
{
    // Returns true only when no keyframe lane has the focus, in which case nothing is last
    // selected. A single selected item becomes the last selected one; with none or several, the
    // transport takes that place if there is a model.
    auto* lane = getFocusedKeyframeLane();
    auto& selector = controller->getSelector();

    if (lane == nullptr)
    {
        selector.setLastSelected (nullptr);
        return true;
    }

    auto& selection = lane->liveSelection();

    if (selection.getNumSelected() == 1)
        selector.setLastSelected (dynamic_cast<Selectable*> (selection.getSelectedItem (0)));
    else if (auto* model = controller->getModel())
        selector.setLastSelected (model->getGlobalTransport());

    return false;
}

void TimelineWindow::updateKeyframeDeleteButton()
{
    auto* lane = getFocusedKeyframeLane();
    auto* t = getTransport();

    // Without a focused keyframe lane the button keeps the state it had.
    if (lane == nullptr)
        return;

    // Deleting needs a selection and a transport that is neither playing nor recording, so changes
    // of selection, play and record state all have to lead here.
    deleteKeyframesButton.setEnabled (lane->liveSelection().getNumSelected() > 0 && t != nullptr
                                      && ! t->isRecording() && ! t->isPlaying());
}

void TimelineWindow::receiveChange (juce::var&, int code)
{
    // Work posted earlier may arrive when the model has gone, and is then dropped. Codes not named
    // below go on to treeWork, which ignores the ones it does not know.
    if (controller->getModel() == nullptr)
        return;

    if (code == deleteKeyframesKind)
        deleteSelectedKeyframes();
    else if (code == clearSelectionsKind)
        windowController.clearAllSelections();
    else if (code == openClipWindowKind)
        openClipWindow();
    else
        treeWork (code);
}

void TimelineWindow::treeWork (int code)
{
    // A removal arrives as two kinds: the first closes the trees while the item still exists, the
    // second opens them without it. Clip lanes are closed and opened without saving, whereas tags,
    // tag strings and nodes have the rows' openness saved and restored around the removal.
    switch (code)
    {
        case clipLaneAddedKind:
            rebuildTrees();
            resized();
            break;
        case clipLaneWillGoKind:
            openTrees (false);
            break;
        case clipLaneGoneKind:
            openTrees (true);
            resized();
            // Stays disabled until the next clipLaneSelectedKind.
            deleteLanesButton.setEnabled (false);
            break;
        case clipLaneMovedKind:
            // Both trees: the labels show the new order as well as the lanes.
            rebuildTrees();
            break;
        case clipLaneSelectedKind:
            deleteLanesButton.setEnabled (true);
            break;
        case tagStringWillGoKind:
        case tagWillGoKind:
        case nodeWillGoKind:
            saveTreeOpenness();
            openTrees (false);
            break;
        case tagStringGoneKind:
        case tagGoneKind:
        case tagMovedReopenKind:
        case nodeGoneKind:
            // The openness saved before the removal is given back now, not at a later stop.
            openTrees (true);
            restoreTreeOpenness();
            break;
        case tagMovedKind:
            // The reopening is a posted kind of its own. No openness is saved here, so unless an
            // earlier save is still waiting, the restore finds nothing to do and only the roots
            // open.
            openTrees (false);
            post (tagMovedReopenKind);
            break;
        default:
            break;
    }
}

void TimelineWindow::openTrees (bool open)
{
    labelRoot.setOpen (open);
    laneRoot.setOpen (open);
}

void TimelineWindow::rebuildTrees()
{
    openTrees (false);
    openTrees (true);
}

void TimelineWindow::saveTreeOpenness()
{
    // A state that is already waiting is kept. When two removals overlap, the second finds the
    // trees closed, and saving again would replace the real openness with that of closed trees.
    // False leaves the scroll position out.
    if (savedLabelOpenness == nullptr)
        savedLabelOpenness = labelTree.getOpennessState (false);

    if (savedLaneOpenness == nullptr)
        savedLaneOpenness = laneTree.getOpennessState (false);
}

void TimelineWindow::restoreTreeOpenness()
{
    if (savedLabelOpenness != nullptr)
    {
        // The root has to be open first, so that its rows exist when the saved state is matched
        // against them.
        labelRoot.setOpen (true);
        labelTree.restoreOpennessState (*savedLabelOpenness, false);
    }

    if (savedLaneOpenness != nullptr)
    {
        laneRoot.setOpen (true);
        laneTree.restoreOpennessState (*savedLaneOpenness, false);
    }

    // Emptied after use, or the next save would keep this old state.
    savedLabelOpenness.reset();
    savedLaneOpenness.reset();
}

void TimelineWindow::clipLaneAdded (ClipLane* lane)
{
    // The lane is selected at once, but its row appears only when the posted kind rebuilds the
    // trees.
    controller->getSelector().selectClipLane (lane);
    post (clipLaneAddedKind);
}

void TimelineWindow::deleteSelectedClipLanes()
{
    // The rows are gathered in an array first, so the loop does not walk the tree itself while
    // commands are pushed.
    juce::Array<EditTreeBase*> rows;
    getAllEditTreeItems (&labelTree, rows);
    auto& commands = controller->getCommandManager();

    for (auto* row : rows)
    {
        if (auto* label = dynamic_cast<ClipLaneTV_Label*> (row))
        {
            // The selector lets go before the command is pushed, so it does not hold a lane that
            // is on its way out.
            controller->getSelector().selectClipLane (nullptr);
            commands.push (std::make_unique<DeleteClipLane> (controller, label->getClipLane()));
        }
    }
}

void TimelineWindow::syncVerticalScroll()
{
    auto* labelContent = labelTree.getViewport()->getViewedComponent();
    auto* laneContent = laneTree.getViewport()->getViewedComponent();

    if (labelContent == nullptr)
        return;

    // The label tree leads. Its content's y is the negative scroll offset: at y -120 the lane tree
    // is scrolled to 120 and the bar starts at 120.
    const auto labelOffset = labelContent->getY();

    if (laneContent != nullptr && laneContent->getY() != labelOffset)
        laneTree.getViewport()->setViewPosition (laneTree.getViewport()->getViewPositionX(), -labelOffset);

    const auto lh = labelTree.getHeight(), ch = labelContent->getHeight();
    // The limit stays above the visible height even when everything fits: in a tree 400 high, rows
    // of 900 give 0 to 900 and rows of 300 give 0 to 401. No notification is sent, as the bar
    // would otherwise call scrollBarMoved and scroll the trees again.
    verticalBar.setRangeLimits (0.0, lh < ch ? (double) ch : (double) lh + 1.0, juce::dontSendNotification);
    verticalBar.setCurrentRange (-labelOffset, lh, juce::dontSendNotification);
}

void TimelineWindow::componentMovedOrResized (juce::Component& component, bool, bool)
{
    // The clip window reports its moves here as well, hence the test.
    if (&component == labelTree.getViewport()->getViewedComponent())
        syncVerticalScroll();
}

//==============================================================================
void TimelineWindow::createClipLanes()
{
    // Blocks until the dialog closes. The result only tells a single pick from a recursive one;
    // the address itself is read from the selector afterwards.
    const auto result = PickerDialog::open ("Pick Address",
                                            std::make_unique<AddressPicker> (controller, nullptr, AddressPicker::withRecursive),
                                            PickerDialog::Style::modalLoop);
    auto& commands = controller->getCommandManager();
    commands.commit();

    // No address picked, or gone while the dialog was open: no lane.
    const juce::ScopedLock sl (controller->getModelLock());
    auto* address = controller->getSelector().getSelectedAddress();

    if (address == nullptr || controller->getModel() == nullptr)
        return;

    // The model lock taken above is still held, so the address stays valid through the whole
    // recursion.
    if (result == PickerDialog::pick)
        commands.perform (std::make_unique<AddClipLane> (controller, address));
    else if (result == PickerDialog::recursive)
        createClipLanesRecursively (address);
}

void TimelineWindow::createClipLanesRecursively (Address* address)
{
    if (address == nullptr)
        return;

    // An address without instances gets no lane, but its sub-addresses are still visited. A
    // parent's lane is added before those of its children.
    if (address->getNumAddressInstances() > 0)
        controller->getCommandManager().perform (std::make_unique<AddClipLane> (controller, address));

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        createClipLanesRecursively (address->getSubAddress (i));
}

void TimelineWindow::openClipWindow()
{
    // A window that is already open is replaced, so at most one exists.
    closeClipWindow();
    clipWindow = std::make_unique<ClipManagementWindow> (controller, guiFactory);
    addAndMakeVisible (*clipWindow);
    clipWindow->setAlwaysOnTop (true);
    clipWindow->setBounds (2, 1, lanesRight - cellSize - 2, lastHeight - 4);
    clipWindow->addComponentListener (this);
}

void TimelineWindow::closeClipWindow()
{
    if (clipWindow == nullptr)
        return;

    clipWindow->removeComponentListener (this);
    removeChildComponent (clipWindow.get());
    clipWindow.reset();
}

void TimelineWindow::componentVisibilityChanged (juce::Component& component)
{
    // "Close" hides the window from inside its own button: it goes after that call.
    if (&component == clipWindow.get() && ! component.isVisible())
        ViewHop::post (*controller, juce::Component::SafePointer<TimelineWindow> (this), [] (TimelineWindow& w)
        {
            // Tested again when the hop runs, because by then the window may be closed already or
            // a new, visible one may have taken its place.
            if (w.clipWindow != nullptr && ! w.clipWindow->isVisible())
                w.closeClipWindow();
        });
}

//==============================================================================
void TimelineWindow::viewPositionChanged (int position)
{
    // Stored before the hop is set, so applyViewPosition finds the newest value. If several
    // positions arrive before it runs, only the last is applied.
    pendingViewPosition = position;
    viewPositionHop.set();
}

void TimelineWindow::applyViewPosition()
{
    const auto position = pendingViewPosition.load();

    // Ends the round trip: scrollBarMoved writes the position to the transport, whose report comes
    // back here and finds the bar in place.
    if ((int) horizontalBar.getCurrentRangeStart() == position)
        return;

    // The synchronous notification runs scrollBarMoved, which is what scrolls the ruler and the
    // state strip.
    horizontalBar.setCurrentRange (position, horizontalBar.getCurrentRangeSize(), juce::sendNotificationSync);
    updateIndicator();
}

void TimelineWindow::timeFormatChanged (int format)
{
    pendingFormat = format;
    formatHop.set();
}

void TimelineWindow::applyTimeFormat()
{
    const auto format = pendingFormat.load();

    // An unchanged format keeps the present rows instead of making them again.
    if (format == timeFormat)
        return;

    timeFormat = format;
    createTimeComponents();
}

void TimelineWindow::applyZoom()
{
    auto* t = getTransport();

    if (t == nullptr)
        return;

    const auto zoom = t->getZoomValue().getValue();
    ruler->getContent()->getZoomValue() = zoom;
    stateLaneBackground->getContent()->getZoomValue() = zoom;

    if (auto* z = getZoomer())
        z->getZoomValue() = zoom;

    // Worked out after the contents have taken the new zoom, since the bar's range depends on the
    // content's width.
    syncHorizontalScroll (*ruler->getContent());
    updateIndicator();
}

void TimelineWindow::zoomStepped (int step)
{
    // A juce::Value tells its listeners later, by message. Sending the zoom directly puts it in
    // the transport before the duration is changed below.
    if (auto* z = getZoomer())
        sendZoomToTransport (z->getZoomValue());

    if (auto* t = getTransport())
    {
        // Step 0 shrinks the duration; any other step grows it.
        if (step == 0)
            t->shrinkDurationToFitKeyframes();
        else
            t->growDurationToFitKeyframes();
    }
}

void TimelineWindow::valueChanged (juce::Value& value)
{
    sendZoomToTransport (value);
}

void TimelineWindow::sendZoomToTransport (const juce::Value& value)
{
    auto* t = getTransport();

    // Writes only a value that differs. applyZoom sets the zoomer's value, which comes back
    // through valueChanged, and this test stops it from going round again. The comparison includes
    // the type, so an int 1 and a double 1.0 count as different.
    if (t != nullptr && ! t->getZoomValue().getValue().equalsWithSameType (value.getValue()))
        t->getZoomValue() = value.getValue();
}

void TimelineWindow::updatePlayButton()
{
    // Only shows the state; a notification would reach the button's listeners as though it had
    // been pressed.
    if (auto* t = getTransport())
        transportPanel.getPlayButton().setToggleState (t->isPlaying(), juce::dontSendNotification);

    // Playing disables the deletion of keyframes, so that button is brought up to date with this
    // one.
    updateKeyframeDeleteButton();
}

void TimelineWindow::updateRecordButton()
{
    if (auto* t = getTransport())
        transportPanel.getRecordButton().setToggleState (t->isRecording(), juce::dontSendNotification);

    updateKeyframeDeleteButton();
}

void TimelineWindow::recordingStateShown()
{
    updateRecordButton();
    auto* t = getTransport();

    // A finished recording brings new clips: the rows are made again in their openness.
    if (t != nullptr && ! t->isRecording())
    {
        // Saved before the close, since closed trees no longer show which rows were open.
        saveTreeOpenness();
        openTrees (false);
        restoreTreeOpenness();
        openTrees (true);
    }
}

void TimelineWindow::updateLaneChoiceButton()
{
    auto* t = getTransport();
    // Choice 1 reads "Current"; any other choice, or no transport, reads "Offset". buttonClicked
    // writes 1 or 2 back in the same sense.
    const auto key = t != nullptr && t->getLaneChoice() == 1;
    laneChoiceButton.setToggleState (key, juce::dontSendNotification);
    laneChoiceButton.setButtonText (key ? "Current" : "Offset");
}

void TimelineWindow::createTimeComponents()
{
    auto* t = getTransport();

    if (t == nullptr)
        return;

    // The new rows take over the old ones' bounds, because a change of format brings no layout
    // with it. On the first call there are no rows, the bounds are empty and resized() places
    // them.
    const auto tempoBounds = tempoRow != nullptr ? tempoRow->getBounds() : juce::Rectangle<int>();
    const auto timeBounds = timeRow != nullptr ? timeRow->getBounds() : tempoBounds;
    // The assignment destroys the previous row, and a JUCE component leaves its parent when it is
    // destroyed.
    tempoRow = guiFactory->createTempoPropertyComponent (t->getTimeFormat());
    tempoRow->setPreferredHeight (cellSize);
    tempoRow->setBounds (tempoBounds);
    addAndMakeVisible (*tempoRow);
    tempoRow->refresh();

    timeRow = guiFactory->createMusicalTimePropertyComponent (timeFormat, t->getCurrentTimeValue(), "Current Time:");
    timeRow->setPreferredHeight (cellSize);
    timeRow->setBounds (timeBounds);
    addAndMakeVisible (*timeRow);
    timeRow->refresh();
}

//==============================================================================
void TimelineWindow::syncHorizontalScroll (juce::Component& content)
{
    // Seen from the ruler, the content's origin is the negative scroll offset: an x of -300 starts
    // the bar at 300.
    const auto x = ruler->getLocalPoint (&content, juce::Point<int>()).x;
    const auto rw = ruler->getWidth(), cw = content.getWidth();
    // A ruler 700 wide over content of 2000 gives 0 to 2000; over content of 500 it gives 0 to
    // 701, so the range stays wider than the view.
    horizontalBar.setRangeLimits (0.0, rw < cw ? (double) cw : (double) (rw + 1), juce::dontSendNotification);
    horizontalBar.setCurrentRange (-x, rw, juce::dontSendNotification);
    ruler->updatePositionValue();
}

void TimelineWindow::scrollBarMoved (juce::ScrollBar* bar, double start)
{
    if (bar == &verticalBar)
    {
        const auto s = juce::roundToInt (start);

        // Skipped when the labels are already there. Otherwise moving them reports back through
        // componentMovedOrResized, which sets the bar without a notification, so the exchange ends
        // there.
        if (labelTree.getViewport()->getViewPositionY() != s)
            for (auto* tree : { &labelTree, &laneTree })
                tree->getViewport()->setViewPosition (tree->getViewport()->getViewPositionX(), s);

        windowController.notifyViewScrolled();
        return;
    }

    if (bar != &horizontalBar)
        return;

    const auto s = juce::roundToInt (start);

    // The lane rows follow the view position through the transport, while the ruler and the state
    // strip are scrolled directly below.
    if (auto* t = getTransport())
        t->setViewPosition ((int) start);

    for (auto* viewport : { &ruler->getViewport(), &stateLaneBackground->getViewport() })
        viewport->setViewPosition (s, viewport->getViewPositionY());

    // The position is relative to the visible ruler, so it has to be renewed after the scroll and
    // before the indicator is placed.
    ruler->updatePositionValue();
    updateIndicator();
    windowController.notifyViewScrolled();
}

void TimelineWindow::buttonClicked (juce::Button* button)
{
    // The arrows only step the bar; its synchronous notification does the scrolling in
    // scrollBarMoved. The clip window is opened by a posted kind, after this callback has
    // returned.
    if (button == leftButton.get())
        horizontalBar.moveScrollbarInSteps (-1, juce::sendNotificationSync);
    else if (button == rightButton.get())
        horizontalBar.moveScrollbarInSteps (1, juce::sendNotificationSync);
    else if (button == &deleteKeyframesButton)
        deleteSelection();
    else if (button == &createButton)
        createClipLanes();
    else if (button == &deleteLanesButton)
        deleteSelectedClipLanes();
    else if (button == &clipsButton)
        ViewHop::post (*controller, this, {}, openClipWindowKind);
    else if (button == &laneChoiceButton)
    {
        // JUCE toggles the button before calling its listeners, so this is already the new choice.
        const auto key = laneChoiceButton.getToggleState();
        laneChoiceButton.setButtonText (key ? "Current" : "Offset");

        if (auto* t = getTransport())
            t->setLaneChoice (key ? 1 : 2);
    }
}

//==============================================================================
void TimelineWindow::sliderValueChanged (juce::Slider*)
{
    // Slider listeners run last-added first: the ruler's position may not follow yet.
    ruler->updatePositionValue();
    updateIndicator();
    // Runs on each slider change, whether or not a recording is on.
    growWhileRecording();
}

void TimelineWindow::updateIndicator()
{
    const auto cs = cellSize, tw = treeWidthOf (controller);
    auto p = (int) ruler->getPositionValue().getValue();
    auto* t = getTransport();

    // While following, a position outside the ruler moves the bar by that amount. With the ruler
    // 700 wide, the bar at 300 and p at 710, the bar goes to 1010, which brings the position to
    // the ruler's left edge if the range allows it.
    if (t != nullptr && t->getFollowScroll() && t->isPlaying() && (p < 0 || p >= ruler->getWidth()))
    {
        // The bar's listener scrolls the strips and places the indicator again.
        horizontalBar.setCurrentRange (horizontalBar.getCurrentRangeStart() + p, horizontalBar.getCurrentRangeSize(),
                                       juce::sendNotificationSync);
        return;
    }

    // The ruler starts at tw + 2, so this turns its coordinate into the window's. With tw 200 and
    // a window 1200 wide, the indicator shows from x 202 to 1000 and is hidden beyond that, where
    // it would lie over the columns at either side.
    const auto x = p + tw + 2;
    indicator.setBounds (x, cs / 2 + 4, 1, (int) ((float) getHeight() - 1.5f * (float) cs - 10.0f));
    indicator.setVisible (tw + 2 <= x && x <= getWidth() - tw);
}

void TimelineWindow::growWhileRecording()
{
    if (auto* t = getTransport())
        t->extendDurationWhileRecording (ruler->getPositionMs());
}
