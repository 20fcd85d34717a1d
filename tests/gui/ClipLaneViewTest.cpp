#include "ClipLaneViewFixture.h"

#include "GUI/Components/PickerComponents/MessageClipPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/EditCommandIds.h"
#include "support/MessageLoop.h"
#include "Model/Node.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/Selector.h"

namespace
{
    using ClipLaneViewTest = ClipLaneViewFixture;
    using Span = ClipSpan;
    using Spans = std::vector<Span>;

    juce::ApplicationCommandTarget::InvocationInfo invocation (juce::CommandID id) { return { id }; }

    /** A strip of its own whose double-click only reports the picker's time. */
    struct PickerSpy : ClipBGComponent
    {
        using ClipBGComponent::ClipBGComponent;
        void openClipPicker (juce::int64 time) override { times.push_back (time); }
        std::vector<juce::int64> times;
    };
}

// A handle spans its clip from the keyframe's time at y 0 over the lane's height; its edges
// are a cell wide, a quarter of the smaller of width and cell on a handle under 2 cells.
TEST_F (ClipLaneViewTest, HandlesSpanTheirClipsWithEdgesByWidth)
{
    struct Case { juce::int64 duration; int width, edge; };

    for (auto c : { Case { 30000, 300, 50 }, Case { 10000, 100, 12 }, Case { 8000, 80, 12 }, Case { 3000, 30, 7 } })
    {
        SCOPED_TRACE (c.duration);
        auto* k = place (10000, c.duration);
        auto* h = handleFor (k);
        ASSERT_NE (h, nullptr);
        EXPECT_EQ (h->getName(), "ClipHandleComponent");
        EXPECT_EQ (h->getBounds(), juce::Rectangle<int> (100, 0, c.width, 50));
        EXPECT_EQ (h->getLeftEdge().getBounds(), juce::Rectangle<int> (0, 0, c.edge, 50));
        EXPECT_EQ (h->getRightEdge().getBounds(), juce::Rectangle<int> (c.width - c.edge, 0, c.edge, 50));
        EXPECT_EQ (h->getDuplicateOffset(), c.duration);
        commands().undo();
        settle();
        EXPECT_EQ (lane().getNumHandles(), 0);
    }

    auto* glide = addClip ("Glide", address, MessageClip::interpolatedLane);
    auto* k = place (20000, 10000, 0, glide, clipLane->getInterpolatedLane());
    EXPECT_EQ (handleFor (k), nullptr);
    EXPECT_NE (handleFor (k, &interpolatedLane()), nullptr) << "on the lane that holds it";
}

// A start-edge drag moves the time, shrinks the duration and raises the offset by the same
// time, one undo step for all three; the end edge changes only the duration. A press and
// release without a move changes nothing and files nothing, fits included.
TEST_F (ClipLaneViewTest, EdgeTrimsAreOneUndoStep)
{
    auto* k = place (10000, 30000, 5000);
    auto* h = handleFor (k);
    const auto steps = undoSteps();

    dragEdge (*h, h->getLeftEdge(), 50.0f);
    EXPECT_EQ (spanOf (k), (Span { 15000, 25000, 10000 }));
    EXPECT_EQ (h->getBounds(), juce::Rectangle<int> (150, 0, 250, 50));
    EXPECT_EQ (window->getWindowController().getClipTrimMode(), 0);
    EXPECT_EQ (undoSteps(), steps + 1);
    commands().undo();
    settle();
    EXPECT_EQ (spanOf (k), (Span { 10000, 30000, 5000 })) << "one undo, three values";

    dragEdge (*h, h->getRightEdge(), -40.0f);
    EXPECT_EQ (spanOf (k), (Span { 10000, 26000, 5000 }));
    commands().undo();
    settle();
    EXPECT_EQ (spanOf (k), (Span { 10000, 30000, 5000 }));

    place (20000, 5000);   // pasted over it: a press that trims nothing fits nothing either
    const auto before = undoSteps();
    dragEdge (*h, h->getLeftEdge(), 0.0f);
    EXPECT_EQ (laneSpans(), (Spans { { 10000, 30000, 5000 }, { 20000, 5000, 0 } }));
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (undoSteps(), before) << "no empty step";
    EXPECT_TRUE (h->isSelected());
}

// Dragged left beyond the start of the content the offset stays at 0, and within 2 px of
// 0 it snaps to 0; at the lane's start the trim stops at x 0, the end staying put.
TEST_F (ClipLaneViewTest, StartTrimsClampTheOffsetAndStopAtTheLaneStart)
{
    struct Case { juce::int64 time, offset; float dx; Span expected; int x; };

    for (auto c : { Case { 20000, 1000, -30.0f, { 17000, 13000, 0 }, 170 },
                    Case { 20000, 1000, -9.0f, { 19100, 10900, 0 }, 191 },
                    Case { 20000, 1000, -7.0f, { 19300, 10700, 300 }, 193 },
                    Case { 5000, 10000, -100.0f, { 0, 15000, 5000 }, 0 } })
    {
        SCOPED_TRACE (c.dx);
        auto* k = place (c.time, 10000, c.offset);
        auto* h = handleFor (k);
        dragEdge (*h, h->getLeftEdge(), c.dx);
        EXPECT_EQ (spanOf (k), c.expected);
        EXPECT_EQ (h->getX(), c.x);
        EXPECT_EQ (h->getRight(), (int) (c.time + 10000) / 100);
        commands().undo();   // the trim
        commands().undo();   // the clip
        settle();
    }
}

// Moving a clip fits the lane's other clips in the release itself, filed with the move: a
// covered clip goes, a clip the moved one falls inside is split around it, a partly
// overlapped clip is trimmed. One undo takes it all back, with nothing left to push.
TEST_F (ClipLaneViewTest, AMoveFitsTheOtherClipsInTheSameStep)
{
    struct Case { const char* name; Span moved, other; float dx; Spans fitted; };

    for (const auto& c : { Case { "covered", { 10000, 30000, 0 }, { 60000, 10000, 0 }, 450.0f, { { 55000, 30000, 0 } } },
                           Case { "inside", { 80000, 10000, 0 }, { 10000, 60000, 0 }, -500.0f,
                                  { { 10000, 20000, 0 }, { 30000, 10000, 0 }, { 40000, 30000, 30000 } } },
                           Case { "partial", { 40000, 20000, 0 }, { 10000, 20000, 0 }, -150.0f,
                                  { { 10000, 15000, 0 }, { 25000, 20000, 0 } } } })
    {
        SCOPED_TRACE (c.name);
        auto* moved = place (c.moved.time, c.moved.duration);
        place (c.other.time, c.other.duration);
        const auto before = laneSpans();
        const auto steps = undoSteps();

        dragBody (*handleFor (moved), c.dx);
        EXPECT_EQ (laneSpans(), c.fitted) << "in the release, before any queue drains";
        EXPECT_EQ (undoSteps(), steps + 1);

        commands().undo();
        settle();
        EXPECT_EQ (laneSpans(), before);
        EXPECT_EQ (commands().getNumPending(), 0);
        EXPECT_TRUE (commands().getUndoManager().canRedo());
        commands().redo();
        settle();
        EXPECT_EQ (laneSpans(), c.fitted);

        for (int i = 0; i < 3; ++i)
            commands().undo();

        settle();
        ASSERT_TRUE (laneSpans().empty());
    }
}

// A duration changed elsewhere (the property panel) deletes or trims the neighbours in the
// same step, but never splits.
TEST_F (ClipLaneViewTest, ADurationEditFitsWithoutSplitting)
{
    struct Case { const char* name; Span neighbour; juce::int64 duration; Spans fitted; };

    for (const auto& c : { Case { "trims", { 25000, 10000, 0 }, 20000, { { 10000, 20000, 0 }, { 30000, 5000, 5000 } } },
                           Case { "deletes", { 15000, 5000, 0 }, 20000, { { 10000, 20000, 0 } } },
                           Case { "no split", { 0, 90000, 0 }, 20000, { { 10000, 20000, 0 }, { 30000, 60000, 30000 } } } })
    {
        SCOPED_TRACE (c.name);
        auto* k = place (10000, 10000);
        place (c.neighbour.time, c.neighbour.duration);
        commands().commit();
        auto& duration = k->getDurationValue();
        commands().perform (std::make_unique<ValueChangeMessage> (&duration, juce::var (c.duration), [] { return true; }));
        EXPECT_EQ (laneSpans(), c.fitted);

        commands().undo();
        settle();
        EXPECT_EQ (spanOf (k), (Span { 10000, 10000, 0 }));
        commands().undo();
        commands().undo();
        settle();
        ASSERT_TRUE (laneSpans().empty());
    }
}

// Split cuts the clip at the play position only strictly inside it, from the menu and from
// the application's command with the handle as first command target, as one undo step.
TEST_F (ClipLaneViewTest, SplitCutsOnlyInsideTheClip)
{
    auto* k = place (10000, 30000, 2000);
    auto* h = handleFor (k);
    h->mouseDown (eventOn (*h, { 20, 20 }, { 20, 20 }));
    h->mouseUp (eventOn (*h, { 20, 20 }, { 20, 20 }));
    EXPECT_EQ (applicationCommands.getFirstCommandTarget (0), h);
    EXPECT_TRUE (h->canSplit());

    for (juce::int64 t : { 5000, 10000, 40000, 60000 })
    {
        SCOPED_TRACE (t);
        transport().setCurrentTime (t);
        const auto steps = undoSteps();
        PopUpMenuHost::menuItemChosen (h, PopUpMenuHost::splitId);
        applicationCommands.invokeDirectly (EditCommandIds::split, false);
        settle();
        EXPECT_EQ (laneSpans(), (Spans { { 10000, 30000, 2000 } }));
        EXPECT_EQ (undoSteps(), steps);
    }

    const Spans halves { { 10000, 15000, 2000 }, { 25000, 15000, 17000 } };
    transport().setCurrentTime (25000);
    PopUpMenuHost::menuItemChosen (h, PopUpMenuHost::splitId);
    settle();
    EXPECT_EQ (laneSpans(), halves);
    EXPECT_EQ (lane().getNumHandles(), 2);
    commands().undo();
    settle();
    EXPECT_EQ (laneSpans(), (Spans { { 10000, 30000, 2000 } })) << "one step";

    h->mouseDown (eventOn (*h, { 20, 20 }, { 20, 20 }));
    EXPECT_TRUE (applicationCommands.invokeDirectly (EditCommandIds::split, false));
    settle();
    EXPECT_EQ (laneSpans(), halves);

    lane().mouseDown (eventOn (lane(), { 900, 5 }, { 900, 5 }));
    EXPECT_FALSE (applicationCommands.invokeDirectly (EditCommandIds::split, false)) << "a lane does not split";
}

// Paste takes only clips of the transport's lane choice recorded for this lane's node;
// copies keep their spacing, a cut pastes once, and a single duplicate lands after the
// clip's end and a cell.
TEST_F (ClipLaneViewTest, PasteTakesOnlyClipsOfThisLane)
{
    auto* elsewhere = addAddress();
    auto* otherNode = new NodeRoot ("Other", 1, 3, &controller, true);
    model->insertNodeRoot (otherNode, -1);
    elsewhere->setNode (otherNode, false);
    auto* foreign = addClip ("Foreign", elsewhere, MessageClip::keyLane);
    auto& wc = window->getWindowController();
    auto* k = place (10000, 10000);
    auto* other = place (50000, 10000, 0, foreign);

    lane().liveSelection().addToSelection (other);
    lane().perform (invocation (juce::StandardApplicationCommandIDs::copy));
    EXPECT_EQ (wc.getClipboardKind(), TimelineWindowController::clipKeyframes);
    EXPECT_FALSE (lane().clipboardMatchesLane());
    EXPECT_FALSE (lane().canPaste()) << "recorded for another node";

    lane().liveSelection().deselectAll();
    lane().liveSelection().addToSelection (k);
    lane().perform (invocation (juce::StandardApplicationCommandIDs::copy));
    EXPECT_TRUE (lane().canPaste());
    transport().setLaneChoice (MessageClip::interpolatedLane);
    EXPECT_FALSE (lane().canPaste()) << "the other lane choice";
    transport().setLaneChoice (MessageClip::keyLane);
    settle();

    transport().setCurrentTime (70000);
    EXPECT_TRUE (lane().pasteAtPlayhead());
    settle();
    EXPECT_EQ (laneSpans(), (Spans { { 10000, 10000, 0 }, { 50000, 10000, 0 }, { 70000, 10000, 0 } }));

    lane().perform (invocation (juce::StandardApplicationCommandIDs::cut));
    transport().setCurrentTime (30000);
    EXPECT_TRUE (lane().pasteAtPlayhead());
    settle();
    EXPECT_EQ (laneSpans(), (Spans { { 30000, 10000, 0 }, { 50000, 10000, 0 }, { 70000, 10000, 0 } }));
    EXPECT_FALSE (lane().pasteAtPlayhead()) << "a cut pastes once";

    lane().liveSelection().deselectAll();
    auto* last = dynamic_cast<ClipKeyframe*> (keyLane().getKeyframes().getLast());
    lane().liveSelection().addToSelection (last);
    handleFor (last)->perform (invocation (EditCommandIds::duplicate));
    settle();
    // After its end (its duration) and the time one cell spans.
    EXPECT_EQ (laneSpans().back(), (Span { 70000 + 10000 + 5000, 10000, 0 }));
}

// Two selected clips go with one Delete, one undo step.
TEST_F (ClipLaneViewTest, TwoClipsDeletedInOneStep)
{
    auto* a = place (10000, 10000);
    auto* b = place (30000, 10000);
    place (60000, 10000);
    auto* h = handleFor (a);
    h->mouseDown (eventOn (*h, { 20, 20 }, { 20, 20 }));
    h->mouseUp (eventOn (*h, { 20, 20 }, { 20, 20 }));
    lane().liveSelection().addToSelection (b);
    const auto steps = undoSteps();

    h->perform (invocation (EditCommandIds::deleteSelectionSet));
    settle();
    EXPECT_EQ (laneSpans(), (Spans { { 60000, 10000, 0 } }));
    EXPECT_EQ (lane().getNumHandles(), 1);
    EXPECT_EQ (undoSteps(), steps + 1);
    commands().undo();
    settle();
    EXPECT_EQ (laneSpans().size(), 3u);
    EXPECT_EQ (lane().getNumHandles(), 3);
}

// The transport's lane choice decides the live lane; the other is faint and deaf, and for
// lane choice 2 on an echoing address neither lane is live. Unknown choices change nothing.
TEST_F (ClipLaneViewTest, TheLaneChoiceShowsOneLane)
{
    struct Case { int choice; bool echo; bool keyLive, interpolatedLive; };

    for (auto c : { Case { 2, false, false, true }, Case { 1, false, true, false }, Case { 2, true, false, false },
                    Case { 7, true, false, false }, Case { 1, true, true, false } })
    {
        SCOPED_TRACE (testing::Message() << c.choice << (c.echo ? " echo" : ""));
        address->getEchoValue() = c.echo;
        transport().setLaneChoice (c.choice);
        settle();

        for (auto [l, live] : { std::pair { &lane(), c.keyLive }, { &interpolatedLane(), c.interpolatedLive } })
        {
            EXPECT_EQ (l->getAlpha(), live ? 1.0f : 0.2f);
            EXPECT_EQ (l->isEnabled(), live);
            bool self = true, children = true;
            l->getInterceptsMouseClicks (self, children);
            EXPECT_FALSE (self);
            EXPECT_EQ (children, live);
        }
    }
}

// While the transport plays or records the live lane takes no clicks; a clip placed while
// recording is the only enabled handle; the stop gives every handle back.
TEST_F (ClipLaneViewTest, PlayAndRecordLockTheLiveLane)
{
    auto* first = place (10000, 10000);
    auto clicks = [this]
    {
        bool self = true, children = true;
        lane().getInterceptsMouseClicks (self, children);
        return children;
    };

    transport().play();
    settle();
    EXPECT_FALSE (clicks());
    transport().stop();
    settle();
    EXPECT_TRUE (clicks());

    transport().startRecording();
    settle();
    auto* recorded = place (30000, 10000);
    EXPECT_FALSE (handleFor (first)->isEnabled());
    EXPECT_TRUE (handleFor (recorded)->isEnabled());
    EXPECT_EQ (background().getLastAddedHandle(), handleFor (recorded));
    transport().stopRecording();
    settle();
    EXPECT_FALSE (clicks()) << "still playing";
    transport().stop();
    settle();
    EXPECT_TRUE (clicks());
    EXPECT_TRUE (handleFor (first)->isEnabled());
}

// A press on the strip focuses its live lane and selects the clip lane; a double-click
// asks for a clip at the time under the pointer.
TEST_F (ClipLaneViewTest, TheStripFocusesAndPicksAtTheTime)
{
    auto& bg = background();
    bg.mouseDown (eventOn (bg, { 300, 5 }, { 300, 5 }));
    bg.mouseUp (eventOn (bg, { 300, 5 }, { 300, 5 }));
    EXPECT_EQ (window->getWindowController().getFocusedLane(), &lane());
    EXPECT_EQ (controller.getSelector().getSelectedClipLane(), clipLane);

    PickerSpy spy (&controller, &gui, model->getGlobalTransport(), clipLane, &window->getWindowController());
    spy.createLaneComponents();
    spy.getZoomValue() = 1.0;
    spy.getViewWidthValue() = 1214;
    spy.getViewHeightValue() = 50;
    spy.mouseDoubleClick (eventOn (spy, { 207, 5 }, { 207, 5 }));
    EXPECT_EQ (spy.times, (std::vector<juce::int64> { 20000 }));
}

// The clip lane with two clips, the second selected, the lane focused; the bar takes the
// address's palette colour, grey when disabled, darker while cut.
TEST_F (ClipLaneViewTest, TheClipLanePaints)
{
    address->setColour (3);
    place (5000, 25000, 0);
    auto* second = place (40000, 35000, 8000);
    window->getWindowController().setFocusedLane (&lane());
    lane().liveSelection().addToSelection (second);
    settle();
    writeScreenshot (paint (*strip), "timeline-clip-lane");

    const auto image = paint (*handleFor (second));
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colour (XandrelColours::orangeRed)) << "selected";
    EXPECT_EQ (handleFor (second)->getClipColour(), settings.getPaletteColour (3));
    handleFor (second)->setEnabled (false);
    EXPECT_EQ (handleFor (second)->getClipColour(), settings.getPaletteColour (3).withSaturation (0.0f)) << "disabled";
    handleFor (second)->cut();
    EXPECT_EQ (handleFor (second)->getClipColour(),
               ClipHandleComponent::darkenedForCut (settings.getPaletteColour (3).withSaturation (0.0f))) << "cut";
}

// A double-click on the strip opens the clip picker for the lane, owned and not waiting.
TEST_F (ClipLaneViewTest, ADoubleClickOpensTheClipPickerForTheLane)
{
    struct KeptDialogs : PickerDialog::Launcher
    {
        void launch (juce::DialogWindow::LaunchOptions& options, PickerDialog::Style style, PickerDialog::Completion) override
        {
            titles.add (options.dialogTitle);
            styles.push_back (style);
            content.reset (options.content.release());
        }

        juce::StringArray titles;
        std::vector<PickerDialog::Style> styles;
        std::unique_ptr<juce::Component> content;
        PickerDialog::ScopedLauncher scope { *this };
    } dialogs;

    auto& bg = background();
    bg.mouseDoubleClick (eventOn (bg, { 300, 5 }, { 300, 5 }));
    ASSERT_EQ (dialogs.titles.size(), 1);
    EXPECT_EQ (dialogs.titles[0], "Pick Clip. If empty, no relevant clips exist for lane Address.");
    EXPECT_EQ (dialogs.styles[0], PickerDialog::Style::modalAsync);
    EXPECT_NE (dynamic_cast<MessageClipPicker*> (dialogs.content.get()), nullptr);
}

// The Timelines page with two clip lanes and their clips, the second lane armed.
TEST_F (ClipLaneViewTest, TheTimelinesPageShowsClipLanes)
{
    address->setColour (3);
    place (2000, 4000, 0);
    place (8000, 3000, 1000);
    auto* other = addAddress();
    other->setColour (7);
    auto add = std::make_unique<AddClipLane> (&controller, other);
    auto* second = add->getLane();
    pushAsUserAction (std::move (add));
    pushAsUserAction (std::make_unique<CreateClipKeyframe> (&controller, 4000, 6000, 0, take,
                                                            second->getKeyLane()));
    second->setArmed (true);
    settle();
    ASSERT_EQ (window->getLaneRoot().getNumSubItems(), 2);
    ASSERT_EQ (window->getLabelRoot().getNumSubItems(), 2);
    MessageLoop::pumpFor (30);   // the trees lay their rows out in a message
    settle();
    writeScreenshot (paint (*window), "timeline-window-clip-lanes");
}
