/*
 * Tests the type-tag tree and the buttons below it: what the rows show, and what dragging,
 * pasting, duplicating, creating and deleting do to the model. A test builds strings from specs,
 * shows them, acts on a tree item or a button, and compares the names in the model and the number
 * of undo steps. Row contents are read after a drain, as rows follow the model through the message
 * queue. After a change of order a test shows the panel again before it looks up items, because an
 * index then means another string or tag. The last tests cover the context menu, the layout, and
 * view state that is stored on the model objects.
 */
#include "TypeTagTreeFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/EditTreeVCO.h"
#include "Operations/Commands/DeleteTT.h"
#include "Operations/Commands/DeleteTTS.h"

namespace
{
    class TypeTagTreeTest : public TypeTagTreeFixture
    {
    protected:
        /** A drag of rows of one kind, as the tree hands it to a target. */
        juce::DragAndDropTarget::SourceDetails dragOf (const char* description)
        {
            // The description is what the targets are tested on; the drag position stays at its
            // default.
            return { juce::var (description), &ttPanel->getTreeView(), {} };
        }

        void perform (std::unique_ptr<juce::UndoableAction> action)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            // Closes the step that is open, so that the command starts one of its own.
            controller.getCommandManager().commit();
            controller.getCommandManager().perform (std::move (action));
        }

        void select (std::initializer_list<juce::TreeViewItem*> rows)
        {
            juce::Array<Comp::Component*> objects;

            for (auto* row : rows)
            {
                row->setSelected (true, false);
                objects.add (dynamic_cast<EditTreeBase*> (row)->getSelectionComponent());
            }

            controller.getSelector().setSelectionSet (objects);
        }

        template <typename Row>
        Row* shownRowOf (juce::TreeViewItem* item)
        {
            // Waits up to 2000 ms. The row is looked up once more afterwards, so a timeout gives
            // null and the callers assert on that.
            MessageLoop::pumpUntil ([&] { return rowOf<Row> (item) != nullptr; }, 2000);
            return rowOf<Row> (item);
        }
    };
}

//==============================================================================
TEST_F (TypeTagTreeTest, ListsTheNodesStringsAndTheirTagsOnOpening)
{
    showTwoStrings();
    EXPECT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2" }));
    EXPECT_FALSE (stringItem (0)->isOpen());
    EXPECT_EQ (stringItem (0)->getNumSubItems(), 0);   // built when opened

    stringItem (0)->setOpen (true);
    // A tag's unique name carries the string's name in front, so equal tag names in two strings
    // stay apart.
    EXPECT_EQ (namesUnder (stringItem (0)), (juce::StringArray { "Sig1_a", "Sig1_b" }));

    auto* stringRow = shownRowOf<TTTSComponent> (stringItem (0));
    ASSERT_NE (stringRow, nullptr);
    EXPECT_EQ (stringRow->getNameLabel().getText(), "Sig1");
    // The types of the tags in order: "f" of a, then "i" of b.
    EXPECT_EQ (stringRow->getTypeStringLabel().getText(), "fi");

    auto* tagRow = shownRowOf<TTTComponent> (tagItem (0, 1));
    ASSERT_NE (tagRow, nullptr);
    EXPECT_EQ (tagRow->getNameLabel().getText(), "b");
    EXPECT_EQ (tagRow->getTypeLabel().getText(), "i");
    // A tag has nothing below it, so its row shows no triangle.
    EXPECT_FALSE (tagRow->getOpenCloseButton().isVisible());

    // Closing drops the rows; reopening builds them from the model again.
    stringItem (0)->setOpen (false);
    EXPECT_EQ (stringItem (0)->getNumSubItems(), 0);

    auto* empty = addString (node, "Empty", {});
    showPanel (node);
    EXPECT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2", "Empty" }));
    ASSERT_EQ (stringItem (2)->getTypeTagString(), empty);
    stringItem (2)->setOpen (true);
    // An open string without tags has no items, just like a closed one.
    EXPECT_EQ (stringItem (2)->getNumSubItems(), 0);

    showPanel (nodeOf (osc));
    EXPECT_EQ (root().getNumSubItems(), 0);
    // A node without strings and no node at all both give an empty tree, but only the missing node
    // disables the panel.
    EXPECT_TRUE (ttPanel->isEnabled());

    showPanel (nullptr);
    EXPECT_EQ (root().getNumSubItems(), 0);
    EXPECT_FALSE (ttPanel->isEnabled());
}

TEST_F (TypeTagTreeTest, OpeningRevealsTheSelectedStringAndSearchesRestoreOpenness)
{
    node = nodeOf (osc);
    sig1 = addString (node, "Sig1", { "a:f" });
    sig2 = addString (node, "Sig2", { "c:s" });
    // Selected before the node is shown, so that opening the panel has a string to reveal.
    controller.getSelector().selectTypeTagString (sig2);
    showPanel (node);

    EXPECT_FALSE (stringItem (0)->isOpen());
    EXPECT_TRUE (stringItem (1)->isOpen());

    // A tag of the first string: its row opens on the way; a miss leaves things as found.
    stringItem (1)->setOpen (false);
    // The tag's item does not exist while Sig1 is closed, so the search has to open strings to
    // look inside. After a hit the string on the way stays open, and Sig2 is closed as before.
    auto* found = root().findItemFor (sig1->getTypeTag (0));
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->getSelectionComponent(), sig1->getTypeTag (0));
    EXPECT_TRUE (stringItem (0)->isOpen());
    EXPECT_FALSE (stringItem (1)->isOpen());

    stringItem (0)->setOpen (false);
    // The node itself has no item in the tree. Strings opened during the search are closed again.
    EXPECT_EQ (root().findItemFor (node), nullptr);
    EXPECT_FALSE (stringItem (0)->isOpen());
    EXPECT_FALSE (stringItem (1)->isOpen());
    // Null stands for the root item.
    EXPECT_EQ (root().findItemFor (nullptr), &root());
}

TEST_F (TypeTagTreeTest, TagRowsShowTheRangeAndFollowTheTag)
{
    struct Case
    {
        const char* type;
        bool useRanges;
        double from, to;
        const char* text;
    };

    // A range is shown for "f" and "i" with ranges switched on. "s" and "T" read "none" even with
    // the switch on.
    const Case cases[] = {
        { "f", true, 0.0, 1.0, "From 0.0 to 1.0" },
        { "i", true, -5.0, 127.0, "From -5.0 to 127.0" },
        { "f", true, 0.25, 0.75, "From 0.25 to 0.75" },
        { "i", false, 0.0, 127.0, "none" },
        { "s", true, 0.0, 1.0, "none" },
        { "T", true, 0.0, 1.0, "none" },
    };

    for (const auto& c : cases)
    {
        // The text is made from the tag alone, so a tag on the stack that belongs to no string
        // will do.
        TypeTag tag (0, "x", &controller);
        tag.setType (c.type);
        tag.setRangeFrom (c.from);
        tag.setRangeTo (c.to);
        tag.setUseRanges (c.useRanges);
        EXPECT_EQ (TTTComponent::rangeText (tag), c.text) << c.type << " " << c.useRanges;
    }

    showTwoStrings();
    auto* tag = sig1->getTypeTag (0);
    {
        // The block ends before the row is waited for, so the lock is not held while messages are
        // pumped.
        const juce::ScopedLock sl (controller.getModelLock());
        tag->setRangeFrom (0.0);
        tag->setRangeTo (1.0);
        tag->setUseRanges (true);
    }
    auto* row = shownRowOf<TTTComponent> (tagItem (0, 0));
    ASSERT_NE (row, nullptr);
    drain();
    EXPECT_EQ (row->getRangeLabel().getText(), "From 0.0 to 1.0");

    // Each change shows at the next turn of the message-thread queue.
    struct Change
    {
        std::function<void()> write;
        const char* range;
        const char* type;
        const char* name;
    };

    // The entries build on each other. The range end of 2.0 from the first one survives the
    // switch-off and the change to "s", so the last one shows "From 0.0 to 2.0" again without
    // setting it.
    const Change changes[] = {
        { [&] { tag->setRangeTo (2.0); }, "From 0.0 to 2.0", "f", "a" },
        { [&] { tag->setUseRanges (false); }, "none", "f", "a" },
        { [&] { tag->setUseRanges (true); tag->setType ("s"); }, "none", "s", "a" },
        { [&] { tag->setType ("i"); tag->setName ("renamed"); }, "From 0.0 to 2.0", "i", "renamed" },
    };

    for (const auto& change : changes)
    {
        {
            const juce::ScopedLock sl (controller.getModelLock());
            change.write();
        }
        drain();
        // The same row pointer serves for all four changes: the row is updated in place, even when
        // the tag gets a new name.
        EXPECT_EQ (row->getRangeLabel().getText(), change.range);
        EXPECT_EQ (row->getTypeLabel().getText(), change.type);
        EXPECT_EQ (row->getNameLabel().getText(), change.name);
    }

    // The string's row shows its new type string too.
    auto* stringRow = shownRowOf<TTTSComponent> (stringItem (0));
    ASSERT_NE (stringRow, nullptr);
    drain();
    // Tag a ended as "i" and b was "i" from the start.
    EXPECT_EQ (stringRow->getTypeStringLabel().getText(), "ii");
}

TEST_F (TypeTagTreeTest, DragDescriptionsAndWhatEachRowAccepts)
{
    showTwoStrings();
    auto* stringRow = stringItem (0);
    auto* tagRow = tagItem (0, 0);

    EXPECT_EQ (root().getDragSourceDescription().toString(), "TTRoot");
    EXPECT_EQ (stringRow->getDragSourceDescription().toString(), "TTTS");
    EXPECT_EQ (tagRow->getDragSourceDescription().toString(), "TTT");

    struct Case
    {
        juce::TreeViewItem* target;
        const char* description;
        bool accepted;
    };

    // The root takes strings, a string takes tags, and a tag takes neither.
    const Case cases[] = {
        { &root(), "TTTS", true },  { &root(), "TTT", false },   { &root(), "Node", false },
        { stringRow, "TTT", true }, { stringRow, "TTTS", false }, { tagRow, "TTT", false },
        { tagRow, "TTTS", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.target->isInterestedInDragSource (dragOf (c.description)), c.accepted) << c.description;

    // With dragging switched off nothing starts a drag and the root takes none.
    controller.setMouseTouchEnabled (true);
    EXPECT_TRUE (stringRow->getDragSourceDescription().isVoid());
    EXPECT_TRUE (tagRow->getDragSourceDescription().isVoid());
    EXPECT_FALSE (root().isInterestedInDragSource (dragOf ("TTTS")));
}

TEST_F (TypeTagTreeTest, RowsDroppedWithinTheirListLandBetweenTheRowsTheyWereDroppedBetween)
{
    node = nodeOf (osc);
    auto* first = addString (node, "S1", { "a:f", "b:i", "c:s" });
    addString (node, "S2", { "d:f" });
    addString (node, "S3", { "e:f" });
    showPanel (node);

    // Insert indices as the tree gives them: the dragged row still counted in its place.
    auto drop = [this] (EditTreeBase* row, EditTreeBase& target, int insertIndex)
    {
        juce::Array<EditTreeBase*> items { row };
        target.itemsDropped (items, insertIndex);
        showPanel (node);
    };

    // S1 is still counted at 0, so index 2 is the gap between S2 and S3. Once S1 is taken out,
    // that gap is index 1, which gives S2, S1, S3.
    drop (stringItem (0), root(), 2);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "S2", "S1", "S3" }));
    // Here the dragged row lies below the gap. Taking S3 out from index 2 does not move index 1,
    // so no correction is needed.
    drop (stringItem (2), root(), 1);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "S2", "S3", "S1" }));

    // The string with three tags is now last, at index 2. The same rule holds for tags: a from 0
    // to gap 2 lands between b and c.
    drop (tagItem (2, 0), *stringItem (2), 2);
    EXPECT_EQ (tagNamesOf (first), (juce::StringArray { "b", "a", "c" }));
    // Tag c moves up from 2 to 1, again without a shift.
    drop (tagItem (2, 2), *stringItem (2), 1);
    EXPECT_EQ (tagNamesOf (first), (juce::StringArray { "b", "c", "a" }));
}

TEST_F (TypeTagTreeTest, DropsReorderAndMoveTagsAsOneUndoStep)
{
    showTwoStrings();
    // Counts are compared with this start value, since the set-up may have filed steps of its own.
    const int before = undoSteps();

    // A string dropped on the root reorders the node's strings.
    juce::Array<EditTreeBase*> strings { stringItem (1) };
    root().itemsDropped (strings, 0);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig2", "Sig1" }));
    EXPECT_EQ (undoSteps(), before + 1);
    // From here on index 0 is Sig2 and index 1 is Sig1.
    showPanel (node);

    // A mix of kinds changes nothing and files nothing, on the root and on a string.
    juce::Array<EditTreeBase*> mixed { stringItem (0), tagItem (1, 0) };
    root().itemsDropped (mixed, 0);
    // The string would take the tag on its own; the string beside it in the drag makes it refuse
    // both.
    stringItem (0)->itemsDropped (mixed, 0);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig2", "Sig1" }));
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "a", "b" }));
    EXPECT_EQ (undoSteps(), before + 1);

    // A tag onto its own string: reordered.
    juce::Array<EditTreeBase*> ownTag { tagItem (1, 1) };
    // Tag b is dropped at the top of its own string: a, b becomes b, a.
    stringItem (1)->itemsDropped (ownTag, 0);
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b", "a" }));
    EXPECT_EQ (undoSteps(), before + 2);
    showPanel (node);

    // A tag onto another string: moved there (the engine appends it, whatever the drop
    // position); undo puts it back at its place and name.
    auto* a = tagItem (1, 1);
    // Guards the lookup: after the reordering a is second, and moving b instead would make the
    // checks below meaningless.
    ASSERT_EQ (a->getTypeTag()->getName(), "a");
    juce::Array<EditTreeBase*> otherTag { a };
    stringItem (0)->itemsDropped (otherTag, 0);
    EXPECT_EQ (tagNamesOf (sig2), (juce::StringArray { "c", "a" }));
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b" }));
    // The move changes two strings but is filed as a single step, so one undo restores both.
    EXPECT_EQ (undoSteps(), before + 3);

    undo();
    EXPECT_EQ (tagNamesOf (sig2), (juce::StringArray { "c" }));
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b", "a" }));
}

TEST_F (TypeTagTreeTest, PasteTakesOnlyItsKindAndMovesOrCopies)
{
    showTwoStrings();
    auto& selector = controller.getSelector();
    auto* a = sig1->getTypeTag (0);

    struct Query
    {
        juce::Array<Comp::Component*> clipboard;
        // The expected answers of canPaste() for the root, a string row and a tag row.
        bool root, string, tag;
    };

    // The clipboard must hold one kind: a tag goes onto a string, a string onto the root, and a
    // mix of both goes nowhere. A tag row accepts nothing.
    const Query queries[] = {
        { {}, false, false, false },
        { { a }, false, true, false },
        { { sig2 }, true, false, false },
        { { a, sig2 }, false, false, false },
        { { node }, false, false, false },
    };

    for (const auto& q : queries)
    {
        // The second argument says whether the clipboard was cut (true) or copied (false).
        selector.setClipboard (q.clipboard, false);
        EXPECT_EQ (root().canPaste(), q.root) << q.clipboard.size();
        EXPECT_EQ (stringItem (0)->canPaste(), q.string);
        EXPECT_EQ (tagItem (0, 0)->canPaste(), q.tag);
    }

    EXPECT_FALSE (root().canCopy());
    EXPECT_TRUE (stringItem (0)->canCopy());
    EXPECT_TRUE (tagItem (0, 0)->canCopy());

    // Copy a tag and paste it twice onto the other string: two copies, the clipboard stays.
    const int before = undoSteps();
    selector.setClipboard ({ a }, false);
    stringItem (1)->paste();
    stringItem (1)->paste();
    // One tag to begin with and two pasted copies make three, and Sig1 keeps both of its own.
    EXPECT_EQ (sig2->getNumTypeTags(), 3);
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "a", "b" }));
    EXPECT_EQ (selector.getClipboard().size(), 1);
    EXPECT_EQ (undoSteps(), before + 2);

    // Cut onto its own string: to the end. Cut onto the other string: moved there.
    selector.setClipboard ({ a }, true);
    stringItem (0)->paste();
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b", "a" }));
    // A cut can be pasted once: the paste empties the clipboard, where a copy stays.
    EXPECT_TRUE (selector.getClipboard().isEmpty());

    // Index 0 is b by now, because the paste before moved a to the end.
    selector.setClipboard ({ sig1->getTypeTag (0) }, true);
    stringItem (1)->paste();
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "a" }));
    EXPECT_EQ (sig2->getNumTypeTags(), 4);
    // Sig2 had three tags after the two copies, so the moved one is at index 3.
    EXPECT_EQ (sig2->getTypeTag (3)->getName(), "b");
    EXPECT_TRUE (selector.getClipboard().isEmpty());

    // Strings onto the root: a copy is appended.
    selector.setClipboard ({ sig1 }, false);
    root().paste();
    EXPECT_EQ (node->getNumTypeTagStrings(), 3);
    // Sig1 is down to tag a of type "f", and the copy of the string brings that tag with it.
    EXPECT_EQ (node->getTypeTagString (2)->getTypeString(), "f");
}

TEST_F (TypeTagTreeTest, AStaleClipboardOrSelectionPastesAndDeletesNothing)
{
    // Cut or copy, then the object goes into an undo step, then paste or delete.
    for (const bool isCut : { true, false })
    {
        SCOPED_TRACE (isCut ? "cut" : "copy");
        // Each round builds a new node with new strings, so nothing deleted in the first round is
        // used in the second.
        showTwoStrings();
        auto& selector = controller.getSelector();
        auto* a = sig1->getTypeTag (0);

        selector.setClipboard ({ a }, isCut);
        perform (std::make_unique<DeleteTT> (&controller, a));
        // The command does not free the tag. The undo step keeps it, which is why the pointer can
        // still be asked here and the clipboard still names it.
        ASSERT_TRUE (a->isDeleted());
        showPanel (node);
        const int steps = undoSteps();

        stringItem (1)->paste();
        EXPECT_EQ (tagNamesOf (sig2), (juce::StringArray { "c" }));
        EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b" }));

        // A string whose removal an undo step holds, and a tag inside it.
        auto* c = sig2->getTypeTag (0);
        // Now a whole string is stale. The root must refuse it in the same way as the string
        // refused the tag.
        selector.setClipboard ({ sig2 }, isCut);
        perform (std::make_unique<DeleteTTS> (&controller, sig2));
        root().paste();
        EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig1" }));

        // Tag c was not deleted by a command of its own but went away inside its string, and
        // pasting it still has to do nothing.
        selector.setClipboard ({ c }, isCut);
        showPanel (node);
        stringItem (0)->paste();
        EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b" }));

        // The selection set still names the deleted ones: Delete passes them over.
        const int beforeDelete = undoSteps();
        // One tag deleted directly and one inside a deleted string, while the delete is started
        // from the row of the surviving tag b.
        selector.setSelectionSet ({ a, c });
        tagItem (0, 0)->deleteSelectionSet();
        EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "b" }));
        // An upper bound: what matters is that b stays and that no more than one step is filed.
        EXPECT_LE (undoSteps(), beforeDelete + 1);
        juce::ignoreUnused (steps);

        // Panel, selection and clipboard are emptied so that no pointer from this round reaches
        // the next.
        ttPanel.reset();
        selector.clearSelection();
        selector.setClipboard ({}, false);
    }
}

TEST_F (TypeTagTreeTest, TreeDeleteIsOneStepAndSkipsTheOtherKind)
{
    node = nodeOf (osc);
    for (auto name : { "S1", "S2", "S3", "S4" })
        addString (node, name, { "a:f" });
    showPanel (node);
    auto& selector = controller.getSelector();
    auto* tagOfS4 = node->getTypeTagString (3)->getTypeTag (0);

    const int before = undoSteps();
    // Gives the Selector a selected string, so that the null checks after the delete show that it
    // was cleared.
    selector.selectTypeTagString (node->getTypeTagString (0));
    // Three strings with a tag of S4 between them. Started from a string row, the delete takes the
    // strings in one step and passes over the tag, so S4 keeps it.
    selector.setSelectionSet ({ node->getTypeTagString (0), node->getTypeTagString (1), tagOfS4,
                                node->getTypeTagString (2) });
    stringItem (0)->deleteSelectionSet();

    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "S4" }));
    EXPECT_EQ (node->getTypeTagString (0)->getNumTypeTags(), 1);
    EXPECT_EQ (undoSteps(), before + 1);
    // The Selector may not go on naming a string that has left the node.
    EXPECT_EQ (selector.getSelectedTypeTagString(), nullptr);
    EXPECT_EQ (selector.getLastSelected(), nullptr);

    undo();
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "S1", "S2", "S3", "S4" }));

    // From a tag row only tags go, in one step.
    showPanel (node);
    // The reverse mix: two tags with the string S2 between them. Started from a tag row, the tags
    // go and S2 stays.
    selector.setSelectionSet ({ node->getTypeTagString (0)->getTypeTag (0), node->getTypeTagString (1),
                                node->getTypeTagString (2)->getTypeTag (0) });
    tagItem (0, 0)->deleteSelectionSet();
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "S1", "S2", "S3", "S4" }));
    EXPECT_EQ (node->getTypeTagString (0)->getNumTypeTags(), 0);
    EXPECT_EQ (node->getTypeTagString (2)->getNumTypeTags(), 0);
    EXPECT_EQ (undoSteps(), before + 1);   // the undone step was replaced
}

TEST_F (TypeTagTreeTest, DuplicateAppendsACopy)
{
    showTwoStrings();
    stringItem (0)->duplicate();
    EXPECT_EQ (node->getNumTypeTagStrings(), 3);
    // The copy comes after Sig2, at index 2, and its type string shows that both tags were copied
    // too.
    EXPECT_EQ (node->getTypeTagString (2)->getTypeString(), "fi");

    showPanel (node);
    tagItem (1, 0)->duplicate();
    // Sig2 held one tag of type "s", so its copy makes "ss".
    EXPECT_EQ (sig2->getTypeString(), "ss");
}

//==============================================================================
TEST_F (TypeTagTreeTest, CreateTypeTagStringFollowsTheNamespaceType)
{
    struct Case
    {
        Kind kind;
        const char* type;
        double from, to;
    };

    // The type and range that a new tag gets in each namespace: 0 to 1 for OSC as a float, 0 to
    // 127 for MIDI and 0 to 255 for DMX as integers.
    const Case cases[] = { { osc, "f", 0.0, 1.0 }, { midi, "i", 0.0, 127.0 }, { dmx, "i", 0.0, 255.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        auto* shown = nodeOf (c.kind);
        // The existing tag has type "s", which none of the cases expects, so the new tag cannot
        // have taken its type from it.
        auto* first = addString (shown, "First", { "x:s" });
        showPanel (shown);
        const int before = undoSteps();

        clickButton (ttPanel->getCreateStringButton());
        drain();

        ASSERT_EQ (shown->getNumTypeTagStrings(), 2);
        auto* added = shown->getTypeTagString (1);
        EXPECT_EQ (added->getName(), "TTS");
        ASSERT_EQ (added->getNumTypeTags(), 1);
        auto* tag = added->getTypeTag (0);
        EXPECT_EQ (tag->getName(), "TT");
        EXPECT_EQ (tag->getType(), c.type);
        EXPECT_TRUE (tag->isRanged());
        EXPECT_EQ (tag->getRangeFrom(), c.from);
        EXPECT_EQ (tag->getRangeTo(), c.to);
        // The new string and the tag inside it are undone together.
        EXPECT_EQ (undoSteps(), before + 1);

        // The node's first string, not the new one, is selected, its row alone and open.
        EXPECT_EQ (controller.getSelector().getSelectedTypeTagString(), first);
        EXPECT_TRUE (stringItem (0)->isSelected());
        EXPECT_TRUE (stringItem (0)->isOpen());
        EXPECT_FALSE (stringItem (1)->isSelected());
        EXPECT_EQ (ttPanel->getTreeView().getNumSelectedItems(), 1);
    }

    // Without a node the button does nothing.
    showPanel (nullptr);
    const int before = undoSteps();
    // Showing no node disabled the panel. It is enabled by hand so that the click gets through and
    // the button's own handling of a missing node is tested.
    ttPanel->setEnabled (true);
    clickButton (ttPanel->getCreateStringButton());
    EXPECT_EQ (undoSteps(), before);
}

TEST_F (TypeTagTreeTest, CreateTypeTagAddsToTheSelectedStringAndSelectsTheTag)
{
    node = nodeOf (midi);
    sig1 = addString (node, "Sig1", { "a:i" });
    sig2 = addString (node, "Sig2", { "c:i" });
    showPanel (node);

    clickButton (ttPanel->getCreateTagButton());   // nothing selected: nothing happens
    EXPECT_EQ (sig1->getNumTypeTags() + sig2->getNumTypeTags(), 2);

    // A tag row is selected here and not a string: the new tag goes to the string that holds it.
    // The second true drops other selections, and the drain lets the Selector follow the tree.
    tagItem (1, 0)->setSelected (true, true);
    drain();
    clickButton (ttPanel->getCreateTagButton());
    drain();
    ASSERT_EQ (tagNamesOf (sig2), (juce::StringArray { "c", "TT" }));
    // The tag gets the MIDI range, up to 127, as one made with a new string does.
    EXPECT_EQ (sig2->getTypeTag (1)->getRangeTo(), 127.0);
    EXPECT_EQ (controller.getSelector().getLastSelected(), sig2->getTypeTag (1));

    // With a string row selected, the tag is added to that string directly.
    stringItem (0)->setSelected (true, true);
    drain();
    clickButton (ttPanel->getCreateTagButton());
    EXPECT_EQ (tagNamesOf (sig1), (juce::StringArray { "a", "TT" }));
}

TEST_F (TypeTagTreeTest, PanelDeleteIsOneStepPerRowAndFollowsTheSelection)
{
    showTwoStrings();
    auto& deleteButton = ttPanel->getDeleteButton();
    EXPECT_FALSE (deleteButton.isEnabled());

    tagItem (0, 1)->setSelected (true, true);
    drain();
    EXPECT_TRUE (deleteButton.isEnabled());

    // A string and a tag of another string: two steps; undoing the last brings the tag.
    auto* c = sig2->getTypeTag (0);
    stringItem (0)->setSelected (true, true);
    // The false keeps the string selected beside this tag.
    tagItem (1, 0)->setSelected (true, false);
    drain();
    const int before = undoSteps();
    clickButton (deleteButton);
    // The tag belongs to Sig2, which stays, so the string and the tag are two deletions with a
    // step each.
    EXPECT_EQ (undoSteps(), before + 2);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig2" }));
    EXPECT_EQ (sig2->getNumTypeTags(), 0);
    drain();
    EXPECT_FALSE (deleteButton.isEnabled());

    undo();
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig2" }));
    // The very same object comes back, not a copy, so pointers to it are good again.
    EXPECT_EQ (sig2->getTypeTag (0), c);
    undo();
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig1", "Sig2" }));

    // A string and one of its own tags: the tag goes with the string, one step.
    showPanel (node);
    tagItem (0, 0)->setSelected (true, true);
    stringItem (0)->setSelected (true, false);
    drain();
    const int beforeOwn = undoSteps();
    clickButton (deleteButton);
    // Tag a leaves with Sig1. A deletion of its own would add a second step and act on a tag that
    // is already gone.
    EXPECT_EQ (undoSteps(), beforeOwn + 1);
    EXPECT_EQ (stringNamesOf (node), (juce::StringArray { "Sig2" }));
    undo();
    EXPECT_EQ (tagNamesOf (node->getTypeTagString (0)), (juce::StringArray { "a", "b" }));
}

TEST_F (TypeTagTreeTest, DeletingATagKeepsOpennessAndSelectsTheFirstString)
{
    node = nodeOf (osc);
    sig1 = addString (node, "Sig1", { "a:f" });
    sig2 = addString (node, "Sig2", { "c:s", "d:f" });
    showPanel (node);
    stringItem (1)->setOpen (true);
    tagItem (1, 1)->setSelected (true, true);
    drain();

    clickButton (ttPanel->getDeleteButton());
    // Drained twice, because work run by the first drain may post more.
    drain();
    drain();
    EXPECT_EQ (tagNamesOf (sig2), (juce::StringArray { "c" }));
    // Sig2 stays open through the update, although the selection moves to the first string.
    EXPECT_TRUE (stringItem (1)->isOpen());
    EXPECT_TRUE (stringItem (0)->isSelected());
    EXPECT_TRUE (stringItem (0)->isOpen());

    // The last string goes: the tree is empty.
    showPanel (node);
    // The second string goes first; the remaining one is at index 0 when it is looked up next.
    stringItem (1)->setSelected (true, true);
    drain();
    clickButton (ttPanel->getDeleteButton());
    drain();
    stringItem (0)->setSelected (true, true);
    drain();
    clickButton (ttPanel->getDeleteButton());
    drain();
    EXPECT_EQ (node->getNumTypeTagStrings(), 0);
    EXPECT_EQ (root().getNumSubItems(), 0);
}

TEST_F (TypeTagTreeTest, ARightClickOnTheEmptyTreeOffersThePasteOfStrings)
{
    showTwoStrings();
    // One entry for each menu that is shown, in order.
    juce::Array<bool> pasteEnabled;
    std::function<void (int)> choose;
    // Takes the menu in place of the screen: it notes whether Paste is enabled and keeps the
    // callback, so that the test can make the choice later.
    PopUpMenuHost::ScopedPresenter presenter ([&] (juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                   std::function<void (int)> chosen)
    {
        for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
            if (i.getItem().itemID == juce::StandardApplicationCommandIDs::paste)
                pasteEnabled.add (i.getItem().isEnabled);

        choose = std::move (chosen);
    });

    auto& tree = ttPanel->getTreeView();
    const auto rightClick = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // The panel is 600 high, so y 500 is far below the two rows and above the buttons. The
    // clipboard is still empty at this click.
    ttPanel->mouseDown (mouseEventOn (tree, { 20.0f, 500.0f }, rightClick));
    controller.getSelector().setClipboard ({ sig2 }, false);
    ttPanel->mouseDown (mouseEventOn (tree, { 20.0f, 500.0f }, rightClick));

    ASSERT_EQ (pasteEnabled, (juce::Array<bool> { false, true }));
    // The second menu's callback replaced the first, so this answers the menu opened with a string
    // in the clipboard.
    choose (juce::StandardApplicationCommandIDs::paste);
    EXPECT_EQ (stringNamesOf (node).size(), 3);
    EXPECT_EQ (node->getTypeTagString (2)->getTypeString(), "s");
}

TEST_F (TypeTagTreeTest, TheButtonRowIsOneCellHighOnlyForTouch)
{
    showTwoStrings();

    for (const bool touch : { false, true })
    {
        settings.getMouseTouchSwitchValue() = touch;
        ttPanel->setSize (300, 400);
        // Called directly, because setSize does nothing in the second round, where the size is the
        // same and only the switch has changed.
        ttPanel->resized();
        const int rowHeight = touch ? 50 : 25;
        // Without touch the row is 25 high and starts at 400 - 25 = 375; with touch it is 50 high
        // and starts at 350. The width of 300 makes three buttons of 100.
        EXPECT_EQ (ttPanel->getCreateStringButton().getBounds(), juce::Rectangle<int> (0, 400 - rowHeight, 100, rowHeight));
        EXPECT_EQ (ttPanel->getDeleteButton().getBounds(), juce::Rectangle<int> (200, 400 - rowHeight, 100, rowHeight));
        // The tree begins 8 to the left of the panel and is 308 wide, so its right edge is still
        // at 300.
        EXPECT_EQ (ttPanel->getTreeView().getBounds(), juce::Rectangle<int> (-8, 0, 308, 400 - rowHeight));
    }
}

//==============================================================================
TEST_F (TypeTagTreeTest, ViewStateLivesOnTheStringAndTagAndFollowsTheirIds)
{
    node = nodeOf (osc);
    sig1 = addString (node, "Sig1", { "a:f" });

    // A view state read with the project, open: the string's row is built on it.
    auto stored = std::make_unique<EditTreeVCO> ("Sig1_EditTreeVCO_TTTS", &controller);
    stored->setOpen (true);
    // The string takes ownership below, and the raw pointer is kept to check that this object
    // stays in use.
    auto* vco = stored.get();
    sig1->setVCO ("Sig1_EditTreeVCO_TTTS", std::move (stored));
    showPanel (node);

    // The row took the stored view state and did not file a second one.
    EXPECT_EQ (sig1->getNumVCOs(), 1);
    EXPECT_FALSE (vco->isOpen());   // the root builds its string rows closed
    auto* row = shownRowOf<TTTSComponent> (stringItem (0));
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getEditTreeVCO(), vco);

    // Openness set on the view state opens the item, and the row's triangle shows it.
    vco->setOpen (true);
    EXPECT_TRUE (stringItem (0)->isOpen());
    EXPECT_TRUE (row->getOpenCloseButton().getToggleState());
    // Opening the string made the item for tag a, and with it a view state on the tag under a key
    // that begins with the item's unique name.
    EXPECT_NE (sig1->getTypeTag (0)->getVCO ("Sig1_a_EditTreeVCO_TTT"), nullptr);

    // Closing by the triangle files the closed state.
    clickButton (row->getOpenCloseButton());
    EXPECT_FALSE (stringItem (0)->isOpen());
    EXPECT_FALSE (vco->isOpen());

    // A new ID: the view state is filed under it and the row shows the name.
    {
        const juce::ScopedLock sl (controller.getModelLock());
        sig1->setName ("Renamed");
    }
    drain();
    // The key contains the name, so the rename moves the same object from the old key to the new
    // one. Left under the old key, it would not be found for the renamed string.
    EXPECT_EQ (sig1->getVCO ("Sig1_EditTreeVCO_TTTS"), nullptr);
    EXPECT_EQ (sig1->getVCO ("Renamed_EditTreeVCO_TTTS"), vco);
    EXPECT_EQ (stringItem (0)->getUniqueName(), "Renamed");
    EXPECT_EQ (row->getNameLabel().getText(), "Renamed");

    // The Selector's string marks the view state selected.
    controller.getSelector().selectTypeTagString (sig1);
    drain();
    EXPECT_TRUE (vco->isSelected());
}

TEST_F (TypeTagTreeTest, Screenshot)
{
    node = nodeOf (osc);
    sig1 = addString (node, "Colour", { "r:f", "g:f", "b:f" });
    sig2 = addString (node, "Label", { "text:s", "index:i" });
    // A string without tags, so that the picture shows this kind of row too.
    addString (node, "Bang", {});
    {
        const juce::ScopedLock sl (controller.getModelLock());
        sig1->getTypeTag (0)->setUseRanges (true);
        sig1->getTypeTag (0)->setRangeTo (1.0);
        sig1->getTypeTag (1)->setUseRanges (true);
        sig1->getTypeTag (1)->setRangeTo (1.0);
        sig1->getTypeTag (2)->setUseRanges (true);
        sig1->getTypeTag (2)->setRangeTo (1.0);
    }
    showPanel (node);
    ttPanel->setSize (300, 600);
    stringItem (0)->setOpen (true);
    tagItem (0, 1)->setSelected (true, true);
    // Sets the Selector to the tag whose row was just selected, so that both agree in the picture.
    controller.getSelector().selectTypeTag (sig1->getTypeTag (1));
    drain();
    // Called for its wait and not its result: the picture is taken once the last tag row of
    // "Colour" has been built.
    shownRowOf<TTTComponent> (tagItem (0, 2));
    MessageLoop::pumpFor (50);
    drain();
    writePanelScreenshot (*ttPanel, "type-tag-tree");
}
