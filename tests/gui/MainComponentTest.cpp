/*
 * Starts the main component with the fixture's controller, gui factory and broadcaster, then
 * clicks, selects or changes settings and checks the panels, the property column, the layout and
 * the painted colours. Views follow the selector and watched values through a queue, so the tests
 * call drain() before they look. Several tests act from a second thread, where the model lock and
 * the hop to the message thread matter. Others take the panels down and build them again, holding
 * the old ones in safe pointers that turn null once the component is deleted.
 */
#include "MainFixture.h"

#include "GUI/Components/ConsoleWindow/ConsoleWindow.h"
#include "GUI/Components/FileWindow/FileWindow.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesWindow.h"
#include "GUI/Components/NodeDefinitionWindow/NamespaceWindow.h"
#include "GUI/Components/SceneDefinitionWindow/SceneDefinitionWindow.h"
#include "GUI/Components/SettingsWindow/SettingsWindow.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRuler.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/Components/PropertyPanels/GlobalTransportPropertyPanel.h"
#include "GUI/Components/PropertyPanels/NodePropertyPanel.h"
#include "GUI/Components/PropertyPanels/TypeTagPropertyPanel.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/MappingEntities/GroupController.h"
#include "Model/Model.h"
#include "Model/Node.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/ActionMessageWrapper.h"
#include "Patterns/Composite/Leaf.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

#include <thread>

namespace
{
    using MainComponentTest = MainFixture;

    // Gives the one visible panel, or null when none shows. Panels can be missing while they are
    // torn down, so null pointers are skipped. A second visible panel is recorded as a failure
    // without ending the test, and the later one is returned.
    juce::Component* shownPanel (MainComponent& main)
    {
        juce::Component* shown = nullptr;

        for (auto* panel : std::initializer_list<juce::Component*> { main.getTimelineWindow(), main.getMappingEntitiesWindow(),
                                                                    main.getSceneDefinitionWindow(), main.getNamespaceWindow(),
                                                                    main.getSettingsWindow(), &main.getConsoleWindow() })
        {
            if (panel != nullptr && panel->isVisible())
            {
                EXPECT_EQ (shown, nullptr) << "two panels shown";
                shown = panel;
            }
        }

        return shown;
    }

    // Joins before it returns, so the work is finished and may capture the caller's locals by
    // reference. The caller must not hold the model lock when the work takes it, or the join would
    // never end.
    void onAnotherThread (const std::function<void()>& work)
    {
        std::thread thread (work);
        thread.join();
    }

    // Each call makes and selects a new preset, so the selection changes each time, even when one
    // is selected already.
    void selectAState (Controller& controller)
    {
        auto* preset = new GlobalPreset ("Show", &controller, true);
        controller.addPreset (preset, -1);
        controller.getSelector().selectPreset (preset);
    }
}

TEST_F (MainComponentTest, StartsOnTheLivePanelWithAnEmptyPropertyColumn)
{
    start();
    drain();

    EXPECT_EQ (main->getPanelMode(), MainComponent::liveMode);
    EXPECT_TRUE (main->getButton ("Live").getToggleState());
    EXPECT_EQ (shownPanel (*main), main->getMappingEntitiesWindow());
    EXPECT_EQ (main->getPropertyPanel(), nullptr);
    EXPECT_FALSE (main->getFileWindow()->isVisible());
    EXPECT_FALSE (main->getTopButton ("Dragging").isVisible());
    EXPECT_EQ (eventTexts()[eventTexts().size() - 1], "Notification: All systems nominal");
}

TEST_F (MainComponentTest, EachPanelButtonShowsItsPanelModeAndPropertyColumn)
{
    start();
    // Without a selection there is no property panel at all, and the visibility checks below need
    // one.
    selectAState (*controller);
    drain();
    ASSERT_NE (main->getPropertyPanel(), nullptr);

    struct Case
    {
        const char* button;
        int mode;
        // A function rather than a pointer, so the panel is looked up after the click and not when
        // the table is made.
        std::function<juce::Component* (MainComponent&)> panel;
        bool propertyColumn;
    };

    // Live comes last because it is the panel shown at the start, so each click here really
    // changes panels. Modes are written as numbers, so renumbering them fails the test.
    const std::vector<Case> cases {
        { "Timelines", 0, [] (MainComponent& m) -> juce::Component* { return m.getTimelineWindow(); }, false },
        { "Scene", 2, [] (MainComponent& m) -> juce::Component* { return m.getSceneDefinitionWindow(); }, true },
        { "Global Settings", 4, [] (MainComponent& m) -> juce::Component* { return m.getSettingsWindow(); }, false },
        { "Namespaces", 3, [] (MainComponent& m) -> juce::Component* { return m.getNamespaceWindow(); }, true },
        { "Messages", 5, [] (MainComponent& m) -> juce::Component* { return &m.getConsoleWindow(); }, false },
        { "Live", 1, [] (MainComponent& m) -> juce::Component* { return m.getMappingEntitiesWindow(); }, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        // Clicked over the open file panel: it closes.
        click (main->getButton ("File"));
        ASSERT_TRUE (main->getFileWindow()->isVisible());

        click (main->getButton (c.button));

        EXPECT_EQ (main->getPanelMode(), c.mode);
        EXPECT_EQ (shownPanel (*main), c.panel (*main));
        // Without its column the property panel is hidden, not deleted, so the same panel can show
        // again in a later case.
        EXPECT_EQ (main->getPropertyPanel()->isVisible(), c.propertyColumn);
        EXPECT_FALSE (main->getFileWindow()->isVisible());
        EXPECT_FALSE (main->getButton ("File").getToggleState());

        // One button is lit and the other five are not, which also shows that the panel left
        // behind let go of its button.
        for (auto* other : { "Timelines", "Live", "Scene", "Namespaces", "Global Settings", "Messages" })
            EXPECT_EQ (main->getButton (other).getToggleState(), juce::String (other) == c.button) << other;
    }
}

TEST_F (MainComponentTest, TheTimelinesPanelIsTheTimelineWindowOnTheModelsTransport)
{
    start();
    drain();
    click (main->getButton ("Timelines"));
    drain();

    auto* timelines = main->getTimelineWindow();
    ASSERT_NE (timelines, nullptr);
    EXPECT_EQ (shownPanel (*main), timelines);
    EXPECT_GT (timelines->getRuler().getWidth(), 0);
    EXPECT_TRUE (timelines->getTransportPanel().isVisible());

    // Playing and stopping go to the model's transport and not to the panel's button, so the
    // button can change only if the panel follows that transport.
    auto* transport = controller->getModel()->getGlobalTransport();
    transport->setCurrentTime (1000);
    transport->play();
    drain();
    EXPECT_TRUE (timelines->getTransportPanel().getPlayButton().getToggleState());
    transport->stop();
    drain();
    EXPECT_FALSE (timelines->getTransportPanel().getPlayButton().getToggleState());
}

TEST_F (MainComponentTest, ClickingLiveWhileItShowsEchoesTheFullState)
{
    start();
    click (main->getButton ("Scene"));
    click (main->getButton ("Live"));
    // Coming back from Scene just switches panels. The echo belongs to a click on Live while Live
    // already shows, so the count is 0 here and 1 after the next click.
    EXPECT_EQ (broadcaster->echoFullStateCount, 0);

    click (main->getButton ("Live"));
    EXPECT_EQ (broadcaster->echoFullStateCount, 1);
}

TEST_F (MainComponentTest, TheFileButtonFollowsTheFilePanelAndDoesNothingWhileThePanelsAreDown)
{
    start();
    click (main->getButton ("File"));
    EXPECT_TRUE (main->getFileWindow()->isVisible());
    EXPECT_TRUE (main->getButton ("File").getToggleState());

    click (main->getButton ("File"));
    EXPECT_FALSE (main->getFileWindow()->isVisible());
    EXPECT_FALSE (main->getButton ("File").getToggleState());

    // Closed again over any panel, the file panel leaves that panel's mode: over Timelines
    // the Delete command still deletes the timeline selection, over Messages a selection
    // still rebuilds no property panel.
    const std::pair<const char*, int> panels[] { { "Timelines", MainComponent::timelinesMode },
                                                 { "Messages", MainComponent::messagesMode },
                                                 { "Scene", MainComponent::sceneMode },
                                                 { "Live", MainComponent::liveMode } };

    for (auto& [button, mode] : panels)
    {
        SCOPED_TRACE (button);
        click (main->getButton (button));
        click (main->getButton ("File"));
        // Closed by the call and not by a second click, and the mode must still be that of the
        // panel underneath.
        main->closeFilePanel();
        EXPECT_EQ (main->getPanelMode(), mode);
        EXPECT_EQ (main->isTimelinesPanelShown(), mode == MainComponent::timelinesMode);
        EXPECT_FALSE (main->getFileWindow()->isVisible());
    }

    // With the panels down there is no file panel to open or close, so the click only toggles the
    // button. Building the panels again brings it back in line with a closed file panel.
    main->destroyPanels();
    click (main->getButton ("File"));
    EXPECT_TRUE (main->getButton ("File").getToggleState());
    main->buildPanels();
    EXPECT_FALSE (main->getButton ("File").getToggleState());
}

TEST_F (MainComponentTest, SelectionsRebuildThePropertyPanelOnlyBelowGlobalSettings)
{
    start();
    selectAState (*controller);
    drain();
    // The baseline: one selection, one panel made.
    ASSERT_EQ (guiFactory.panelsMade, 1);

    click (main->getButton ("Global Settings"));
    selectAState (*controller);
    drain();
    // A selection under Global Settings makes no panel, and going back to Live does not make up
    // for it. The count moves to 2 only with the next selection made while Live shows.
    EXPECT_EQ (guiFactory.panelsMade, 1);

    click (main->getButton ("Live"));
    drain();
    EXPECT_EQ (guiFactory.panelsMade, 1);

    selectAState (*controller);
    drain();
    EXPECT_EQ (guiFactory.panelsMade, 2);
    auto* panel = main->getPropertyPanel();
    ASSERT_NE (panel, nullptr);
    // Worked out, the panel is at 1016, 55 and is 196 x 686: the column takes the right 200 of a
    // window 1212 wide, and the panel starts 4 in from its left edge.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (1212 - 200 + 4, 50 + 5, 200 - 4, 690 - 4));
}

TEST_F (MainComponentTest, ThePanelGoesWhenItsObjectIsDeletedOnAnotherThread)
{
    start();

    struct Case
    {
        const char* what;
        bool deleteOutright;
    };

    // Both ways an object can vanish: taken out of the model but still alive, or freed at once,
    // when nothing may touch it any more by the time the message thread gets round to the panel.
    for (const auto& c : { Case { "taken out of the model", false }, Case { "deleted", true } })
    {
        selectAState (*controller);
        drain();
        auto* shown = dynamic_cast<PresetBase*> (controller->getSelector().getLastSelected());
        ASSERT_NE (shown, nullptr);
        ASSERT_NE (main->getPropertyPanel(), nullptr) << c.what;

        // The counter-check comes first: removing a preset that is not shown must leave the panel
        // alone, so the panel is not simply dropped on any removal.
        auto* other = new GlobalPreset ("Other", controller, true);
        controller->addPreset (other, -1);
        onAnotherThread ([&] { controller->removePreset (other); });
        drain();
        EXPECT_NE (main->getPropertyPanel(), nullptr) << c.what << ": another object's deletion keeps the panel";

        onAnotherThread ([&]
        {
            // One lock spans removal and deletion, so a thread that takes the model lock never
            // meets the preset between the two.
            const juce::ScopedLock sl (controller->getModelLock());
            controller->removePreset (shown);

            if (c.deleteOutright)
                delete shown;
        });
        drain();
        EXPECT_EQ (main->getPropertyPanel(), nullptr) << c.what;

        // A removed preset is no longer the model's to free. The other one is deleted here in both
        // cases, the shown one only when the thread above has not done so, which frees each
        // exactly once.
        const juce::ScopedLock sl (controller->getModelLock());
        delete other;

        if (! c.deleteOutright)
            delete shown;
    }
}

TEST_F (MainComponentTest, TheColumnShowsThePanelOfEachSelectionMadeOnAnyThread)
{
    // Set before start(), so that selections get the real panel classes, which the casts below
    // tell apart.
    guiFactory.realPanels = true;
    start();
    auto* model = controller->getModel();
    auto* root = new NodeRoot ("Osc", 1, 3, controller, true);
    auto* node = new Node ("fader", Node::continuous, 3, controller, true);
    auto* tts = new TypeTagString ("Sig", controller, true);
    auto* tag = new TypeTag (0, "x", controller);
    {
        // The root, node, type tag string and tag are linked from the top down under one lock, so
        // no thread that takes it sees a half-built tree.
        const juce::ScopedLock sl (controller->getModelLock());
        model->insertNodeRoot (root, -1);
        root->insertSubNode (node, -1);
        node->addTypeTagString (tts);
        tts->addTypeTag (tag);
    }

    auto& selector = controller->getSelector();
    // Selections alternate between another thread and this one; the result must be the same
    // because the panel is made when the queue is drained here.
    onAnotherThread ([&] { selector.selectNode (node); });
    drain();
    EXPECT_NE (dynamic_cast<NodePropertyPanel*> (main->getPropertyPanel()), nullptr);

    selector.selectTypeTag (tag);
    drain();
    EXPECT_NE (dynamic_cast<TypeTagPropertyPanel*> (main->getPropertyPanel()), nullptr);

    onAnotherThread ([&] { selector.setLastSelected (model->getGlobalTransport()); });
    drain();
    EXPECT_NE (dynamic_cast<GlobalTransportPropertyPanel*> (main->getPropertyPanel()), nullptr);

    selector.selectNode (node);
    drain();
    // The node is selected again because its panel must be the one showing when the node is
    // removed below.
    ASSERT_NE (dynamic_cast<NodePropertyPanel*> (main->getPropertyPanel()), nullptr);
    main->getPropertyPanel()->setSize (200, 600);

    // A node removed as learning or a load removes it: the panel goes before anything
    // could read the node again.
    onAnotherThread ([&]
    {
        const juce::ScopedLock sl (controller->getModelLock());
        root->removeSubNode (node, true);
    });
    drain();
    EXPECT_EQ (main->getPropertyPanel(), nullptr);
}

TEST_F (MainComponentTest, TouchModeShowsTheDraggingSwitchStopsTheTransportAndKeepsTheDocumentChanged)
{
    start();
    auto* transport = controller->getModel()->getGlobalTransport();
    // The transport runs and the document is marked as changed beforehand, so that the stop and
    // the kept mark can be seen after the switch.
    transport->play();
    main->changed();
    // Turns null when the component is deleted, which proves a rebuild; a new panel could
    // otherwise sit at the old address and look like the same one.
    const juce::Component::SafePointer<juce::Component> livePanel (main->getMappingEntitiesWindow());

    main->getSettings().getMouseTouchSwitchValue().setValue (true);
    drain();

    auto& draggingSwitch = main->getTopButton ("Dragging");
    auto& dragging = draggingSwitch.getButton();
    EXPECT_TRUE (draggingSwitch.isVisible());
    EXPECT_FALSE (dragging.getToggleState());
    EXPECT_EQ (draggingSwitch.getLabel().getText(), "Dragging: Off");
    EXPECT_EQ (draggingSwitch.getBounds(), juce::Rectangle<int> (1212 - 150, 1, 150, 50));
    EXPECT_TRUE (controller->isMouseTouchEnabled());
    EXPECT_FALSE (transport->isPlaying());
    EXPECT_EQ (livePanel.getComponent(), nullptr) << "the panels were built again";
    EXPECT_NE (main->getMappingEntitiesWindow(), nullptr);
    EXPECT_FALSE (main->arePanelsTornDown());
    EXPECT_TRUE (main->hasChangedSinceSaved());

    struct Step { const char* label; bool flag; };

    // Dragging off goes with touch enabled, dragging on with touch disabled. The first click
    // leaves label and flag as they were, the second turns dragging on and the third turns it off
    // again.
    for (auto step : { Step { "Dragging: Off", true }, Step { "Dragging: On", false }, Step { "Dragging: Off", true } })
    {
        click (dragging);
        EXPECT_EQ (draggingSwitch.getLabel().getText(), step.label);
        EXPECT_EQ (dragging.getButtonText(), step.label);
        EXPECT_EQ (controller->isMouseTouchEnabled(), step.flag);
    }

    main->getSettings().getMouseTouchSwitchValue().setValue (false);
    drain();
    EXPECT_FALSE (draggingSwitch.isVisible());
}

TEST_F (MainComponentTest, StoppingTheTransportStopsTheModelAReadInstalledMeanwhile)
{
    start();
    drain();

    struct Case
    {
        const char* what;
        // undo puts the setting back so that the next case starts from the same state; stopping
        // before a load leaves nothing to put back.
        std::function<void()> stop, undo;
    };

    auto& touch = main->getSettings().getMouseTouchSwitchValue();
    const Case cases[] {
        { "touch mode", [&] { touch.setValue (true); drain(); }, [&] { touch.setValue (false); drain(); } },
        { "before a load", [&] { main->stopTransport(); }, [] {} },
    };

    for (const auto& c : cases)
    {
        auto next = std::make_unique<Model> ("QEL", controller, true);
        // Moving the unique_ptr later hands over the model without moving it in memory, so this
        // pointer stays good once the model is installed.
        auto* nextTransport = next->getGlobalTransport();
        nextTransport->play();
        ASSERT_TRUE (nextTransport->isPlaying()) << c.what;

        // A read installs its model on the controller thread and deletes the one the
        // message thread was about to stop.
        std::atomic<bool> locked { false };
        // Holds the model lock for 100 ms before it installs the new model, so that the stop on
        // this thread arrives during the wait. A stop that picked its transport before it had the
        // lock would act on the old model and leave the new one playing.
        std::thread reader ([&]
        {
            const juce::ScopedLock sl (controller->getModelLock());
            locked = true;
            juce::Thread::sleep (100);
            main->installModel (std::move (next));
        });

        // Waits until the reader really has the lock; otherwise the stop could run first and the
        // two would not overlap.
        while (! locked)
            std::this_thread::yield();

        c.stop();
        // Joined before the check, so the new model is installed and no longer being changed by
        // the reader.
        reader.join();
        EXPECT_FALSE (nextTransport->isPlaying()) << c.what;
        c.undo();
    }
}

TEST_F (MainComponentTest, TheTopRowAndTheBottomStripSitWhereTheCellsPutThem)
{
    start();

    struct Place { const char* button; int x; int width; };

    // Neighbours sit one pixel apart, as in 138 + 150 + 1 = 289 and 289 + 100 + 1 = 390. Timelines
    // is the exception: it starts at 138 although File ends at 151, so the two overlap by 13.
    for (auto p : { Place { "File", 1, 150 }, Place { "Timelines", 138, 150 }, Place { "Live", 289, 100 },
                    Place { "Scene", 390, 100 }, Place { "Namespaces", 491, 100 }, Place { "Global Settings", 592, 100 },
                    Place { "Messages", 693, 150 } })
    {
        SCOPED_TRACE (p.button);
        EXPECT_EQ (main->getTopButton (p.button).getBounds(), juce::Rectangle<int> (p.x, 1, p.width, 50));
    }

    // The strip's top edge follows H - (H mod cell): 4 pixels more make it 4 pixels taller.
    main->setSize (1212, 700);
    // At 700 the height is a whole number of 50-pixel cells, so the remainder is 0 and the top
    // edge lies at 700 - 40 = 660. The strip is 912 wide, with undo starting one pixel after it.
    const auto strip = main->getEventStrip().getBounds();
    const auto undo = main->getUndoButton().getBounds();
    EXPECT_EQ (strip, juce::Rectangle<int> (0, 660, 1212 - 100 - 200, 37));
    EXPECT_EQ (undo, juce::Rectangle<int> (913, 660, 50, 38));
    EXPECT_EQ (main->getRedoButton().getBounds(), juce::Rectangle<int> (963, 660, 50, 38));

    // 704 mod 50 is 4, so the top edge stays at 660 and the 4 pixels go into the heights: the
    // strip grows from 37 to 41, the buttons from 38 to 42.
    main->setSize (1212, 704);
    EXPECT_EQ (main->getEventStrip().getBounds(), strip.withHeight (strip.getHeight() + 4));
    EXPECT_EQ (main->getUndoButton().getBounds(), undo.withHeight (undo.getHeight() + 4));
    // The height comes to 604. The panel is 50 wider than the main component, so its right end
    // lies outside.
    EXPECT_EQ (main->getMappingEntitiesWindow()->getBounds(), juce::Rectangle<int> (0, 54, 1262, 704 - 4 + 4 - 100));

    // Painted: the top bar and the bottom bar in the panel colour, the gap between them black.
    main->setSize (1212, 690);
    // The child components are hidden so that the snapshot shows what the main component paints
    // itself.
    main->getMappingEntitiesWindow()->setVisible (false);
    main->getEventStrip().setVisible (false);
    const auto image = main->createComponentSnapshot (main->getLocalBounds(), false);
    EXPECT_EQ (image.getPixelAt (1000, 25), juce::Colour (0xff191919));
    EXPECT_EQ (image.getPixelAt (600, 640), juce::Colour (0xff191919));     // bottom bar: y from 609
    EXPECT_EQ (image.getPixelAt (1100, 300), juce::Colour (0xff191919));    // property column
    EXPECT_EQ (image.getPixelAt (600, 300).getAlpha(), 0);                  // under the panel: nothing
}

TEST_F (MainComponentTest, TheTopButtonsWearTheirIconsInTheirColoursWithBlackLabels)
{
    start();
    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    // The look and feel is a local while the main component lives on after the test, so it has to
    // be taken off again at the end.
    main->setLookAndFeel (&lookAndFeel);
    // Paints the top 60 rows anew on each call, so later calls show the colours after a click or a
    // setting.
    const auto snapshot = [this] { return main->createComponentSnapshot ({ 0, 0, 1212, 60 }, false); };

    // Sampled below each label: the icon's shape in the button's colour, File's wedge in
    // its own grey (it has no shape to recolour).
    struct Dress { const char* button; int x; juce::uint32 colour; };
    auto image = snapshot();

    // All samples lie in row 41. The 100-pixel buttons are sampled at their middle, as Live at 289
    // + 50 = 339; File, Timelines and Messages nearer their left edge, as File at 1 + 20 = 21.
    for (auto d : { Dress { "File", 21, 0xffe5e5e5 }, Dress { "Timelines", 169, 0xffdc401a }, Dress { "Live", 339, 0xffff7500 },
                    Dress { "Scene", 440, 0xfff7ea00 }, Dress { "Namespaces", 541, 0xff5cf700 },
                    Dress { "Global Settings", 642, 0xff00a6ff }, Dress { "Messages", 723, 0xff394fa8 } })
    {
        SCOPED_TRACE (d.button);
        EXPECT_EQ (image.getPixelAt (d.x, 41), juce::Colour (d.colour));
        auto& label = main->getTopButton (d.button).getLabel();
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff000000));
        EXPECT_EQ (label.getText(), d.button);
    }

    // The on-dot of Live; File's wedge lies over the start of Timelines' (13 pixels).
    EXPECT_EQ (image.getPixelAt (294, 6), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (145, 10), juce::Colour (0xffe5e5e5));

    // The panel buttons keep their colour while on; the dragging switch, dressed before it
    // toggles on a click, turns darker while on.
    click (main->getButton ("Scene"));
    main->getSettings().getMouseTouchSwitchValue().setValue (true);
    drain();
    EXPECT_EQ (snapshot().getPixelAt (440, 41), juce::Colour (0xfff7ea00));
    EXPECT_EQ (snapshot().getPixelAt (1212 - 20, 41), juce::Colour (0xffe5e5e5));
    click (main->getButton ("Dragging"));
    // Darker by 0.4 divides the channels by 1.4, so 229 becomes about 163.
    EXPECT_EQ (snapshot().getPixelAt (1212 - 20, 41), juce::Colour (0xffe5e5e5).darker (0.4f));

    main->setLookAndFeel (nullptr);
}

TEST_F (MainComponentTest, ViewUpdatesFromEngineThreadsArriveOnTheMessageThread)
{
    const auto project = writeProject ("show.qel");
    start (Controller::Threading::automatic);
    // The counter is static and would carry over what earlier tests left in it.
    ProbePanel::offMessageThread = 0;

    std::atomic<bool> running { true };
    // Floods the component while it loads: each round selects a new preset and flips the touch
    // setting, so there is always a change to report, and a change of touch mode rebuilds the
    // panels as well.
    std::thread engine ([this, &running]
    {
        // Selections and the touch-mode setting, written from a thread that is not the
        // message thread, as engine threads write watched Values.
        for (int i = 0; running; ++i)
        {
            {
                // The lock spans the check and the selection, so the model cannot be swapped
                // between them by code that holds the same lock. During a load the round is
                // skipped.
                const juce::ScopedLock sl (controller->getModelLock());

                if (auto* model = controller->getModel(); model != nullptr && ! controller->isLoading())
                    selectAState (*controller);
            }

            main->getSettings().getMouseTouchSwitchValue().setValue (i % 2 == 0);
            // The short sleep with the lock released lets the loading threads get their turn.
            juce::Thread::sleep (1);
        }
    });

    for (int load = 0; load < 3; ++load)
    {
        // The next load waits for the previous one to be reported. The message loop has to run
        // meanwhile, because the updates under test are delivered on it.
        main->loadDocument (project);
        ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return countEvents ("Loaded:") == load + 1; }, 10000));
    }

    // The thread is stopped and joined before the setting is reset, so it cannot write the setting
    // afterwards.
    running = false;
    engine.join();
    main->getSettings().getMouseTouchSwitchValue().setValue (false);
    // Hops and a rebuild may still be pending, so the counts are read only once the panels stand
    // and the queue is empty.
    MessageLoop::pumpUntil ([this] { return ! main->arePanelsTornDown() && controller->getGuiQueueSize() == 0; });

    // Without a panel made, the zero in the next line would prove nothing.
    EXPECT_GT (guiFactory.panelsMade, 0);
    EXPECT_EQ (ProbePanel::offMessageThread.load(), 0);
    EXPECT_FALSE (main->getTopButton ("Dragging").isVisible());
}

TEST_F (MainComponentTest, OnceShuttingDownTheFrameTimerLeavesTheGuiQueueAlone)
{
    // A backlog drained at shutdown under a flood would keep the message loop from ending.
    start (Controller::Threading::automatic);
    controller->setQuitHandler ([] {});   // the loop is the test's
    int ran = 0;
    // Posts an action that counts its runs; the count is the sign that the queue was drained.
    const auto post = [&] { controller->postToMessageThread (new ActionMessageWrapper (controller, [&] { ++ran; return true; })); };

    post();
    // Shows first that the queue is drained in normal running, so that the missing run after
    // shutdown means something.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return ran == 1; }));

    controller->requestShutdown();
    post();
    // The size may grow but not shrink: at least the action posted just now must still be waiting
    // after 100 ms of message loop.
    const auto waiting = controller->getGuiQueueSize();   // other views may have posted too
    MessageLoop::pumpFor (100);
    EXPECT_EQ (ran, 1);
    EXPECT_GE (controller->getGuiQueueSize(), waiting);   // nothing drained
}

TEST_F (MainComponentTest, ViewsThatBreakAThreadRuleAreCaughtWhereTheyDoIt)
{
#if ! QEL_THREAD_CHECKS
    GTEST_SKIP() << "the thread checks are compiled out of this build";
#endif
    start();
    drain();
    Comp::Leaf shown ("Shown", controller);
    juce::Value modelValue = ScopedLockingValueSource::makeValue (5);
    AsyncValue mirror (controller, &shown, &modelValue);

    struct Break { const char* what; std::function<void()> breakRule; const char* rule; const char* file; };
    // Each entry breaks one rule and names the rule and the source file in which it has to be
    // caught, so a failure noticed further down the line does not pass.
    const std::vector<Break> breaks {
        { "an entry handed to the event strip on an engine thread",
          [this] { onAnotherThread ([this] { main->addConsoleEntry (std::make_unique<ConsoleEntry> (
                                                 ConsoleEntry::now (ConsoleEntry::warning, "off the road"))); }); },
          "on the message thread", "MainComponent.cpp" },
        { "a mirror written on an engine thread",
          [&] { onAnotherThread ([&] { mirror.getValueObject().setValue (6); }); },
          "on the message thread", "AsyncValue.cpp" },
        { "a view's hop carried out on an engine thread",
          [&] { modelValue.setValue (7); onAnotherThread ([this] { controller->processGuiQueue (1.0e9); }); },
          "on the message thread", "MessageThreadHop.cpp" },
        { "the end of a read without the model lock",
          [this] { main->readEnded ({ ReadModelOperation::merge, {} }, juce::Result::fail ("nothing read")); },
          "model lock held by this thread", "DocumentOwner.cpp" },
    };

    for (auto& b : breaks)
    {
        SCOPED_TRACE (b.what);
        // One capture per case, so that failures from an earlier case cannot satisfy this one.
        const ThreadChecks::ScopedCapture capture;
        b.breakRule();

        juce::StringArray caught;
        // The path is cut to the file name, since the directory differs from build to build.
        for (auto& failure : capture.getFailures())
            caught.add (failure.rule + " at " + juce::File (failure.file).getFileName());

        // Asks for the expected failure among those caught, because one wrong call can trip more
        // than one check.
        EXPECT_TRUE (caught.contains (juce::String (b.rule) + " at " + b.file)) << caught.joinIntoString ("\n");
    }

    drain();
}

TEST_F (MainComponentTest, TheMainWindowWithTheLivePanel)
{
    start();
    drain();
    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    main->setLookAndFeel (&lookAndFeel);
    main->setSize (MainComponent::startingWidth, MainComponent::startingHeight);

    // On the window's black background, as the user sees it.
    juce::Image image (juce::Image::RGB, main->getWidth(), main->getHeight(), true);
    {
        // The block ends the drawing context before the image is written to the file.
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff000000));
        main->paintEntireComponent (g, true);
    }

    const auto screenshots = juce::File (QEL_SCREENSHOT_DIR);
    screenshots.createDirectory();
    const auto file = screenshots.getChildFile ("main-window.png");
    // An output stream on an existing file appends to it, so the old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    main->setLookAndFeel (nullptr);
}

TEST_F (MainComponentTest, TheNamespaceWindowBuiltAgainRunsNoHopOfTheOldOne)
{
    start();
    Node* osc = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto root = std::make_unique<NodeRoot> ("Osc", 1, 3, controller, true);
        osc = root.get();
        // The model takes over the root here; osc remains as a plain pointer for the selections
        // below.
        controller->getModel()->insertNodeRoot (root.release(), -1);
    }

    // The old window's hops are queued when its panels go down; the selection then ends.
    const int queued = controller->getGuiQueueSize();
    controller->getSelector().selectNode (osc);
    // The test needs a hop that is really waiting when the panels go down, so it stops here if
    // none was queued.
    ASSERT_GT (controller->getGuiQueueSize(), queued);
    main->destroyPanels();
    // The selection ends while no window exists. A hop of the old window that still ran on the new
    // one would therefore show itself: the new window would hold the node although nothing is
    // selected.
    controller->getSelector().selectNode (nullptr);
    main->buildPanels();
    drain();

    auto* window = main->getNamespaceWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTypeTagPanel().getNode(), nullptr);
    EXPECT_FALSE (window->getNodePanel().getDeleteButton().isEnabled());

    // The new window must still follow selections made after it was built, so dropping the old
    // hops has not cut it off.
    controller->getSelector().selectNode (osc);
    drain();
    EXPECT_EQ (window->getTypeTagPanel().getNode(), osc);
    EXPECT_TRUE (window->getNodePanel().getDeleteButton().isEnabled());
}

TEST_F (MainComponentTest, ALoadBuildsTheLivePanelAgainAndNoSelectionOfTheOldOneRunsAfterwards)
{
    // Two groups at the top level, Stage at 0 and Spots at 1, with Wash inside Stage: three groups
    // in all, hence the three editor windows expected below.
    const auto project = writeProject ("groups.qel", [] (Model&, Controller& c)
    {
        auto* group = new GroupController ("Stage", &c, true);
        c.addMappingEntity (group, -1);
        c.addMappingEntity (new GroupController ("Wash", &c, true), -1, group);
        c.addMappingEntity (new GroupController ("Spots", &c, true), -1);
    });
    start();
    drain();
    const juce::Component::SafePointer<juce::Component> initial (main->getMappingEntitiesWindow());
    main->loadDocument (project);
    drain();

    auto* live = main->getMappingEntitiesWindow();
    ASSERT_NE (live, nullptr);
    EXPECT_EQ (initial.getComponent(), nullptr) << "the load tore the panel down";
    EXPECT_EQ (live->getEditorHost().getNumWindows(), 3) << "a window for each group, the sub included";

    MappingEntity* stage = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        // Looked up in the model the load installed, because the groups made for the project file
        // belong to another model.
        stage = dynamic_cast<MappingEntity*> (controller->getModel()->getList (Model::controllersList)->getChild (0));
    }
    ASSERT_NE (stage, nullptr);
    // Finds the editor window by the entity's path. An entity without a window counts as not
    // shown, and the panel is a parameter because both the old and the rebuilt one are asked.
    const auto shownOf = [] (MappingEntitiesWindow& w, MappingEntity* e)
    {
        auto* editor = w.getEditorHost().findWindow (e->updatePath().toString());
        return editor != nullptr && editor->isVisible();
    };

    MappingEntity* spots = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        spots = dynamic_cast<MappingEntity*> (controller->getModel()->getList (Model::controllersList)->getChild (1));
    }
    ASSERT_NE (spots, nullptr);
    EXPECT_TRUE (shownOf (*live, stage)) << "the tree's first row";

    // The old panel's selection hop is queued when the panels go down; then Spots is chosen.
    const juce::Component::SafePointer<juce::Component> old (live);
    // Cleared and drained first, so that choosing Stage is a real change and the growth of the
    // queue comes from that choice.
    controller->getSelector().selectMappingEntity (nullptr);
    drain();
    const int queued = controller->getGuiQueueSize();
    controller->getSelector().selectMappingEntity (stage);
    ASSERT_GT (controller->getGuiQueueSize(), queued);
    main->destroyPanels();
    EXPECT_EQ (old.getComponent(), nullptr);
    // Chosen while no panel exists, so the rebuilt panel has to take it from the selector. If the
    // old hop for Stage ran after that, Stage would show instead of Spots.
    controller->getSelector().selectMappingEntity (spots);
    main->buildPanels();
    drain();

    auto* rebuilt = main->getMappingEntitiesWindow();
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->getEditorHost().getNumWindows(), 3);
    EXPECT_TRUE (shownOf (*rebuilt, spots)) << "the selection when it was built";
    EXPECT_FALSE (shownOf (*rebuilt, stage)) << "the old panel's selection did not run on the new one";
}
