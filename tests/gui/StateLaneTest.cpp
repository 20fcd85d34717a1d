#include "StateLaneFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PickerComponents/StatePicker.h"
#include "GUI/EditCommandIds.h"
#include "Operations/Commands/DeleteKeyframe.h"

#include <algorithm>

namespace
{
    using StateLaneTest = StateLaneFixture;

    /** Keeps the picker a dialog would show, without showing it. */
    struct KeptDialogs : PickerDialog::Launcher
    {
        void launch (juce::DialogWindow::LaunchOptions& options, PickerDialog::Style style, PickerDialog::Completion) override
        {
            titles.add (options.dialogTitle);
            styles.push_back (style);
            content.reset (options.content.release());
        }

        StatePicker* statePicker() const { return dynamic_cast<StatePicker*> (content.get()); }

        juce::StringArray titles;
        std::vector<PickerDialog::Style> styles;
        std::unique_ptr<juce::Component> content;
        PickerDialog::ScopedLauncher scope { *this };
    };

    /** A lane of its own on the model's state lane, laid out at a size. */
    struct SizedLane
    {
        SizedLane (Controller& c, TimelineLane* modelLane, TimelineWindowController& wc, int width, int height)
            : lane (&c, modelLane, &wc)
        {
            lane.setBounds (0, 0, width, height);
        }

        StateLaneComponent lane;
    };

    juce::ApplicationCommandTarget::InvocationInfo invocation (juce::CommandID id) { return { id }; }
}

// Handles sit in rows a cell high, alternating when the lane has room for more than one;
// a handle spans the distance to the next keyframe, one pixel short when that is under a
// cell, never under 2 px, and the last one at most four cells or to the lane's end.
TEST_F (StateLaneTest, HandlesTakeRowsByIndexAndWidthsFromTheNextKeyframe)
{
    transport().getTotalDurationValue() = (juce::int64) 10000;
    settle();

    struct RowCase { int height; std::vector<int> ys; };

    for (const auto& c : { RowCase { 100, { 0, 50, 0, 50 } }, RowCase { 40, { 0, 0, 0, 0 } },
                           RowCase { 150, { 0, 50, 100, 0 } } })
    {
        SCOPED_TRACE (c.height);
        SizedLane sized (controller, &modelLane(), window->getWindowController(), 1000, c.height);
        KeyframeHandleComponent h0 (&controller, nullptr, &sized.lane.getDragger(), &window->getWindowController());
        auto* h = &h0;
        sized.lane.addAndMakeVisible (h0);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (h->getRowY (i), c.ys[(size_t) i]);
    }

    struct WidthCase { juce::int64 gap; int width; };

    for (const auto& c : { WidthCase { 300, 29 }, WidthCase { 10, 2 }, WidthCase { 20, 2 }, WidthCase { 40, 3 },
                           WidthCase { 500, 50 }, WidthCase { 1500, 150 }, WidthCase { 5000, 200 } })
    {
        SCOPED_TRACE (c.gap);
        auto* first = addKeyframe (2000);
        auto* second = addKeyframe (2000 + c.gap);
        SizedLane sized (controller, &modelLane(), window->getWindowController(), 1000, 100);
        settle();
        ASSERT_EQ (sized.lane.getNumHandles(), 2);
        EXPECT_EQ (sized.lane.getHandle (0)->getX(), 200);
        EXPECT_EQ (sized.lane.getHandle (0)->getWidth(), c.width);
        EXPECT_EQ (sized.lane.getHandle (1)->getY(), 50) << "the second row";
        EXPECT_EQ (sized.lane.getHandle (1)->getWidth(), 200) << "the last: four cells";

        for (auto* k : { first, second })
            commands().perform (std::make_unique<DeleteKeyframe> (&controller, k, &modelLane()));

        commands().clear();
        settle();
    }

    auto* late = addKeyframe (9800);
    SizedLane sized (controller, &modelLane(), window->getWindowController(), 1000, 100);
    settle();
    EXPECT_EQ (sized.lane.getHandle (0)->getWidth(), 19) << "to the lane's end, under a cell";
    juce::ignoreUnused (late);
}

// Keyframes added to the model's lane get handles through the hop, in time order; undo
// takes the handle away, redo brings one back.
TEST_F (StateLaneTest, HandlesFollowTheModelLaneThroughTheHop)
{
    addKeyframe (3000);
    addKeyframe (1000);
    ASSERT_EQ (lane().getNumHandles(), 2);
    EXPECT_EQ (handle (0)->getStateKeyframe()->getTime(), 1000);
    EXPECT_EQ (handle (0)->getName(), "StateHandleComponent");
    EXPECT_EQ (handle (0)->getX(), lane().getXForTime (1000, lane().getWidth()));

    commands().undo();
    EXPECT_EQ (lane().getNumHandles(), 2) << "nothing before the hop";
    settle();
    EXPECT_EQ (lane().getNumHandles(), 1);
    commands().redo();
    settle();
    EXPECT_EQ (lane().getNumHandles(), 2);
}

// One drag moves every selected keyframe by the same time; one undo puts all three back;
// a drag that ends where it began files nothing.
TEST_F (StateLaneTest, ADragOfThreeIsOneUndoStep)
{
    for (juce::int64 t : { 1000, 2000, 3000 })
        addKeyframe (t);

    select ({ 0, 1, 2 });
    const auto steps = undoSteps();
    dragHandle (1, 20.0f);
    const auto moved = laneTimes();
    EXPECT_GT (moved[0], 1000);
    EXPECT_EQ (moved[1] - moved[0], 1000);
    EXPECT_EQ (moved[2] - moved[1], 1000);
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_FALSE (window->getWindowController().isDragging());

    commands().undo();
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 1000, 2000, 3000 }));

    dragHandle (1, 20.0f);
    dragHandle (1, -20.0f);
    const auto before = undoSteps();
    auto& h = *handle (0);
    h.mouseDown (eventOn (h, { 5, 5 }, { 5, 5 }));
    h.mouseDrag (eventOn (h, { 5, 5 }, { 9, 5 }));
    h.mouseDrag (eventOn (h, { 5, 5 }, { 5, 5 }));
    h.mouseUp (eventOn (h, { 5, 5 }, { 5, 5 }));
    settle();
    EXPECT_EQ (undoSteps(), before) << "no empty step";
}

// A plain click selects only the handle's keyframe, a click with ctrl or shift adds it; a
// click on the empty lane clears the selection, a lasso with shift adds to it.
TEST_F (StateLaneTest, ClicksAndTheLassoSelect)
{
    for (juce::int64 t : { 1000, 20000, 40000 })
        addKeyframe (t);

    auto click = [this] (int index, juce::ModifierKeys mods)
    {
        auto& h = *handle (index);
        h.mouseDown (eventOn (h, { 5, 5 }, { 5, 5 }, mods));
        h.mouseUp (eventOn (h, { 5, 5 }, { 5, 5 }, mods));
    };
    auto& selection = lane().liveSelection();
    const auto left = juce::ModifierKeys::leftButtonModifier;

    click (0, left);
    click (1, left);
    EXPECT_EQ (selection.getNumSelected(), 1);
    EXPECT_TRUE (handle (1)->isSelected());
    click (2, juce::ModifierKeys (left | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (selection.getNumSelected(), 2);
    EXPECT_EQ (window->getWindowController().getFocusedLane(), &lane());

    auto& l = lane();
    l.mouseDown (eventOn (l, { 1, 1 }, { 1, 1 }));
    l.mouseUp (eventOn (l, { 1, 1 }, { 1, 1 }));
    EXPECT_EQ (selection.getNumSelected(), 0) << "a click on the empty lane";

    click (2, left);
    const auto x0 = (float) handle (0)->getX();
    const auto shift = juce::ModifierKeys (left | juce::ModifierKeys::shiftModifier);
    l.mouseDown (eventOn (l, { x0 - 2, 1 }, { x0 - 2, 1 }, shift));
    l.mouseDrag (eventOn (l, { x0 - 2, 1 }, { x0 + 10, 20 }, shift));
    l.mouseUp (eventOn (l, { x0 - 2, 1 }, { x0 + 10, 20 }, shift));
    EXPECT_TRUE (handle (0)->isSelected());
    EXPECT_TRUE (handle (2)->isSelected()) << "shift keeps the starting set";
    EXPECT_FALSE (handle (1)->isSelected());
    EXPECT_EQ (l.getNumChildComponents(), 3) << "the lasso is gone";
}

// Copies keep their spacing with the earliest at the paste time; a cut's keyframes are
// deleted in the creation's undo step, and a cut pastes only once.
TEST_F (StateLaneTest, PasteKeepsSpacingAndACutPastesOnce)
{
    addKeyframe (1000);
    addKeyframe (3000, StateKeyframe::stopPlayback);
    select ({ 0, 1 });
    auto& wc = window->getWindowController();

    lane().perform (invocation (juce::StandardApplicationCommandIDs::copy));
    transport().setCurrentTime (10000);
    const auto steps = undoSteps();
    EXPECT_TRUE (lane().pasteAtPlayhead());
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 1000, 3000, 10000, 12000 }));
    EXPECT_EQ (undoSteps(), steps + 1);
    auto* copy = dynamic_cast<StateKeyframe*> (modelLane().getKeyframes()[3]);
    EXPECT_EQ (copy->getActionOnEnd(), StateKeyframe::stopPlayback);
    EXPECT_EQ (copy->getPreset(), preset);
    EXPECT_EQ (copy->getTarget(), address);

    lane().perform (invocation (juce::StandardApplicationCommandIDs::cut));
    EXPECT_EQ (wc.getClipboardMode(), TimelineWindowController::cut);
    transport().setCurrentTime (20000);
    EXPECT_TRUE (lane().pasteAtPlayhead());
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 10000, 12000, 20000, 22000 }));
    EXPECT_EQ (wc.getClipboardKind(), TimelineWindowController::noKeyframes);
    EXPECT_FALSE (lane().canPaste());
    EXPECT_FALSE (lane().pasteAtPlayhead()) << "a cut pastes once";

    commands().undo();
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 1000, 3000, 10000, 12000 })) << "one step";
}

// Duplicate lands one gap after the latest selected keyframe: from a handle plus the time
// one cell spans, from the lane's menu plus the cell size in milliseconds.
TEST_F (StateLaneTest, DuplicateLandsAfterTheLatestKeyframe)
{
    transport().getTotalDurationValue() = (juce::int64) 60000;
    settle();
    addKeyframe (1000);
    addKeyframe (3000);
    const auto cellTime = lane().getTimeForX (lane().getCellSize(), -1);

    select ({ 0, 1 });
    handle (0)->perform (invocation (EditCommandIds::duplicate));
    settle();
    // gap (3000 - 1000) / 2, the copies keeping their spacing from the earliest.
    const auto landed = 3000 + 1000 + cellTime;
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 1000, 3000, landed, landed + 2000 }));

    lane().liveSelection().deselectAll();
    select ({ 0 });
    lane().duplicate();
    settle();
    // One keyframe: the gap is the time one cell spans, the offset the cell size in ms.
    const auto times = laneTimes();
    EXPECT_EQ (times.size(), 5u);
    EXPECT_NE (std::find (times.begin(), times.end(), 1000 + cellTime + lane().getCellSize()), times.end());
}

// Delete of three selected keyframes, through the lane's command or the window's button,
// is one undo step and clears every selection afterwards; the button follows the selection
// and is off while playing.
TEST_F (StateLaneTest, DeletingThreeKeyframesIsOneStep)
{
    for (juce::int64 t : { 1000, 2000, 3000, 4000 })
        addKeyframe (t);

    auto& button = window->getDeleteKeyframesButton();
    EXPECT_FALSE (button.isEnabled());
    auto& h = *handle (0);
    h.mouseDown (eventOn (h, { 5, 5 }, { 5, 5 }));
    h.mouseUp (eventOn (h, { 5, 5 }, { 5, 5 }));
    select ({ 1, 2 });
    settle();
    EXPECT_TRUE (button.isEnabled());
    transport().play();
    settle();
    EXPECT_FALSE (button.isEnabled()) << "not while playing";
    transport().stop();
    settle();
    EXPECT_TRUE (button.isEnabled());

    const auto steps = undoSteps();
    lane().perform (invocation (EditCommandIds::deleteSelectionSet));
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 4000 }));
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (lane().liveSelection().getNumSelected(), 0);
    EXPECT_EQ (lane().getNumHandles(), 1);
    EXPECT_FALSE (button.isEnabled());

    commands().undo();
    settle();
    EXPECT_EQ (laneTimes().size(), 4u);
    EXPECT_EQ (lane().getNumHandles(), 4);

    select ({ 3 });
    window->getWindowController().setFocusedLane (&lane());
    settle();
    button.triggerClick();
    MessageLoop::pumpFor (20);
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 1000, 2000, 3000 }));
}

// One selected keyframe becomes the Selector's last selection, more the transport.
TEST_F (StateLaneTest, TheSelectionReachesTheSelector)
{
    auto* first = addKeyframe (1000);
    addKeyframe (2000);
    window->getWindowController().setFocusedLane (&lane());
    select ({ 0 });
    settle();
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (first));
    select ({ 1 });
    settle();
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (model->getGlobalTransport()));
}

// A keyframe taken out by undo leaves the selection before the next copy or drag, and a
// freed one is never touched.
TEST_F (StateLaneTest, AKeyframeTakenOutLeavesTheSelection)
{
    addKeyframe (1000);
    addKeyframe (2000);
    select ({ 0, 1 });
    settle();
    commands().undo();   // takes out the keyframe at 2000

    EXPECT_EQ (lane().liveSelection().getNumSelected(), 1) << "before the hop, too";
    settle();
    lane().perform (invocation (juce::StandardApplicationCommandIDs::copy));
    EXPECT_EQ (window->getWindowController().getStoredSelection().size(), 1);

    commands().clear();   // frees the taken-out keyframe
    dragHandle (0, 10.0f);
    EXPECT_NE (laneTimes()[0], 1000);
}

// The edit menus: the lane only pastes (a clipboard of its kind that is not used up), a
// handle copies, cuts, duplicates and deletes but does not paste.
TEST_F (StateLaneTest, TheLaneAndHandleMenus)
{
    addKeyframe (1000);
    juce::PopupMenu shown;
    PopUpMenuHost::ScopedPresenter presenter ([&] (juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                   std::function<void (int)>) { shown = std::move (menu); });
    auto enabled = [&] (int id)
    {
        for (juce::PopupMenu::MenuItemIterator it (shown); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().isEnabled;

        ADD_FAILURE() << "no item " << id;
        return false;
    };

    auto& l = lane();
    l.mouseDown (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    l.mouseUp (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (enabled (juce::StandardApplicationCommandIDs::copy));
    EXPECT_FALSE (enabled (juce::StandardApplicationCommandIDs::paste)) << "nothing stored";
    EXPECT_EQ (l.getPasteTime(), l.getTimeForX (300, -1));

    select ({ 0 });
    auto& h = *handle (0);
    h.mouseDown (eventOn (h, { 5, 5 }, { 5, 5 }, juce::ModifierKeys::rightButtonModifier));
    h.mouseUp (eventOn (h, { 5, 5 }, { 5, 5 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (enabled (juce::StandardApplicationCommandIDs::copy));
    EXPECT_TRUE (enabled (juce::StandardApplicationCommandIDs::cut));
    EXPECT_FALSE (enabled (juce::StandardApplicationCommandIDs::paste));
    h.cut();

    l.mouseDown (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    l.mouseUp (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (enabled (juce::StandardApplicationCommandIDs::paste)) << "a cut of the same kind";
    PopUpMenuHost::menuItemChosen (&l, juce::StandardApplicationCommandIDs::paste);
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { l.getPasteTime() }));
    l.mouseDown (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    l.mouseUp (eventOn (l, { 300, 5 }, { 300, 5 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (enabled (juce::StandardApplicationCommandIDs::paste)) << "used up";
}

// A double-click opens the state picker; the picked state becomes a keyframe at the time
// under the pointer (the margin's edge is time 0) as one step; an answer while undoing, or
// after the lane went, makes nothing, though a new state still joins "States".
TEST_F (StateLaneTest, ADoubleClickPlacesThePickedState)
{
    KeptDialogs dialogs;
    auto& bg = background();
    const auto margin = (float) bg.getMargin();
    bg.mouseDoubleClick (eventOn (bg, { margin, 5 }, { margin, 5 }));
    ASSERT_NE (dialogs.statePicker(), nullptr);
    EXPECT_EQ (dialogs.titles[0], "Pick State");
    EXPECT_EQ (dialogs.styles[0], PickerDialog::Style::modalAsync);

    const auto steps = undoSteps();
    dialogs.statePicker()->getOnPicked() (preset, address, 1, false);
    settle();
    EXPECT_EQ (laneTimes(), (std::vector<juce::int64> { 0 })) << "the left margin is time 0";
    EXPECT_EQ (undoSteps(), steps + 1);

    const auto x = margin + 200.0f;
    bg.mouseDoubleClick (eventOn (bg, { x, 5 }, { x, 5 }));
    auto onPicked = dialogs.statePicker()->getOnPicked();
    onPicked (preset, address, 1, false);
    settle();
    EXPECT_EQ (laneTimes()[1], lane().getTimeForX (200, -1));

    // A lane gone before the answer: nothing is placed, a new state is still kept.
    auto own = std::make_unique<StateTimelineLane> ("Own", &controller, model->getGlobalTransport(), true);
    auto ownBackground = std::make_unique<StateTimelineBGComponent> (&controller, model->getGlobalTransport(), &gui,
                                                                     own.get(), &window->getWindowController());
    ownBackground->setBounds (0, 0, 500, 50);
    settle();
    ownBackground->mouseDoubleClick (eventOn (*ownBackground, { 20, 5 }, { 20, 5 }));
    onPicked = dialogs.statePicker()->getOnPicked();
    own.reset();
    settle();
    const auto before = undoSteps();
    const auto states = model->getNumStates();
    onPicked (new NodePreset ("Fresh", &controller, true), address, 1, true);
    settle();
    EXPECT_EQ (undoSteps(), before);
    EXPECT_EQ (model->getNumStates(), states + 1);
    EXPECT_EQ (laneTimes().size(), 2u);
}

// The handle's colours: the target's palette colour at half alpha (black beyond the
// palette), the outline lighter or orange-red when selected, darker while cut; the paint
// follows the action on end.
TEST_F (StateLaneTest, HandleColoursAndPaint)
{
    const juce::Colour fill (0x80204060);
    EXPECT_EQ (StateHandleComponent::outlineFor (fill, true), juce::Colour (XandrelColours::orangeRed));
    EXPECT_EQ (StateHandleComponent::outlineFor (fill, false), juce::Colour ((juce::uint8) 106, 127, 148, (juce::uint8) 0x80));
    EXPECT_EQ (StateHandleComponent::darkenedForCut (fill), juce::Colour ((juce::uint8) 18, 36, 54, (juce::uint8) 0x80));

    struct ScopeCase { int scope; const char* text; };

    for (auto c : { ScopeCase { 1, "address" }, ScopeCase { 2, "controller" }, ScopeCase { 3, "global" },
                    ScopeCase { 0, "" } })
        EXPECT_EQ (StateHandleComponent::scopeText (c.scope), c.text);

    addKeyframe (1000);
    address->setColour (10000);
    EXPECT_EQ (handle (0)->getFillColour(), juce::Colour (0x80000000)) << "beyond the palette";
    address->setColour (2);
    EXPECT_EQ (handle (0)->getFillColour(), settings.getPaletteColour (2).withAlpha ((juce::uint8) 0x80));

    auto* k = handle (0)->getStateKeyframe();
    const auto before = paint (*handle (0));
    k->getActionOnEndValue() = (int) StateKeyframe::stopPlayback;
    settle();
    const auto after = paint (*handle (0));
    const auto m = lane().getCellSize();
    const auto bar = juce::Point<int> (handle (0)->getWidth() - 2 - m / 3, (int) (m / 1.5) + 1);
    EXPECT_NE (before.getPixelAt (bar.x, bar.y), after.getPixelAt (bar.x, bar.y)) << "the stop bars";
}

// The state lane with three handles, the middle one selected and the lane focused.
TEST_F (StateLaneTest, TheStateLanePaints)
{
    addKeyframe (2000);
    auto* second = addKeyframe (12000, StateKeyframe::stopPlayback);
    addKeyframe (30000);
    address->setName ("Fader 1");
    second->setTargetMode (3);
    window->getWindowController().setFocusedLane (&lane());
    select ({ 1 });
    settle();
    writeScreenshot (paint (*window), "timeline-state-lane");
    writeScreenshot (paint (window->getStateLaneBackground()), "timeline-state-lane-strip");
}
