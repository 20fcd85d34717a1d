/*
 * Checks that selections and deletions made on the controller thread reach the shown editors only
 * when the message thread runs its queue. The tests edit through onControllerThread, then call
 * drain() to let the queued hop run. The first two also look at the editors before that call, so
 * an earlier drain() would leave them nothing to tell apart.
 */
#include "MappingEntitiesWindowFixture.h"

namespace
{
    using MappingEntitiesWindowThreadsTest = MappingEntitiesWindowFixture;
}

TEST_F (MappingEntitiesWindowThreadsTest, ASelectionOnTheControllerThreadShowsItsEditorOnlyAfterTheHop)
{
    auto* first = placeGroup ("First");
    auto* second = placeGroup ("Second");
    makeWindow();
    drain();
    ASSERT_EQ (shownEditorsOf ({ first, second }), Entities ({ first }));

    onControllerThread ([&] { select (second); });
    EXPECT_EQ (shownEditorsOf ({ first, second }), Entities ({ first }));
    drain();
    EXPECT_EQ (shownEditorsOf ({ first, second }), Entities ({ second }));
}

TEST_F (MappingEntitiesWindowThreadsTest, ASelectedGroupDeletedOnTheControllerThreadLosesItsEditorsOnlyAfterTheHop)
{
    auto* group = placeGroup ("Group");
    auto* sub = placeGroup ("Sub", group);
    makeWindow();
    select (group);
    drain();
    // Kept as WindowRef, not as plain pointers, because both are asked again after their windows
    // have been deleted.
    const WindowRef groupEditor (editorOf (group)), subEditor (editorOf (sub));
    ASSERT_TRUE (groupEditor != nullptr && groupEditor->isVisible());

    // Selected, then deleted, before any hop ran: the selection's hop finds nothing.
    onControllerThread ([&]
    {
        select (sub);
        select (nullptr);
        controller.removeMappingEntity (group);
        delete group;
    });

    EXPECT_NE (groupEditor.getComponent(), nullptr) << "no component deleted off the message thread";
    EXPECT_NE (subEditor.getComponent(), nullptr);
    drain();
    EXPECT_EQ (groupEditor.getComponent(), nullptr);
    EXPECT_EQ (subEditor.getComponent(), nullptr);
    EXPECT_EQ (editors().getNumWindows(), 0);
}

TEST_F (MappingEntitiesWindowThreadsTest, AWindowGoneBeforeItsHopRanIsNotReached)
{
    auto* group = placeGroup ("Group");
    makeWindow();
    drain();

    onControllerThread ([&] { select (group); });
    // The selection's hop is still queued here, so the next drain() has to run it with no window
    // left.
    window.reset();
    drain();

    makeWindow();
    onControllerThread ([&] { select (nullptr); group->setName ("Renamed"); select (group); });
    drain();
    EXPECT_EQ (shownEditorsOf ({ group }), Entities ({ group }));
}
