/*
 * Changes states from a second thread and checks what the pane shows before and after the change
 * has hopped to the message thread. Rows are made and removed only after that hop, which settle
 * brings about. A second test calls the editing actions during an undo and expects them to file
 * nothing.
 */
#include "PresetWindowFixture.h"
#include "support/ControllerThread.h"

#include "Operations/Commands/DeletePreset.h"

#include <thread>

namespace
{
    class PresetWindowThreadsTest : public PresetWindowFixture {};
}

TEST_F (PresetWindowThreadsTest, StatesAddedAndRemovedOnTheControllerThreadShowOnlyAfterTheHop)
{
    auto* first = placeState<GlobalPreset> ("G1");
    controller.setPresetScope (3);
    makeWindow();
    ASSERT_EQ (listedNames(), juce::StringArray ({ "G1" }));

    GlobalPreset* added = nullptr;
    onControllerThread (controller, [&]
    {
        added = new GlobalPreset ("G2", &controller, true);
        controller.addPreset (added, -1);
    });
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G1" })) << "no row made off the message thread";

    settle();
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G1", "G2" }));

    onControllerThread (controller, [&]
    {
        controller.removePreset (first);
        delete first;
    });
    EXPECT_EQ (window->getList().getRoot().getNumSubItems(), 2) << "the row stays until the hop";
    // The row outlives its state until the hop, so its pointer must be null by now or it would
    // point at a deleted object.
    EXPECT_EQ (dynamic_cast<PresetTVItem*> (window->getList().getRoot().getSubItem (0))->getPreset(), nullptr)
        << "but lets go of its state on the deleting thread";

    settle();
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G2" }));
}

TEST_F (PresetWindowThreadsTest, CreateOrDeleteWhileAnUndoRunsFilesNothing)
{
    auto* first = placeState<GlobalPreset> ("G1");
    controller.setPresetScope (3);
    makeWindow();
    window->createPreset();
    settle();
    ASSERT_EQ (stateNames().size(), 2);
    // Gives Delete and Replace a state to work on, so a missing selection can't be why they do
    // nothing.
    controller.getSelector().selectPreset (first);

    auto& commands = controller.getCommandManager();
    commands.undo();
    ASSERT_TRUE (commands.isUndoRedoInProgress());

    // The controller thread meanwhile runs what was posted to it.
    std::thread controllerThread ([this] { controller.drainControllerQueues(); });
    window->createPreset();
    window->deletePreset();
    window->replacePreset();
    // Joined before settle, so the two never drain the queues at once.
    controllerThread.join();

    settle();
    EXPECT_FALSE (commands.isUndoRedoInProgress());
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G1" })) << "the undo alone ran";
    EXPECT_FALSE (commands.getUndoManager().canUndo()) << "nothing filed beside it";
    // Filing a new step would have dropped the redo, so this too shows that none was filed.
    EXPECT_TRUE (commands.getUndoManager().canRedo());
}
