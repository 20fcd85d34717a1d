/*
 * Tests the strips of a controller window from model to screen and back: thickness, visibility,
 * label switches, lamps, dropping, value mode, paths, selection, and saving and reading a project.
 * Most tests show a window, act on a row or on the model, and check results that come at once
 * before settle() and results that need the queue after it. Clicks and drops are also compared
 * against the undo count and the document's change count. Strip states live with the address and
 * not in the window, so they carry over from one show() to the next within a test.
 */
#include "ControllerStripsFixture.h"

#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/ControllerPresetTuple.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/NodePreset.h"
#include "Operations/Commands/AddAddressChild.h"
#include "Operations/ReadModel.h"
#include "Operations/WriteModel.h"
#include "Program/Selector.h"

namespace
{
    /** What the entity tells its observers, as lines. */
    struct EntitySpy final : ControllerME::Listener
    {
        void viewStateChanged (Address* a) override   { lines.add ("viewStateChanged " + a->getName()); }
        void addressMoved (Address* a, int i) override { lines.add ("addressMoved " + a->getName() + " " + juce::String (i)); }

        // Comparing the whole list checks the kind of notice, its arguments and the number of
        // notices in one go.
        juce::StringArray lines;
    };
}

//==============================================================================
TEST_F (ControllerStrips, ANewStripStartsFiveCellsThickAndSettlesAtFourInBothTrees)
{
    EXPECT_EQ (stateOf (first), nullptr);

    {
        // This root belongs to no tree view, so opening it makes the items and their states but no
        // row components. Nothing lays the strip out, and the starting thickness of five cells can
        // be read.
        ControllerTVRoot unshown (entity, &controller);
        unshown.setOpen (true);
        auto* strip = itemOf<ControllerTVA> (unshown, first);
        ASSERT_NE (strip, nullptr);
        ASSERT_NE (stateOf (first), nullptr);
        EXPECT_EQ (strip->getItemHeight(), 5 * cell());
        EXPECT_EQ (stateOf (first)->getHeight(), 5 * cell());
        EXPECT_TRUE (stateOf (first)->isVisible());
        EXPECT_EQ (stateOf (first)->getSelectedValue(), 1);
        EXPECT_EQ (stateOf (first)->getScrollPosition(), 0);
    }

    show();

    for (auto* a : { first, second, third })
    {
        SCOPED_TRACE (a->getName().toStdString());
        // The first strip's state was left at five cells by the block above, so this also covers a
        // state that existed before the window.
        EXPECT_EQ (stateOf (a)->getHeight(), 4 * cell());
        EXPECT_EQ (stripOf (a)->getItemHeight(), 4 * cell());
        EXPECT_EQ (labelOf (a)->getItemHeight(), 4 * cell());
    }
}

// The strip grows while its instance list needs the scroll bar and shrinks back after.
TEST_F (ControllerStrips, TheInstanceBarAddsHalfACellOrACellWithTheTouchSwitch)
{
    struct Case { bool touch; int extraHalfCells; };

    for (const auto& c : { Case { false, 1 }, Case { true, 2 } })
    {
        SCOPED_TRACE (c.touch ? "touch" : "mouse");
        // Set before show(), so the rows of the new window are built with the switch already in
        // place.
        settings.getMouseTouchSwitchValue().setValue (c.touch);
        show();

        auto* row = stripRowOf (second);
        ASSERT_NE (row, nullptr);
        // The two rows are 800 pixels high together, which makes the list overflow. The root takes
        // ownership of them, and clearSubItems() below deletes them.
        row->getInstanceRoot().addSubItem (new TallRow());
        row->getInstanceRoot().addSubItem (new TallRow());
        settle();

        // With a cell of 20, the mouse case gives 80 + 1 * 10 = 90 and the touch case 80 + 2 * 10
        // = 100. The half cell is rounded down, so a cell of 21 gives 84 + 20 = 104 for touch.
        const int thick = 4 * cell() + c.extraHalfCells * (cell() / 2);
        EXPECT_TRUE (stripRowOf (second)->getInstanceTree().getViewport()->getVerticalScrollBar().isVisible());
        EXPECT_EQ (stateOf (second)->getHeight(), thick);
        EXPECT_EQ (stripOf (second)->getItemHeight(), thick);
        EXPECT_EQ (labelOf (second)->getItemHeight(), thick);
        // The thickness belongs to one strip: its neighbour keeps four cells while this one grows.
        EXPECT_EQ (stripOf (first)->getItemHeight(), 4 * cell());

        stripRowOf (second)->getInstanceRoot().clearSubItems();
        stripRowOf (second)->getInstanceTree().getRootItem()->treeHasChanged();
        settle();
        EXPECT_EQ (stripOf (second)->getItemHeight(), 4 * cell());
        EXPECT_EQ (labelOf (second)->getItemHeight(), 4 * cell());
    }
}

TEST_F (ControllerStrips, ShowAllOffLeavesInvisibleStripsOutOfBothTrees)
{
    struct Case { bool showAll; juce::Array<Address*> shown; };

    // Hiding once serves both cases, because the flag is kept in the strip's state and outlasts
    // the window that the second show() replaces.
    hide (second);

    for (const auto& c : { Case { true, { first, second, third } }, Case { false, { first, third } } })
    {
        SCOPED_TRACE (c.showAll ? "ShowAll" : "chosen");
        setShowAll (c.showAll);
        show();
        EXPECT_EQ (shownIn (window->addressRoot), c.shown);
        EXPECT_EQ (shownIn (window->labelRoot), c.shown);
    }
}

// The strip's switch tells the entity's observers; a window that rebuilds on it drops the
// strip while it shows only chosen strips.
TEST_F (ControllerStrips, HidingAStripTellsTheEntityAndTheRebuiltWindowDropsIt)
{
    struct Case { bool showAll; juce::Array<Address*> shown; };

    for (const auto& c : { Case { true, { first, second, third } }, Case { false, { first, third } } })
    {
        SCOPED_TRACE (c.showAll ? "ShowAll" : "chosen");
        // The click in the first case leaves the strip hidden, so it is made visible again before
        // the second.
        ControllerTVItem::findOrMakeStripState (second, entity, &controller)->setVisible (true);
        setShowAll (c.showAll);
        show();

        EntitySpy spy;
        entity->addListener (&spy);
        auto* row = labelRowOf (second);
        ASSERT_NE (row, nullptr);
        ASSERT_TRUE (row->getVisibleButton().getToggleState());
        clickButton (row->getVisibleButton());
        // Removed before settle(), so the recorded line can only come from the click itself. The
        // spy is also a local and must leave the entity's list before its scope ends.
        entity->removeListener (&spy);

        EXPECT_EQ (spy.lines, juce::StringArray ("viewStateChanged " + second->getName()));
        // The window has merely set its flag so far; the rebuild that may drop the strip runs in
        // here.
        settle();
        EXPECT_EQ (shownIn (window->addressRoot), c.shown);
        EXPECT_EQ (shownIn (window->labelRoot), c.shown);
    }
}

// Each switch writes at once on the message thread, files no undo step and marks the
// document changed; the row follows the address when another writer sets the flag.
TEST_F (ControllerStrips, TheLabelSwitchesWriteAtOnceWithoutUndoAndMarkTheDocument)
{
    struct Case
    {
        const char* name;
        std::function<XandrelIconButton& (ControllerTVA_LabelItemComponent&)> button;
        std::function<bool()> read;
        // Null for the visibility switch, which skips the check that the button follows a write
        // from elsewhere.
        std::function<void (bool)> writeElsewhere;
    };

    const std::vector<Case> cases {
        { "Visible", [] (auto& r) -> XandrelIconButton& { return r.getVisibleButton(); },
          [this] { return stateOf (first)->isVisible(); }, nullptr },
        { "Trigger", [] (auto& r) -> XandrelIconButton& { return r.getTriggerButton(); },
          [this] { return first->getTrigger(); }, [this] (bool on) { first->setTrigger (on); } },
        { "Store", [] (auto& r) -> XandrelIconButton& { return r.getStoreButton(); },
          [this] { return first->getStoreSwitch(); }, [this] (bool on) { first->setStoreSwitch (on); } },
    };

    show();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* row = labelRowOf (first);
        ASSERT_NE (row, nullptr);
        auto& button = c.button (*row);
        EXPECT_TRUE (button.getToggleState());
        ASSERT_TRUE (c.read());

        // Both counts are taken anew for each switch, so writes made in the case before do not
        // enter the comparison.
        const int steps = undoSteps();
        const int changes = owner.changeCount;
        clickButton (button);

        // Read before settle(): the value and the button must both have changed within the click.
        EXPECT_FALSE (c.read());
        EXPECT_FALSE (button.getToggleState());
        EXPECT_EQ (undoSteps(), steps);
        EXPECT_EQ (owner.changeCount, changes + 1);

        if (c.writeElsewhere != nullptr)
        {
            // The click has just switched the flag off, so writing true is a real change, and the
            // button has to come back on by itself.
            c.writeElsewhere (true);
            settle();
            EXPECT_TRUE (c.button (*labelRowOf (first)).getToggleState());
        }
    }
}

TEST_F (ControllerStrips, ThePartLampShowsWhetherTheSelectedControllerStateHoldsTheAddress)
{
    auto* held = new ControllerPreset ("Scene", &controller, true);
    auto* tuple = new ControllerPresetTuple ("T", &controller, new NodePreset ("n", &controller, true), true);
    auto* other = new GlobalPreset ("Show", &controller, true);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        held->addTuple (tuple);
        // The second address is the one that the controller state holds, so its lamp is the one
        // expected to light.
        tuple->setAddress (second);
        controller.addPreset (held, -1);
        controller.addPreset (other, -1);
    }

    show();
    ASSERT_NE (labelRowOf (first), nullptr);
    // The call fills in two answers, one for the component and one for its children; the first
    // alone tells whether a click stops here or goes on to the row behind.
    auto takesClicks = [] (juce::Component& c)
    {
        bool self = false, children = false;
        c.getInterceptsMouseClicks (self, children);
        return self;
    };

    EXPECT_FALSE (takesClicks (labelRowOf (first)->getPartLed()));

    for (auto* b : { &labelRowOf (first)->getVisibleButton(), &labelRowOf (first)->getTriggerButton(),
                     &labelRowOf (first)->getStoreButton() })
        EXPECT_TRUE (takesClicks (*b));

    // The order of the cases matters. The global state is selected once after the controller
    // state, where the second lamp stays lit, and once after no state, where both stay dark.
    struct Case { const char* name; PresetBase* selected; bool firstLit, secondLit; };

    // A state of another kind leaves the lamps as the controller state left them.
    for (const auto& c : { Case { "controller state", held, false, true }, Case { "global state", other, false, true },
                           Case { "none", nullptr, false, false }, Case { "global after none", other, false, false } })
    {
        SCOPED_TRACE (c.name);
        controller.getSelector().selectPreset (c.selected);
        settle();
        EXPECT_EQ (labelRowOf (first)->getPartLed().getToggleState(), c.firstLit);
        EXPECT_EQ (labelRowOf (second)->getPartLed().getToggleState(), c.secondLit);
    }
}

// Rows dropped in the label tree move their address in the entity's whole list; with
// strips hidden, a drop onto a row takes that row's address's place.
TEST_F (ControllerStrips, ALabelDropMovesItsAddressToItsPlaceInTheWholeList)
{
    auto* fourth = addAddress (1);
    ASSERT_EQ (listed(), (juce::Array<Address*> { first, second, third, fourth }));

    struct Case
    {
        const char* name;
        bool secondHidden;
        Address* dragged;
        // The insert index is a gap among the rows shown; movedTo is the address's final index in
        // the whole list, counted after it was taken out.
        int insertIndex, movedTo;
        juce::Array<Address*> order;
    };

    // With second hidden the rows are first, third, fourth. Dropping fourth at 1 takes the place
    // of third, which is index 2 in the whole list. Dropping first at 2 counts as row 1 once first
    // is taken out, so it is again third's place, and the list becomes second, third, first,
    // fourth.
    const std::vector<Case> cases {
        // The insert index counts the rows shown with the dragged one still in its place.
        { "all shown, down between two rows", false, first, 2, 1, { second, first, third, fourth } },
        { "all shown, up between two rows", false, fourth, 1, 1, { first, fourth, second, third } },
        { "all shown, below the last", false, second, 4, 3, { first, third, fourth, second } },
        { "hidden, up onto a row", true, fourth, 1, 2, { first, second, fourth, third } },
        { "hidden, down onto a row", true, first, 2, 2, { second, third, first, fourth } },
        { "hidden, onto the first", true, fourth, 0, 0, { fourth, first, second, third } },
        { "hidden, below the last", true, first, 3, 3, { second, third, fourth, first } },
    };

    // Dragging is possible while this is false; with true the rows carry no drag description and
    // the roots take no drop.
    controller.setMouseTouchEnabled (false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const juce::Array<Address*> initial { first, second, third, fourth };

        // Placing the addresses from the front settles one index after another, so the starting
        // order returns whatever the case before left. It is done before the spy listens and
        // before the counts are taken.
        for (int i = 0; i < initial.size(); ++i)
            controller.moveControllerAddress (initial[i], entity, i);

        ControllerTVItem::findOrMakeStripState (second, entity, &controller)->setVisible (! c.secondHidden);
        // Off in all cases; where second is visible, the window still shows all four strips.
        setShowAll (false);
        show();

        EntitySpy spy;
        entity->addListener (&spy);
        const int steps = undoSteps();
        const int changes = owner.changeCount;
        auto* label = labelOf (c.dragged);
        ASSERT_NE (label, nullptr);
        // Selected alone, as for a drag of a single row; a drop with two rows selected moves
        // nothing.
        label->setSelected (true, true);
        window->labelRoot.itemDropped ({ label->getDragSourceDescription(), &window->labelTree, {} }, c.insertIndex);
        entity->removeListener (&spy);

        EXPECT_EQ (spy.lines, juce::StringArray ("addressMoved " + c.dragged->getName() + " " + juce::String (c.movedTo)));
        EXPECT_EQ (listed(), c.order);
        EXPECT_EQ (undoSteps(), steps);
        EXPECT_EQ (owner.changeCount, changes + 1);
    }
}

TEST_F (ControllerStrips, DropsThatMoveNothing)
{
    controller.setMouseTouchEnabled (false);
    show();
    const auto before = listed();
    const int changes = owner.changeCount;

    // Two label rows at once, and any row of the address tree.
    labelOf (first)->setSelected (true, true);
    // The second argument leaves the first row selected, so two rows are selected when the drop
    // comes.
    labelOf (third)->setSelected (true, false);
    window->labelRoot.itemDropped ({ "two", &window->labelTree, {} }, 0);

    // A single selected row with its proper description, so it is the address tree itself that
    // declines the move.
    stripOf (third)->setSelected (true, true);
    window->addressRoot.itemDropped ({ stripOf (third)->getDragSourceDescription(), &window->addressTree, {} }, 0);

    EXPECT_EQ (listed(), before);
    EXPECT_EQ (owner.changeCount, changes);
}

TEST_F (ControllerStrips, WhileDraggingIsOffRowsCarryNothingAndRootsTakeNothing)
{
    show();

    for (const bool draggingOff : { false, true })
    {
        SCOPED_TRACE (draggingOff ? "off" : "on");
        controller.setMouseTouchEnabled (draggingOff);
        // A void description is how an item tells JUCE's tree view that it cannot be dragged;
        // otherwise a row carries its address's name.
        const juce::var expected = draggingOff ? juce::var() : juce::var (first->getName());

        EXPECT_EQ (stripOf (first)->getDragSourceDescription(), expected);
        EXPECT_EQ (labelOf (first)->getDragSourceDescription(), expected);
        EXPECT_EQ (window->labelRoot.isInterestedInDragSource ({ expected, &window->labelTree, {} }), ! draggingOff);
        EXPECT_EQ (window->addressRoot.isInterestedInDragSource ({ expected, &window->addressTree, {} }), ! draggingOff);

        // Never a row of the other tree, nor onto a row.
        EXPECT_FALSE (window->labelRoot.isInterestedInDragSource ({ expected, &window->addressTree, {} }));
        EXPECT_FALSE (window->addressRoot.isInterestedInDragSource ({ expected, &window->labelTree, {} }));
        // The item declines although the drag comes from its own tree, which leaves drops to the
        // root and its insert index.
        EXPECT_FALSE (labelOf (second)->isInterestedInDragSource ({ expected, &window->labelTree, {} }));
    }
}

// The value mode handed down reaches every strip's state through the address tree only.
TEST_F (ControllerStrips, TheValueModeIsWrittenIntoEveryStripStateByTheAddressTree)
{
    show();
    // Given to the label root alone, the mode leaves the states at 1, their starting value.
    window->labelRoot.setSelectedValue (0);

    for (auto* a : { first, second, third })
        EXPECT_EQ (stateOf (a)->getSelectedValue(), 1);

    window->setValueMode (0);

    // Checked without settle(): the states are written during setValueMode() and not in a later
    // hop.
    for (auto* a : { first, second, third })
        EXPECT_EQ (stateOf (a)->getSelectedValue(), 0);

    EXPECT_EQ (window->addressRoot.getSelectedValue(), 0);
    EXPECT_EQ (stripOf (first)->getSelectedValue(), 0);
}

TEST_F (ControllerStrips, ThePathNamesTheOuterAddressesAndKeepsTheOwnIdVisible)
{
    AddAddressChild addChild (&controller, first, Address::oscAddress);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        // Performed directly and not through the command manager, so the lock is taken here.
        addChild.perform();
    }
    auto* child = addChild.getChild();
    show();

    ASSERT_NE (labelRowOf (child), nullptr);
    EXPECT_EQ (labelRowOf (child)->getNameLabel().getText(), "Name: ");
    EXPECT_EQ (labelRowOf (first)->getPathLabel().getText(), first->getName());
    EXPECT_EQ (labelRowOf (child)->getPathLabel().getText(), first->getName() + "/" + child->getName());

    const juce::Font font (10.0f);
    // Room for the shortened path and ten pixels more, a width at which the outer address is
    // expected to give way to dots while the address's own name stays whole.
    const int narrow = font.getStringWidth (".../" + child->getName()) + 10;
    EXPECT_EQ (ControllerTVA_LabelItemComponent::pathTextFor (*child, narrow), ".../" + child->getName());
    // The command is a local and is destroyed before the fixture's destructor runs, so the window
    // that shows its child is closed first.
    window.reset();
}

// A rename reaches the row's path only through its hop; the strips keep their state.
TEST_F (ControllerStrips, ARenamedAddressShowsItsNewPathOnceTheHopRuns)
{
    show();
    auto* row = labelRowOf (first);
    ASSERT_NE (row, nullptr);
    const auto before = row->getPathLabel().getText();
    {
        const juce::ScopedLock sl (controller.getModelLock());
        first->setName ("Faders1");
    }

    // The model already has the new name, but the label keeps its old text until the queued update
    // runs.
    EXPECT_EQ (row->getPathLabel().getText(), before);
    settle();
    EXPECT_EQ (labelRowOf (first)->getPathLabel().getText(), "Faders1");
}

// The first click selects the row and makes the address the entity's selected one; a click
// on the selected row selects the address for the windows too.
TEST_F (ControllerStrips, ClickingALabelSelectsItsAddress)
{
    show();
    auto* row = labelRowOf (second);
    ASSERT_NE (row, nullptr);

    // Calls the item's handler directly, bypassing the tree view's own mouse handling, so the
    // selection checked next is the handler's work.
    labelOf (second)->itemClicked (mouseEventOn (*row, { 5.0f, 5.0f }));
    EXPECT_TRUE (labelOf (second)->isSelected());
    EXPECT_EQ (entity->getSelectedAddress(), second);
    EXPECT_NE (controller.getSelector().getSelectedAddress(), second);

    labelOf (second)->itemClicked (mouseEventOn (*row, { 5.0f, 5.0f }));
    EXPECT_EQ (controller.getSelector().getSelectedAddress(), second);
}

// Visibility, scroll position and value mode of every strip are in the project, and a
// window on the project read again shows them.
TEST_F (ControllerStrips, AProjectSavedAndReadAgainRestoresEveryStripsView)
{
    // Showing the window first makes a state for all three strips, which stateOf() below depends
    // on.
    show();
    hide (second);
    window->setValueMode (0);
    // Written straight into the state, since the list in the row has nothing to scroll.
    stateOf (third)->setScrollPosition (40);
    window.reset();

    WriteModel writer (&controller);
    auto document = writer.createModelDocument (*model);
    ASSERT_NE (document, nullptr);
    ReadModel reader (&controller, &gui);
    auto read = reader.readModelDocument (*document, "round trip");
    drain();
    ASSERT_NE (read, nullptr);

    ControllerME* readEntity = nullptr;

    // Stops at the first controller entity found, the counterpart of the fixture's only one.
    for (int i = 0; i < read->getNumMappingEntities() && readEntity == nullptr; ++i)
        readEntity = dynamic_cast<ControllerME*> (read->getMappingEntity (i));

    ASSERT_NE (readEntity, nullptr);
    ASSERT_EQ (readEntity->getNumAddresses(), 3);

    struct Case { bool visible; int scroll; };
    // In list order: the first strip untouched, the second hidden, the third scrolled to 40. The
    // value mode is 0 for all three, the hidden one included.
    const Case expected[] = { { true, 0 }, { false, 0 }, { true, 40 } };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        auto* readState = stateOf (readEntity->getAddress (i), readEntity);
        ASSERT_NE (readState, nullptr);
        EXPECT_EQ (readState->isVisible(), expected[i].visible);
        EXPECT_EQ (readState->getScrollPosition(), expected[i].scroll);
        EXPECT_EQ (readState->getSelectedValue(), 0);
    }

    {
        // The setShowAll() helper works on the fixture's own entity, so the lock and the call are
        // written out for the one that was read.
        const juce::ScopedLock sl (controller.getModelLock());
        readEntity->setShowAll (false);
    }

    show (readEntity);
    EXPECT_EQ (shownIn (window->addressRoot),
               (juce::Array<Address*> { readEntity->getAddress (0), readEntity->getAddress (2) }));

    // The strip's list, long enough to scroll, starts where it was left.
    auto* readThird = readEntity->getAddress (2);
    auto* row = rowOf<ControllerTVAItemComponent> (window->addressTree, itemOf<ControllerTVA> (window->addressRoot, readThird));
    ASSERT_NE (row, nullptr);
    // Without content the bar could not stand at 40; 800 pixels of rows give it the range to take
    // up the stored position.
    row->getInstanceRoot().addSubItem (new TallRow());
    row->getInstanceRoot().addSubItem (new TallRow());
    settle();
    EXPECT_EQ ((int) row->getInstanceTree().getViewport()->getVerticalScrollBar().getCurrentRangeStart(), 40);
    // The list was at first too short to scroll, and laying it out in that state must not have
    // written 0 over the stored position.
    EXPECT_EQ (stateOf (readThird, readEntity)->getScrollPosition(), 40);

    // The window shows entities of the read model, so it has to go before that model is deleted,
    // which happens under the lock.
    window.reset();
    const juce::ScopedLock sl (controller.getModelLock());
    read.reset();
}

// Three strips, the second hidden while only chosen strips show, in either value mode,
// each with the source- and destination-side instance of a bound string.
TEST_F (ControllerStrips, Screenshots)
{
    bindToNode ({ first, second, third });
    ASSERT_EQ (listed(), (juce::Array<Address*> { first, second, third }));

    for (auto* a : { first, third })
        ASSERT_EQ (a->getNumAddressInstances(), 2);

    hide (second);
    setShowAll (false);

    for (const int mode : { 0, 1 })
    {
        show();
        window->setValueMode (mode);
        // Setting the mode builds the items again, so their components have to be filled once more
        // before the picture is taken.
        settle();
        ::writeScreenshot (*window, mode == 0 ? "controller-strips-current" : "controller-strips-offset");
    }
}
