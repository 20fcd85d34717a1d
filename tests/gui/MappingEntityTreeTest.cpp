/*
 * Drives the mapping-entity tree as a user would and compares model, rows, selection and undo
 * history after each action. A typical test makes entities, shows the panel, selects rows, then
 * clicks, drops or deletes. It commits the command manager so that the action counts as a finished
 * undo step, and settles so that the rows catch up with the model. The small helpers wait on the
 * message loop for the selection set or a dialog, because both follow the triggering call only
 * later.
 */
#include "MappingEntityTreeFixture.h"

#include "GUI/Components/CommonComponents/EditTreeVCO.h"
#include "Model/MappingEntities/GroupController.h"

#include <optional>

namespace
{
    class MappingEntityTreeTest : public MappingEntityTreeFixture
    {
    protected:
        /** The rows selected alone, as clicks with the command key select them, and the
            selection set following them. */
        void selectRows (const std::vector<MappingEntity*>& entities)
        {
            // Starts from nothing, as the calls below add to the selection instead of replacing
            // it. Each entity needs an item that itemOf can find, so rows inside a closed group
            // must be opened first.
            treePanel->getTreeView().clearSelectedItems();

            for (auto* e : entities)
                itemOf (e)->setSelected (true, false);

            // The selection set follows the rows with a delay; code that acts on the set would
            // otherwise still see the former one. Only the size is compared, not the members.
            MessageLoop::pumpUntil ([&] { return controller.getSelector().getSelectionSet().size() == (int) entities.size(); },
                                    2000);
        }

        /** A drag of the tree's selected rows, as the tree starts it from the first one. */
        juce::DragAndDropTarget::SourceDetails dragOfSelection()
        {
            // At least one row must be selected, since the item is used without a null check. The
            // tree is given as the source component, so a drop target can ask it for the selected
            // rows.
            auto* first = dynamic_cast<EditTreeBase*> (treePanel->getTreeView().getSelectedItem (0));
            return { first->getDragSourceDescription(), &treePanel->getTreeView(), {} };
        }

        // Returns the result code of the dialog that the click ended, or nothing if none ended in
        // time. The number of codes is noted before the click, so that a code left by an earlier
        // dialog is not taken for the new one.
        std::optional<int> clickInDialog (juce::Button& button)
        {
            const auto ended = dialogs.resultCodes().size();
            button.triggerClick();
            MessageLoop::pumpUntil ([&] { return dialogs.resultCodes().size() > ended; }, 2000);
            drain();

            if (dialogs.resultCodes().size() == ended)
                return std::nullopt;

            return dialogs.resultCodes().back();
        }

        // Waits for a modal component, as the dialog may open only after the click has returned.
        // Gives null if none appears in time or if the modal component is not a DialogWindow.
        static juce::DialogWindow* openDialog()
        {
            MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
            return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
        }

        // Collects titles, styles and result codes over the whole test, so the last entry of a
        // list is the one that belongs to the latest dialog.
        RecordingDialogs dialogs;
    };
}

TEST_F (MappingEntityTreeTest, KindTableGivesTextIconButtonAndPickerListing)
{
    struct Case { int kind; const char* text; const char* icon; bool button, listed; };
    // The last two rows lie outside the known kinds: 0 and 99 must give an empty text and no icon,
    // not an entry of a neighbouring kind.
    const Case cases[] = {
        { 1, "Matrix", "MatrixIcon.svg", false, true },
        { 2, "Global Editor", "ControllerIcon.svg", false, true },
        { 3, "Monitor", nullptr, false, false },
        { 4, "Expander", "ExpanderIcon.svg", false, false },
        { 5, "Router", "RouterIcon.svg", false, false },
        { 6, "Controller Group", "GroupIcon.svg", true, true },
        { 7, "Recorder", "PlayRecIcon.svg", false, false },
        { 0, "", nullptr, false, false },
        { 99, "", nullptr, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        const auto kind = MappingEntityTreeViewItem::kindOf (c.kind);
        EXPECT_EQ (juce::String (kind.text), c.text);
        // Both sides become juce::String, which turns a null pointer into an empty string; kinds
        // without an icon can thus be compared without a special case.
        EXPECT_EQ (juce::String (kind.icon), juce::String (c.icon));
        EXPECT_EQ (kind.hasOpenCloseButton, c.button);
        EXPECT_EQ (kind.listedInPickerMode, c.listed);

        if (c.icon != nullptr)
        {
            gui.getIcon (c.icon);
            EXPECT_TRUE (gui.getIconNames().contains (c.icon)) << "the archive has the icon";
        }
    }
}

TEST_F (MappingEntityTreeTest, RowsShowIdKindTextIconAndAButtonOnlyForGroups)
{
    // Kind 3 is left out because it has no icon, and each row made here is expected to show one.
    const int kinds[] = { 1, 2, 4, 5, 6, 7 };
    juce::Array<MappingEntity*> made;

    for (auto kind : kinds)
        made.add (addEntity (kind));

    showPanel();
    // Stops the test if the rows differ from the model, since the checks below look up a row for
    // each entity.
    ASSERT_EQ (shownEntities (treePanel->getRoot()), made);

    for (auto* entity : made)
    {
        SCOPED_TRACE (entity->getName());
        auto* row = rowOf (entity);
        ASSERT_NE (row, nullptr);
        const auto kind = MappingEntityTreeViewItem::kindOf (entity->getMappingEntityType());
        EXPECT_EQ (row->getNameText(), entity->getName());
        EXPECT_EQ (row->getKindText(), kind.text);
        EXPECT_TRUE (row->hasIcon());
        EXPECT_EQ (row->getOpenCloseButton().isVisible(), kind.hasOpenCloseButton);
        EXPECT_EQ (itemOf (entity)->getItemWidth(), -1) << "rows span the tree";
    }
}

TEST_F (MappingEntityTreeTest, PickerModeListsOnlyMatricesControllersAndGroupsAtEveryLevel)
{
    auto* matrix = addEntity (1);
    addEntity (5);
    auto* group = addEntity (6);
    auto* editor = addEntity (2, group);
    addEntity (7, group);
    addEntity (4, group);

    // At the top level the router (5) drops out, leaving matrix and group. In the group the
    // recorder (7) and the expander (4) drop out, leaving the editor alone.
    showPanel (false, true);
    EXPECT_EQ (shownEntities (treePanel->getRoot()), (juce::Array<MappingEntity*> { matrix, group }));
    auto* groupItem = itemOf (group);
    ASSERT_NE (groupItem, nullptr);
    groupItem->setOpen (true);
    EXPECT_EQ (shownEntities (*groupItem), (juce::Array<MappingEntity*> { editor }));
    EXPECT_FALSE (treePanel->getCreateButton().isVisible());
    EXPECT_FALSE (treePanel->getDeleteButton().isVisible());
}

TEST_F (MappingEntityTreeTest, CreateControllerButtonsAddTheirKindAsOneStepAndCloseWith1234)
{
    showPanel();
    auto& picker = treePanel->getCreationPicker();
    const int cell = cellSizeOf (&controller);
    EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (0, 0, 9 * cell, 4 * cell));

    struct Case { const char* text; int kind; };
    // In the order of the picker's button indices, with one entry for each of its numButtons
    // buttons; a new button needs a new entry here, or the loop reads past the end.
    const Case cases[] = { { "Matrix", 1 }, { "Global Editor", 2 }, { "Router", 5 }, { "Recorder", 7 }, { "Group", 6 } };

    for (int i = 0; i < ControllerCreationPicker::numButtons; ++i)
    {
        SCOPED_TRACE (cases[i].text);
        auto& button = picker.getButton (i);
        EXPECT_EQ (button.getButtonText(), cases[i].text);

        clickButton (treePanel->getCreateButton());
        ASSERT_NE (openDialog(), nullptr);
        EXPECT_EQ (dialogs.titles[dialogs.titles.size() - 1], "Create Controller");
        EXPECT_EQ (dialogs.backgrounds.getLast(), juce::Colour (XandrelColours::grey));
        EXPECT_TRUE (dialogs.escapeCloses.back());
        EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::rowOwned);
        // Taken with the dialog already open, so the difference further down counts only what the
        // picker's button did.
        const auto steps = undoSteps();

        EXPECT_EQ (clickInDialog (button), PickerDialog::applied);
        // Closes the step, so that the next pass starts one of its own and the count below is
        // final.
        controller.getCommandManager().commit();
        // The model is not emptied between passes: pass 0 leaves one entity, pass 1 two, and the
        // newest always sits at index i.
        ASSERT_EQ (model->getNumMappingEntities(), i + 1);
        auto* made = model->getMappingEntity (i);
        EXPECT_EQ (made->getMappingEntityType(), cases[i].kind);
        EXPECT_EQ (undoSteps(), steps + 1);

        // The new row and its selection arrive through the message queue, so both are looked at
        // only after this.
        settle();
        auto* last = itemOf (made);
        ASSERT_NE (last, nullptr);
        EXPECT_TRUE (last->isSelected()) << "the new entity's row is selected";
        EXPECT_EQ (controller.getSelector().getSelectedMappingEntity(), made);
        EXPECT_TRUE (treePanel->getDeleteButton().isEnabled());
    }

    EXPECT_EQ (picker.getParentComponent(), nullptr) << "the panel keeps its picker for the next showing";
}

TEST_F (MappingEntityTreeTest, CreatePickerButtonsSitInTwoRows)
{
    // With c = 50 and e = 15, a is 65. The upper row starts at 65 / 2 = 32 in integer division,
    // the lower one at 1.5 * 65 + 15 = 112.5, cut to 112. Columns are three cells, or 150, wide.
    const int c = 50, e = 15, a = c + e;
    struct Case { int index; juce::Rectangle<int> bounds; };
    const Case cases[] = {
        { 0, { 0, a / 2, 150, a } },              // Matrix
        { 2, { 150, a / 2, 150, a } },            // Router
        { 4, { 300, a / 2, 150, a } },            // Group
        { 1, { 0, (int) (1.5 * a + e), 150, a } },  // Global Editor
        { 3, { 150, (int) (1.5 * a + e), 150, a } } // Recorder
    };

    for (const auto& k : cases)
        EXPECT_EQ (ControllerCreationPicker::buttonBounds (k.index, c, e), k.bounds) << k.index;
}

TEST_F (MappingEntityTreeTest, DeletingThreeSelectedEntitiesIsOneUndoStep)
{
    auto* a = addEntity (1);
    auto* b = addEntity (2);
    auto* c = addEntity (5);
    auto* d = addEntity (7);
    showPanel();
    selectRows ({ a, c, d });
    const auto steps = undoSteps();

    // Called on one of the three selected items, yet it deletes the whole set: a, c and d go and
    // only b stays.
    itemOf (c)->deleteSelectionSet();
    controller.getCommandManager().commit();
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { b }));
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (controller.getSelector().getSelectedMappingEntity(), nullptr);

    // A single undo has to bring all three back at their old places around b. The comparison is by
    // pointer, so the same objects must return, not copies of them.
    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { a, b, c, d }));
    settle();
    EXPECT_EQ (shownEntities (treePanel->getRoot()), (juce::Array<MappingEntity*> { a, b, c, d }));
}

TEST_F (MappingEntityTreeTest, DeleteButtonDeletesTheFirstSelectedAndKeepsTheOthersOpen)
{
    auto* group = addEntity (6);
    auto* inner = addEntity (2, group);
    auto* matrix = addEntity (1);
    auto* router = addEntity (5);
    showPanel();
    itemOf (group)->setOpen (true);
    // Two rows are selected, but the button takes only the first of them: the matrix goes and the
    // router stays. Deleting the whole set is what deleteSelectionSet() does in the test above.
    selectRows ({ matrix, router });
    const auto steps = undoSteps();

    clickButton (treePanel->getDeleteButton());
    controller.getCommandManager().commit();
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, router }));
    EXPECT_EQ (undoSteps(), steps + 1);

    settle();
    EXPECT_EQ (shownEntities (treePanel->getRoot()), (juce::Array<MappingEntity*> { group, router }));
    // Looked up anew, since the tree may have rebuilt its items after the deletion; an item
    // pointer kept from before could dangle.
    ASSERT_NE (itemOf (group), nullptr);
    EXPECT_TRUE (itemOf (group)->isOpen());
    // itemOf reaches rows inside a group only while the tree holds them, so finding the inner
    // entity shows that the group's content came back with it.
    EXPECT_NE (itemOf (inner), nullptr);
    EXPECT_TRUE (itemOf (group)->isSelected()) << "the first top-level row is selected";
    EXPECT_EQ (controller.getSelector().getSelectedMappingEntity(), group);
    EXPECT_TRUE (treePanel->getDeleteButton().isEnabled());
}

TEST_F (MappingEntityTreeTest, DeletingTheOnlyEntityLeavesAnEmptyTreeAndDisablesDelete)
{
    auto* only = addEntity (2);
    showPanel();
    // The second argument deselects all other rows, so this is a plain click and not an addition
    // to the selection.
    itemOf (only)->setSelected (true, true);
    EXPECT_TRUE (treePanel->getDeleteButton().isEnabled());

    clickButton (treePanel->getDeleteButton());
    settle();
    EXPECT_EQ (model->getNumMappingEntities(), 0);
    EXPECT_EQ (treePanel->getRoot().getNumSubItems(), 0);
    EXPECT_EQ (controller.getSelector().getSelectedMappingEntity(), nullptr);
    EXPECT_FALSE (treePanel->getDeleteButton().isEnabled());

    clickButton (treePanel->getDeleteButton());
    // One step comes from addEntity and one from the deletion; the second click must not add a
    // third.
    EXPECT_EQ (undoSteps(), 2) << "nothing selected: nothing deleted";
}

TEST_F (MappingEntityTreeTest, EntitiesDroppedWithinTheirListLandBetweenTheRowsTheyWereDroppedBetween)
{
    auto* group = addEntity (6);
    auto* first = addEntity (2, group);
    auto* second = addEntity (1, group);
    auto* third = addEntity (1, group);
    auto* matrix = addEntity (1);
    auto* router = addEntity (5);
    showPanel();

    // Insert indices as the tree gives them: the dragged row still counted in its place.
    auto drop = [&] (MappingEntity* moved, MappingEntity* into, int insertIndex)
    {
        // Done before each drop, because rows of the group can be selected or dropped on only
        // while itemOf finds them.
        itemOf (group)->setOpen (true);
        selectRows ({ moved });
        // A null target stands for the tree's root, which has no entity for itemOf to look up.
        auto* target = into != nullptr ? static_cast<juce::TreeViewItem*> (itemOf (into)) : &treePanel->getRoot();
        target->itemDropped (dragOfSelection(), insertIndex);
        controller.getCommandManager().commit();
        settle();
    };

    // The group leaves index 0, so the drop position 2 shrinks to 1 once it is taken out: matrix,
    // group, router.
    drop (group, nullptr, 2);
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { matrix, group, router }));
    // Moving upwards needs no such correction: the router leaves index 2 and lands at 1 as given,
    // before the group.
    drop (router, nullptr, 1);
    EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { matrix, router, group }));

    // The same rule inside a group: first goes from 0 to the gap at 2 and ends at index 1, between
    // second and third. The drop after it moves third from 2 to 0 unchanged.
    drop (first, group, 2);
    EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { second, first, third }));
    drop (third, group, 0);
    EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { third, second, first }));
}

TEST_F (MappingEntityTreeTest, DropsMoveOneEntityIntoOrOutOfAGroupAtTheDropPosition)
{
    struct Case { const char* what; bool twoRows; bool outOfGroup; };
    const Case cases[] = {
        { "one row onto a group", false, false },
        { "two rows onto a group", true, false },
        { "a group's row onto the root", false, true },
        { "two rows onto the root", true, true },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        {
            // Taken out of the model, an entity is the caller's to free.
            const juce::ScopedLock modelLock (controller.getModelLock());
            // Empties the model for the next case by taking index 0 until none is left. Each
            // entity is removed before the unique_ptr frees it at the end of the pass, so the
            // model never holds a deleted one.
            while (model->getNumMappingEntities() > 0)
            {
                auto* taken = model->getMappingEntity (0);
                controller.removeMappingEntity (taken);
                const std::unique_ptr<MappingEntity> freed (taken);
            }
        }

        auto* group = addEntity (6);
        auto* inner = addEntity (2, group);
        auto* inner2 = addEntity (1, group);
        auto* matrix = addEntity (1);
        auto* router = addEntity (5);
        showPanel();
        // The rows inside the group have to be there before two of the cases select them.
        itemOf (group)->setOpen (true);

        if (k.outOfGroup)
            selectRows (k.twoRows ? std::vector<MappingEntity*> { inner, inner2 } : std::vector<MappingEntity*> { inner });
        else
            selectRows (k.twoRows ? std::vector<MappingEntity*> { matrix, router } : std::vector<MappingEntity*> { matrix });

        const auto steps = undoSteps();
        // Described while the rows are still selected and before the drop changes the tree.
        const auto drag = dragOfSelection();
        auto* target = k.outOfGroup ? static_cast<juce::TreeViewItem*> (&treePanel->getRoot()) : itemOf (group);
        // Holds for the drags of two rows as well: the target shows interest in them, and it is
        // the drop itself that leaves them alone.
        ASSERT_TRUE (target->isInterestedInDragSource (drag));
        // Position 1 is between the first two entries of either target: group, inner, matrix,
        // router at the root, or inner, matrix, inner2 in the group.
        target->itemDropped (drag, 1);
        controller.getCommandManager().commit();
        settle();

        if (k.twoRows)
        {
            EXPECT_EQ (undoSteps(), steps) << "a drop of several rows does nothing";
            EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, matrix, router }));
            EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { inner, inner2 }));
            continue;
        }

        EXPECT_EQ (undoSteps(), steps + 1);

        if (k.outOfGroup)
        {
            EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, inner, matrix, router }));
            EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { inner2 }));
            EXPECT_EQ (shownEntities (treePanel->getRoot()), topLevelEntities());
        }
        else
        {
            EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, router }));
            EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { inner, matrix, inner2 }));
            ASSERT_NE (itemOf (group), nullptr);
            EXPECT_EQ (shownEntities (*itemOf (group)), subEntitiesOf (*group));
        }

        // One undo must restore both lists, the one the entity left and the one it entered, each
        // in its old order.
        controller.getCommandManager().undo();
        drain();
        EXPECT_EQ (topLevelEntities(), (juce::Array<MappingEntity*> { group, matrix, router }));
        EXPECT_EQ (subEntitiesOf (*group), (juce::Array<MappingEntity*> { inner, inner2 }));
    }
}

TEST_F (MappingEntityTreeTest, OnlyTheRootAndGroupRowsTakeEntityRows)
{
    auto* group = addEntity (6);
    auto* matrix = addEntity (1);
    showPanel();
    auto& tree = treePanel->getTreeView();
    auto& root = treePanel->getRoot();

    struct Case { const char* description; juce::TreeViewItem* target; bool taken; };
    // Whether a row is taken depends on both the description and the target: a matrix row refuses
    // the two descriptions that the root and a group accept, and a foreign description is refused
    // by both of these.
    const Case cases[] = {
        { "ME", &root, true },
        { "Group_ME", &root, true },
        { "ME", itemOf (group), true },
        { "Group_ME", itemOf (group), true },
        { "ME", itemOf (matrix), false },
        { "Group_ME", itemOf (matrix), false },
        { "TreeView Items", &root, false },
        { "TreeView Items", itemOf (group), false },
    };

    for (const auto& k : cases)
        EXPECT_EQ (k.target->isInterestedInDragSource ({ k.description, &tree, {} }), k.taken) << k.description;
}

TEST_F (MappingEntityTreeTest, RowsOfferTheirDragOnlyWhileDraggingIsOn)
{
    auto* group = addEntity (6);
    auto* matrix = addEntity (1);
    showPanel();
    EXPECT_EQ (itemOf (group)->getDragSourceDescription().toString(), "Group_ME");
    EXPECT_EQ (itemOf (matrix)->getDragSourceDescription().toString(), "ME");

    // With this on, rows give a void description, and a JUCE tree starts no drag from an item
    // whose description is void.
    controller.setMouseTouchEnabled (true);
    EXPECT_TRUE (itemOf (group)->getDragSourceDescription().isVoid());
    EXPECT_TRUE (itemOf (matrix)->getDragSourceDescription().isVoid());
    controller.setMouseTouchEnabled (false);
}

TEST_F (MappingEntityTreeTest, GroupOpennessIsKeptInTheEntityUnderItsIdAndFollowsARename)
{
    auto* group = addEntity (6);
    addEntity (2, group);
    showPanel();
    // The key is built from the entity's name at this moment and is kept as a string, so it still
    // names the old entry after the rename.
    const auto key = group->getName() + "_EditTreeVCO_ME_Tree";
    auto* vco = dynamic_cast<EditTreeVCO*> (group->getVCO (key));
    ASSERT_NE (vco, nullptr);
    EXPECT_TRUE (vco->isOpen()) << "a new group row is open";
    EXPECT_TRUE (itemOf (group)->isOpen());

    auto* row = rowOf (group);
    ASSERT_NE (row, nullptr);
    // Notifies synchronously, so the row and its stored state have already changed when the next
    // lines read them.
    row->getOpenCloseButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (itemOf (group)->isOpen());
    EXPECT_FALSE (vco->isOpen());

    // A new panel has new items, so a closed row here can come only from the state kept in the
    // entity.
    showPanel();
    EXPECT_FALSE (itemOf (group)->isOpen()) << "a new panel opens the row as its view state says";

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        group->setName ("Renamed");
    }
    // The key and the row's text are checked only after the queues have run, since the rename
    // reaches the tree by a hop.
    settle();
    EXPECT_EQ (group->getVCO (key), nullptr);
    // The same object under the new key, not a fresh one: a fresh one would have lost the closed
    // state.
    EXPECT_EQ (group->getVCO ("Renamed_EditTreeVCO_ME_Tree"), vco);
    EXPECT_EQ (rowOf (group)->getNameText(), "Renamed");

    // Repeats the rebuild after the rename, to show that the closed state is now found under the
    // new key.
    showPanel();
    EXPECT_FALSE (itemOf (group)->isOpen());
    EXPECT_EQ (rowOf (group)->getNameText(), "Renamed");
}

TEST_F (MappingEntityTreeTest, LayoutPerTouchSwitchAndButtonMode)
{
    struct Case
    {
        bool touch, buttons;
        juce::Rectangle<int> tree, bar, create, remove;
    };

    // A panel of 250 x 500 at cell size 50.
    const Case cases[] = {
        { false, true, { -7, 0, 225, 473 }, { 218, 0, 25, 473 }, { 0, 474, 121, 25 }, { 123, 474, 121, 25 } },
        { false, false, { -7, 0, 225, 473 }, { 218, 0, 25, 499 }, {}, {} },
        { true, true, { 43, 0, 200, 500 }, { 1, 0, 50, 399 }, { 1, 400, 50, 50 }, { 1, 450, 50, 50 } },
        { true, false, { 43, 0, 200, 500 }, { 1, 1, 50, 498 }, {}, {} },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.touch ? "touch" : "normal") + (k.buttons ? ", buttons" : ""));
        // Set before showPanel(), so that the panel is built and laid out under the switch being
        // tested.
        settings.getMouseTouchSwitchValue() = k.touch;
        auto& p = showPanel (k.buttons);
        EXPECT_EQ (p.getTreeView().getBounds(), k.tree);
        EXPECT_EQ (p.getScrollBar().getBounds(), k.bar);

        if (k.buttons)
        {
            EXPECT_EQ (p.getCreateButton().getBounds(), k.create);
            EXPECT_EQ (p.getDeleteButton().getBounds(), k.remove);
        }
    }

    settings.getMouseTouchSwitchValue() = false;
}

TEST_F (MappingEntityTreeTest, ScrollBarMirrorsAndMovesTheTree)
{
    for (int i = 0; i < 20; ++i)
        addEntity (1 + i % 2);

    // Every row made first, then the view made smaller than the rows.
    auto& p = showPanel (true, false, 250, 1100);
    // Shrinking afterwards leaves rows outside the view, and thus something to scroll. The
    // settling in showPanel() waits for visible rows, so the taller first size lets all of them be
    // made.
    p.setSize (250, 500);
    auto& bar = p.getScrollBar();
    auto* viewport = p.getTreeView().getViewport();
    EXPECT_EQ (bar.getMaximumRangeLimit(), (double) viewport->getViewedComponent()->getHeight());
    EXPECT_EQ (bar.getCurrentRangeSize(), (double) p.getTreeView().getHeight());

    // The bar counts in doubles and the view in whole pixels, so 150.4 becomes 150. The second
    // half goes the other way, from the view to the bar.
    bar.setCurrentRangeStart (150.4, juce::sendNotificationSync);
    EXPECT_EQ (viewport->getViewPositionY(), 150);

    viewport->setViewPosition (0, 300);
    EXPECT_EQ (bar.getCurrentRangeStart(), 300.0);
}

TEST_F (MappingEntityTreeTest, Screenshots)
{
    auto* group = addEntity (6);
    addEntity (2, group);
    addEntity (1, group);
    addEntity (1);
    auto* editor = addEntity (2);
    addEntity (5);
    addEntity (7);
    addEntity (4);
    showPanel (true, false, 250, 560);
    itemOf (editor)->setSelected (true, true);
    // Set apart from the row's own selection, so the picture also has a last selected entity.
    controller.getSelector().setLastSelected (editor);
    settle();
    writePanelScreenshot (*treePanel, "mapping-entity-tree");

    clickButton (treePanel->getCreateButton());
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    writeScreenshot (*dialog, "create-controller-dialog");
    // Taken off again before the dialog closes, so it does not keep a look and feel that belongs
    // to the fixture.
    dialog->setLookAndFeel (nullptr);
    // Turns null when the dialog is deleted, which is what the wait below looks for; a plain
    // pointer could not show it.
    juce::Component::SafePointer<juce::Component> watched (dialog);
    // Called through Component, where keyPressed is public; the call is virtual and still reaches
    // the dialog's own handling.
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    MessageLoop::pumpUntil ([&] { return watched == nullptr; }, 2000);
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
    // Counts top-level entities only: the group and the five made beside it. The two inside the
    // group are not among them.
    EXPECT_EQ (model->getNumMappingEntities(), 6) << "escape creates nothing";
}
