#include "StateLaneFixture.h"

#include "Operations/Commands/DeleteKeyframe.h"

#include <thread>

namespace
{
    using StateLaneThreadsTest = StateLaneFixture;
}

// A keyframe deleted on another thread under the model lock leaves the lane's selection
// and its handle only through the hop; the next copy and drag see the rest.
TEST_F (StateLaneThreadsTest, AKeyframeDeletedOnAnotherThreadLeavesTheSelectionAfterTheHop)
{
    addKeyframe (1000);
    auto* doomed = addKeyframe (2000);
    select ({ 0, 1 });
    settle();
    auto command = std::make_unique<DeleteKeyframe> (&controller, doomed, &modelLane());

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        command->perform();
    }).join();

    EXPECT_EQ (lane().getNumHandles(), 2) << "no component touched on that thread";
    settle();
    EXPECT_EQ (lane().getNumHandles(), 1);
    EXPECT_EQ (lane().liveSelection().getNumSelected(), 1);
    lane().perform ({ juce::StandardApplicationCommandIDs::copy });
    EXPECT_EQ (window->getWindowController().getStoredSelection().size(), 1);

    command.reset();   // frees the keyframe
    dragHandle (0, 10.0f);
    EXPECT_NE (laneTimes()[0], 1000);
}

// Keyframes added and moved on another thread reach the lane as handles in time order.
TEST_F (StateLaneThreadsTest, KeyframesAddedAndMovedElsewhereReachTheLaneThroughTheHop)
{
    auto* moved = addKeyframe (1000);
    auto command = std::make_unique<CreateStateKeyframe> (&controller, 5000, 1, preset, address,
                                                          StateKeyframe::noAction, &modelLane());

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        command->perform();
        moved->getTimeValue() = (juce::int64) 9000;
    }).join();

    EXPECT_EQ (lane().getNumHandles(), 1);
    settle();
    ASSERT_EQ (lane().getNumHandles(), 2);
    EXPECT_EQ (lane().getHandle (0)->getKeyframe()->getTime(), 5000);
    EXPECT_EQ (lane().getHandle (1)->getKeyframe(), moved);
    EXPECT_EQ (lane().getHandle (1)->getX(), lane().getXForTime (9000, lane().getWidth()));
}
