/*
 * Exercises the tree of namespaces and nodes: what the rows show, which items are open or
 * selected, and what drag and drop, paste, delete and duplicate do to the model. A test shows the
 * tree, acts on an item or on the root, drains, and compares the names in the model with the
 * expected order. The number of undo steps is checked next to the result, because a refused action
 * must add none and an accepted one exactly one, however many nodes it moves.
 */
#include "NodeTreeFixture.h"

#include "Patterns/Composite/Leaf.h"

namespace
{
    class NodeTreeTest : public NodeTreeFixture
    {
    protected:
        int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

        /** Drags the rows of the nodes onto the target item, as the tree does: true when the
            target was interested (then it got the drop). */
        bool drag (const std::vector<Node*>& nodes, EditTreeBase& target, int index = -1)
        {
            // The drag description says only what kind of row is dragged, such as "Node" or
            // "RootNode". The rows therefore have to be selected before the drop, so that the
            // target can tell which nodes are meant.
            selectRows (nodes);
            const juce::DragAndDropTarget::SourceDetails details (openTo (nodes.front())->getDragSourceDescription(), &tree, {});

            if (! target.isInterestedInDragSource (details))
                return false;

            target.itemDropped (details, index);
            drain();
            return true;
        }
    };
}

TEST_F (NodeTreeTest, AnEmptyModelShowsOnlyTheRoot)
{
    {
        // The old model is destroyed before the new one is built, and the controller is pointed at
        // the new one under the same lock. The test uses none of the fixture's nodes after this.
        const juce::ScopedLock modelLock (controller.getModelLock());
        model.reset();
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
    }

    showTree();
    EXPECT_EQ (treeRoot.getNumSubItems(), 0);
    EXPECT_NE (tree.getItemComponent (&treeRoot), nullptr);
}

TEST_F (NodeTreeTest, RowsShowTheNamespacesAndTheirNodesWithNameOrPattern)
{
    showTree();
    EXPECT_EQ (childNames (treeRoot), (juce::StringArray { "Osc", "Midi", "Dmx" }));
    EXPECT_EQ (treeRoot.getUniqueName(), "RootItem");

    // Roots, MIDI nodes and DMX nodes show their name, while an OSC node below its root shows its
    // pattern. For b that is "/a/b": the path starts below the root, so "Osc" is not part of it.
    struct Case { Node* node; bool showsName; juce::String value; };
    const Case cases[] = {
        { osc, true, "Osc" }, { midi, true, "Midi" }, { note, true, "Note" }, { dmx, true, "Dmx" },
        { dimmer, true, "Dimmer" }, { b, false, "/a/b" },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.node->getName().toStdString());
        // The row can be drawn only after the parents have been opened, so this comes before
        // rowOf().
        openTo (row.node);
        auto* r = rowOf (row.node);
        ASSERT_NE (r, nullptr);
        EXPECT_EQ (r->showsName(), row.showsName);
        EXPECT_EQ (r->getCaptionText(), row.showsName ? "Name: " : "Pattern: ");
        EXPECT_EQ (r->getValueText(), row.value);
        EXPECT_EQ (r->getDirectionText(), "Bidirectional");
        EXPECT_EQ (itemOf (row.node)->getUniqueName(), row.node->getName());
    }

    // Depth counts from 0 at a namespace root: osc is 0, a is 1 and b is 2.
    EXPECT_EQ (itemOf (b)->getDepth(), 2);
    openTo (c);
    ASSERT_NE (rowOf (c), nullptr);
    ASSERT_NE (rowOf (a), nullptr);
    EXPECT_FALSE (rowOf (c)->getOpenCloseButton().isVisible()) << "a node without sub-nodes has no triangle";
    EXPECT_TRUE (rowOf (a)->getOpenCloseButton().isVisible());
}

TEST_F (NodeTreeTest, TheDepthStripShowsOneBarPerLevelInTheLastPaletteColours)
{
    showTree();
    openTo (c);
    auto* row = rowOf (c);
    ASSERT_NE (row, nullptr);
    // Depth 3 means four bars, one for each of osc, a, b and c; the loop and the colours below
    // rely on it.
    ASSERT_EQ (itemOf (c)->getDepth(), 3);
    const auto image = row->createComponentSnapshot (row->getLocalBounds());
    const int cell = 50, top = 2 * (int) settings.getPlainFont().getHeight() + 17;
    const float pitch = NodeTNodeComponent::barPitch (cell, row->getWidth(), (int) std::ceil (settings.getPlainFont().getStringWidthFloat ("Direction: ")), 3);
    const int palette = settings.getNumPaletteColours();

    for (int i = 0; i <= 3; ++i)
    {
        // The middle of bar i: the strip starts 3 pixels after the first cell and each bar is 2
        // pixels narrower than the pitch. With a pitch of 12, bar 0 would be sampled at 50 + 3 + 5
        // = 58 and bar 1 at 70.
        const auto x = (int) ((float) cell + 3.0f + (float) i * pitch + (pitch - 2.0f) / 2.0f);
        // Colours are taken from the end of the palette backwards: bar 0 has the last one, at
        // palette - 1, and bar 3 the one at palette - 4.
        EXPECT_EQ (image.getPixelAt (x, top + 2), settings.getPaletteColour (palette - 1 - i)) << "bar " << i;
    }

    // Where a fifth bar would be, its colour at palette - 5 must not appear.
    const auto pastLast = (int) ((float) cell + 3.0f + 4.0f * pitch + (pitch - 2.0f) / 2.0f);
    EXPECT_NE (image.getPixelAt (pastLast, top + 2), settings.getPaletteColour (palette - 5));
}

TEST_F (NodeTreeTest, OpennessComesBackFromTheViewStateOfEachNode)
{
    showTree();
    EXPECT_FALSE (itemOf (osc)->isOpen()) << "a node seen for the first time starts closed";

    itemOf (osc)->setOpen (true);
    itemOf (a)->setOpen (true);
    // The view state is stored at the node under its name plus the suffix of NodeTNode, so it
    // outlasts the tree item.
    auto* stateOfA = dynamic_cast<EditTreeVCO*> (a->getVCO ("a" + juce::String (NodeTNode::suffix)));
    ASSERT_NE (stateOfA, nullptr);
    EXPECT_TRUE (stateOfA->isOpen());

    // After the rebuild the items are looked up anew, and their openness has to come from the
    // stored states. b was not opened, so it stays closed.
    treeRoot.rebuild();
    ASSERT_NE (itemOf (a), nullptr);
    EXPECT_TRUE (itemOf (osc)->isOpen());
    EXPECT_TRUE (itemOf (a)->isOpen());
    EXPECT_FALSE (itemOf (b)->isOpen());

    // A view state read with the project opens the item it belongs to.
    auto* stateOfMidi = dynamic_cast<EditTreeVCO*> (midi->getVCO ("Midi" + juce::String (NodeTNode::suffix)));
    ASSERT_NE (stateOfMidi, nullptr);
    auto xml = juce::parseXML ("<EditTreeVCO V=\"1\" ID=\"Midi_EditTreeVCO_NodeTNode\" isOpen=\"1\"/>");
    stateOfMidi->readFromXml (xml.get());
    // Closing and opening the root makes the tree apply the state that was just read from the XML.
    treeRoot.setOpen (false);
    treeRoot.setOpen (true);
    EXPECT_TRUE (itemOf (midi)->isOpen());
    EXPECT_EQ (childNames (*itemOf (midi)), (juce::StringArray { "Note" }));

    // The other direction: closing an item is written to the view state at once, with no rebuild
    // in between.
    itemOf (a)->setOpen (false);
    EXPECT_FALSE (stateOfA->isOpen());
}

TEST_F (NodeTreeTest, OpeningTheTreeSelectsTheRowOfTheSelectedNode)
{
    // The node is selected while the tree has no root item yet, so the row has to be found and
    // opened when the tree is shown.
    controller.getSelector().selectNode (c);
    showTree();
    auto* item = itemOf (c);
    ASSERT_NE (item, nullptr) << "its parents were opened";
    EXPECT_TRUE (item->isSelected());
    EXPECT_EQ (tree.getNumSelectedItems(), 1);
    EXPECT_FALSE (itemOf (midi)->isOpen()) << "searched on the way, closed again";

    itemOf (d)->setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedNode(), d);
    // The root item stands for no node, so selecting it leaves the selector without one.
    treeRoot.setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedNode(), nullptr);
}

TEST_F (NodeTreeTest, DropsAcceptOnlyNodesOfTheTargetsKindAndNeverOneAboveIt)
{
    showTree();
    openTo (c);
    openTo (note);
    openTo (dimmer);

    // One node that does not fit refuses the whole drag: d alone could go under b, but a is above
    // b, so { d, a } is turned down.
    struct Case { const char* what; std::vector<Node*> dragged; Node* target; bool accepted; };
    const Case cases[] = {
        { "node onto itself", { a }, a, false },
        { "node onto its descendant", { a }, c, false },
        { "node with another onto its descendant", { d, a }, b, false },
        { "MIDI node onto an OSC node", { note }, d, false },
        { "OSC node onto a MIDI node", { d }, note, false },
        { "DMX node onto a MIDI root", { dimmer }, midi, false },
        { "namespace root onto a node", { midi }, d, false },
        { "OSC root onto an OSC node", { osc }, d, false },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        EXPECT_EQ (drag (row.dragged, *openTo (row.target)), row.accepted);
        // Whatever asked, the drop itself refuses too.
        juce::Array<EditTreeBase*> items;

        for (auto* n : row.dragged)
            items.add (openTo (n));

        // Calls the drop directly, past the question whether the target is interested, so the
        // drop's own check is what keeps the model unchanged.
        openTo (row.target)->itemsDropped (items, 0);
        drain();
        // Still 0 after every case, so no refused drop may leave even an empty step behind.
        EXPECT_EQ (undoSteps(), 0);
    }

    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "d" }));
    EXPECT_EQ (subNodeNames (b), (juce::StringArray { "c" }));
}

TEST_F (NodeTreeTest, ANodeDroppedOnItsParentsSiblingMovesThereAndUndoPutsItBack)
{
    showTree();
    EXPECT_TRUE (drag ({ c }, *openTo (d), 0));
    EXPECT_EQ (subNodeNames (d), (juce::StringArray { "c" }));
    EXPECT_EQ (subNodeNames (b), juce::StringArray());
    // Taking c out of b and putting it into d count as one step, so the single undo below restores
    // both lists.
    EXPECT_EQ (undoSteps(), 1);

    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (subNodeNames (b), (juce::StringArray { "c" }));
}

TEST_F (NodeTreeTest, OnlyTheRootTakesNamespaceRoots)
{
    showTree();
    EXPECT_TRUE (drag ({ dmx }, treeRoot, 0));
    EXPECT_EQ (namespaceNames(), (juce::StringArray { "Dmx", "Osc", "Midi" }));

    EXPECT_FALSE (drag ({ d }, treeRoot, 0)) << "a node is no namespace";
    // midi alone would be welcome here, but d is no namespace root, so the mixed list must move
    // nothing. The count of 1 below is the step of the first drop.
    juce::Array<EditTreeBase*> mixed { openTo (midi), openTo (d) };
    treeRoot.itemsDropped (mixed, 0);
    drain();
    EXPECT_EQ (namespaceNames(), (juce::StringArray { "Dmx", "Osc", "Midi" }));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "d" }));
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (NodeTreeTest, RowsDroppedWithinTheirListLandBetweenTheRowsTheyWereDroppedBetween)
{
    Node* e = nullptr;
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // A third child under osc gives the drops a place between two rows as well as at either
        // end.
        e = sub<Node> (osc, "e");
    }

    showTree();

    // Insert indices as the tree gives them: the dragged rows still counted in their places.
    EXPECT_TRUE (drag ({ osc }, treeRoot, 2));
    // Index 2 is the gap between Midi and Dmx while Osc still counts as row 0. Once Osc is taken
    // out that gap is index 1, so Osc lands between the two.
    EXPECT_EQ (namespaceNames(), (juce::StringArray { "Midi", "Osc", "Dmx" }));
    // Dmx comes from behind the gap, so index 1 needs no shift.
    EXPECT_TRUE (drag ({ dmx }, treeRoot, 1));
    EXPECT_EQ (namespaceNames(), (juce::StringArray { "Midi", "Dmx", "Osc" }));

    // From a, d, e, index 2 is the gap between d and e. Removing a moves it to 1, which gives d,
    // a, e.
    EXPECT_TRUE (drag ({ a }, *openTo (osc), 2));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "d", "a", "e" }));
    EXPECT_TRUE (drag ({ e }, *openTo (osc), 0));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "e", "d", "a" }));
    // From e, d, a, index 3 is the end. Both dragged rows lie before it, so it shrinks to 1, and
    // they go in behind a in the order in which they were dragged.
    EXPECT_TRUE (drag ({ e, d }, *openTo (osc), 3));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "e", "d" }));
}

TEST_F (NodeTreeTest, PasteOnANodeAcceptsWhatFitsUnderIt)
{
    showTree();
    openTo (c);
    openTo (note);

    // Cut and copy differ for a node pasted below itself: a cut would move a into its own branch
    // and is refused, while a copy is a new node and is accepted.
    struct Case { const char* what; std::vector<Node*> clipboard; bool cut; Node* target; bool accepted; };
    const Case cases[] = {
        { "cut node onto itself", { a }, true, a, false },
        { "cut node onto its descendant", { a }, true, c, false },
        { "copied node onto its descendant", { a }, false, c, true },
        { "MIDI node onto an OSC node", { note }, false, d, false },
        { "OSC node onto a MIDI node", { d }, false, note, false },
        { "OSC node and MIDI node onto an OSC node", { d, note }, false, c, false },
        { "namespace root onto a node", { osc }, false, d, false },
        { "MIDI root onto a MIDI node", { midi }, false, note, false },
        { "cut node onto another", { d }, true, c, true },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        setClipboard (row.clipboard, row.cut);
        // The clipboard is judged as a whole, so { d, note } is refused under c although d alone
        // would fit.
        EXPECT_EQ (openTo (row.target)->canPaste(), row.accepted);
    }

    setClipboard ({ a }, true);
    // paste() is called without asking canPaste(), so it has to refuse by itself.
    openTo (c)->paste();
    drain();
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "d" })) << "a cut node never moves below itself";
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (NodeTreeTest, CutMovesOnceAndEmptiesTheClipboardCopyPastesAgain)
{
    showTree();
    setClipboard ({ d }, true);
    openTo (c)->paste();
    drain();
    EXPECT_EQ (subNodeNames (c), (juce::StringArray { "d" }));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a" }));
    // A cut can be pasted once: the node has moved, so the clipboard is emptied. The copy below
    // stays on it and can be pasted twice.
    EXPECT_TRUE (controller.getSelector().getClipboard().isEmpty());
    EXPECT_EQ (undoSteps(), 1);

    setClipboard ({ note }, false);
    openTo (midi)->paste();
    openTo (midi)->paste();
    drain();
    // One original and two copies make three children, and the two pastes raise the steps from 1
    // to 3.
    EXPECT_EQ (midi->getNumSubItems(), 3);
    EXPECT_NE (dynamic_cast<MidiNode*> (midi->getSubItem (2)), nullptr) << "a MIDI copy stays a MIDI node";
    EXPECT_EQ (controller.getSelector().getClipboard().size(), 1);
    EXPECT_EQ (undoSteps(), 3);

    setClipboard ({ dimmer }, false);
    openTo (dmx)->paste();
    EXPECT_NE (dynamic_cast<DmxNode*> (dmx->getSubItem (1)), nullptr) << "a DMX copy stays a DMX node";
}

TEST_F (NodeTreeTest, RootPasteIsAllOrNothing)
{
    showTree();

    // A MIDI node that is no root cannot become a namespace: nothing of the clipboard goes.
    setClipboard ({ d, note, dmx }, true);
    EXPECT_FALSE (treeRoot.canPaste());
    // Called although canPaste() has just said no. d and dmx would be acceptable, but note is not,
    // so the namespaces, the nodes and the clipboard must all stay as they are.
    treeRoot.paste();
    drain();
    EXPECT_EQ (namespaceNames(), (juce::StringArray { "Osc", "Midi", "Dmx" }));
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "d" }));
    EXPECT_EQ (controller.getSelector().getClipboard().size(), 3) << "the clipboard is kept";
    EXPECT_EQ (undoSteps(), 0);

    // Roots and plain nodes: each a namespace, in one step; a cut takes the originals away.
    setClipboard ({ d, midi }, true);
    EXPECT_TRUE (treeRoot.canPaste());
    treeRoot.paste();
    drain();
    // Of the three namespaces the cut takes Midi away and the paste adds two, so 3 - 1 + 2 = 4.
    // Osc and Dmx hold places 0 and 1, and the pasted ones follow in clipboard order at 2 and 3.
    EXPECT_EQ (model->getNumNodes(), 4);
    EXPECT_NE (dynamic_cast<NodeRoot*> (model->getNode (2)), nullptr) << "a plain node becomes an OSC namespace";
    EXPECT_NE (dynamic_cast<MidiNodeRoot*> (model->getNode (3)), nullptr);
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a" }));
    EXPECT_TRUE (controller.getSelector().getClipboard().isEmpty());
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (NodeTreeTest, TreeDeleteOfThreeNodesIsOneStep)
{
    showTree();
    selectRows ({ d, note, dimmer });
    // The command is given to the row of d but acts on the whole selection, whose nodes sit under
    // three different parents.
    PopUpMenuHost::menuItemChosen (openTo (d), juce::StandardApplicationCommandIDs::del);
    drain();
    // Closes the step that the deletion opened, so that it is complete before it is counted and
    // undone.
    controller.getCommandManager().commit();
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a" }));
    EXPECT_EQ (midi->getNumSubItems(), 0);
    EXPECT_EQ (dmx->getNumSubItems(), 0);
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (controller.getSelector().getSelectedNode(), nullptr);

    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (subNodeNames (osc), (juce::StringArray { "a", "d" }));
    EXPECT_EQ (midi->getNumSubItems(), 1);
    EXPECT_EQ (dmx->getNumSubItems(), 1);
}

TEST_F (NodeTreeTest, AStaleClipboardPastesNothing)
{
    showTree();

    for (bool ontoRoot : { false, true })
    {
        SCOPED_TRACE (ontoRoot ? "onto the root" : "onto a node");
        auto* victim = ontoRoot ? openTo (note) : openTo (d);
        auto* gone = victim->getNode();
        // The clipboard is filled first and the node deleted afterwards, so the clipboard points
        // to a node that has left the model but still exists in the undo step.
        setClipboard ({ gone }, true);
        deleteNode (gone);
        ASSERT_TRUE (gone->isDeleted()) << "held by the undo step, not destroyed";
        const auto before = namespaceNames();
        // Counted after the deletion, so the comparison below covers just the paste.
        const int steps = undoSteps();

        // The cast gives both branches of the conditional one type, so the same checks run on the
        // root and on a node item.
        EditTreeBase& target = ontoRoot ? static_cast<EditTreeBase&> (treeRoot) : *openTo (c);
        EXPECT_FALSE (target.canPaste());
        target.paste();
        drain();
        EXPECT_EQ (namespaceNames(), before);
        EXPECT_EQ (subNodeNames (c), juce::StringArray());
        EXPECT_EQ (undoSteps(), steps);
    }

    // Delete passes over a selection whose node a step holds (its own row is gone with it,
    // so another row takes the command).
    deleteNode (a);
    // Set on the selector directly, because a has no row left that could be selected.
    controller.getSelector().setSelectionSet ({ a });
    ASSERT_EQ (controller.getSelector().getSelectionSet().size(), 1);
    const int steps = undoSteps();
    openTo (osc)->deleteSelectionSet();
    drain();
    controller.getCommandManager().commit();
    EXPECT_EQ (undoSteps(), steps);
}

TEST_F (NodeTreeTest, DuplicateAppendsUnderTheSameParent)
{
    showTree();
    selectRows ({ b });
    openTo (b)->duplicate();
    drain();
    EXPECT_EQ (subNodeNames (a).size(), 2);
    // The original keeps its place and the copy follows it, so the first name must still be "b".
    EXPECT_EQ (subNodeNames (a)[0], "b");
    EXPECT_EQ (undoSteps(), 1);

    selectRows ({ dmx });
    openTo (dmx)->duplicate();
    // The copy of a root goes to the end of the model and keeps its kind.
    EXPECT_NE (dynamic_cast<DmxNodeRoot*> (model->getNode (model->getNumNodes() - 1)), nullptr);
}

TEST_F (NodeTreeTest, TouchModeStartsNoDrag)
{
    showTree();
    // A target learns the kind of a drag from this text. Osc and Midi give the same "RootNode", so
    // the text does not tell one kind of namespace from another.
    EXPECT_EQ (openTo (d)->getDragSourceDescription().toString(), "Node");
    EXPECT_EQ (openTo (midi)->getDragSourceDescription().toString(), "RootNode");
    EXPECT_EQ (openTo (osc)->getDragSourceDescription().toString(), "RootNode");
    EXPECT_EQ (treeRoot.getDragSourceDescription().toString(), "NodeTRoot");

    controller.setMouseTouchEnabled (true);
    // A void description tells the tree that the row cannot be dragged.
    EXPECT_TRUE (openTo (d)->getDragSourceDescription().isVoid());
    EXPECT_TRUE (treeRoot.getDragSourceDescription().isVoid());
    // "RootNode" is what the root accepts in mouse mode, so this refusal comes from touch mode
    // alone.
    EXPECT_FALSE (treeRoot.isInterestedInDragSource ({ "RootNode", &tree, {} }));
    controller.setMouseTouchEnabled (false);
}

TEST_F (NodeTreeTest, IsLiveInModel)
{
    // Works without showing the tree, since deleting goes through the command manager. Deleting a
    // takes b and c out of the model along with it.
    deleteNode (d);
    deleteNode (a);
    Comp::Leaf loose ("Loose", &controller);

    // The case of c matters most: it was not deleted itself, so the answer has to depend on its
    // parents too. A null object counts as not live.
    struct Case { const char* what; const Comp::Component* object; bool live; };
    const Case cases[] = {
        { "live node", note, true },
        { "node removed by an undoable delete", d, false },
        { "node under a removed parent", c, false },
        { "object never inserted", &loose, false },
        { "none", nullptr, false },
    };

    for (const auto& row : cases)
        EXPECT_EQ (EditTreeBase::isLiveInModel (row.object), row.live) << row.what;
}

TEST_F (NodeTreeTest, Screenshot)
{
    showTree();
    openTo (c);
    openTo (note);
    openTo (dimmer);
    // b is selected while d is made the last selected node, so the picture has both states on
    // different rows.
    itemOf (b)->setSelected (true, true);
    controller.getSelector().setLastSelected (d);
    drain();
    tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::black);
    // Lays the tree out once more, so the opened rows have their components when the picture is
    // taken.
    layOut();
    writePanelScreenshot (tree, "node-tree");
}
