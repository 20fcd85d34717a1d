/*
 * Checks the editor host while entities are added, renamed, moved and deleted on a second thread.
 * The writer changes the model under the model lock; components are built and deleted only when
 * the test's own thread, acting as the message thread, calls drain(). The first two tests join the
 * writer before they look, so their results are fixed, while the last one lets both threads run at
 * once.
 */
#include "MappingEntitiesPanelFixture.h"

#include <atomic>
#include <thread>

namespace
{
    using MappingEntitiesPanelThreadsTest = MappingEntitiesPanelFixture;

    using WindowRef = juce::Component::SafePointer<MappingEntityWindowBase>;
}

TEST_F (MappingEntitiesPanelThreadsTest, AnEntityDeletedOnTheControllerThreadLosesItsWindowOnlyInTheHop)
{
    auto* group = placeGroup ("Group");
    auto* member = placeGroup ("Member", group);
    makeHost();
    drain();
    const WindowRef groupWindow (windowOf (group)), memberWindow (windowOf (member));
    ASSERT_NE (memberWindow.getComponent(), nullptr);

    // Returns after the writer has been joined, so the checks below see the finished deletion and
    // do not race with it. Both entity pointers dangle from here; only the windows are asked.
    onControllerThread ([&]
    {
        // Taken out of the model before it is freed, so the model does not hold a dead pointer.
        // The member goes with its group.
        controller.removeMappingEntity (group);
        delete group;
    });

    ASSERT_NE (groupWindow.getComponent(), nullptr) << "no component deleted off the message thread";
    ASSERT_NE (memberWindow.getComponent(), nullptr);
    EXPECT_EQ (groupWindow->getMappingEntity(), nullptr) << "its weak reference let go on the deleting thread";
    EXPECT_EQ (memberWindow->getMappingEntity(), nullptr);

    drain();
    EXPECT_EQ (groupWindow.getComponent(), nullptr);
    EXPECT_EQ (memberWindow.getComponent(), nullptr);
    EXPECT_EQ (host->getNumWindows(), 0);
}

TEST_F (MappingEntitiesPanelThreadsTest, EntitiesAddedAndRenamedOnTheControllerThreadGetTheirWindowsInTheHop)
{
    makeHost();
    GroupController* group = nullptr;
    GroupController* member = nullptr;

    onControllerThread ([&]
    {
        group = new GroupController ("Group", &controller, true);
        member = new GroupController ("Member", &controller, true);
        // The member joins before the group enters the model, so a single add has to yield two
        // windows.
        group->addSubEntity (member);
        controller.addMappingEntity (group, -1);
    });

    // The group is already in the model, yet no child component may exist until the message thread
    // drains.
    EXPECT_EQ (host->getNumChildComponents(), 0);
    drain();
    const WindowRef memberWindow (windowOf (member));
    ASSERT_NE (memberWindow.getComponent(), nullptr);

    // Renaming the group changes the member's path from another thread; the hop must move the
    // member's window to the new key and keep the component.
    onControllerThread ([&] { group->setName ("Renamed"); });
    drain();
    EXPECT_EQ (windowOf (member), memberWindow.getComponent());
    EXPECT_EQ (host->getNumWindows(), 2);

    // The host goes while the controller thread keeps editing: nothing reaches it after.
    host.reset();
    onControllerThread ([&] { member->setName ("Again"); controller.removeMappingEntity (group); delete group; });
    drain();
}

TEST_F (MappingEntitiesPanelThreadsTest, TheHostKeepsUpWithAControllerThreadThatEditsAndDeletesShownGroups)
{
    auto* kept = placeGroup ("Kept");
    makeHost();
    // Shared by both threads, hence atomic, and declared before the writer so that they outlive
    // it.
    std::atomic<bool> done { false }, shown { false };

    // Each group lives until the host has shown its windows, then goes while the message
    // thread keeps asking the windows for their entities.
    std::thread writer ([&]
    {
        for (int i = 0; i < 50; ++i)
        {
            GroupController* group = nullptr;
            {
                // This lock ends with its block, before the wait below, so the message thread can
                // get at the model while the writer waits for the windows.
                const juce::ScopedLock modelLock (controller.getModelLock());
                group = new GroupController ("Group", &controller, true);
                group->addSubEntity (new GroupController ("Member", &controller, true));
                controller.addMappingEntity (group, -1);
            }

            const auto deadline = juce::Time::getMillisecondCounter() + 2000;

            // The exchange reads and clears the flag in one step. The two-second limit lets the
            // loop go on if three windows never show, so a failing host ends in a failed check and
            // not a hang.
            while (! shown.exchange (false) && juce::Time::getMillisecondCounter() < deadline)
                std::this_thread::yield();

            const juce::ScopedLock modelLock (controller.getModelLock());
            group->setName ("Renamed" + juce::String (i));
            // On even rounds `kept` goes into the group, on odd ones it stays at the top. The next
            // move brings it out again, which must come before the delete: still inside, it would
            // be freed with the group.
            controller.moveMappingEntity (kept, i % 2 == 0 ? group : nullptr, -1);
            controller.moveMappingEntity (kept, nullptr, -1);
            controller.removeMappingEntity (group);
            delete group;
        }

        done = true;
    });

    while (! done)
    {
        drain();
        host->showWindowFor (kept);

        // Three windows are those of `kept`, the new group and its member.
        if (host->getNumWindows() == 3)
            shown = true;
    }

    // With the writer finished, one more drain handles whatever its last round queued, so the
    // count is taken on a settled model.
    writer.join();
    drain();
    EXPECT_EQ (host->getNumWindows(), 1) << "only the group that stays has a window";
    ASSERT_NE (windowOf (kept), nullptr);
    EXPECT_EQ (windowOf (kept)->getMappingEntity(), kept);
}
