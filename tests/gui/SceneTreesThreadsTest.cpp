/*
 * Changes the model away from the message thread and checks that a tree row shows the change only
 * once drain() has run. The first two tests also assert the old row state before draining, while
 * the last one deletes the row's address and asks the row afterwards. Other threads are joined or
 * waited for first, so an unchanged row means a pending hop and not a slow thread.
 */
#include "SceneTreesFixture.h"

#include <thread>

// The scene trees' rows beside engine threads (also run under ThreadSanitizer).

namespace
{
    class SceneTreesThreadsTest : public SceneTreesFixture {};
}

TEST_F (SceneTreesThreadsTest, AMuteWrittenElsewhereReachesTheRowOnlyThroughTheHopAndDirectIsOneStep)
{
    auto* address = addAddress (2);
    showAddresses();
    auto* row = rowOf (address);
    ASSERT_NE (row, nullptr);

    // Both values are written under the model lock, and the join below ensures they are in the
    // model before the row is asked.
    std::thread writer ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        address->getMuteOutValue().setValue (true);
        address->getEchoValue().setValue (true);
    });
    writer.join();

    EXPECT_FALSE (row->getOutputMutedLabel().isVisible());
    EXPECT_FALSE (row->getDirectButton().getToggleState());
    drain();
    EXPECT_TRUE (row->getOutputMutedLabel().isVisible());
    EXPECT_TRUE (row->getDirectButton().getToggleState());

    // The click is one step; undo brings the switch back through the same hop.
    clickButton (row->getDirectButton());
    EXPECT_FALSE (address->isEchoOn());
    EXPECT_EQ (newSteps(), 1);

    undo();
    EXPECT_TRUE (address->isEchoOn());
    EXPECT_TRUE (row->getDirectButton().getToggleState());
}

TEST_F (SceneTreesThreadsTest, AnIncomingPortTheListenerBindsReachesTheRowOnlyAfterTheHop)
{
    auto* location = new OscLocation ("", "127.0.0.1", 9, 0, false, "Desk", &controller, false);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.addLocation (location, -1);
    }
    showLocations();
    auto* row = rowOf (location);
    ASSERT_NE (row, nullptr);
    const auto shownBefore = row->getShownTexts()[7];

    // The listener thread binds a port the system chooses and writes it back.
    location->open();
    const int bound = location->waitUntilListening (5000);
    ASSERT_GT (bound, 0);
    // The port is already bound here, so an unchanged text in column 7 shows that the write-back
    // is still waiting for the message thread.
    EXPECT_EQ (row->getShownTexts()[7], shownBefore);

    drain();
    EXPECT_EQ (row->getShownTexts()[7], juce::String (bound));
}

TEST_F (SceneTreesThreadsTest, AnAddressDeletedOnAnotherThreadLetsItsRowGoWithItsLastTexts)
{
    auto* address = addAddress (3);
    showAddresses();
    auto* row = rowOf (address);
    ASSERT_NE (row, nullptr);
    // Taken while the address still exists, as the row is later compared with it.
    const auto shown = row->getIdLabel().getText();

    std::thread remover ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.removeAddress (address);
        delete address;
    });
    remover.join();
    added.clear();

    drain();
    // A refresh without an address has to keep the last text and offer no selection component
    // instead of reading the deleted object.
    row->refresh();
    EXPECT_EQ (row->getIdLabel().getText(), shown);
    EXPECT_EQ (row->getSelectionComponent(), nullptr);
}
