/*
 * Checks that model changes made on another thread, whether an add, a removal, a selection or a
 * rename, show in the tree only after the message thread has run its queue. onAnotherThread does
 * the edit and returns when it is finished; the test then looks at the stale tree, calls settle()
 * and looks again.
 */
#include "MappingEntityTreeFixture.h"

#include "Model/MappingEntities/RouterME.h"

#include <thread>

namespace
{
    class MappingEntityTreeThreadsTest : public MappingEntityTreeFixture
    {
    protected:
        /** The work on a thread of its own under the model lock, as the controller thread
            runs an edit or a load. */
        void onAnotherThread (const std::function<void()>& work)
        {
            // The caller must not hold the model lock, or the worker waits for it while join()
            // waits for the worker. During join() the calling thread pumps no messages, so queued
            // updates stay queued.
            std::thread worker ([this, &work]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                work();
            });
            worker.join();
        }
    };
}

TEST_F (MappingEntityTreeThreadsTest, EntitiesAddedAndRemovedOnAnotherThreadReachTheTreeOnlyAfterTheHop)
{
    auto* group = addEntity (6);
    auto* inner = addEntity (2, group);
    auto* matrix = addEntity (1);
    showPanel();
    ASSERT_TRUE (itemOf (group)->isOpen());

    auto* router = new RouterME ("Router", &controller, true);
    onAnotherThread ([&] { controller.addMappingEntity (router, -1); });
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, matrix, router }));
    EXPECT_EQ (shownEntities (treePanel->getRoot()), (juce::Array<MappingEntity*> { group, matrix }))
        << "the tree waits for the message thread";

    settle();
    EXPECT_EQ (shownEntities (treePanel->getRoot()), topLevelEntities());
    EXPECT_TRUE (itemOf (router)->isSelected()) << "the new entity's row is selected";
    EXPECT_TRUE (itemOf (group)->isOpen()) << "the rebuilt tree keeps the group open";

    // Fetched while the matrix still exists, since itemOf could not find its row once the item has
    // lost its entity.
    auto* matrixItem = itemOf (matrix);

    // Gone for good before the message thread hears of it, as when a load replaces it.
    onAnotherThread ([&]
    {
        controller.removeMappingEntity (matrix);
        delete matrix;
    });
    ASSERT_EQ (treePanel->getRoot().getNumSubItems(), 3) << "the rows wait for the message thread";
    EXPECT_EQ (matrixItem->getEntity(), nullptr);
    // Painted with one row whose entity is already gone, a state that a real window can be asked
    // to draw before the hop.
    paintHeadless (*treePanel);

    settle();
    EXPECT_EQ (shownEntities (treePanel->getRoot()), (juce::Array<MappingEntity*> { group, router }));
    EXPECT_NE (itemOf (inner), nullptr) << "the group is open again";
    EXPECT_EQ (controller.getSelector().getSelectedMappingEntity(), group);
}

TEST_F (MappingEntityTreeThreadsTest, ASelectionOrARenameOnAnotherThreadShowsAfterTheHop)
{
    auto* editor = addEntity (2);
    showPanel();
    controller.getSelector().selectMappingEntity (nullptr);
    settle();
    auto& remove = treePanel->getDeleteButton();
    EXPECT_FALSE (remove.isEnabled());

    onAnotherThread ([&]
    {
        controller.getSelector().selectMappingEntity (editor);
        editor->setName ("Renamed");
    });
    // Has to come before rowOf, which settles and so lets the hop run.
    EXPECT_FALSE (remove.isEnabled());
    ASSERT_NE (rowOf (editor), nullptr);

    settle();
    EXPECT_TRUE (remove.isEnabled());
    EXPECT_EQ (rowOf (editor)->getNameText(), "Renamed");
    EXPECT_NE (editor->getVCO ("Renamed_EditTreeVCO_ME_Tree"), nullptr);
}
