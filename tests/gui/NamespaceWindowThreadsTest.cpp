/*
 * Checks that a selection and a removal handled on a worker thread change the window's panes only
 * after the message thread has drained its queues. Each time the worker finishes first, the panes
 * are seen unchanged, and a drain then brings them up to date.
 */
#include "NodeTreeFixture.h"
#include "ShellFixture.h"

#include "GUI/Components/NodeDefinitionWindow/NamespaceWindow.h"

#include <thread>

namespace
{
    class NamespaceWindowThreadsTest : public NodeTreeFixture
    {
    protected:
        NamespaceWindowThreadsTest() { window.setBounds (0, 0, 1200, 690); }

        void onOtherThread (std::function<void()> work)
        {
            std::thread worker (std::move (work));
            // Joining means the work is complete on return, so only the hop to the message thread
            // is still outstanding.
            worker.join();
        }

        TestPrompts prompts;
        NamespaceWindow window { &controller, &gui, prompts, {} };
    };
}

TEST_F (NamespaceWindowThreadsTest, ASelectionAndARemovalOnAnotherThreadReachThePanesOnlyAfterTheHop)
{
    onOtherThread ([this] { controller.getSelector().selectNode (b); });
    EXPECT_EQ (window.getTypeTagPanel().getNode(), nullptr) << "the panes wait for the message thread";
    EXPECT_FALSE (window.getNodePanel().getDeleteButton().isEnabled());

    drain();
    EXPECT_EQ (window.getTypeTagPanel().getNode(), b);
    EXPECT_TRUE (window.getEditor().isEnabled());
    EXPECT_TRUE (window.getNodePanel().getDeleteButton().isEnabled());

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, b));
    }
    // Runs after the lock's block has ended: a worker needing the lock would otherwise wait for
    // this thread, itself stuck in join().
    onOtherThread ([this] { controller.drainControllerQueues(); });
    EXPECT_TRUE (window.getEditor().isEnabled());

    drain();
    EXPECT_EQ (window.getTypeTagPanel().getNode(), nullptr);
    EXPECT_FALSE (window.getTypeTagPanel().isEnabled());
    EXPECT_FALSE (window.getEditor().isEnabled());
    EXPECT_FALSE (window.getNodePanel().getDeleteButton().isEnabled());
}
