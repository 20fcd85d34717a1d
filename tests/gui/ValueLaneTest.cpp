#include "ClipValuesFixture.h"

#include "GUI/Components/TimelineWindow/HandleComponents/TimeValue_HandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TimeValue_LaneComponent.h"

namespace
{
    /** The value lane for the fixture's string. */
    class ValueLaneTest : public ClipValuesFixture
    {
    protected:
        ~ValueLaneTest() override { lane.reset(); }

        void show (int width, TypeTagString* shown = nullptr)
        {
            showOuter (width);
            lane = std::make_unique<TimeValue_LaneComponent> (&controller, clipKeyframe.get(),
                                                              shown != nullptr ? shown : tts, address, &windowController);
            placeInBox (*lane, width);
        }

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
    writeOuterScreenshot ("timeline-value-lane");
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
