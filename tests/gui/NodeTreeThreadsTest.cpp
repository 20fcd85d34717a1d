/*
 * Checks that model changes made off the message thread reach the node tree only once the message
 * queue is drained. Each test shows the tree, changes the model on a second thread and joins it,
 * then looks at the tree twice: before drain(), where the old state must still show, and after it,
 * where the tree must match the model.
 */
#include "NodeTreeFixture.h"

#include <thread>

namespace
{
    class NodeTreeThreadsTest : public NodeTreeFixture
    {
    protected:
        /** Runs the controller thread's queue on a thread of its own, as the controller does. */
        void runControllerThread()
        {
            std::thread worker ([this] { controller.drainControllerQueues(); });
            // Joining here means the operation is finished on return, while the test thread has
            // not yet handled what it caused.
            worker.join();
        }

        void performNodeOperation (std::unique_ptr<NodeOperation> operation)
        {
            auto& commands = controller.getCommandManager();
            commands.commit();
            commands.perform (std::move (operation));
        }
    };
}

TEST_F (NodeTreeThreadsTest, NodesAddedAndRemovedOnTheControllerThreadReachTheTreeOnlyAfterTheHop)
{
    showTree();
    openTo (c);
    ASSERT_EQ (childNames (*itemOf (osc)), (juce::StringArray { "a", "d" }));

    performNodeOperation (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, osc));
    runControllerThread();
    EXPECT_EQ (osc->getNumSubItems(), 3);
    EXPECT_EQ (itemOf (osc)->getNumSubItems(), 2) << "the tree waits for the message thread";

    drain();
    EXPECT_EQ (itemOf (osc)->getNumSubItems(), 3);
    EXPECT_TRUE (itemOf (b)->isOpen()) << "the rebuilt tree keeps its openness";
    ASSERT_NE (itemOf (c), nullptr);

    // Deleting b takes c with it and leaves a without children.
    performNodeOperation (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, b));
    runControllerThread();
    EXPECT_NE (itemOf (c), nullptr);

    drain();
    EXPECT_EQ (itemOf (b), nullptr);
    EXPECT_EQ (itemOf (c), nullptr);
    EXPECT_EQ (childNames (*itemOf (a)), juce::StringArray());
}

TEST_F (NodeTreeThreadsTest, ARenameOnAnotherThreadShowsInTheRowAfterTheHop)
{
    showTree();
    auto* row = rowOf (osc);
    ASSERT_NE (row, nullptr);

    std::thread writer ([this]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        osc->setName ("Renamed");
        osc->setMessageDirection (2);
    });
    writer.join();

    // The same row object is read before and after drain(), so the rename must update the row in
    // place.
    EXPECT_EQ (row->getValueText(), "Osc");
    EXPECT_EQ (row->getDirectionText(), "Bidirectional");
    drain();
    EXPECT_EQ (row->getValueText(), "Renamed");
    EXPECT_EQ (row->getDirectionText(), "Source");
}
