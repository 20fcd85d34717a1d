/*
 * Checks that changes made to the model on another thread reach the picker's rows through the
 * queued work that drain() runs. In both tests a thread edits the model under the model lock and
 * is joined, and only then does the test thread drain and look at the result.
 */
#include "AddressInstancePickerFixture.h"

#include <thread>

// The pickers' rows beside engine threads (also run under ThreadSanitizer).

namespace
{
    class PickersThreadsTest : public AddressInstancePickerFixture {};
}

TEST_F (PickersThreadsTest, ANodeRenamedElsewhereReachesItsRowOnlyThroughTheHop)
{
    auto& p = makePicker (2);
    p.getNodeTree().setBounds (0, 0, p.getWidth(), 9 * cellSizeOf (&controller));
    auto* item = selectNode (p, osc, src);
    auto* row = rowOf (item);
    ASSERT_NE (row, nullptr);
    ASSERT_TRUE (row->getShownTexts().pattern.endsWith ("/Src"));

    std::thread writer ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        src->setName ("Source");
    });
    // Once joined, the rename is complete, so the old text expected next shows a row waiting for
    // its queue, not a thread still running.
    writer.join();

    EXPECT_TRUE (row->getShownTexts().pattern.endsWith ("/Src"));
    drain();
    EXPECT_TRUE (row->getShownTexts().pattern.endsWith ("/Source")) << row->getShownTexts().pattern;
}

TEST_F (PickersThreadsTest, ANodeDeletedElsewhereLeavesItsRowAndIsNotPicked)
{
    auto& p = makePicker (2);
    p.getNodeTree().setBounds (0, 0, p.getWidth(), 9 * cellSizeOf (&controller));
    auto* item = selectNode (p, osc, src);
    ASSERT_NE (rowOf (item), nullptr);

    std::thread deleter ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        ns->removeSubNode (src, true);
    });
    deleter.join();
    drain();
    // Commits before taking the baseline, so that an operation still pending cannot be counted as
    // a step of the click.
    controller.getCommandManager().commit();
    stepsBefore = undoSteps();

    p.getPickButton().triggerClick();
    EXPECT_TRUE (p.holdsCommand());
    EXPECT_EQ (steps(), 0);
}
