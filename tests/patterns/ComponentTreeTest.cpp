/*
 * Tests the component tree from building it to taking it apart: inserting, renaming, moving,
 * copying, deleting with undo, and finding components by ID, path or name. Most tests hang
 * composites below a root or the fixture's model, attach a RecordingListener and compare its text
 * log, which checks the order of callbacks along with their content. Components are created with
 * new and handed to their parent, which then owns them; a Collection only refers to its members. A
 * listener on the stack has to be removed before it goes out of scope, unless the component was
 * marked deleted or destroyed first.
 */
#include "support/EngineFixture.h"

#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteComponent.h"
#include "Patterns/Composite/Collection.h"
#include "Patterns/Composite/Leaf.h"

#include <optional>

namespace
{
    /** Records every component callback as text, in order. */
    struct RecordingListener : Comp::Component::Listener
    {
        void idChanged (Comp::Component* c, const juce::String& id) override       { add ("id", c, id); }
        void pathChanged (Comp::Component* c, const juce::String& old) override    { add ("path", c, old); }
        void descriptionChanged (Comp::Component* c, const juce::String& t) override { add ("description", c, t); }
        void willBeDeleted (Comp::Component* c) override                           { add ("willBeDeleted", c, {}); }
        void addressChanged (Comp::Component* c) override                          { add ("address", c, {}); }
        void moved (Comp::Component* c) override                                   { add ("moved", c, {}); }
        void messageDirectionChanged (Comp::Component* c) override                 { add ("direction", c, {}); }
        void continuityChanged (Comp::Component* c, int code) override             { add ("continuity", c, juce::String (code)); }

        // Writes "what name detail" with the name the component has at that moment. A rename of a
        // to x therefore logs "path x /Root/a": new name, old path.
        void add (const char* what, Comp::Component* c, const juce::String& detail)
        {
            events.add (juce::String (what) + " " + c->getName() + (detail.isEmpty() ? "" : " " + detail));
        }

        juce::StringArray events;
    };

    // Listens on the controller and not on a component, to show that a direction change gets that
    // far with both its old and its new value.
    struct DirectionSpy : Controller::Listener
    {
        void nodeChanged (Comp::Component* c, int oldDirection, int newDirection) override
        {
            calls.add (c->getName() + " " + juce::String (oldDirection) + "->" + juce::String (newDirection));
        }

        juce::StringArray calls;
    };

    class ComponentTree : public EngineFixture
    {
    protected:
        // As a member of the derived fixture, root is built after the controller it points to and
        // destroyed before it.
        Comp::Composite root { "Root", &controller };

        // Index -1 appends. The parent owns the result, so the returned pointer is only for use
        // while the child stays in the tree. With unique set, a second "Node" becomes "Node1".
        Comp::Composite* addComposite (Comp::Component& parent, const juce::String& name, bool unique = true)
        {
            auto* c = new Comp::Composite (name, &controller);
            parent.insertChild (c, -1, unique);
            return c;
        }
    };
}

TEST_F (ComponentTree, InsertChildIndexRules)
{
    // Position and stored index are checked apart because they can differ: index 99 in a parent of
    // two puts the child at position 2 but leaves 99 in getIndex(). Index 1 among C0, C1, C2 gives
    // C0, New, C1, C2.
    struct Case { int existing; int index; int expectedPosition; int expectedIndexMember; };
    const Case cases[] = {
        { 0, -1, 0, 0 },
        { 2, -1, 2, 2 },
        { 2, 99, 2, 99 },     // outside the range appends but keeps the given index
        { 2, 2, 2, 2 },
        { 2, 0, 0, 0 },
        { 3, 1, 1, 1 },
    };

    for (const auto& c : cases)
    {
        // A new parent for each case, so children from an earlier case can't shift the positions.
        Comp::Composite parent ("P", &controller);

        for (int i = 0; i < c.existing; ++i)
            addComposite (parent, "C" + juce::String (i));

        auto* child = new Comp::Composite ("New", &controller);
        parent.insertChild (child, c.index, true);

        EXPECT_EQ (parent.indexOfChild (child), c.expectedPosition) << c.existing << " " << c.index;
        EXPECT_EQ (child->getIndex(), c.expectedIndexMember) << c.existing << " " << c.index;
        EXPECT_EQ (child->getParent(), &parent);
    }
}

TEST_F (ComponentTree, InsertingMakesNamesUniqueOnlyWhenAsked)
{
    auto* first = addComposite (root, "Node");
    auto* second = addComposite (root, "Node");
    auto* duplicate = addComposite (root, "Node", false);

    EXPECT_EQ (first->getName(), "Node");
    EXPECT_EQ (second->getName(), "Node1");
    EXPECT_EQ (duplicate->getName(), "Node");
}

TEST_F (ComponentTree, RenameSendsPathChangesToTheSubtreeBeforeIdChanged)
{
    auto* a = addComposite (root, "a");
    auto* b = addComposite (*a, "b");
    auto* c = addComposite (*b, "c");
    EXPECT_EQ (c->updatePath().toString(), "/Root/a/b/c");

    RecordingListener listener;
    // One listener on all three levels records the order between components, which three separate
    // logs could not show.
    for (auto* x : { a, b, c })
        x->addListener (&listener);

    a->setName ("x");

    // Paths are told from the top down, each with its old value, and the ID change comes last and
    // only for the renamed component. A listener that reacts to the new ID can thus count on the
    // paths below being told already.
    const juce::StringArray expected { "path x /Root/a", "path b /Root/a/b", "path c /Root/a/b/c", "id x x" };
    EXPECT_EQ (listener.events, expected);
    EXPECT_EQ (c->updatePath().toString(), "/Root/x/b/c");

    for (auto* x : { a, b, c })
        x->removeListener (&listener);
}

TEST_F (ComponentTree, DirectionChangeNotifiesOnceAndTellsTheController)
{
    auto* node = addComposite (root, "Node");
    // Set before any listener is attached, so the starting value 1 is known and does not show up
    // in the logs.
    node->getMessageDirectionValue().setValue (1);

    RecordingListener listener;
    DirectionSpy spy;
    node->addListener (&listener);
    controller.addListener (&spy);

    // The second call sets the value already held and must stay silent, so each log has one entry.
    node->getMessageDirectionValue().setValue (3);
    node->getMessageDirectionValue().setValue (3);

    EXPECT_EQ (listener.events, juce::StringArray { "direction Node" });
    EXPECT_EQ (spy.calls, juce::StringArray { "Node 1->3" });

    controller.removeListener (&spy);
    node->removeListener (&listener);
}

TEST_F (ComponentTree, DescriptionAndContinuityReachListeners)
{
    auto* node = addComposite (root, "Node");
    RecordingListener listener;
    node->addListener (&listener);

    node->setDescription ("hello");
    node->getContinuityValue().setValue (2);

    const juce::StringArray expected { "description Node hello", "continuity Node 2" };
    EXPECT_EQ (listener.events, expected);
    node->removeListener (&listener);
}

TEST_F (ComponentTree, MarkDeletedDropsListenersForGood)
{
    auto* node = addComposite (root, "Node");
    auto* child = addComposite (*node, "Child");
    RecordingListener listener;
    node->addListener (&listener);
    child->addListener (&listener);

    // Marking goes down the whole subtree, parent first, and each component drops its listeners
    // after telling them.
    node->markDeleted();
    EXPECT_TRUE (child->isDeleted());
    EXPECT_EQ (listener.events, (juce::StringArray { "willBeDeleted Node", "willBeDeleted Child" }));

    // Taking the mark away doesn't bring the listeners back: the new description and the rename
    // below leave the log at two entries. That is also why nothing is unregistered at the end.
    node->unmarkDeleted();
    node->setDescription ("after");
    child->setName ("Renamed");
    EXPECT_EQ (listener.events.size(), 2);
}

TEST_F (ComponentTree, RemoveChildKeepsOrDropsTheParent)
{
    auto* kept = addComposite (root, "Kept");
    // The second argument deletes the child, the third keeps its parent link. Kept this way, the
    // component is out of the child list and marked deleted but still knows its parent and path,
    // as a later restore needs.
    root.removeChild (kept, false, true);
    EXPECT_EQ (root.getNumChildren(), 0);
    EXPECT_EQ (kept->getParent(), &root);
    EXPECT_EQ (kept->getPathValue().toString(), "/Root/Kept");
    EXPECT_TRUE (kept->isDeleted());

    // Inserting it again clears the deleted mark, so nobody has to call unmarkDeleted().
    root.insertChild (kept, -1, true);
    EXPECT_FALSE (kept->isDeleted());

    auto* dropped = addComposite (root, "Dropped");
    RecordingListener listener;
    dropped->addListener (&listener);
    root.removeChild (dropped, true, false);
    // Losing the parent changes the path, so the path callback with the old path comes before the
    // last call, willBeDeleted.
    EXPECT_EQ (listener.events, (juce::StringArray { "path Dropped /Root/Dropped", "willBeDeleted Dropped" }));
    EXPECT_EQ (root.getNumChildren(), 1);

    // Not a child: nothing removed, the flags still apply.
    Comp::Composite stranger ("Stranger", &controller);
    root.removeChild (&stranger, false, true);
    EXPECT_TRUE (stranger.isDeleted());
    EXPECT_EQ (root.getNumChildren(), 1);
}

TEST_F (ComponentTree, MoveChildAndSort)
{
    auto* a = addComposite (root, "a");
    auto* b = addComposite (root, "b");
    auto* c = addComposite (root, "c");

    // Moving to -1 means to the end, so a, b, c becomes b, c, a; the move to 0 restores the first
    // order.
    root.moveChild (a, -1);
    EXPECT_EQ (root.getChild (2), a);
    root.moveChild (a, 0);
    EXPECT_EQ (root.getChild (0), a);
    EXPECT_EQ (a->getIndex(), 0);

    Comp::Composite stranger ("s", &controller);
    // A component that isn't a child gets the index stored, but the child list stays as it was.
    root.moveChild (&stranger, 1);
    EXPECT_EQ (stranger.getIndex(), 1);
    EXPECT_EQ (root.getChild (1), b);
    EXPECT_EQ (root.getChild (2), c);
}

TEST_F (ComponentTree, RequestDeletionIsOneUndoableStepPerRequest)
{
    auto* node = addComposite (root, "Node");
    int before = 0, after = 0;

    node->requestDeletion ([&] { ++before; }, [&] { ++after; });
    // Ignored as a whole, because a request for this node has already been made: its callbacks
    // never run, and before stays at 1.
    node->requestDeletion ([&] { ++before; }, [&] { ++after; });
    EXPECT_EQ (before, 1);
    EXPECT_EQ (root.getNumChildren(), 0);
    EXPECT_TRUE (node->isDeleted());

    auto& commands = controller.getCommandManager();
    // The undo brings back the same object at its old position, so node is still valid here. The
    // second callback runs once, on the restore.
    commands.undo();
    EXPECT_EQ (root.getChild (0), node);
    EXPECT_EQ (after, 1);
    EXPECT_FALSE (node->isDeleted());

    // Once restored (and the undo over), a new deletion is a new request.
    drain();
    node->requestDeletion();
    EXPECT_EQ (root.getNumChildren(), 0);
    commands.undo();
    EXPECT_EQ (root.getNumChildren(), 1);
}

TEST_F (ComponentTree, NoDeletionRequestsDuringUndoOrRedo)
{
    auto* node = addComposite (root, "Node");
    auto& commands = controller.getCommandManager();
    // Stands in for a running undo. A deletion requested now must neither remove the node nor
    // leave it marked as requested, or a later real request would be ignored.
    commands.setUndoRedoInProgress (true);
    node->requestDeletion();
    commands.setUndoRedoInProgress (false);

    EXPECT_EQ (root.getNumChildren(), 1);
    EXPECT_FALSE (node->isDeletionRequested());
}

TEST_F (ComponentTree, DeletionWhoseParentIsGoneRemovesNothing)
{
    auto parent = std::make_unique<Comp::Composite> ("Parent", &controller);
    auto* child = addComposite (*parent, "Child");
    int before = 0, after = 0;
    // Made while the parent still exists, so that the command knows it and then has to notice that
    // it is gone.
    auto command = std::make_unique<DeleteComponent> (&controller, child, [&] { ++before; }, [&] { ++after; });

    // With both flags false, removeChild() leaves the child alive with no owner, so this pointer
    // takes it over. The parent can then be destroyed without taking the child along.
    auto orphanOwner = std::unique_ptr<Comp::Component> (child);
    parent->removeChild (child, false, false);
    parent.reset();

    // The first callback runs even though nothing can be removed. As undo() then has nothing to
    // put back, the second callback doesn't run and the child stays without a parent.
    command->perform();
    EXPECT_EQ (before, 1);
    command->undo();
    EXPECT_EQ (after, 0);
    EXPECT_EQ (child->getParent(), nullptr);
}

TEST_F (ComponentTree, FindByIdAndIdPath)
{
    auto* nodes = addComposite (*model, "Extra");
    auto* deep = addComposite (*nodes, "Deep");

    struct Case { juce::StringArray ids; Comp::Component* expected; };
    // An ID path starts with the ID of the component searched from and goes down one level per
    // entry. "QEL", "Deep" finds nothing because Deep sits below Extra, while findComponentById()
    // finds it at any depth. Upper and lower case count as different.
    const Case cases[] = {
        { { "QEL", "Nodes" }, model->getList (Model::nodesList) },
        { { "QEL" }, model.get() },
        { { "Other" }, nullptr },
        { {}, nullptr },
        { { "QEL", "Extra", "Deep" }, deep },
        { { "QEL", "Deep" }, nullptr },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Comp::findComponentByIdPath (model.get(), c.ids), c.expected) << c.ids.joinIntoString ("/");

    EXPECT_EQ (Comp::findComponentById (model.get(), "Deep"), deep);
    EXPECT_EQ (Comp::findComponentById (model.get(), "deep"), nullptr);
}

TEST_F (ComponentTree, AddressStringUsesOnlyAddressingAncestors)
{
    auto* list = addComposite (root, "List");
    // A component with its flag off is left out of the address of everything below it. With root,
    // List and SubNodes off, b at /Root/List/a/SubNodes/b has the address "/a/b".
    list->setFlag (false);
    auto* a = addComposite (*list, "a");
    auto* subList = addComposite (*a, "SubNodes");
    subList->setFlag (false);
    auto* b = addComposite (*subList, "b");

    root.setFlag (false);
    EXPECT_EQ (b->getAddressString(), "/a/b");

    // With no parent above it the leaf has no address, which reads as an empty string.
    Comp::Leaf leaf ("leaf", &controller);
    EXPECT_EQ (leaf.getAddressString(), "");
}

TEST_F (ComponentTree, CopiesAreDeepForCompositesAndShallowForCollections)
{
    auto* a = addComposite (root, "a");
    addComposite (*a, "child");
    a->setDescription ("text");
    a->getMessageDirectionValue().setValue (2);

    // The copy belongs to the caller and is in no tree yet, hence its index of -1. Its child is a
    // new object whose parent is the copy and not the original.
    std::unique_ptr<Comp::Component> copy (a->clone());
    EXPECT_EQ (copy->getName(), "a");
    EXPECT_EQ (copy->getDescriptionValue().toString(), "text");
    EXPECT_EQ (copy->getMessageDirection(), 2);
    ASSERT_EQ (copy->getNumChildren(), 1);
    EXPECT_NE (copy->getChild (0), a->getChild (0));
    EXPECT_EQ (copy->getChild (0)->getParent(), copy.get());
    EXPECT_EQ (copy->getIndex(), -1);

    // A collection's copy refers to the very same component, which stays owned by root; copying or
    // deleting the member here would break its real place in the tree.
    Comp::Collection refs ("refs", &controller, true);
    refs.insertChild (a, -1, false);
    std::unique_ptr<Comp::Component> refsCopy (refs.clone());
    EXPECT_EQ (refsCopy->getChild (0), a);
}

TEST_F (ComponentTree, NoWillBeDeletedDuringShutdown)
{
    auto* node = addComposite (root, "Node");
    RecordingListener listener;
    node->addListener (&listener);

    // Only willBeDeleted is ruled out, as the removal may still log a path change. The node is
    // destroyed by the removal, so there is no listener to take off afterwards.
    controller.requestShutdown();
    root.removeChild (node, true, true);
    EXPECT_FALSE (listener.events.joinIntoString (";").contains ("willBeDeleted"));
}

TEST_F (ComponentTree, WeakReferencesReadNullAfterDeletion)
{
    auto* node = addComposite (root, "Node");
    // The same object is watched through two of its types, and both references must be cleared
    // when it is deleted.
    juce::WeakReference<Comp::Component> asComponent (node);
    juce::WeakReference<Selectable> asSelectable (node);

    root.removeChild (node, true, true);
    EXPECT_EQ (asComponent.get(), nullptr);
    EXPECT_EQ (asSelectable.get(), nullptr);
}

TEST_F (ComponentTree, PathsMatchWholeIdsThatMayHoldSlashes)
{
    auto* list = addComposite (*model, "List");
    auto* slashed = addComposite (*list, "/synth");
    auto* ab = addComposite (*list, "a/b");
    auto* a = addComposite (*list, "a");
    auto* aB = addComposite (*a, "b");
    auto* aBX = addComposite (*aB, "x");
    auto* empty = addComposite (*list, "");
    auto* emptyChild = addComposite (*empty, "AI");
    auto* spaced = addComposite (*ab, "AI 2");

    struct Case { const char* path; Comp::Component* expected; };
    // A doubled separator stands for the empty ID where such a child exists and is skipped where
    // none does: "/QEL/List//AI" goes through the empty component, while "QEL//List/a/" reads like
    // "/QEL/List/a". An ID must match whole and end at a separator or the end of the path, so
    // "/QEL/Lis" and "/QELList" find nothing.
    const Case cases[] = {
        { "/QEL/List//synth", slashed },
        { "/QEL/List/a/b", ab },                  // the longer ID first
        { "/QEL/List/a/b/AI 2", spaced },
        { "/QEL/List/a/b/x", aBX },               // "a/b" has no "x": back to "a"
        { "/QEL/List/", empty },
        { "/QEL/List//AI", emptyChild },
        { "QEL//List/a/", a },                    // doubled and trailing separators
        { "/QEL/List/b", nullptr },
        { "/QEL/Lis", nullptr },
        { "/QELList", nullptr },
        { "", nullptr },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Comp::findComponentByPath (model.get(), c.path), c.expected) << c.path;
}

TEST_F (ComponentTree, PathsThroughIdsThatArePrefixesOfEachOtherEndQuickly)
{
    // Every level holds "", "/" and "//": without remembering what failed, a path of
    // slashes would try each split of itself.
    Comp::Component* level = addComposite (*model, "Deep");

    for (int depth = 0; depth < 40; ++depth)
    {
        Comp::Component* next = nullptr;

        // After the loop next is the "//" child, so each new level hangs below that one and the
        // other two are dead ends.
        for (auto* id : { "", "/", "//" })
            next = addComposite (*level, id);

        level = next;
    }

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // No component is called "x", so the search can't stop early and has to rule out every way of
    // dividing the 200 slashes. The time limit is wide; it tells a search that remembers its
    // failures from one that grows exponentially.
    EXPECT_EQ (Comp::findComponentByPath (model.get(), "/QEL/Deep" + juce::String::repeatedString ("/", 200) + "x"), nullptr);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
}

TEST_F (ComponentTree, EveryPathOfADeepTreeFollowsItsAncestors)
{
    // Built bottom up, as the reader builds, once plainly and once under a deferral.
    for (const bool deferred : { false, true })
    {
        std::vector<Comp::Composite*> chain;
        RecordingListener listener;
        auto* top = new Comp::Composite ("L0", &controller);

        {
            // Optional, so that both passes share the same building code. The deferral ends with
            // this block, and the paths are checked only after it.
            std::optional<Comp::Component::ScopedPathDeferral> deferral;

            if (deferred)
                deferral.emplace();

            std::vector<std::unique_ptr<Comp::Composite>> levels;

            for (int depth = 1; depth < 120; ++depth)
                levels.push_back (std::make_unique<Comp::Composite> ("L" + juce::String (depth), &controller));

            // L0 gets no listener. That leaves L1 to L119, which is where the 119 events expected
            // under a deferral come from.
            for (auto& level : levels)
                level->addListener (&listener);

            // Starts with L119 going into L118 and works upwards. Without a deferral each
            // insertion changes the paths of the whole chain built so far; release() hands each
            // level to its new parent.
            for (size_t i = levels.size() - 1; i > 0; --i)
                levels[i - 1]->insertChild (levels[i].release(), -1, false);

            top->insertChild (levels[0].release(), -1, false);
            root.insertChild (top, -1, false);
            EXPECT_EQ (listener.events.isEmpty(), deferred) << "a deferral tells nothing until it ends";
        }

        for (Comp::Component* c = top; c != nullptr; c = c->getNumChildren() > 0 ? c->getChild (0) : nullptr)
            chain.push_back (dynamic_cast<Comp::Composite*> (c));

        ASSERT_EQ (chain.size(), 120u);
        juce::String expected = "/Root";

        for (auto* level : chain)
        {
            // Built up from the names alone, so both the stored path and the freshly computed one
            // are checked against something the tree didn't produce.
            expected << "/" << level->getName();
            ASSERT_EQ (level->getPathValue().toString(), expected) << deferred;
            ASSERT_EQ (level->updatePath().toString(), expected) << deferred;
        }

        // Under a deferral each path is told and stored once.
        if (deferred)
            EXPECT_EQ (listener.events.size(), 119);

        // A rename deep inside changes the paths below it and none above.
        chain[60]->setName ("Renamed");
        EXPECT_EQ (chain[59]->getPathValue().toString(), chain[59]->updatePath().toString());
        EXPECT_TRUE (chain[60]->getPathValue().toString().endsWith ("/L59/Renamed"));
        EXPECT_TRUE (chain[119]->getPathValue().toString().contains ("/L59/Renamed/L61/"));
        EXPECT_EQ (chain[119]->getPathValue().toString(), chain[119]->updatePath().toString());

        // Has to come before the removal below, which deletes the chain; the listener itself lives
        // only for this pass.
        for (auto* level : chain)
            level->removeListener (&listener);

        root.removeChild (top, true, false);
    }
}

TEST_F (ComponentTree, AListRenamedLeavesThePathsOfWhatItRefersTo)
{
    auto* owner = addComposite (root, "Owner");
    auto* member = addComposite (*owner, "Member");
    auto* list = new Comp::Collection ("List", &controller, false);
    root.insertChild (list, -1, false);
    // Member keeps Owner as its parent. The list merely refers to it, so the list's name is no
    // part of the member's path, and renaming the list must not reach it.
    list->insertChild (member, -1, false);

    RecordingListener listener;
    member->addListener (&listener);
    list->setName ("Renamed");

    EXPECT_TRUE (listener.events.isEmpty()) << listener.events.joinIntoString (", ");
    EXPECT_EQ (member->getPathValue().toString(), "/Root/Owner/Member");
    member->removeListener (&listener);
}

TEST_F (ComponentTree, FindingAChildByNameAnswersTheFirstInOrderInShortAndLongLists)
{
    // "fader" and "FADER" differ only in case; in the long list the name index answers.
    for (const int fillers : { 4, 60 })
    {
        Comp::Composite list { "List", &controller };
        // Gives position and name, as in "5 fader", so the two spellings can't be mistaken for
        // each other. A search without a result reads "none".
        const auto name = [&list] (Comp::Component* c) { return c != nullptr ? juce::String (list.indexOfChild (c)) + " " + c->getName() : juce::String ("none"); };

        for (int i = 0; i < fillers; ++i)
            addComposite (list, "n" + juce::String (i));

        auto* upper = addComposite (list, "FADER");
        auto* lower = addComposite (list, "fader");
        const auto upperAt = juce::String (fillers);
        const auto lowerAt = juce::String (fillers + 1);

        struct Case { const char* what; juce::String sought; bool ignoringCase; juce::String found; };
        const auto check = [&] (const Case& c)
        {
            EXPECT_EQ (name (list.findChildNamed (c.sought, c.ignoringCase)), c.found) << c.what << " among " << fillers;
        };

        // Ignoring case, "Fader" fits both, and the earlier one wins: position 4 in the short
        // list, 60 in the long one. With case respected it fits neither.
        for (const auto& c : { Case { "exact", "fader", false, lowerAt + " fader" },
                               Case { "ignoring case, first in order", "Fader", true, upperAt + " FADER" },
                               Case { "exact, no such case", "Fader", false, "none" },
                               Case { "absent", "knob", true, "none" } })
            check (c);

        // The order of children decides and not the order of insertion: with "fader" in front, a
        // search for "FADER" ignoring case finds it, although the exact spelling stands further
        // back.
        list.moveChild (lower, 0);
        check ({ "moved to the front", "FADER", true, "0 fader" });

        // The rename has to take the old name out of the index and put the new one in. "fader"
        // must now lead to the one left, which the move pushed back to position 5 or 61.
        lower->setName ("knob");
        check ({ "renamed away", "fader", true, juce::String (fillers + 1) + " FADER" });
        check ({ "renamed to", "KNOB", true, "0 knob" });

        // The component is deleted here, so an index still holding it would return a dangling
        // pointer. "n3" is found at 4 and not 3, because "knob" now stands in front.
        list.removeChild (upper, true, true);
        check ({ "removed", "fader", true, "none" });
        check ({ "a filler", "N3", true, "4 n3" });
    }
}
