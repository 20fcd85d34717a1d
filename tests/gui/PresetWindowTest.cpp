/*
 * Drives PresetWindow, the pane that lists the states belonging to a scope, through its list,
 * scope buttons, action buttons and the apply message. Scope 1 goes by the selected address, scope
 * 2 by the selected mapping entity, and scope 3 lists the global states. A typical test places
 * states in the model, builds the window, changes something and calls settle so that queued work
 * reaches the pane. Only then does it compare the listed rows with the model's own states.
 * Commands are checked by undoing them, so the number of steps they file matters as much as their
 * effect.
 */
#include "PresetWindowFixture.h"

#include "GUI/Components/MappingEntitiesWindow/PresetWindow/PresetScopeFilter.h"
#include "GUI/Components/MappingEntitiesWindow/PresetWindow/PresetTVItemComponent.h"
#include "Operations/ApplyPreset.h"
#include "presets/PresetFixture.h"

#include <array>
#include <limits>

namespace
{
    class PresetWindowTest : public PresetWindowFixture {};

    /** The pane over an address with a destination and a source instance, followed by a
        controller entity that has it selected. */
    class PresetRecaptureTest : public PresetFixture
    {
    protected:
        // The model lock is held while the entity joins the controller and gets its selected
        // address, as for the other direct model changes in these tests.
        PresetRecaptureTest()
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            editor = new ControllerME ("Editor", &controller, true);
            controller.addMappingEntity (editor, -1);
            editor->setSelectedAddress (address);
            commands().commit();
        }

        ~PresetRecaptureTest() override
        {
            // A member would be destroyed only after this body, so without the reset the window
            // would still be alive while the commands are cleared. On a test that never built a
            // window this does nothing.
            window.reset();
            commands().clear();
        }

        void settle()
        {
            // Work queued by one round is run by the next, so a chain of notices a few hops long
            // is finished when this returns.
            for (int i = 0; i < 4; ++i)
                drain();
        }

        // Not deleted by this fixture, which hands the entity to the controller on creation.
        ControllerME* editor = nullptr;
        std::unique_ptr<PresetWindow> window;
    };
}

// Checks the filter by itself, without a window. A state has to match both the scope and what that
// scope is about: the address's node in scope 1, the entity in scope 2, nothing further in scope
// 3.
TEST_F (PresetWindowTest, EachScopeListsItsOwnStates)
{
    auto* address = addAddress (Address::oscAddress);
    auto* other = addAddress (Address::midiAddress);
    // The first two rows of the table differ only in the address, so they mean something only if
    // both addresses have nodes of their own.
    ASSERT_NE (address->getNode(), nullptr);
    ASSERT_NE (address->getNode(), other->getNode());
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    auto* matrix = addEntity (MappingEntity::matrixKind);
    auto* otherMatrix = addEntity (MappingEntity::matrixKind);
    auto* router = addEntity (MappingEntity::routerKind);

    auto* nodeState = placeNodeState ("Node", address);
    auto* controllerState = placeState<ControllerPreset> ("Controller");
    auto* matrixState = placeMatrixState ("Matrix", matrix);
    auto* globalState = placeState<GlobalPreset> ("Global");

    // The state, scope, address and entity are what isListed gets, and listed is the answer
    // expected.
    struct Case { const char* what; PresetBase* state; PresetScope scope; Address* address; MappingEntity* entity; bool listed; };
    // Nearly each listed case has neighbours that change one input. The matrix state, for example,
    // is listed for the matrix it was placed with, but not for a second matrix nor for a
    // controller. A router lists no controller state, just like an empty selection.
    const Case cases[] = {
        { "node state of the address's node",   nodeState,       1, address, nullptr,          true },
        { "node state of another node",         nodeState,       1, other,   nullptr,          false },
        { "node state without an address",      nodeState,       1, nullptr, controllerEntity, false },
        { "controller state in scope 1",        controllerState, 1, address, controllerEntity, false },
        { "controller state, controller",       controllerState, 2, nullptr, controllerEntity, true },
        { "controller state, matrix",           controllerState, 2, nullptr, matrix,           false },
        { "matrix state, its matrix",           matrixState,     2, nullptr, matrix,           true },
        { "matrix state, another matrix",       matrixState,     2, nullptr, otherMatrix,      false },
        { "matrix state, controller",           matrixState,     2, nullptr, controllerEntity, false },
        { "controller state, router",           controllerState, 2, nullptr, router,           false },
        { "controller state, nothing selected", controllerState, 2, nullptr, nullptr,          false },
        { "node state in scope 2",              nodeState,       2, address, controllerEntity, false },
        { "global state in scope 3",            globalState,     3, nullptr, nullptr,          true },
        { "global state in scope 2",            globalState,     2, nullptr, controllerEntity, false },
        { "controller state in scope 3",        controllerState, 3, address, controllerEntity, false },
    };

    // The filter is handed live model objects, so the lock covers the whole table.
    const juce::ScopedLock modelLock (controller.getModelLock());

    for (const auto& c : cases)
        EXPECT_EQ (PresetScopeFilter::isListed (*c.state, c.scope, c.address, c.entity), c.listed) << c.what;
}

// Global and controller states are placed alternately, so a list in the right order can come only
// from filtering the states in place, not from their having been grouped beforehand.
TEST_F (PresetWindowTest, TheListShowsTheScopeInStatesOrderAndSwitchingSelectsItsFirstState)
{
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    placeState<GlobalPreset> ("G1");
    auto* c1 = placeState<ControllerPreset> ("C1");
    placeState<GlobalPreset> ("G2");
    placeState<ControllerPreset> ("C2");
    controller.getSelector().selectMappingEntity (controllerEntity);

    // The scope is set before the window exists, so the pane must take it over while being built.
    controller.setPresetScope (3);
    makeWindow();
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G1", "G2" }));
    EXPECT_TRUE (window->getScopeButton (3).getToggleState());

    // C1 is the second state in the model but the first one listed in scope 2, which tells
    // selecting by row from selecting by state index.
    chooseScope (2);
    EXPECT_EQ ((int) window->getScopeValue().getValue(), 2);
    EXPECT_EQ (listedNames(), juce::StringArray ({ "C1", "C2" }));
    EXPECT_EQ (selectedState(), c1) << "the first listed state is selected";

    // Scope 1 depends on an address and none was selected, so no state can match. The selection
    // must then go too, or the actions would work on a state the list does not show.
    chooseScope (1);
    EXPECT_TRUE (listedNames().isEmpty()) << "no address selected";
    EXPECT_EQ (selectedState(), nullptr) << "an empty list clears the selection";
}

// Starts in scope 1, which a matrix does not offer. Selecting the matrix has to move the pane to
// scope 2 as well as disable the button, since otherwise the pane would stay in a scope that can't
// be chosen.
TEST_F (PresetWindowTest, AMatrixMovesTheScopeOffSelectedAndARouterDisablesThePane)
{
    auto* matrix = addEntity (MappingEntity::matrixKind);
    auto* router = addEntity (MappingEntity::routerKind);
    controller.setPresetScope (1);
    makeWindow();

    controller.getSelector().selectMappingEntity (matrix);
    settle();
    EXPECT_EQ (window->getScope(), 2);
    EXPECT_TRUE (window->getScopeButton (2).getToggleState());
    EXPECT_FALSE (window->getScopeButton (1).isEnabled());
    EXPECT_TRUE (window->isEnabled());

    // For a router the pane as a whole is disabled, not just single scope buttons.
    controller.getSelector().selectMappingEntity (router);
    settle();
    EXPECT_FALSE (window->isEnabled());
}

// A drop position counts rows of the filtered list, while the model needs an index among all
// states. The first part checks that conversion alone, the second part a real drop through the
// tree.
TEST_F (PresetWindowTest, ADropIntoAFilteredListLandsBesideTheRowDroppedOnAndUndoes)
{
    // listed holds the state index behind each row, insertIndex is a position among the rows, and
    // expected is a position among all numStates states.
    struct Case { const char* what; juce::Array<int> listed; int insertIndex; int numStates; int expected; };
    // With rows standing for states 1, 3 and 5, inserting at row 2 means before state 5, so the
    // result is 5. Inserting at row 3 is past the last row and gives 6, the end of the states. An
    // empty list has no row to go by, so the result is the number of states, here 2.
    const Case cases[] = {
        { "every state listed: unchanged", { 0, 1, 2 }, 1, 3, 1 },
        { "before a listed row",           { 1, 3, 5 }, 0, 6, 1 },
        { "before a later row",            { 1, 3, 5 }, 2, 6, 5 },
        { "past the last row",             { 1, 3, 5 }, 3, 6, 6 },
        { "into an empty list",            {},          0, 2, 2 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetScopeFilter::toStatesIndex (c.listed, c.insertIndex, c.numStates), c.expected) << c.what;

    // C1 is not listed in scope 3, so rows and states stop agreeing after G1: G2 is row 1 but
    // state 2, and G3 is row 2 but state 3.
    placeState<GlobalPreset> ("G1");
    placeState<ControllerPreset> ("C1");
    placeState<GlobalPreset> ("G2");
    placeState<GlobalPreset> ("G3");
    controller.setPresetScope (3);
    makeWindow();
    ASSERT_EQ (listedNames(), juce::StringArray ({ "G1", "G2", "G3" }));

    // Row 2 is G3, dropped before row 0, which is G1 at state 0. The hidden C1 must keep its place
    // between G1 and G2.
    auto& root = window->getList().getRoot();
    juce::Array<EditTreeBase*> dragged { dynamic_cast<EditTreeBase*> (root.getSubItem (2)) };
    root.itemsDropped (dragged, 0);
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G3", "G1", "C1", "G2" }));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G3", "G1", "G2" }));

    // Rows 0 and 1 now hold G3 and G1. Had the drop been carried out, they would have moved to the
    // end.
    juce::Array<EditTreeBase*> two { dynamic_cast<EditTreeBase*> (root.getSubItem (0)),
                                     dynamic_cast<EditTreeBase*> (root.getSubItem (1)) };
    root.itemsDropped (two, 3);
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G3", "G1", "C1", "G2" })) << "a drop of two rows does nothing";

    // Getting the starting order back with a single undo also shows that the ignored drop of two
    // rows filed no step, as that step would have been undone first.
    undo();
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G1", "C1", "G2", "G3" }));
}

// The view state is kept on the state under a key made from its name, so a rename has to move it
// from the old key to the new one.
TEST_F (PresetWindowTest, ARenamedStateShowsItsNewNameAndKeepsItsViewState)
{
    auto* state = placeState<GlobalPreset> ("G1");
    controller.setPresetScope (3);
    makeWindow();
    // Gives the tree time to make its row components, which the lookup below needs.
    MessageLoop::pumpFor (30);
    auto& root = window->getList().getRoot();
    auto* item = root.getSubItem (0);
    auto* shown = window->getList().getTree().getItemComponent (item);
    ASSERT_NE (shown, nullptr);
    auto* row = dynamic_cast<PresetTVItemComponent*> (shown);

    // The component the tree returns may be the row itself or a wrapper with the row among its
    // direct children; the search runs only in the second case.
    for (auto* child : shown->getChildren())
        if (row == nullptr)
            row = dynamic_cast<PresetTVItemComponent*> (child);

    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getText(), "G1");
    EXPECT_NE (state->getVCO ("G1_EditTreeVCO"), nullptr);

    {
        // The lock is released at the end of this block, before settle lets the pane react to the
        // new name.
        const juce::ScopedLock modelLock (controller.getModelLock());
        state->setName ("Opening");
    }
    settle();
    // This reads the row found before the rename, so it also requires the pane to update that
    // component and not replace it.
    EXPECT_EQ (row->getText(), "Opening");
    EXPECT_EQ (state->getVCO ("G1_EditTreeVCO"), nullptr);
    EXPECT_NE (state->getVCO ("Opening_EditTreeVCO"), nullptr);
}

// Twenty rows are more than a window 300 high can show, so there is something to scroll. With the
// mouse the bar is half a cell thick at the right edge; in touch mode it is a whole cell thick at
// the left and pushes the tree aside.
TEST_F (PresetWindowTest, TheListsScrollBarSitsByTouchModeAndRestsAtItsMultiples)
{
    for (int i = 0; i < 20; ++i)
        placeState<GlobalPreset> ("G" + juce::String (i));

    controller.setPresetScope (3);
    const int cell = 50;

    // The x positions follow from the width of 400 and the cell of 50: with the mouse the bar is
    // 25 thick and starts at 375, and with touch it is 50 thick at 0, so the tree starts at 50.
    struct Case { bool touch; int thickness; int barX; int treeX; int scrolledTo; int restsAt; };
    // The bar rests at a multiple of its thickness, rounded down. Scrolled to 37 it rests at 25
    // with the mouse. With touch the same 37 gives 0, where rounding to the nearest would give 50,
    // and 120 gives 100.
    const Case cases[] = {
        { false, cell / 2, 400 - cell / 2, 0,    37, 25 },
        { true,  cell,     0,              cell, 37, 0 },
        { true,  cell,     0,              cell, 120, 100 },
    };

    for (const auto& c : cases)
    {
        // Touch mode is set before the window is built, so each case tests a fresh layout.
        controller.setMouseTouchEnabled (c.touch);
        makeWindow (true, 400, 300);
        MessageLoop::pumpFor (30);
        auto& list = window->getList();
        EXPECT_EQ (list.getScrollBarThickness(), c.thickness) << c.touch;
        EXPECT_EQ (list.getScrollBar().getX(), c.barX) << c.touch;
        EXPECT_EQ (list.getTree().getX(), c.treeX) << c.touch;

        // The notification is synchronous, so the bar has already settled on its resting place
        // when the next lines read it. The tree's viewport must end at the same position as the
        // bar.
        list.getScrollBar().setCurrentRangeStart (c.scrolledTo, juce::sendNotificationSync);
        EXPECT_EQ (list.getScrollBar().getCurrentRangeStart(), c.restsAt) << c.scrolledTo;
        EXPECT_EQ (list.getTree().getViewport()->getViewPositionY(), c.restsAt) << c.scrolledTo;
    }

    // The second argument of setSelected clears the other rows, so one row is selected each time.
    // After row 0 comes state 1; after row 19, the last, there is none and the result is null.
    auto& root = window->getList().getRoot();
    root.getSubItem (0)->setSelected (true, true);
    EXPECT_EQ (window->getList().getPresetAfterSelection(), model->getState (1));
    root.getSubItem (19)->setSelected (true, true);
    EXPECT_EQ (window->getList().getPresetAfterSelection(), nullptr);
}

TEST_F (PresetWindowTest, TheActionRowsButtonsLeaveTheDurationItsPlace)
{
    // The Live panel's states column is about 283 pixels wide at the main window's size.
    for (const bool touch : { false, true })
        for (const int width : { 283, 300, 400 })
        {
            controller.setMouseTouchEnabled (touch);
            makeWindow (true, width, 300);
            // Component bounds are relative to the parent, so these overlap checks hold as long as
            // the buttons and the duration field share one parent.
            const auto durationArea = window->getDurationComponent().getBounds();

            for (auto* button : { &window->getCreateButton(), &window->getReplaceButton(), &window->getDeleteButton() })
                EXPECT_FALSE (button->getBounds().intersects (durationArea))
                    << button->getButtonText() << " at " << width << (touch ? " touch" : "");

            EXPECT_FALSE (window->getApplyButton().getBounds().intersects (durationArea)) << width;
        }
}

// Covers the conversion from seconds to milliseconds first, then the message built from the scope,
// the selected entity and the model's speed value.
TEST_F (PresetWindowTest, ApplyTakesWholeSecondsWithinAnHourAndTheScopesTarget)
{
    // The seconds are a var because a model value can hold something other than a number, as the
    // text row shows.
    struct Speed { const char* what; juce::var seconds; int mode; juce::int64 ms; };
    // Seconds are cut to whole ones and kept within 0 and 3600, so 2.7 becomes 2000 ms and 1.0e12
    // becomes 3600000. Infinity counts as no number and gives 0, not the upper limit. Mode 0 gives
    // 0 whatever the seconds say.
    const Speed speeds[] = {
        { "default",             5.0,                                      1, 5000 },
        { "fraction dropped",    2.7,                                      2, 2000 },
        { "mode 0 applies now",  5.0,                                      0, 0 },
        { "negative",            -3.0,                                     1, 0 },
        { "huge",                1.0e12,                                   1, 3600000 },
        { "not a number",        std::numeric_limits<double>::quiet_NaN(), 1, 0 },
        { "infinite",            std::numeric_limits<double>::infinity(),  1, 0 },
        { "text",                "fast",                                   1, 0 },
    };

    for (const auto& s : speeds)
        EXPECT_EQ (PresetWindow::getApplyDurationMs (s.mode, s.seconds), s.ms) << s.what;

    auto* address = addAddress (Address::oscAddress);
    auto* controllerEntity = dynamic_cast<ControllerME*> (addEntity (MappingEntity::controllerKind));
    auto* state = placeState<ControllerPreset> ("C1");
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        controllerEntity->addAddress (address);
        controllerEntity->setSelectedAddress (address);
        // Far above an hour, so each target below with mode 1 must come out at the limit of
        // 3600000 ms.
        model->getInterpolationSpeedValue() = 1.0e9;
    }
    controller.getSelector().selectMappingEntity (controllerEntity);
    controller.setPresetScope (2);
    makeWindow();
    ASSERT_EQ (selectedState(), state);

    // target is what the message should point at: the entity itself, the address selected in that
    // entity, or null for the global scope.
    struct Target { const char* what; PresetScope scope; int mode; Comp::Component* target; juce::int64 ms; };
    const Target targets[] = {
        { "controller scope: the entity",            2, 1, controllerEntity, 3600000 },
        { "selected scope: its selected address",    1, 1, address,          3600000 },
        { "global scope: none",                      3, 1, nullptr,          3600000 },
        { "mode 0: at once",                         2, 0, controllerEntity, 0 },
    };

    for (const auto& t : targets)
    {
        controllerEntity->setSelectedValue (t.mode);
        chooseScope (t.scope);
        // This has to follow chooseScope. C1 belongs to scope 2 only, so switching to scope 1 or 3
        // empties the list and clears the selection.
        controller.getSelector().selectPreset (state);
        const auto message = window->makeApplyMessage();
        EXPECT_EQ (message->getScope(), t.scope) << t.what;
        EXPECT_EQ (message->getTarget(), t.target) << t.what;
        EXPECT_EQ (message->getDuration(), t.ms) << t.what;
        EXPECT_EQ (message->getPreset(), state) << t.what;
        EXPECT_EQ (message->getSpeed(), 1.0) << t.what;
    }
}

// Apply needs a selected state and a transport that is not playing. The selection is changed
// during playback because that also refreshes the buttons and could switch Apply back on.
TEST_F (PresetWindowTest, ApplyIsOffWhileTheTransportPlaysWhateverIsSelectedMeanwhile)
{
    auto* first = placeState<GlobalPreset> ("G1");
    auto* second = placeState<GlobalPreset> ("G2");
    controller.setPresetScope (3);
    makeWindow();
    ASSERT_EQ (selectedState(), first);
    EXPECT_TRUE (window->getApplyButton().isEnabled());

    auto* transport = model->getGlobalTransport();
    transport->play();
    settle();
    EXPECT_FALSE (window->getApplyButton().isEnabled());

    // Both the selected state and the last selected object change, so a refresh from either one is
    // covered.
    controller.getSelector().selectPreset (second);
    controller.getSelector().setLastSelected (second);
    settle();
    EXPECT_FALSE (window->getApplyButton().isEnabled()) << "a new selection leaves Apply off while playing";

    transport->stop();
    settle();
    EXPECT_TRUE (window->getApplyButton().isEnabled());
}

// G1 is selected while C1 is the last state, so a new state put after the selected one would land
// at index 1 and not at index 2.
TEST_F (PresetWindowTest, CreateAppendsOneStateThatOneUndoRemoves)
{
    auto* first = placeState<GlobalPreset> ("G1");
    placeState<ControllerPreset> ("C1");
    controller.setPresetScope (3);
    makeWindow();
    ASSERT_EQ (selectedState(), first);

    window->createPreset();
    settle();
    const auto names = stateNames();
    ASSERT_EQ (names.size(), 3);
    EXPECT_EQ (names[0], "G1");
    EXPECT_EQ (names[1], "C1");
    EXPECT_NE (dynamic_cast<GlobalPreset*> (model->getState (2)), nullptr) << "appended whatever was selected";
    EXPECT_EQ (selectedState(), model->getState (2));
    // The new state's name is made by createPreset, so it is read from the model here and not
    // spelled out.
    EXPECT_EQ (listedNames(), juce::StringArray (juce::String ("G1"), names[2]));

    undo();
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G1", "C1" }));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G1" }));
}

// Replacing a global state deletes it and appends a new one. Both belong to one undo step, since
// otherwise a single undo would leave the list half restored.
TEST_F (PresetWindowTest, DeleteAndGlobalReplaceAreOneUndoStepEach)
{
    auto* first = placeState<GlobalPreset> ("G1");
    placeState<GlobalPreset> ("G2");
    controller.setPresetScope (3);
    makeWindow();
    ASSERT_EQ (selectedState(), first);
    EXPECT_TRUE (window->getReplaceButton().isEnabled());

    window->replacePreset();
    settle();
    auto names = stateNames();
    ASSERT_EQ (names.size(), 2);
    EXPECT_EQ (names[0], "G2") << "the selected state deleted";
    EXPECT_NE (names[1], "G1");
    EXPECT_NE (dynamic_cast<GlobalPreset*> (model->getState (1)), nullptr) << "a new global state appended";

    undo();
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G1", "G2" })) << "one undo brings the replaced state back";
    // With nothing left to undo, the replace filed exactly one step and placing the states filed
    // none.
    EXPECT_FALSE (controller.getCommandManager().getUndoManager().canUndo());

    // The pointer taken before the replace is used again, so the undo has to bring back the same
    // object and not a copy of it.
    controller.getSelector().selectPreset (first);
    settle();
    window->deletePreset();
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G2" }));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "G2" }));

    undo();
    settle();
    EXPECT_EQ (stateNames(), juce::StringArray ({ "G1", "G2" }));
}

// Create depends on the scope and what is selected for it, while Replace and Delete need a
// selected state on top. Apply asks only for a selected state.
TEST_F (PresetWindowTest, CreateReplaceAndDeleteFollowTheScopeAndTheSelection)
{
    auto* address = addAddress (Address::oscAddress);
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    auto* expander = addEntity (MappingEntity::expanderKind);
    auto* global = placeState<GlobalPreset> ("G1");
    makeWindow();
    auto& selector = controller.getSelector();

    // change stands for Replace and Delete together, which are expected to agree in each case.
    struct Case { const char* what; PresetScope scope; MappingEntity* entity; Selectable* last; PresetBase* state;
                  bool create, change; };
    // In scope 1 the entity is the same in both rows and only the last selected object differs: an
    // address turns the buttons on, the entity turns them off. In scope 2 the kind of entity
    // decides, and without a state Create alone stays on.
    const Case cases[] = {
        { "selected: an address last selected",   1, controllerEntity, address,          global,  true,  true },
        { "selected: an entity last selected",    1, controllerEntity, controllerEntity, global,  false, false },
        { "controller: a controller",             2, controllerEntity, controllerEntity, global,  true,  true },
        { "controller: an expander",              2, expander,         expander,         global,  false, false },
        { "controller: no state selected",        2, controllerEntity, controllerEntity, nullptr, true,  false },
        { "global",                               3, nullptr,          nullptr,          global,  true,  true },
    };

    for (const auto& c : cases)
    {
        // The order matters: choosing a scope can select its first state or clear the selection,
        // so the case's own state is set afterwards. The last selected object comes at the end, so
        // no earlier selection can replace it.
        selector.selectMappingEntity (c.entity);
        chooseScope (c.scope);
        selector.selectPreset (c.state);
        selector.setLastSelected (c.last);
        settle();
        EXPECT_EQ (window->getCreateButton().isEnabled(), c.create) << c.what;
        EXPECT_EQ (window->getReplaceButton().isEnabled(), c.change) << c.what;
        EXPECT_EQ (window->getDeleteButton().isEnabled(), c.change) << c.what;
        EXPECT_EQ (window->getApplyButton().isEnabled(), c.state != nullptr) << c.what;
    }
}

TEST_F (PresetWindowTest, APaneThatClosedWithItsDialogHearsNothingMore)
{
    auto* followed = addEntity (MappingEntity::controllerKind);
    controller.getSelector().selectMappingEntity (followed);

    // The pane lives in storage of the test's own, overwritten once it is gone, so that a
    // notice still reaching it fails at once.
    alignas (PresetWindow) std::array<std::byte, sizeof (PresetWindow)> storage;
    {
        juce::Component dialog;
        dialog.setSize (400, 300);
        // Placement new leaves the pane without an owner, so its destructor has to be called by
        // hand below. Unlike freed heap memory, the storage stays valid and under the test's
        // control afterwards.
        auto* pane = new (storage.data()) PresetWindow (&controller, false, false);
        dialog.addAndMakeVisible (*pane);
        pane->setBounds (dialog.getLocalBounds());
        settle();
        ASSERT_EQ (pane->getEntity(), followed);

        // An entity that appears while the pane is open is renamed later too, so listeners added
        // after construction are covered as well as those on the followed entity.
        auto* addedMeanwhile = addEntity (MappingEntity::controllerKind);
        (void) addedMeanwhile;
        settle();
        // The dialog is still alive here. A juce component takes itself out of its parent when
        // destroyed, so the dialog keeps no pointer to the pane.
        pane->~PresetWindow();
    }
    std::fill (storage.begin(), storage.end(), std::byte { 0xa5 });

    // Renames the mapping entities in the list to make them send notices; children of another type
    // are passed over.
    const juce::ScopedLock modelLock (controller.getModelLock());

    for (int i = 0; i < model->getList (Model::controllersList)->getNumChildren(); ++i)
        if (auto* e = dynamic_cast<MappingEntity*> (model->getList (Model::controllersList)->getChild (i)))
            e->setName ("Renamed " + juce::String (i));

    // There is no value to compare: the test passes by getting here without touching the
    // overwritten storage.
    SUCCEED();
}

// Writes images for a person to look at and compares no pixels.
TEST_F (PresetWindowTest, ScreenshotsOfEachScope)
{
    placeSampleStates ("AddressState", "Controller State 2");
    makeWindow (true, 300, 240);

    for (PresetScope s : { 1, 2, 3 })
    {
        chooseScope (s);
        MessageLoop::pumpFor (30);
        // The look and feel is set for the picture only and taken off again, so the window does
        // not go on using an object it does not own.
        window->setLookAndFeel (&lookAndFeel);
        writePanelScreenshot (*window, "PresetWindow_Scope" + juce::String (s));
        window->setLookAndFeel (nullptr);
    }

    // The first argument is false here, which builds the pane without its row of actions.
    makeWindow (false, 300, 200);
    MessageLoop::pumpFor (30);
    window->setLookAndFeel (&lookAndFeel);
    writePanelScreenshot (*window, "PresetWindow_WithoutActions");
    window->setLookAndFeel (nullptr);
}

// In scope 1 Replace keeps the state object and captures into it anew, unlike the global scope,
// where it deletes the state and appends another.
TEST_F (PresetRecaptureTest, AnAddressReplaceRecapturesTheSelectedStateOnTheControllerThread)
{
    auto* state = new NodePreset ("AddressState", &controller, true);
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        controller.addPreset (state, -1);
        state->setNode (address->getNode());
    }
    controller.getSelector().selectMappingEntity (editor);
    controller.getSelector().selectAddress (address);
    controller.setPresetScope (1);
    window = std::make_unique<PresetWindow> (&controller, true, true);
    window->setSize (300, 200);
    settle();
    ASSERT_EQ (controller.getSelector().getSelectedPreset(), state);
    // Starting with no tuples makes sure that the one counted later comes from the recapture.
    ASSERT_EQ (state->getNumTuples(), 0);

    window->replacePreset();
    // The call only queues the capture. A count above 0 here would mean it had run directly in the
    // caller.
    EXPECT_EQ (state->getNumTuples(), 0) << "captured on the controller thread";
    settle();
    // The address has a destination and a source instance, and a count of 1 shows that only one of
    // them was captured.
    EXPECT_EQ (state->getNumTuples(), 1) << "the destination instance";
    EXPECT_EQ (model->getNumStates(), 1) << "the same state, kept in its place";
    EXPECT_EQ (controller.getSelector().getSelectedPreset(), state);

    // Undo takes the captured tuple out again while the state itself stays in the model.
    undo();
    EXPECT_EQ (state->getNumTuples(), 0);
}
