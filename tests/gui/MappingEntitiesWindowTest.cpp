/*
 * Checks the whole mapping page: the entity tree, the states list and the editor host, tied
 * together by the controller's selection. A selection made through the selector changes the
 * visible editor only in the next hop, so the tests select, drain, then look. The layout is
 * checked first as pure arithmetic and then on the real child components. Tests that end with
 * something selected by hand clear the selection while the entities still live, or delete the
 * selected entity.
 */
#include "MappingEntitiesWindowFixture.h"

#include "Model/MappingEntities/RouterME.h"
#include "Model/Node.h"
#include "Model/Presets/GlobalPreset.h"
#include "support/MessageLoop.h"
#include "support/ModelDoubles.h"

namespace
{
    using MappingEntitiesWindowTest = MappingEntitiesWindowFixture;
}

TEST_F (MappingEntitiesWindowTest, TheEditorFollowsTheSelectionInTheHop)
{
    auto* first = placeGroup ("First");
    auto* second = placeGroup ("Second");
    makeWindow();
    drain();
    ASSERT_EQ (controller.getSelector().getSelectedMappingEntity(), first) << "the tree chose its first row";
    EXPECT_EQ (shownEditorsOf ({ first, second }), Entities ({ first })) << "the tree's choice shows, not the window built last";

    TestEntity monitor ("Monitor", &controller, 3);

    // Each step starts from the editor the last one left. Null and an entity without an editor
    // differ here: clearing the selection keeps the first editor on show, while the monitor hides
    // both.
    const struct { const char* what; MappingEntity* selected; Entities shown; } cases[] = {
        { "the second",           second,   { second } },
        { "the first",            first,    { first } },
        { "cleared: kept",        nullptr,  { first } },
        { "a kind with none",     &monitor, {} },
        { "again the second",     second,   { second } },
    };

    for (const auto& c : cases)
    {
        const auto before = shownEditorsOf ({ first, second });
        select (c.selected);

        // Clearing is expected to change nothing, so only real selections get the check that the
        // old editor is still there before the drain.
        if (c.selected != nullptr)
            EXPECT_EQ (shownEditorsOf ({ first, second }), before) << c.what << ": shown only in the hop";

        drain();
        EXPECT_EQ (shownEditorsOf ({ first, second }), c.shown) << c.what;
    }

    // Drops the pointer to `second` before the fixture frees the model that owns it.
    select (nullptr);
}

TEST_F (MappingEntitiesWindowTest, ARenamedEntityKeepsItsEditorAndADeletedOneLosesIt)
{
    makeWindow();
    auto* kept = addEntity (MappingEntity::groupControllerKind);
    auto* group = addEntity (MappingEntity::groupControllerKind);
    drain();
    select (group);
    drain();
    const WindowRef editor (editorOf (group));
    ASSERT_NE (editor.getComponent(), nullptr);

    // Read before the rename, since pathOf works the path out afresh and would give the new one
    // afterwards.
    const auto oldPath = pathOf (group);
    group->setName ("Renamed");
    drain();
    EXPECT_EQ (editorOf (group), editor.getComponent()) << "the same window under the new path";
    EXPECT_EQ (editors().findWindow (oldPath), nullptr);
    EXPECT_TRUE (editor->isVisible());

    // Goes by way of `kept` because the group is already selected and choosing it again would be
    // no change. Both selections fall before one drain, and the later one must win.
    select (kept);
    select (group);
    drain();
    EXPECT_EQ (shownEditorsOf ({ kept, group }), Entities ({ group })) << "selected under its new path";

    // Deletes the entity that is selected and on show, the case where the page loses the editor it
    // is displaying.
    deleteEntity (group);
    drain();
    EXPECT_EQ (editor.getComponent(), nullptr);
    EXPECT_EQ (editors().getNumWindows(), 1);
    EXPECT_NE (editorOf (kept), nullptr);
}

TEST_F (MappingEntitiesWindowTest, AGroupWithSubsGivesEveryEditorAndDeletingTheGroupRemovesThemAll)
{
    auto* group = placeGroup ("Group");
    auto* sub = placeGroup ("Sub", group);
    auto* last = placeGroup ("Last", group);
    makeWindow();
    drain();

    for (auto* e : { group, sub, last })
        ASSERT_NE (editorOf (e), nullptr) << pathOf (e);

    EXPECT_EQ (shownEditorsOf ({ group, sub, last }), Entities ({ group })) << "the tree's first row";

    // Moves from the top group to its second child, so a nested editor must show alone, with its
    // parent's and sibling's hidden.
    select (last);
    drain();
    EXPECT_EQ (shownEditorsOf ({ group, sub, last }), Entities ({ last }));

    // SafePointers taken while the paths still lead to the windows; after the deletion they tell
    // whether each component is really gone.
    const juce::Array<WindowRef> editorWindows { editorOf (group), editorOf (sub), editorOf (last) };
    deleteEntity (group);
    drain();

    for (auto& w : editorWindows)
        EXPECT_EQ (w.getComponent(), nullptr);

    EXPECT_EQ (editors().getNumWindows(), 0);
}

// Calls the static layout function without a window, so odd sizes and cells can be tried freely.
// The editor is one cell taller than a whole number of steps, and that number is the largest that
// fits the given height.
TEST_F (MappingEntitiesWindowTest, TheLayoutRoundsTheEditorToWholeCellsAndTheTouchStep)
{
    struct Case { int width, height, cell, tree; bool touch; };
    const Case cases[] = {
        { 1262, 600, 50, 200, false }, { 1262, 600, 50, 200, true },
        { 1000, 437, 50, 200, false }, { 1000, 437, 50, 200, true },
        { 999,  611, 44, 180, false }, { 999,  611, 44, 180, true },
        { 1400, 777, 61, 230, false }, { 1400, 777, 61, 230, true },
    };

    for (const auto& c : cases)
    {
        const auto l = MappingEntitiesWindow::layoutFor (c.width, c.height, c.cell, c.tree, c.touch);
        // A step is a whole cell with touch and half a cell without, rounded down: a cell of 61
        // gives 30.
        const int step = c.touch ? c.cell : c.cell / 2;
        const auto what = juce::String (c.width) + "x" + juce::String (c.height) + (c.touch ? " touch" : "");

        EXPECT_EQ (l.editor.getWidth() % c.cell, 0) << what;
        EXPECT_EQ ((l.editor.getHeight() - c.cell) % step, 0) << what;
        // Together with the next check this pins the height. For 437 with a cell of 50, touch
        // allows 400, so the editor is 450 high; without touch the step of 25 allows 425, so it is
        // 475.
        EXPECT_LE (l.editor.getHeight() - c.cell, c.height) << what;
        EXPECT_GT (l.editor.getHeight() - c.cell, c.height - step) << what;
        // Measured from the title, not the tree: at the start size the title ends at 284, left of
        // the editor's 288, while the tree runs on to 291.
        EXPECT_GT (l.editor.getX(), l.controllersTitle.getRight()) << what << ": the column stays left of the editor";
        EXPECT_EQ (l.controllersTitle.getWidth(), l.states.getWidth()) << what;
        EXPECT_LT (l.controllersTitle.getBottom(), l.tree.getBottom()) << what;
        EXPECT_LE (l.tree.getBottom(), l.statesTitle.getY()) << what << ": the tree ends above \"States:\"";
        EXPECT_LE (l.statesTitle.getBottom(), l.states.getY()) << what;
        EXPECT_TRUE (l.editorFrame.contains (l.editor)) << what;
    }

    // The main window's Live panel at the start size.
    const auto l = MappingEntitiesWindow::layoutFor (1262, 600, 50, 200, false);
    // 850 is 17 cells of 50, and 650 is the height of 600, already a multiple of 25, plus one
    // cell.
    EXPECT_EQ (l.editor, juce::Rectangle<int> (288, 1, 850, 650));
    EXPECT_EQ (l.controllersTitle, juce::Rectangle<int> (1, 1, 283, 22));
    EXPECT_EQ (l.tree, juce::Rectangle<int> (0, 25, 291, 250));
    EXPECT_EQ (l.statesTitle, juce::Rectangle<int> (1, 278, 283, 23));
    // Starts where the states title ends, 278 + 23 = 301, and ends at 651, level with the editor's
    // bottom edge.
    EXPECT_EQ (l.states, juce::Rectangle<int> (1, 301, 283, 350));
}

TEST_F (MappingEntitiesWindowTest, TheChildrenFollowTheLayoutOfTheTouchSetting)
{
    for (const bool touch : { false, true })
    {
        // Set before the window is made, so the window is laid out with this value from its first
        // resize.
        settings.getMouseTouchSwitchValue().setValue (touch);
        makeWindow (1000, 437);
        // Cell and tree width come from the settings, as the expected layout must use the same
        // measures as the window under test.
        const auto l = MappingEntitiesWindow::layoutFor (1000, 437, settings.getCellSize(), settings.getTreeWidth(), touch);

        EXPECT_EQ (editors().getBounds(), l.editor) << touch;
        EXPECT_EQ (window->getControllersTitle().getBounds(), l.controllersTitle) << touch;
        EXPECT_EQ (window->getTreePanel().getBounds(), l.tree) << touch;
        EXPECT_EQ (window->getStatesTitle().getBounds(), l.statesTitle) << touch;
        EXPECT_EQ (window->getPresetWindow().getBounds(), l.states) << touch;
        // The preferred height is apart from the laid-out one: a cell of 50 gives 25 here, while
        // the start-size layout makes the title 22 high.
        EXPECT_EQ (window->getControllersTitle().getPreferredHeight(), settings.getCellSize() / 2);
        // Gone before the next round changes the setting, so no window from the last round sees
        // the switch.
        window.reset();
    }

    // Turns touch off again, so the last round's value does not outlast the test.
    settings.getMouseTouchSwitchValue().setValue (false);
}

// Writes three pictures for the eye and compares no pixels itself. The group, the router and the
// global states are taken in turn from one window.
TEST_F (MappingEntitiesWindowTest, ScreenshotsOfTheMappingPage)
{
    auto* group = placeGroup ("Stage Left");
    placeGroup ("Dimmers", group);
    placeGroup ("Movers", group);
    placeGroup ("Effects");
    {
        // The model is edited directly, not through a command, so the lock has to be taken here.
        const juce::ScopedLock modelLock (controller.getModelLock());

        for (auto* name : { "Preshow", "Act One" })
            controller.addPreset (new GlobalPreset (name, &controller, true), -1);
    }

    makeWindow();
    drain();

    // On the main window's black background, as the user sees it.
    const auto onBlack = [this]
    {
        // The trees build their rows in the message loop.
        for (int i = 0; i < 3; ++i)
        {
            // Draining alone is not enough for the trees, so each round also lets the message loop
            // run for 30 ms; three rounds leave room for work that queues more work.
            drain();
            MessageLoop::pumpFor (30);
        }

        juce::Image image (juce::Image::RGB, window->getWidth(), window->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        // The page is painted into an image of its own and laid over the black, so the parts it
        // leaves transparent come out black.
        g.drawImageAt (paint (*window), 0, 0);
        return image;
    };

    select (group);
    drain();
    writeScreenshot (onBlack(), "mapping-page-group-selected");

    RouterME* router = nullptr;
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        router = new RouterME ("Front Fills", &controller, true);
        controller.addMappingEntity (router, -1);
    }
    // Lets the page take in the new router before it is selected.
    drain();
    select (router);
    drain();
    writeScreenshot (onBlack(), "mapping-page-router-selected");

    clickButton (window->getPresetWindow().getScopeButton (3));
    drain();
    writeScreenshot (onBlack(), "mapping-page-global-states");
    // The router is still selected and belongs to the model, so the selection is cleared before
    // teardown frees it.
    select (nullptr);
}
