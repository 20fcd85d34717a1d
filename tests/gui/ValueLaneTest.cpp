#include "presets/PresetFixture.h"

#include "GuiTestSupport.h"

#include "GUI/Components/TimelineWindow/TimelineLanes/StateLaneComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLanes/TimeValue_HandleComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLanes/TimeValue_LaneComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "GUI/EditCommandIds.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CreateValueKeyframe.h"

namespace
{
    /** A clip recorded on the fixture's address, placed by a clip keyframe, shown by a value
        lane inside a clip box on an outer lane of 10 000 ms over the outer width. */
    class ValueLaneTest : public PresetFixture
    {
    protected:
        ValueLaneTest()
        {
            gui.setController (&controller);
            model->getGlobalTransport()->getTotalDurationValue() = (juce::int64) 10000;
            clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
            controller.addMessageClip (clip, MessageClip::keyLane, -1);
            act ([this] { clip->startRecording (address, AddressInstance::sourceSide); });
            clip->stopRecording();
            clipKeyframe = std::make_unique<ClipKeyframe> ("Placed", &controller);
            clipKeyframe->setMessageClip (clip);
            settle();
        }

        ~ValueLaneTest() override
        {
            lane.reset();
            outer.reset();
            commands().clear();
            clipKeyframe.reset();
        }

        void settle()
        {
            for (int i = 0; i < 6; ++i)
                drain();
        }

        TimelineLane* keyLane() { return findAiPresetTuple (source, tts, clip->getNodePreset())->getKeyLane(); }

        void addValueKeyframes (std::initializer_list<juce::int64> times)
        {
            for (auto t : times)
            {
                juce::OwnedArray<juce::Value> values;
                values.add (new juce::Value (0.5f));
                values.add (new juce::Value (7));
                commands().perform (std::make_unique<CreateValueKeyframe> (&controller, t, values, keyLane()));
            }

            commands().commit();
        }

        /** Builds the outer lane, the clip box and the value lane for the string. */
        void show (int width, TypeTagString* shown = nullptr)
        {
            outer = std::make_unique<StateLaneComponent> (&controller, model->getTimelineLane (0), &windowController);
            outer->setBounds (0, 0, width, 100);
            outer->addAndMakeVisible (box);
            box.setBounds (0, 0, width, 50);
            lane = std::make_unique<TimeValue_LaneComponent> (&controller, clipKeyframe.get(),
                                                              shown != nullptr ? shown : tts, address, &windowController);
            box.addAndMakeVisible (*lane);
            lane->setBounds (0, 0, width, 50);
            settle();
        }

        std::vector<juce::int64> keyTimes()
        {
            std::vector<juce::int64> times;

            for (auto* k : keyLane()->getKeyframes())
                times.push_back (k->getTime());

            return times;
        }

        int undoSteps() { commands().commit(); return commands().getUndoManager().getUndoDescriptions().size(); }

        GuiFactory gui;
        XandrelLookAndFeel lookAndFeel { &controller, &gui };
        TimelineWindowController windowController { &controller, nullptr };
        MessageClip* clip = nullptr;
        std::unique_ptr<ClipKeyframe> clipKeyframe;
        std::unique_ptr<StateLaneComponent> outer;
        juce::Component box;
        std::unique_ptr<TimeValue_LaneComponent> lane;
    };
}

// A value handle is a quarter cell wide and a cell high once laid out; the diamond is a
// quarter cell wide around the handle's x at half a cell.
TEST_F (ValueLaneTest, HandlesAreNarrowAndTheMarkerIsCentred)
{
    addValueKeyframes ({ 1000, 1200, 5000 });
    show (1000);
    ASSERT_EQ (lane->getNumHandles(), 3);

    for (int i = 0; i < 3; ++i)
    {
        auto* h = lane->getHandle (i);
        EXPECT_EQ (h->getWidth(), 12);
        EXPECT_EQ (h->getHeight(), 50);
        EXPECT_EQ (h->getName(), "TimeValue_HandleComponent");
    }

    EXPECT_EQ (lane->getHandle (1)->getX(), 120);
    const auto marker = lane->getMarker().getBounds();
    EXPECT_FLOAT_EQ (marker.getWidth(), 12.5f);
    EXPECT_FLOAT_EQ (marker.getCentreY(), 25.0f);
    EXPECT_FLOAT_EQ (marker.getCentreX(), 6.25f) << "drawn from x - 6.25";

    lane->liveSelection().addToSelection (lane->getHandle (1)->getKeyframe());
    windowController.setFocusedLane (lane.get());
    settle();
    // Over the ground of a timeline strip.
    juce::Image image (juce::Image::ARGB, outer->getWidth(), outer->getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (XandrelColours::switchOff));
        outer->paintEntireComponent (g, false);
    }
    writeScreenshotImage (image, "timeline-value-lane");
}

// A double-click 300 px into the clip on 10 ms a pixel adds, as one step, a keyframe at
// 3000 ms into the clip holding every type tag's default.
TEST_F (ValueLaneTest, ADoubleClickAddsTheDefaultsAtTheTimeIntoTheClip)
{
    show (1000);
    const auto steps = undoSteps();
    lane->mouseDoubleClick (dragEventOn (*lane, { 300, 10 }, { 300, 10 }));
    settle();
    ASSERT_EQ (keyTimes(), (std::vector<juce::int64> { 3000 }));
    EXPECT_EQ (undoSteps(), steps + 1);
    auto* made = dynamic_cast<ValuesKeyframe*> (keyLane()->getKeyframe (0));
    ASSERT_EQ (made->getNumValues(), 2);
    auto defaults = tts->createDefaultValues();

    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (made->getValue (i)->getValue(), defaults[i]->getValue());

    EXPECT_EQ (lane->getNumHandles(), 1) << "the new keyframe's handle";
}

// Copies keep their spacing with the earliest at the paste time; the clipboard fits a lane
// of as many values.
TEST_F (ValueLaneTest, APasteKeepsSpacing)
{
    addValueKeyframes ({ 1000, 1300, 2000 });
    show (1000);

    for (int i = 0; i < 3; ++i)
        lane->liveSelection().addToSelection (lane->getHandle (i)->getKeyframe());

    lane->perform ({ juce::StandardApplicationCommandIDs::copy });
    EXPECT_TRUE (lane->clipboardMatchesLane());
    auto& wc = windowController;

    for (auto& stored : wc.getStoredSelection())
        lane->pasteKeyframe (stored.get(), 500);

    settle();
    EXPECT_EQ (keyTimes(), (std::vector<juce::int64> { 500, 800, 1000, 1300, 1500, 2000 }));
}

// A view of a string the clip has no tuple for looks the lane up only: opening it files
// nothing, and a double-click there places nothing.
TEST_F (ValueLaneTest, OpeningALaneWithoutATupleChangesNothing)
{
    auto* other = makeSignature ("s");
    makeInstance (other, AddressInstance::sourceSide);
    commands().commit();
    const auto steps = undoSteps();
    const auto tuples = clip->getNodePreset()->getNumTuples();

    show (1000, other);
    EXPECT_EQ (lane->getLane(), nullptr);
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_EQ (clip->getNodePreset()->getNumTuples(), tuples);

    lane->mouseDoubleClick (dragEventOn (*lane, { 300, 10 }, { 300, 10 }));
    settle();
    EXPECT_EQ (clip->getNodePreset()->getNumTuples(), tuples);
}

// Handles come from the visible keyframes only; at a quarter of a key per visible pixel
// the lane shows the too-many-keys text instead; keyframes recorded meanwhile wait for
// the next rebuild.
TEST_F (ValueLaneTest, DenseLanesShowTheTextAndRecordingAddsNoHandles)
{
    struct Case { int keys; bool text; };

    for (auto c : { Case { 100, true }, Case { 99, false } })
    {
        SCOPED_TRACE (c.keys);
        lane.reset();
        commands().clear();
        settle();

        for (auto* k : keyLane()->getKeyframes())
            keyLane()->removeKeyframe (k, true, true);

        for (int i = 0; i < c.keys; ++i)
            addValueKeyframes ({ (juce::int64) i * 100 });

        show (400);
        EXPECT_EQ (lane->showsTooManyKeys(), c.text);
        EXPECT_EQ (lane->getNumHandles(), c.text ? 0 : c.keys);
    }

    model->getGlobalTransport()->startRecording();
    settle();
    const auto before = lane->getNumHandles();
    addValueKeyframes ({ 9990 });
    settle();
    EXPECT_EQ (lane->getNumHandles(), before);
    model->getGlobalTransport()->stopRecording();
    settle();
    lane->setSize (401, 50);
    settle();
    EXPECT_EQ (lane->showsTooManyKeys(), true) << "the rebuild counts it: 100 keys";
}
