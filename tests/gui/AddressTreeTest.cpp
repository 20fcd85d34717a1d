/*
 * Shows a model with addresses of every kind in a tree and checks the rows, dragging, pasting,
 * duplicating, deleting and undo. Tests call the tree items directly and then compare parents,
 * indices and undo steps in the model. Items mirror the model, so a test that adds or moves
 * addresses rebuilds the tree before it looks up their items. Operations on several rows act on
 * the selection set and not on the item they are called on, which is why select comes before a
 * drop or a delete. newSteps counts up over a test, so later expectations include the earlier
 * steps.
 */
#include "SceneTreesFixture.h"

#include <map>

namespace
{
    /** Addresses of every kind: two OSC roots with an OSC sub-address each, two DMX roots
        with a DMX sub-address each, a MIDI, an internal and an OSCQuery address. */
    class AddressTreeTest : public SceneTreesFixture
    {
    protected:
        // The order of creation fixes the top-level indices that tests rely on: oscRoot 0, dmxRoot
        // 1, midi 2, internal 3, oscQuery 4, otherOscRoot 5, otherDmxRoot 6. The tree is shown
        // last, when all addresses exist.
        AddressTreeTest()
        {
            oscRoot = addAddress (1);
            osc = addChild (oscRoot, Address::oscAddress);
            dmxRoot = addAddress (6);
            dmx = addChild (dmxRoot, Address::dmxAddress);
            midi = addAddress (2);
            internal = addAddress (3);
            oscQuery = addAddress (5);
            otherOscRoot = addAddress (1);
            otherOsc = addChild (otherOscRoot, Address::oscAddress);
            otherDmxRoot = addAddress (6);
            otherDmx = addChild (otherDmxRoot, Address::dmxAddress);
            showAddresses();
        }

        // For kinds that exist twice this gives the second one, the drop target; the first of the
        // pair is what gets dragged. "ATRoot" gives null, and an unknown key makes at() throw.
        Address* byKey (const juce::String& key)
        {
            const std::map<juce::String, Address*> all {
                { "ATRoot", nullptr }, { "OSC root", otherOscRoot }, { "OSC", otherOsc }, { "DMX root", otherDmxRoot },
                { "DMX", otherDmx }, { "MIDI", midi }, { "internal", internal }, { "OSCQuery", oscQuery } };
            return all.at (key);
        }

        ATBase* targetItem (const juce::String& key)
        {
            auto* address = byKey (key);
            // A null address stands for the tree's root item, which has no address of its own.
            return address != nullptr ? static_cast<ATBase*> (itemOf (address)) : addressRoot.get();
        }

        int subAddressCount (Address* a)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            return a->getNumSubAddresses();
        }

        juce::StringArray topLevelNames()
        {
            juce::StringArray names;

            for (int i = 0; i < model->getNumAddresses(); ++i)
                names.add (model->getAddress (i)->getName());

            return names;
        }

        // These pointers stay usable after a test deletes an address, because the undo step holds
        // the deleted object.
        Address *oscRoot, *osc, *dmxRoot, *dmx, *midi, *internal, *oscQuery;
        Address *otherOscRoot, *otherOsc, *otherDmxRoot, *otherDmx;
    };

    // Each entry has to be a key of byKey.
    const juce::StringArray targets { "ATRoot", "OSC root", "OSC", "DMX root", "DMX", "MIDI", "internal", "OSCQuery" };
}

TEST_F (AddressTreeTest, TheRootListsTheTopLevelAddressesInModelOrderAndRowsShowIdAndKind)
{
    // Checked with ASSERT because the loop below reads the model at the tree's indices.
    ASSERT_EQ (addressRoot->getNumSubItems(), model->getNumAddresses());

    for (int i = 0; i < addressRoot->getNumSubItems(); ++i)
        EXPECT_EQ (dynamic_cast<AT*> (addressRoot->getSubItem (i))->getAddress(), model->getAddress (i)) << i;

    struct Case { Address* address; const char* kind; int depth; };

    for (auto c : { Case { oscRoot, "OSC Root", 0 }, Case { osc, "OSC", 1 }, Case { dmxRoot, "DMX Root", 0 },
                    Case { dmx, "DMX", 1 }, Case { midi, "MIDI", 0 }, Case { internal, "Internal", 0 },
                    Case { oscQuery, "OSC Query", 0 } })
    {
        auto* row = rowOf (c.address);
        ASSERT_NE (row, nullptr) << c.kind;
        EXPECT_EQ (row->getIdLabel().getText(), c.address->getName()) << c.kind;
        EXPECT_EQ (row->getKindLabel().getText(), c.kind);
        EXPECT_EQ (itemOf (c.address)->getAddressDepth(), c.depth) << c.kind;
        // The view state is kept under the address name, which is why a rename has to move it to a
        // new key.
        EXPECT_EQ (itemOf (c.address)->getVCOKey(), c.address->getName()) << c.kind;
    }
}

TEST_F (AddressTreeTest, EachKindIsDraggedOnlyOntoTheTargetsThatTakeItAndPastedOnlyWhereItFits)
{
    struct Case { const char* dragged; const char* description; juce::StringArray dropTargets, pasteTargets; };

    // Seven dragged kinds against eight targets, each pair asked about both dropping and pasting.
    // An OSC address, for example, is taken by an OSC root or another OSC address, but not by the
    // tree's root or by anything of DMX.
    for (const auto& c : { Case { "OSC", "OSC_AT", { "OSC root", "OSC" }, { "OSC root", "OSC" } },
                           Case { "OSC root", "RootOSC_AT", { "ATRoot" }, { "ATRoot" } },
                           Case { "DMX", "DMX_AT", { "DMX root", "DMX" }, { "DMX root", "DMX" } },
                           Case { "DMX root", "RootDMX_AT", { "ATRoot" }, { "ATRoot" } },
                           Case { "MIDI", "MIDI_AT", { "ATRoot" }, { "ATRoot" } },
                           // Internal addresses can be dragged to the top level but not pasted there.
                           Case { "internal", "Internal_AT", { "ATRoot" }, {} },
                           Case { "OSCQuery", "OSCQuery_AT", { "ATRoot" }, { "ATRoot" } } })
    {
        // Dragged from the first of each pair, onto the second.
        const std::map<juce::String, Address*> draggedByKey { { "OSC", osc }, { "DMX", dmx }, { "OSC root", oscRoot },
                                                              { "DMX root", dmxRoot } };
        // Kinds with a pair use its first member, so they never meet themselves as a target. MIDI,
        // internal and OSCQuery exist once and are also tried on their own row, which refuses
        // them.
        auto* draggedAddress = draggedByKey.count (c.dragged) > 0 ? draggedByKey.at (c.dragged) : byKey (c.dragged);
        auto* dragged = itemOf (draggedAddress);
        // The drag description and the drop check depend on the selection, so the dragged row has
        // to be selected.
        select<ATBase> ({ dragged });
        EXPECT_EQ (dragged->getDragSourceDescription().toString(), c.description);

        // The false marks a copy and not a cut. Asking canPaste leaves the clipboard alone, so one
        // call serves all the targets below.
        controller.getSelector().setClipboard ({ draggedAddress }, false);

        for (const auto& target : targets)
        {
            auto* item = targetItem (target);
            EXPECT_EQ (item->isInterestedInDragSource (dragOf (dragged, addressTree)), c.dropTargets.contains (target))
                << c.dragged << " onto " << target;
            EXPECT_EQ (item->canPaste(), c.pasteTargets.contains (target)) << c.dragged << " pasted on " << target;
        }
    }
}

TEST_F (AddressTreeTest, ADropOfAMixedSelectionIsRefusedWhereAnyRowDoesNotFit)
{
    // The row under the mouse fits the target, but another selected row does not, and the
    // drop would move it too.
    struct Case { Address* underMouse; Address* alsoSelected; Address* target; const char* name; };
    const int midiIndex = model->indexOfAddress (midi);

    for (auto c : { Case { osc, dmx, otherOscRoot, "OSC and DMX onto an OSC root" },
                    Case { osc, dmx, otherOsc, "OSC and DMX onto an OSC address" },
                    Case { dmx, osc, otherDmxRoot, "DMX and OSC onto a DMX root" },
                    Case { midi, osc, nullptr, "MIDI and OSC onto the root" } })
    {
        select<ATBase> ({ itemOf (c.underMouse), itemOf (c.alsoSelected) });
        ATBase* target = c.target != nullptr ? static_cast<ATBase*> (itemOf (c.target)) : addressRoot.get();
        const auto drag = dragOf (itemOf (c.underMouse), addressTree);
        EXPECT_FALSE (target->isInterestedInDragSource (drag)) << c.name;

        // Dropped in spite of the refusal: itemDropped has to check the selection itself and must
        // not rely on having been asked first.
        target->itemDropped (drag, 0);
        EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot) << c.name;
        EXPECT_EQ (ATBase::parentAddressOf (dmx), dmxRoot) << c.name;
        EXPECT_EQ (model->indexOfAddress (midi), midiIndex) << c.name;
        // Nothing may have been added since the start of the test, so this also covers the turns
        // before.
        EXPECT_EQ (newSteps(), 0) << c.name;
    }
}

TEST_F (AddressTreeTest, DropsMoveAddressesAsOneStepAndNeverBelowThemselves)
{
    // Two OSC rows onto the other OSC root: both become its sub-addresses in one step.
    auto* second = addChild (oscRoot, Address::oscAddress);
    // The new address has no item until the tree is built again.
    rebuild (addressTree);
    select<ATBase> ({ itemOf (osc), itemOf (second) });
    auto* target = itemOf (otherOscRoot);
    ASSERT_TRUE (target->isInterestedInDragSource (dragOf (itemOf (osc), addressTree)));
    target->itemDropped (dragOf (itemOf (osc), addressTree), 0);
    EXPECT_EQ (ATBase::parentAddressOf (osc), otherOscRoot);
    EXPECT_EQ (ATBase::parentAddressOf (second), otherOscRoot);
    EXPECT_EQ (subAddressCount (oscRoot), 0);
    EXPECT_EQ (newSteps(), 1);

    undo();
    EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot);
    EXPECT_EQ (ATBase::parentAddressOf (second), oscRoot);

    // An address onto its own sub-address: refused.
    auto* grandChild = addChild (osc, Address::oscAddress);
    rebuild (addressTree);
    select<ATBase> ({ itemOf (osc) });
    // Dropping osc here would make it a descendant of itself and cut the branch off from its root.
    itemOf (grandChild)->itemDropped (dragOf (itemOf (osc), addressTree), 0);
    EXPECT_EQ (ATBase::parentAddressOf (grandChild), osc);
    EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot);
    // Taken after the undo above, as the base for the count at the end.
    const int steps = newSteps();

    // Two rows onto the root: nothing.
    select<ATBase> ({ itemOf (midi), itemOf (internal) });
    const auto before = topLevelNames();
    addressRoot->itemDropped (dragOf (itemOf (midi), addressTree), 0);
    EXPECT_EQ (topLevelNames(), before);

    // One top-level row between others: reordered.
    select<ATBase> ({ itemOf (internal) });
    // Moves internal from index 3 to the front as one more step.
    addressRoot->itemDropped (dragOf (itemOf (internal), addressTree), 0);
    EXPECT_EQ (model->getAddress (0), internal);
    EXPECT_EQ (newSteps(), steps + 1);
}

TEST_F (AddressTreeTest, RowsDroppedWithinTheirListLandBetweenTheRowsTheyWereDroppedBetween)
{
    auto* second = addChild (oscRoot, Address::oscAddress);
    auto* third = addChild (oscRoot, Address::oscAddress);
    rebuild (addressTree);

    // Reads the order under the model lock and returns a copy that can be compared after the lock
    // is gone.
    auto subAddresses = [this]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        juce::Array<Address*> subs;

        for (int i = 0; i < oscRoot->getNumSubAddresses(); ++i)
            subs.add (oscRoot->getSubAddress (i));

        return subs;
    };

    // Insert indices as the tree gives them: the dragged row still counted in its place.
    struct Move { Address* moved; Address* into; int insertIndex; juce::Array<Address*> order; };
    // Moving down, the row's own place still counts. In osc, second, third, index 2 means before
    // third; once osc has left index 0 it lands at 1, giving second, osc, third. Moving up needs
    // no such correction: third goes from 2 straight to 0. The moves build on each other, so their
    // order matters.
    const Move moves[] = {
        { osc, oscRoot, 2, { second, osc, third } },      // down, between the other two
        { third, oscRoot, 0, { third, second, osc } },    // up
        { oscRoot, nullptr, 2, {} },                      // down among the top-level rows
        { otherDmxRoot, nullptr, 1, {} },                 // up among them
    };

    for (const auto& m : moves)
    {
        select<ATBase> ({ itemOf (m.moved) });
        ATBase* target = m.into != nullptr ? static_cast<ATBase*> (itemOf (m.into)) : addressRoot.get();
        target->itemDropped (dragOf (itemOf (m.moved), addressTree), m.insertIndex);

        // The top-level moves have an empty order here, as their result is checked after the loop.
        if (m.into != nullptr)
            EXPECT_EQ (subAddresses(), m.order) << m.insertIndex;
    }

    // oscRoot goes from 0 to before midi, giving dmxRoot, oscRoot, midi. Then otherDmxRoot comes
    // up from the end to index 1 and pushes oscRoot to 2 and midi to 3.
    EXPECT_EQ (model->getAddress (0), dmxRoot);
    EXPECT_EQ (model->getAddress (1), otherDmxRoot);
    EXPECT_EQ (model->getAddress (2), oscRoot);
    EXPECT_EQ (model->getAddress (3), midi);
}

TEST_F (AddressTreeTest, CopyAndPasteAppendCopiesCutAndPasteMoveAndEmptyTheClipboard)
{
    // A copy: the target goes from 1 to 2 sub-addresses and the source keeps its one.
    controller.getSelector().setClipboard ({ osc }, false);
    auto* target = itemOf (otherOscRoot);
    target->paste();
    EXPECT_EQ (subAddressCount (otherOscRoot), 2);
    EXPECT_EQ (subAddressCount (oscRoot), 1);
    EXPECT_EQ (newSteps(), 1);

    // The same address as a cut: the target goes to 3, the source to 0, and osc itself moves
    // instead of a copy. The clipboard is emptied afterwards, so the cut cannot be pasted twice.
    controller.getSelector().setClipboard ({ osc }, true);
    target->paste();
    EXPECT_EQ (subAddressCount (otherOscRoot), 3);
    EXPECT_EQ (subAddressCount (oscRoot), 0);
    EXPECT_EQ (ATBase::parentAddressOf (osc), otherOscRoot);
    EXPECT_TRUE (controller.getSelector().getClipboard().isEmpty());
    EXPECT_FALSE (controller.getSelector().isClipboardCut());
    EXPECT_EQ (newSteps(), 2);

    // Pasting an address into itself is passed over.
    rebuild (addressTree);
    controller.getSelector().setClipboard ({ osc }, false);
    itemOf (osc)->paste();
    EXPECT_EQ (subAddressCount (osc), 0);

    // Top-level copies through the root; a DMX root cannot be copied.
    controller.getSelector().setClipboard ({ midi, dmxRoot }, false);
    const int before = model->getNumAddresses();
    addressRoot->paste();
    // One more and not two, since only midi is copied. The DMX root is skipped without stopping
    // the rest of the paste.
    EXPECT_EQ (model->getNumAddresses(), before + 1);
}

TEST_F (AddressTreeTest, DuplicateCopiesBesideTheAddressExceptForADmxRoot)
{
    const int before = model->getNumAddresses();
    // Refused without leaving an empty undo step behind.
    itemOf (dmxRoot)->duplicate();
    EXPECT_EQ (model->getNumAddresses(), before);
    EXPECT_EQ (newSteps(), 0);

    itemOf (midi)->duplicate();
    EXPECT_EQ (model->getNumAddresses(), before + 1);

    // A sub-address is duplicated below its own parent, so the count of oscRoot grows and not the
    // top level.
    itemOf (osc)->duplicate();
    EXPECT_EQ (subAddressCount (oscRoot), 2);
    EXPECT_EQ (newSteps(), 2);
}

TEST_F (AddressTreeTest, DeletingThreeAddressesIsOneStepAndUndoPutsThemBackWhereTheyWere)
{
    const int midiIndex = model->indexOfAddress (midi);
    const int internalIndex = model->indexOfAddress (internal);
    // Makes midi the selected address, so that the delete also has to clear the Selector's
    // references to it.
    controller.getSelector().selectAddress (midi);
    select<ATBase> ({ itemOf (midi), itemOf (internal), itemOf (otherOsc) });

    // Called on one item, but it deletes the whole selection set, top-level rows and a sub-address
    // alike, in a single step.
    itemOf (midi)->deleteSelectionSet();
    EXPECT_EQ (newSteps(), 1);
    EXPECT_EQ (model->indexOfAddress (midi), -1);
    EXPECT_EQ (model->indexOfAddress (internal), -1);
    EXPECT_EQ (subAddressCount (otherOscRoot), 0);
    EXPECT_EQ (controller.getSelector().getSelectedAddress(), nullptr);
    EXPECT_EQ (controller.getSelector().getLastSelected(), nullptr);

    // midi and internal are neighbours at 2 and 3. Putting them back in the wrong order would
    // leave one of them off its old index.
    undo();
    EXPECT_EQ (model->indexOfAddress (midi), midiIndex);
    EXPECT_EQ (model->indexOfAddress (internal), internalIndex);
    EXPECT_EQ (ATBase::parentAddressOf (otherOsc), otherOscRoot);
    EXPECT_EQ (otherOscRoot->indexOfSubAddress (otherOsc), 0);
}

TEST_F (AddressTreeTest, DeletingAnAddressWithItsSubAddressSelectedDeletesTheBranchOnce)
{
    // osc goes along with its root. It must not be removed a second time for being selected too,
    // or undo would not find the branch as it was.
    select<ATBase> ({ itemOf (oscRoot), itemOf (osc) });
    itemOf (oscRoot)->deleteSelectionSet();
    EXPECT_EQ (newSteps(), 1);
    EXPECT_EQ (model->indexOfAddress (oscRoot), -1);

    undo();
    // The root comes back at its old index 0 with osc still below it.
    EXPECT_EQ (model->indexOfAddress (oscRoot), 0);
    EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot);

    controller.getCommandManager().redo();
    drain();
    EXPECT_EQ (model->indexOfAddress (oscRoot), -1);
}

TEST_F (AddressTreeTest, PasteAndDeletePassOverAddressesThatAnUndoStepHolds)
{
    // Cut, then delete, then paste: the deleted address stays with its undo step.
    auto& selector = controller.getSelector();
    // The clipboard still names osc after the delete, and the cut flag asks for a move. The paste
    // has to see that osc is no longer live in the model; moving it would take it away from the
    // undo step that has to restore it.
    selector.setClipboard ({ osc }, true);
    select<ATBase> ({ itemOf (osc) });
    itemOf (osc)->deleteSelectionSet();
    ASSERT_EQ (newSteps(), 1);

    itemOf (otherOscRoot)->paste();
    EXPECT_EQ (subAddressCount (otherOscRoot), 1);
    EXPECT_FALSE (EditTreeBase::isLiveInModel (osc));

    // Copy, then delete: the root offers no paste of the held address.
    selector.setClipboard ({ midi }, false);
    select<ATBase> ({ itemOf (midi) });
    itemOf (midi)->deleteSelectionSet();
    ASSERT_EQ (newSteps(), 2);
    EXPECT_FALSE (addressRoot->canPaste());
    const int before = model->getNumAddresses();
    // Called although canPaste refused, because paste has to check the address itself.
    addressRoot->paste();
    EXPECT_EQ (model->getNumAddresses(), before);

    // A selection set that names only held addresses deletes nothing more.
    selector.setSelectionSet ({ osc, midi });
    itemOf (otherOsc)->deleteSelectionSet();
    EXPECT_EQ (newSteps(), 2);

    // The two deletes come back in reverse: first midi, then osc.
    undo();
    undo();
    EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot);
    EXPECT_EQ (model->getNumAddresses(), before + 1);
}

TEST_F (AddressTreeTest, WithDraggingSwitchedOffNoRowCanBeDraggedAndTheRootTakesNothing)
{
    // The touch switch turns row dragging off.
    controller.setMouseTouchEnabled (true);
    select<ATBase> ({ itemOf (midi) });
    EXPECT_TRUE (itemOf (midi)->getDragSourceDescription().isVoid());
    EXPECT_TRUE (addressRoot->getDragSourceDescription().isVoid());
    // "MIDI_AT" is a description the root accepts while dragging is on, so the refusal comes from
    // the switch.
    EXPECT_FALSE (addressRoot->isInterestedInDragSource ({ "MIDI_AT", &addressTree, {} }));
    controller.setMouseTouchEnabled (false);
}

TEST_F (AddressTreeTest, RowsFollowMutesEchoAndRenamesAndARenameReKeysTheViewState)
{
    auto* row = rowOf (midi);
    ASSERT_NE (row, nullptr);
    EXPECT_FALSE (row->getInputMutedLabel().isVisible());

    midi->getMuteInValue().setValue (true);
    // The row changes its labels through the message loop, so it has to be drained before they are
    // read.
    drain();
    EXPECT_TRUE (row->getInputMutedLabel().isVisible());
    EXPECT_FALSE (row->getOutputMutedLabel().isVisible());

    clickButton (row->getDirectButton());
    EXPECT_TRUE (midi->isEchoOn());
    // The click on the button is an undoable step, while muting through the value above added
    // none.
    EXPECT_EQ (newSteps(), 1);

    const juce::String renamed = "Renamed";
    {
        const juce::ScopedLock sl (controller.getModelLock());
        midi->getIDValue().setValue (renamed);
    }
    drain();
    // The name is read back from the address, so the checks hold whatever name the address made of
    // the new ID.
    const auto name = midi->getName();
    EXPECT_EQ (row->getIdLabel().getText(), name);
    // The view state has to be found under a key built from the new name, or the row would lose
    // its state with the rename.
    EXPECT_NE (midi->getVCO (name + "_AT_EditTreeVCO"), nullptr);
    EXPECT_EQ (itemOf (midi)->getVCOKey(), name);
}

TEST_F (AddressTreeTest, TheTriangleShowsOnlyWhereThereAreSubAddressesAndOpensAndClosesTheItem)
{
    EXPECT_FALSE (rowOf (midi)->getOpenCloseButton().isVisible());
    auto* row = rowOf (oscRoot);
    auto* item = itemOf (oscRoot);
    // Closed explicitly, so that the first click opens the item whatever state it had before.
    item->setOpen (false);
    settle (addressTree);
    ASSERT_TRUE (row->getOpenCloseButton().isVisible());
    EXPECT_FALSE (row->getOpenCloseButton().getToggleState());

    clickButton (row->getOpenCloseButton());
    EXPECT_TRUE (item->isOpen());
    // Sub-items exist only while the item is open: one after the first click, none after the
    // second.
    ASSERT_EQ (item->getNumSubItems(), 1);
    EXPECT_EQ (dynamic_cast<AT*> (item->getSubItem (0))->getAddress(), osc);
    settle (addressTree);
    EXPECT_TRUE (row->getOpenCloseButton().getToggleState());

    clickButton (row->getOpenCloseButton());
    EXPECT_FALSE (item->isOpen());
    EXPECT_EQ (item->getNumSubItems(), 0);
}

TEST_F (AddressTreeTest, RowsDrawTheIdInTheAddressColourAndOneDepthBarMorePerLevel)
{
    itemOf (osc);   // opens its root
    settle (addressTree);
    const int c = cellSizeOf (&controller);
    const int n = settings.getNumPaletteColours();
    // The deepest row has depth 1 and is probed up to bar 2, which reads palette colour n - 3, so
    // at least three colours are needed.
    ASSERT_GT (n, 2);

    for (auto* address : { oscRoot, osc })
    {
        auto* row = rowOf (address);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->getIdLabel().findColour (juce::Label::textColourId), settings.getPaletteColour (address->getColour()));

        const int depth = itemOf (address)->getAddressDepth();
        const auto bars = ATBaseComponent::depthBarsFor (row->getWidth(), c, 0, depth);
        // Taken at scale 1, so that positions in the image equal positions in the row.
        const auto image = row->createComponentSnapshot (row->getLocalBounds(), true, 1.0f);
        const int y = 2 * (int) settings.getPlainFont().getHeight() + 17 + 2;

        // Goes one bar beyond the last expected one. At depth 0 bar 0 must have its colour and bar
        // 1 must not; at depth 1 bars 0 and 1 must and bar 2 must not. The colours are taken from
        // the end of the palette backwards.
        for (int i = 0; i <= depth + 1; ++i)
        {
            const auto pixel = image.getPixelAt (bars.x + i * bars.pitch + bars.pitch / 2 - 1, y);
            EXPECT_EQ (pixel == settings.getPaletteColour (n - 1 - i), i <= depth) << "depth " << depth << " bar " << i;
        }
    }
}

TEST_F (AddressTreeTest, Screenshot)
{
    // Called for their side effect: looking up a sub-address opens its root, so that both sub-rows
    // are in the picture.
    itemOf (osc);
    itemOf (dmx);
    settle (addressTree);
    writeScreenshot (addressTree, "address-tree");
}
