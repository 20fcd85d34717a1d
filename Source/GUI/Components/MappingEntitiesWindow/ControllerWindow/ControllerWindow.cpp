/*
 * Shows a controller entity in two turned trees, one of value strips and one of labels, and keeps
 * them in step with the model and with each other. Model callbacks set refreshHop, which later
 * runs refresh to rebuild the strips under both roots. Button clicks go the other way, into the
 * entity. Scrolling runs in a loop between the trees' contents and the one bar: a moved content
 * sets the bar, a moved bar sets the view, and each side stops once the positions agree. The model
 * lock is held while model listeners are added or removed.
 */
#include "ControllerWindow.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    constexpr int visibilityRadioGroup = 7;

    // A quarter turn counter-clockwise, (x, y) to (y, -x), in exact numbers: the sine and
    // cosine of -pi/2 in floats would put the trees a pixel off and paint them resampled.
    const juce::AffineTransform quarterTurn (0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);
}

ControllerWindow::ControllerWindow (Controller* c, GuiFactory* f, ControllerME* shown)
    : MappingEntityWindowBase (c),
      entity (shown),
      guiFactory (f),
      valueRoot (shown, c),
      labelRoot (shown, c, f)
{
    QEL_ASSERT_MESSAGE_THREAD();
    bool showAll = false;
    int mode = 0;
    {
        // Model callbacks can come from any thread, so the state is read and the listeners are
        // added under one lock: no change can slip in between and be missed.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (shown != nullptr)
        {
            shown->addListener (static_cast<ControllerME::Listener*> (this));
            showAll = static_cast<int> (shown->getShowAllValue().getValue()) == 1;
            mode = shown->getSelectedValue();
        }

        controller->addListener (static_cast<Controller::Listener*> (this));
    }

    const auto* settings = controller->getSettingsModel();

    for (auto* label : { &visibilityLabel, &valueLabel })
    {
        if (settings != nullptr)
            label->setFont (settings->getPlainFont());

        label->setMinimumHorizontalScale (1.0f);
        label->setJustificationType (juce::Justification::centred);
    }

    for (auto* button : { &allButton, &selectedButton })
    {
        button->addListener (this);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (visibilityRadioGroup, juce::dontSendNotification);
        addAndMakeVisible (*button);
    }

    (showAll ? allButton : selectedButton).setToggleState (true, juce::dontSendNotification);

    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);

    const int cell = cellSizeOf (controller);

    for (auto* tree : { &valueTree, &labelTree })
    {
        tree->setIndentSize (0);
        tree->setColour (juce::TreeView::backgroundColourId, juce::Colour (XandrelColours::background));
        auto* viewport = tree->getViewport();
        viewport->setSingleStepSizes (cell, cell);
        // Both bars are hidden. The last two flags rule scrolling without a bar: off for the
        // vertical direction, on for the horizontal, both as seen before the turn.
        viewport->setScrollBarsShown (false, false, false, true);
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
        // From here on a move or resize of either content reaches componentMovedOrResized, which
        // ties the trees to the bar.
        viewport->getViewedComponent()->addComponentListener (this);
        addAndMakeVisible (*tree);
        tree->setRootItemVisible (false);
        tree->setTransform (quarterTurn);
    }

    valueTree.setRootItem (&valueRoot);
    labelTree.setRootItem (&labelRoot);
    valueRoot.setSelectedValue (mode);
    labelRoot.setSelectedValue (mode);

    for (auto* button : { &currentButton, &offsetButton })
    {
        button->addListener (this);
        button->setClickingTogglesState (true);
    }

    // A mode other than 1 shows as "Current".
    currentButton.setToggleState (mode != 1, juce::dontSendNotification);
    offsetButton.setToggleState (mode == 1, juce::dontSendNotification);

    for (auto* child : std::initializer_list<juce::Component*> { &valueLabel, &currentButton, &offsetButton, &visibilityLabel })
        addAndMakeVisible (*child);

    // The first strips were made, and their rows built, before the mode was in their
    // states: build them again by it.
    rebuildStrips();
}

ControllerWindow::~ControllerWindow()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* shown = entity.get())
            shown->removeListener (static_cast<ControllerME::Listener*> (this));

        controller->removeListener (static_cast<Controller::Listener*> (this));
    }

    // Cancelled after the listeners are gone, so no callback can set it again.
    refreshHop.cancel();

    for (auto* tree : { &valueTree, &labelTree })
    {
        // The content stops reporting first, so dropping the root can't call back into a window
        // that is being destroyed. The roots are members that the trees don't own; the trees only
        // let go of them.
        tree->getViewport()->getViewedComponent()->removeComponentListener (this);
        tree->setRootItem (nullptr);
    }
}

MappingEntity* ControllerWindow::getMappingEntity() const
{
    return entity.get();
}

//==============================================================================
int ControllerWindow::snappedScrollStart (double start, int step)
{
    // With a step of 20, a start of 47.3 rounds to 47, leaves 7 over and rests at 40.
    const int p = juce::roundToInt (start);
    return step < 1 ? p : p - p % step;
}

ControllerWindow::Layout ControllerWindow::layoutFor (int W, int H, int C, int S)
{
    // For W 800, H 600, C 40 and S 20, h is 700 and l is 540. The value tree's x from -540 to 0
    // turns into y from 0 to 540, ending where the button row starts; the label tree's -40 to 0
    // turns into y from 0 to 40. The row has no gaps: bar 0 to 400, then 440, 480, 520, 580, 640
    // and 700 as the ends of the next six, the last level with the trees' right edge.
    const int h = W - 2 * C - S;
    const int l = H - S - C;
    const auto x = [W, C, S] (double cells) { return static_cast<int> (W - cells * C - S); };
    const int wide = static_cast<int> (1.5 * C);

    Layout layout;
    layout.labelTree = { -C, 0, C, h };
    layout.valueTree = { S - H + C, 0, l, h };
    layout.scrollBar = { 0, l, x (9.5), S };
    layout.valueLabel = { x (9.5), l, C, S };
    layout.current = { x (8.5), l, C, S };
    layout.offset = { x (7.5), l, C, S };
    layout.visibilityLabel = { x (6.5), l, wide, S };
    layout.all = { W - 5 * C - S, l, wide, S };
    layout.selected = { x (3.5), l, wide, S };
    return layout;
}

int ControllerWindow::step() const
{
    return stepFor (cellSizeOf (controller), touchSwitchOn (controller));
}

void ControllerWindow::resized()
{
    const int cell = cellSizeOf (controller);
    const auto layout = layoutFor (getWidth(), getHeight(), cell, step());

    labelTree.setBounds (layout.labelTree);
    valueTree.setBounds (layout.valueTree);
    scrollBar.setBounds (layout.scrollBar);
    valueLabel.setBounds (layout.valueLabel);
    currentButton.setBounds (layout.current);
    offsetButton.setBounds (layout.offset);
    visibilityLabel.setBounds (layout.visibilityLabel);
    allButton.setBounds (layout.all);
    selectedButton.setBounds (layout.selected);

    // An item's width is measured before the turn, so on screen it is the height of a column.
    valueRoot.setItemWidth (layout.valueTree.getWidth());
    labelRoot.setItemWidth (cell);
    labelRoot.setItemHeight (cell);
    scrollBar.setAlwaysOnTop (true);
}

void ControllerWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));
}

//==============================================================================
void ControllerWindow::setValueMode (int mode)
{
    if (auto* shown = entity.get())
        shown->setSelectedValue (mode);

    valueRoot.setSelectedValue (mode);
    labelRoot.setSelectedValue (mode);
    // These two buttons are in no radio group, so both states are set here. A click on the one
    // already on, which its own toggling has just switched off, switches it on again.
    currentButton.setToggleState (mode == 0, juce::dontSendNotification);
    offsetButton.setToggleState (mode == 1, juce::dontSendNotification);
    refreshHop.set();
}

void ControllerWindow::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (entity.get() == nullptr)
            return;
    }

    rebuildStrips();
    // The same length as the value tree's width in layoutFor, handed to the strips just made.
    valueRoot.setItemWidth (getHeight() - step() - cellSizeOf (controller));
}

void ControllerWindow::rebuildStrips()
{
    for (auto* root : { static_cast<ControllerTVItem*> (&valueRoot), static_cast<ControllerTVItem*> (&labelRoot) })
    {
        root->setOpen (false);
        root->setOpen (true);
        // A strip made now may have a new state, which says offset: it gets the window's
        // mode before its row builds the instance rows (in the tree's next update).
        root->setSelectedValue (root->getSelectedValue());
    }
}

void ControllerWindow::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (button == &currentButton || button == &offsetButton)
    {
        setValueMode (button == &offsetButton ? 1 : 0);
        return;
    }

    // Only the button that is now on writes to the entity; a call for the one going off is
    // ignored.
    if ((button == &allButton || button == &selectedButton) && button->getToggleState())
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* shown = entity.get())
            shown->setShowAll (button == &allButton);
    }
}

void ControllerWindow::componentMovedOrResized (juce::Component& content, bool, bool)
{
    // Either tree's content may be the one that moved, and its offset leads. Moving the other
    // brings a further call, which finds equal positions and so ends the round.
    auto* valueContent = valueTree.getViewport()->getViewedComponent();
    auto* labelContent = labelTree.getViewport()->getViewedComponent();
    const int offset = -content.getY();

    // The label strip follows the columns, and both stay at the start of their rows.
    if (valueContent->getPosition() != labelContent->getPosition())
    {
        valueTree.getViewport()->setViewPosition (0, offset);
        labelTree.getViewport()->setViewPosition (0, offset);
    }

    const int shown = valueTree.getHeight();
    // The range is at least one longer than the visible part, as a ScrollBar hides itself when
    // everything fits: a content of 200 in a view of 700 gives 0 to 701.
    scrollBar.setRangeLimits (0.0, juce::jmax (content.getHeight(), shown + 1), juce::dontSendNotification);
    scrollBar.setCurrentRange (offset, shown, juce::dontSendNotification);
}

void ControllerWindow::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    const int resting = snappedScrollStart (newRangeStart, step());
    auto* viewport = valueTree.getViewport();

    // The view moves straight to the resting place, and the thumb is then put there too. The call
    // this causes finds a start that is already a multiple of the step and changes nothing.
    if (viewport->getViewPositionY() != resting)
        viewport->setViewPosition (viewport->getViewPositionX(), resting);

    if (juce::roundToInt (newRangeStart) != resting)
        bar->setCurrentRangeStart (resting);
}
