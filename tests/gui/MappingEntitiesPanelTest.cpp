/*
 * Checks when the editor host builds, shows, re-keys and deletes the windows of mapping entities,
 * all on one thread. Edits reach the model through undoable commands or direct placement; the host
 * reacts later, in a hop that drain() runs, so a test can look at the state before and after it.
 * Windows are looked up by entity path and held in SafePointers, which turn null when the
 * component is deleted. Entity pointers stay usable only while the model or an undo step owns the
 * entity.
 */
#include "MappingEntitiesPanelFixture.h"

#include "GUI/Components/MappingEntitiesWindow/ControllerWindow/ControllerWindow.h"
#include "GUI/Components/MappingEntitiesWindow/GroupControllerWindow.h"
#include "GUI/XandrelColours.h"
#include "Model/Node.h"
#include "support/ModelDoubles.h"

namespace
{
    using MappingEntitiesPanelTest = MappingEntitiesPanelFixture;
    using WindowRef = juce::Component::SafePointer<MappingEntityWindowBase>;
}

// Follows one group through add, delete and undo, looking on both sides of each drain for the
// first two. The path is stored as a string because it must find the window again after the undo.
TEST_F (MappingEntitiesPanelTest, AnEntityHasItsWindowFromTheHopAfterItEntersUntilItLeaves)
{
    makeHost();
    auto* group = addEntity (MappingEntity::groupControllerKind);
    const auto path = pathOf (group);
    EXPECT_EQ (host->findWindow (path), nullptr) << "built in the hop, not in the callback";

    drain();
    // A SafePointer, not a raw pointer, so that the deletion further down can be seen as null
    // instead of reading a dead component.
    WindowRef window (host->findWindow (path));
    ASSERT_NE (window.getComponent(), nullptr);
    EXPECT_NE (dynamic_cast<GroupControllerWindow*> (window.getComponent()), nullptr);
    EXPECT_EQ (window->getMappingEntity(), group);
    EXPECT_TRUE (window->isVisible()) << "the window built last shows";
    EXPECT_EQ (window->getParentComponent(), host.get());

    // The undo step now owns the group, so the entity outlives its removal and the window may stay
    // until the hop.
    deleteEntity (group);
    EXPECT_NE (window.getComponent(), nullptr);
    drain();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (host->getNumWindows(), 0);

    // Undo puts the same object back, so the window built anew must answer the very pointer from
    // before the deletion.
    controller.getCommandManager().undo();
    drain();
    ASSERT_NE (host->findWindow (path), nullptr) << "undo brings the entity back, and its window";
    EXPECT_EQ (host->findWindow (path)->getMappingEntity(), group);
}

TEST_F (MappingEntitiesPanelTest, AControllerGetsAControllerWindowThatAnswersItUntilItIsGone)
{
    makeHost();
    // The kind decides the window class: this one must give a ControllerWindow, where the group
    // kind gives a GroupControllerWindow.
    auto* entity = addEntity (MappingEntity::controllerKind);
    drain();
    WindowRef window (windowOf (entity));
    ASSERT_NE (dynamic_cast<ControllerWindow*> (window.getComponent()), nullptr);
    EXPECT_EQ (window->getMappingEntity(), entity);
    EXPECT_EQ (window->getBounds(), host->getLocalBounds());

    // Freed with its undo step before the host's hop ran: the window answers null.
    deleteEntity (entity);
    // Clearing the history frees the deleted controller, so from here `entity` dangles. The test
    // asks only the window and the host, and does not pass the pointer on again.
    controller.getCommandManager().clear();
    EXPECT_EQ (window->getMappingEntity(), nullptr);
    // The hop has not run, so the orphaned window is still stored; selecting nothing must hide it
    // without its entity's help.
    host->showWindowFor (nullptr);
    EXPECT_FALSE (window->isVisible());

    drain();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (host->getNumWindows(), 0);
}

TEST_F (MappingEntitiesPanelTest, OnlyTheWindowsOfTheShownEntityAreVisible)
{
    makeHost();
    auto* first = addEntity (MappingEntity::groupControllerKind);
    auto* second = addEntity (MappingEntity::groupControllerKind);
    drain();

    // Lives on the stack and never enters the model. It is handed to the host directly, to show
    // that the count stays at the two group windows.
    TestEntity monitor ("Monitor", &controller, 3);
    host->createWindowFor (&monitor);
    EXPECT_EQ (host->getNumWindows(), 2) << "a kind without a window stores nothing";
    EXPECT_EQ (host->findWindow (pathOf (&monitor)), nullptr);

    // The steps run in order on one host, each starting from the visibility the last one left. An
    // entity without a window and null both hide everything, and the final step shows that a
    // hidden window can come back.
    const struct { MappingEntity* shown; juce::Array<MappingEntity*> visible; } cases[] = {
        { first,    { first } },
        { second,   { second } },
        { &monitor, {} },
        { nullptr,  {} },
        { first,    { first } },
    };

    for (const auto& c : cases)
    {
        host->showWindowFor (c.shown);
        EXPECT_EQ (shownOf ({ first, second }), c.visible);
    }

    // Only one of the two windows is visible at this point, so the new bounds on the other prove
    // that layout does not depend on visibility.
    host->setSize (640, 360);
    for (auto* e : { first, second })
        EXPECT_EQ (windowOf (e)->getBounds(), host->getLocalBounds()) << "hidden windows are laid out too";
}

TEST_F (MappingEntitiesPanelTest, GroupsAtAnyDepthGetWindowsAndLoseThemWithTheOuterGroup)
{
    // As a project's reader leaves them, before the host exists.
    auto* outer = placeGroup ("Outer");
    // Parents are placed before children, giving a chain three deep. The host built afterwards
    // gets no add event for them and has to find them in the model itself.
    auto* middle = placeGroup ("Middle", outer);
    auto* inner = placeGroup ("Inner", middle);
    makeHost();
    drain();

    for (auto* e : { outer, middle, inner })
    {
        ASSERT_NE (windowOf (e), nullptr) << pathOf (e);
        EXPECT_EQ (windowOf (e)->getMappingEntity(), e);
    }

    EXPECT_EQ (shownOf ({ outer, middle, inner }), juce::Array<MappingEntity*> ({ inner })) << "the deepest built last";

    // Taken before the deletion, because afterwards a lookup by path could not tell a deleted
    // window from one that merely lost its key.
    const juce::Array<WindowRef> windows { windowOf (outer), windowOf (middle), windowOf (inner) };
    // Only the outer group is named in the command; the windows of the two below must go because
    // their entities leave along with it.
    deleteEntity (outer);
    drain();

    for (auto& w : windows)
        EXPECT_EQ (w.getComponent(), nullptr);

    EXPECT_EQ (host->getNumWindows(), 0);

    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (host->getNumWindows(), 3) << "the group comes back with everything below it";
    EXPECT_NE (windowOf (inner), nullptr);
}

// Compares window addresses, not just their presence: a host that deleted and rebuilt a window at
// the new path would still have three windows, but the SafePointer would be null.
TEST_F (MappingEntitiesPanelTest, APathChangeKeepsTheSameWindowUnderTheNewPath)
{
    makeHost();
    auto* group = addEntity (MappingEntity::groupControllerKind);
    auto* member = addEntity (MappingEntity::groupControllerKind);
    auto* other = addEntity (MappingEntity::groupControllerKind);
    drain();
    const WindowRef groupWindow (windowOf (group)), memberWindow (windowOf (member)), otherWindow (windowOf (other));

    // The cases build on each other: the member enters the group in the first, so renaming the
    // group in the second changes the member's path too, and it leaves only in the last.
    const struct { const char* what; std::function<void()> change; } cases[] = {
        { "moved into a group",      [&] { moveEntity (member, group); } },
        { "its group renamed",       [&] { group->setName ("Renamed"); } },
        { "renamed twice",           [&] { member->setName ("A"); member->setName ("B"); } },
        { "two names swapped",       [&]
                                     {
                                         // Both names are read first, then `other` steps aside to
                                         // "Swap" so that the two siblings do not hold one name
                                         // between the calls. All three renames happen before a
                                         // single drain, so each window must end with its own
                                         // entity although the paths have changed places.
                                         const auto a = group->getName(), b = other->getName();
                                         other->setName ("Swap");
                                         group->setName (b);
                                         other->setName (a);
                                     } },
        { "moved out of the group",  [&] { moveEntity (member, nullptr); } },
    };

    for (const auto& c : cases)
    {
        const auto before = pathOf (member);
        c.change();
        drain();
        EXPECT_EQ (host->getNumWindows(), 3) << c.what;
        EXPECT_EQ (windowOf (group), groupWindow.getComponent()) << c.what;
        EXPECT_EQ (windowOf (member), memberWindow.getComponent()) << c.what;
        EXPECT_EQ (windowOf (other), otherWindow.getComponent()) << c.what;

        // The old path is expected to be empty only if the member really moved; with an unchanged
        // path the lookup would rightly find its window.
        if (pathOf (member) != before)
            EXPECT_EQ (host->findWindow (before), nullptr) << c.what;
    }
}

TEST_F (MappingEntitiesPanelTest, AnEntityFreedBeforeItsHopsRanLeavesNothingBehind)
{
    makeHost();
    auto* kept = addEntity (MappingEntity::groupControllerKind);
    drain();

    // Added, renamed and removed, then freed with the undo history before any hop ran.
    auto* group = addEntity (MappingEntity::groupControllerKind);
    group->setName ("Renamed");
    deleteEntity (group);
    // Frees the group while work for its add, rename and removal may still be queued. `group`
    // dangles from here, so the checks use only the count and `kept`.
    controller.getCommandManager().clear();
    drain();
    EXPECT_EQ (host->getNumWindows(), 1);
    EXPECT_NE (windowOf (kept), nullptr);

    // Added and taken out again (held by the undo step) before its hop ran.
    auto* held = addEntity (MappingEntity::groupControllerKind);
    // Unlike the group above, this entity is still alive in its undo step when the hop runs, so
    // being alive is not enough: it must also be in the model.
    deleteEntity (held);
    drain();
    EXPECT_EQ (host->getNumWindows(), 1) << "an entity out of the model gets no window";
}

TEST_F (MappingEntitiesPanelTest, AWindowOfAFreedEntityAnswersNullAndGivesWayToTheNewEntityOfItsPath)
{
    // Only the path is kept, since the group itself is freed with its model below.
    const auto path = pathOf (placeGroup ("Group"));
    makeHost();
    drain();
    const WindowRef old (host->findWindow (path));
    ASSERT_NE (old.getComponent(), nullptr);

    // A new model in place of the old one: nothing tells the host.
    {
        // The old model is held in `previous` until the controller points at the new one, so the
        // controller does not refer to a freed model in between. Its entities die at the reset,
        // all under the model lock.
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto previous = std::move (model);
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        previous.reset();
    }

    ASSERT_NE (old.getComponent(), nullptr);
    EXPECT_EQ (old->getMappingEntity(), nullptr);
    host->showWindowFor (nullptr);
    EXPECT_FALSE (old->isVisible()) << "a window without its entity is hidden by any selection";

    auto* group = placeGroup ("Group");
    ASSERT_EQ (pathOf (group), path);
    // Called directly, without a drain, so the replacement is checked as the work of this one
    // call: same path, different entity, old window deleted.
    host->createWindowFor (group);
    EXPECT_EQ (old.getComponent(), nullptr) << "the stored window of another entity is deleted first";
    ASSERT_NE (host->findWindow (path), nullptr);
    EXPECT_EQ (host->findWindow (path)->getMappingEntity(), group);
    // Counts the components as well as the stored windows, so an old window left behind as a child
    // would show up as 2.
    EXPECT_EQ (host->getNumChildComponents(), 1);

    const WindowRef current (host->findWindow (path));
    host->createWindowFor (group);
    EXPECT_EQ (host->findWindow (path), current.getComponent()) << "the same entity keeps its window";
    EXPECT_EQ (host->getNumChildComponents(), 1);
}

TEST_F (MappingEntitiesPanelTest, ScreenshotOfAGroupWindow)
{
    makeHost (900, 560);
    auto* group = addEntity (MappingEntity::groupControllerKind);
    drain();
    host->showWindowFor (group);
    ASSERT_TRUE (windowOf (group)->isVisible());

    // Cleared to transparent, then filled with the background before the host paints, because the
    // group's window adds no pixels of its own.
    juce::Image image (juce::Image::ARGB, host->getWidth(), host->getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (XandrelColours::background));
        // Lent for the painting only and taken back at once, so the host keeps no pointer to the
        // fixture's look and feel.
        host->setLookAndFeel (&lookAndFeel);
        host->paintEntireComponent (g, true);
        host->setLookAndFeel (nullptr);
    }

    // The middle of the 900 by 560 picture: 900 / 2 = 450 and 560 / 2 = 280.
    EXPECT_EQ (image.getPixelAt (450, 280), juce::Colour (XandrelColours::background)) << "the group's window draws nothing";
    writeScreenshot (image, "MappingEntitiesPanel_GroupControllerWindow");
}
