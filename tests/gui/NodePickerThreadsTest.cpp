/*
 * Checks that a root renamed on another thread changes its picker row only once the message thread
 * handles the change. The fixture inserts one root; the test renames it under the model lock from
 * worker threads, while the test's own thread pumps messages and owns everything that touches the
 * tree.
 */
#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/NodePickNode.h"
#include "GUI/Components/PickerComponents/NodePicker.h"
#include "GUI/Components/PickerComponents/Node_Pick_NodeComponent.h"
#include "Model/Node.h"

#include <atomic>
#include <thread>

namespace
{
    class NodePickerThreadsTest : public PanelsFixture
    {
    protected:
        NodePickerThreadsTest()
        {
            const juce::ScopedLock sl (controller.getModelLock());
            lights = new NodeRoot ("Lights", Node::discrete, 3, &controller, true);
            model->insertNodeRoot (lights, -1);
        }

        void renameOnTheControllerThread (const juce::String& name)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            lights->setName (name);
        }

        Node* lights = nullptr;
    };
}

TEST_F (NodePickerThreadsTest, ARootChangedOnAnotherThreadReachesItsRowOnlyThroughTheHop)
{
    NodePicker picker (&controller, addAddress (Address::oscAddress));
    picker.resized();
    MessageLoop::pumpFor (10); // the tree lays out its rows
    auto& tree = picker.getTree();
    auto* item = tree.getRootItem()->getSubItem (0);
    // The rest of the test watches the first row, so it has to belong to the root that is renamed.
    ASSERT_EQ (dynamic_cast<NodePickNode*> (item)->getNode(), lights);
    auto* row = dynamic_cast<Node_Pick_NodeComponent*> (tree.getItemComponent (item)->getChildComponent (0));
    ASSERT_NE (row, nullptr);

    // The tree lays itself out on the message thread meanwhile.
    std::atomic<bool> done { false };
    std::thread controllerThread ([&]
    {
        for (int i = 0; i < 100; ++i)
            renameOnTheControllerThread ("Lights" + juce::String (i));

        done = true;
    });

    // Pumping and asking for the row count keep the tree busy while the renames arrive, so both
    // threads really overlap.
    while (! done)
    {
        MessageLoop::pumpFor (1);
        tree.getNumRowsInTree();
    }

    // After the join no further rename can come, and drain() delivers what is still queued. The
    // last i is 99, hence "Lights99".
    controllerThread.join();
    drain();
    ASSERT_EQ (row->getNameLabel().getText(), "Lights99");

    std::thread once ([&] { renameOnTheControllerThread ("Spots"); });
    // Nothing is pumped between this join and the next check, so the label must still hold the old
    // text.
    once.join();
    EXPECT_EQ (row->getNameLabel().getText(), "Lights99") << "nothing touched off the message thread";

    drain();
    EXPECT_EQ (row->getNameLabel().getText(), "Spots");
    EXPECT_EQ (row->getPathLabel().getText(), lights->getPathValue().toString());
    // The same component as at the start shows that the row was updated in place, not replaced.
    EXPECT_EQ (tree.getItemComponent (item)->getChildComponent (0), row);
}
