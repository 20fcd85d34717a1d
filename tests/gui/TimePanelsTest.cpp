/*
 * Builds the property panels of the transport, clips, takes, lanes and keyframes, and checks their
 * rows by name, how they follow the time format and what they show once their object is gone.
 * show() keeps one panel at a time in the fixture, and rows() and row() read from that panel, so
 * they need a preceding show(). Changes in the model reach the panels through the message loop,
 * which is why drain() often stands between a change and its check. Panels are given raw pointers,
 * so a test that owns the object on its stack resets the panel before the object dies.
 */
#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/ClipLanePropertyPanel.h"
#include "GUI/Components/PropertyPanels/ClipPropertyPanel.h"
#include "GUI/Components/PropertyPanels/RecorderTakePropertyPanel.h"
#include "GUI/Components/PropertyPanels/GlobalTransportPropertyPanel.h"
#include "GUI/Components/PropertyPanels/KeyframePropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TimeFieldsPropertyComponent.h"
#include "Model/AddressInstance.h"
#include "Model/MappingEntities/RecorderTake.h"
#include "Model/Node.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Model/TypeTagString.h"
#include "support/ModelDoubles.h"

#include <thread>

namespace
{
    class TimePanelsTest : public PanelsFixture
    {
    protected:
        ~TimePanelsTest() override { shown.reset(); }

        template <typename Panel>
        Panel& show (std::unique_ptr<Panel> p)
        {
            // Replaces and destroys the panel shown before, so a reference returned by an earlier
            // show() must not be used after this.
            shown = std::move (p);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setBounds (0, 0, 400, 800);
            // The cast holds because shown was filled from a pointer to this very Panel type one
            // step earlier.
            return static_cast<Panel&> (*shown);
        }

        GlobalTransportPropertyPanel& showTransport()
        {
            return show (std::make_unique<GlobalTransportPropertyPanel> (&controller, &gui));
        }

        juce::StringArray rows() { return rowNamesOf (shown->getPropertyPanel()); }
        juce::PropertyComponent* row (const juce::String& name) { return rowNamed (shown->getPropertyPanel(), name); }

        void chooseFormat (int index)
        {
            // A failed ASSERT leaves this helper only, not the test that called it, so the test
            // goes on with the old format and reports further failures.
            auto* choice = row ("Time Format");
            ASSERT_NE (choice, nullptr);
            auto* box = dynamic_cast<juce::ComboBox*> (choice->getChildComponent (0));
            ASSERT_NE (box, nullptr);
            // Items count from zero and formats from one: index 1 selects format 2. The
            // synchronous notification applies the choice as a user's pick would, and drain() lets
            // the panel rebuild.
            box->setSelectedItemIndex (index, juce::sendNotificationSync);
            drain();
        }

        std::unique_ptr<QelPropertyPanel> shown;
    };

    // Names are compared exactly and in order, including the trailing space in "Playing ".
    const juce::StringArray clockRows { "Global Transport", "Playing ", "Start Time", "Current Time", "End Time",
                                        "Duration", "Time Format", "Speed:", "Follow Scroll", "Snap", "R.C. Address" };
}

TEST_F (TimePanelsTest, TheTransportPanelRebuildsWithTheTimeFormatAndUndoRebuildsBack)
{
    auto& panel = showTransport();
    EXPECT_EQ (rows(), clockRows);
    EXPECT_EQ (panel.getTimeFormat(), 1);

    // typeid on the dereferenced pointer gives the row's real class. The name "Start Time" is the
    // same in both formats, so only the class shows that the row was replaced. The row must exist,
    // as a null pointer would throw here.
    auto kindOf = [this] { return juce::String (typeid (*row ("Start Time")).name()); };
    const auto clockKind = kindOf();

    chooseFormat (1);
    EXPECT_EQ (transport().getTimeFormat(), 2);
    EXPECT_EQ (panel.getTimeFormat(), 2);
    EXPECT_TRUE (rows().contains ("Tempo, TimeSig:")) << rows().joinIntoString (", ");
    EXPECT_FALSE (rows().contains ("Speed:"));
    EXPECT_NE (kindOf(), clockKind) << "musical rows replace the clock rows";
    // The panel keeps its own pointer to this row, which has to be renewed with each rebuild;
    // otherwise it would still point to a row that the rebuild deleted.
    EXPECT_EQ (panel.getCurrentTimeRow(), row ("Current Time"));

    undo();
    EXPECT_EQ (transport().getTimeFormat(), 1);
    EXPECT_EQ (rows(), clockRows);
    EXPECT_EQ (kindOf(), clockKind);
    EXPECT_EQ (panel.getCurrentTimeRow(), row ("Current Time"));
}

TEST_F (TimePanelsTest, TheCurrentTimeFollowsOnTheMessageThreadAndTheOtherTimesStay)
{
    auto& panel = showTransport();
    auto* current = dynamic_cast<TimeFieldsPropertyComponent*> (row ("Current Time"));
    auto* start = dynamic_cast<TimeFieldsPropertyComponent*> (row ("Start Time"));
    ASSERT_NE (current, nullptr);
    ASSERT_NE (start, nullptr);

    // The transport's timer writes and announces the position off the message thread.
    transport().setCurrentTime (61500 - GlobalTransport::timerIntervalMs);
    transport().play();
    // The position was set one interval short of 61500, so this single tick lands on it exactly.
    // Advancing the clock on another thread makes the transport announce the position from there,
    // and join() makes sure that has happened before drain() delivers it.
    std::thread timer ([&] { clock.advance (GlobalTransport::timerIntervalMs); });
    timer.join();
    drain();

    const std::array<int, 4> shownTime { (int) current->getFieldValue (0).getValue(), (int) current->getFieldValue (1).getValue(),
                                         (int) current->getFieldValue (2).getValue(), (int) current->getFieldValue (3).getValue() };
    // 61500 ms is 60000 + 1000 + 500, thus 0 hours, 1 minute, 1 second and 500 ms.
    EXPECT_EQ (shownTime, (std::array<int, 4> { 0, 1, 1, 500 }));
    EXPECT_EQ ((int) start->getFieldValue (2).getValue(), 0);
    EXPECT_EQ ((int) start->getFieldValue (3).getValue(), 0);
    // The same pointer means that the row was updated in place. A rebuild on each tick would have
    // made a new one.
    EXPECT_EQ (panel.getCurrentTimeRow(), current) << "no rebuild while playing";
}

TEST_F (TimePanelsTest, AClipWithoutKeyframesKeepsItsPositionInsteadOfBouncingBetweenBounds)
{
    auto clip = std::make_unique<MessageClip> ("Take 1", &controller, MessageClip::keyLane, true);
    // Without keyframes the start lies after the end. Clamping to such crossed bounds has no
    // stable result, as each bound pushes the value past the other, so the panel must leave the
    // position alone.
    ASSERT_GT (clip->getStartTime (MessageClip::keyLane), clip->getEndTime (MessageClip::keyLane)) << "no span";

    auto panel = std::make_unique<ClipPropertyPanel> (&controller, &gui);
    panel->setMessageClip (clip.get());
    auto& shownPanel = show (std::move (panel));

    // The values lie on both sides of zero and on it; even -20 has to stay as written.
    for (const juce::int64 p : { (juce::int64) 500, (juce::int64) -20, (juce::int64) 0 })
    {
        clip->getCurrentValue() = juce::var (p);
        EXPECT_EQ ((juce::int64) clip->getCurrentValue().getValue(), p);
    }

    EXPECT_EQ (rowNamesOf (shownPanel.getPropertyPanel()),
               (juce::StringArray { "Take", "Name", "R.C. Address", "Description" }));
    // The clip is a local and dies at the end of this scope, before the fixture's member does, so
    // the panel has to go first.
    shown.reset();
}

TEST_F (TimePanelsTest, TheCurrentPositionOfAClipWithKeyframesIsClampedToItsSpan)
{
    // A recorded clip: one "f" source instance whose tuple holds keyframes at 100 and 400.
    MessageClip* clip = nullptr;
    {
        // The lock covers the whole construction, which keeps out other threads that take it until
        // the clip is complete. The block ends before drain(), so the lock is not held while
        // messages are handled.
        const juce::ScopedLock sl (controller.getModelLock());
        auto* root = new NodeRoot ("Namespace", Node::continuous, 3, &controller, true);
        model->insertNodeRoot (root, -1);
        auto* tts = new TypeTagString ("Sig", &controller, true);
        root->addTypeTagString (tts);
        auto* tag = new TypeTag (0, "f", &controller);
        tag->setType ("f");
        tts->addTypeTag (tag);
        auto* location = new TestLocation ("", "Loc", &controller);
        model->insertLocation (location, -1);
        auto* address = new TestAddress ("Dev", &controller);
        model->insertAddress (address, -1);
        address->setNode (root, false);
        address->setLocation (location, false);
        auto* source = new AddressInstance (address, root, tts, "AI", &controller, AddressInstance::sourceSide);
        address->addAddressInstance (source);

        clip = new MessageClip ("Take 1", &controller, MessageClip::keyLane, true);
        controller.addMessageClip (clip, MessageClip::keyLane, -1);
        auto* preset = new NodePreset ("Rec", &controller, true);
        preset->populateTuples (address, 0, AddressInstance::sourceSide, 1);
        clip->addNodePreset (preset);
        // populateTuples() has to run first, since it fills the preset with the tuple for the
        // source instance that is looked up here.
        auto* tuple = findAiPresetTuple (source, tts, preset);
        ASSERT_NE (tuple, nullptr);

        for (const juce::int64 time : { 100, 400 })
        {
            auto* k = new ValuesKeyframe (juce::String (time), &controller);
            // Each keyframe gets its time before it enters the lane. The times 100 and 400 then
            // become the clip's start and end, which the assertions after the block confirm.
            k->getTimeValue() = juce::var (time);
            k->addValue (0.5);
            k->listenToTime();
            tuple->getKeyLane()->addKeyframe (k, -1, true);
        }
    }
    drain();
    ASSERT_EQ (clip->getStartTime (MessageClip::keyLane), 100);
    ASSERT_EQ (clip->getEndTime (MessageClip::keyLane), 400);

    auto panel = std::make_unique<ClipPropertyPanel> (&controller, &gui);
    panel->setMessageClip (clip);
    show (std::move (panel));

    // The bounds belong to the span: 100 and 400 stay, while 99 becomes 100 and 401 becomes 400.
    // Values far outside, such as 90000 and -5, end on the nearest bound too.
    const std::pair<juce::int64, juce::int64> cases[] { { 250, 250 }, { 100, 100 }, { 400, 400 },
                                                        { 401, 400 }, { 90000, 400 }, { 99, 100 }, { -5, 100 } };

    for (auto [written, kept] : cases)
    {
        clip->getCurrentValue() = juce::var (written);
        // Read back without drain(), so the clamped value has to be in place right after the
        // write.
        EXPECT_EQ ((juce::int64) clip->getCurrentValue().getValue(), kept) << "written " << written;
    }

    shown.reset();
}

TEST_F (TimePanelsTest, KeyframeRowsByTypeFollowTheTimeFormat)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<KeyframeBase> keyframe;
        juce::StringArray rows;
    };

    Case cases[] {
        { "state", std::make_unique<StateKeyframe> ("K", &controller), { "State Keyframe", "Time", "State" } },
        { "values", std::make_unique<ValuesKeyframe> ("K", &controller), { "Value Keyframe", "Time in Clip" } },
        { "clip", std::make_unique<ClipKeyframe> ("K", &controller), { "Clip", "Time", "Duration", "Start Offset", "Clip" } },
    };

    // By reference, because a case owns its keyframe through a unique_ptr and cannot be copied.
    // The keyframes live in the array and so outlast the panel of each round.
    for (auto& c : cases)
    {
        auto panel = std::make_unique<KeyframePropertyPanel> (&controller, &gui);
        panel->setKeyframe (c.keyframe.get());
        auto& shownPanel = show (std::move (panel));
        EXPECT_EQ (rows(), c.rows) << c.what;

        // Index 0 is the heading and index 1 the time row, named "Time" or "Time in Clip"
        // depending on the keyframe.
        auto kindOf = [&] { return juce::String (typeid (*row (c.rows[1])).name()); };
        const auto clockKind = kindOf();
        transport().getTimeFormatValue() = 2;
        drain();
        EXPECT_EQ (shownPanel.getTimeFormat(), 2) << c.what;
        EXPECT_EQ (rows(), c.rows) << c.what;
        EXPECT_NE (kindOf(), clockKind) << c.what << ": musical rows after the format change";

        // The transport is shared by the cases, so the format returns to 1 before the next one
        // takes its clock row for comparison.
        transport().getTimeFormatValue() = 1;
        drain();
        EXPECT_EQ (kindOf(), clockKind) << c.what;
        shown.reset();
    }

    auto deleted = std::make_unique<ValuesKeyframe> ("K", &controller);
    auto& panel = show (std::make_unique<KeyframePropertyPanel> (&controller, &gui));
    panel.setKeyframe (deleted.get());
    // The keyframe dies while the panel still shows it. The refresh must notice this and build no
    // rows instead of reading through the old pointer.
    deleted.reset();
    panel.refreshProperties();
    EXPECT_TRUE (rows().isEmpty()) << "a deleted keyframe leaves the panel empty";
}

TEST_F (TimePanelsTest, TakeClipAndLaneRowsStayWhenTheirObjectGoesAndARebuildIsEmpty)
{
    auto take = std::make_unique<RecorderTake> ("Take 1", &controller, true);
    auto takePanel = std::make_unique<RecorderTakePropertyPanel> (&controller, &gui);
    takePanel->setRecorderTake (take.get());
    auto& shownTake = show (std::move (takePanel));
    const juce::StringArray takeRows { "Take", "Name", "Start (ms)", "Current (ms)", "End (ms)", "R.C. Address", "Description" };
    EXPECT_EQ (rows(), takeRows);

    {
        // The object is destroyed under the model lock, so no other thread that holds the lock can
        // be working with it.
        const juce::ScopedLock sl (controller.getModelLock());
        take.reset();
    }
    EXPECT_EQ (rows(), takeRows) << "the rows stay until the panel is replaced";
    // Only the rebuild looks for the take again. Until then the rows stand as they were, and
    // afterwards none is left.
    shownTake.refreshProperties();
    EXPECT_TRUE (rows().isEmpty());

    auto clip = std::make_unique<MessageClip> ("Take 2", &controller, MessageClip::keyLane, true);
    auto clipPanel = std::make_unique<ClipPropertyPanel> (&controller, &gui);
    clipPanel->setMessageClip (clip.get());
    // This destroys the take's panel, so shownTake is no longer valid from here on.
    auto& shownClip = show (std::move (clipPanel));
    {
        const juce::ScopedLock sl (controller.getModelLock());
        clip.reset();
    }
    EXPECT_EQ (rows(), (juce::StringArray { "Take", "Name", "R.C. Address", "Description" }));
    shownClip.refreshProperties();
    EXPECT_TRUE (rows().isEmpty());

    ClipLane lane ("Lane", &controller, &transport(), nullptr, true);
    auto lanePanel = std::make_unique<ClipLanePropertyPanel> (&controller, &gui);
    lanePanel->setClipLane (&lane);
    show (std::move (lanePanel));
    EXPECT_EQ (rows(), (juce::StringArray { "Clip Lane", "Name", "Address", "R.C. Address", "Description" }));
    // The lane is on the stack and the panel holds its address, so the panel is released first.
    shown.reset();
}

TEST_F (TimePanelsTest, Screenshots)
{
    // 3723004 ms is 1 hour, 2 minutes, 3 seconds and 4 ms, which puts a different digit into each
    // clock field.
    transport().getLoopEndValue() = juce::var ((juce::int64) 3723004);
    transport().getTotalDurationValue() = juce::var ((juce::int64) 3723004);
    showTransport();
    drain();
    writePanelScreenshot (*shown, "transport-panel-clock");
    // Works on the transport panel, so it has to come before show() replaces that panel with the
    // keyframe's.
    chooseFormat (1);
    drain();
    writePanelScreenshot (*shown, "transport-panel-musical");

    ClipKeyframe keyframe ("K", &controller);
    keyframe.getTimeValue() = juce::var ((juce::int64) 4000);
    keyframe.getDurationValue() = juce::var ((juce::int64) 2500);
    auto panel = std::make_unique<KeyframePropertyPanel> (&controller, &gui);
    panel->setKeyframe (&keyframe);
    show (std::move (panel));
    drain();
    writePanelScreenshot (*shown, "keyframe-panel-clip");

    RecorderTake take ("Take 1", &controller, true);
    take.getEndValue() = juce::var ((juce::int64) 98250);
    take.getCurrentValue() = juce::var ((juce::int64) 1250);
    auto takePanel = std::make_unique<RecorderTakePropertyPanel> (&controller, &gui);
    takePanel->setRecorderTake (&take);
    show (std::move (takePanel));
    drain();
    writePanelScreenshot (*shown, "recorder-take-panel");
    // Keyframe and take are locals, while the panel is a member that would outlive them.
    shown.reset();
}
