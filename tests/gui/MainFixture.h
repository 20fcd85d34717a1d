#pragma once

#include "GuiTestSupport.h"
#include "ShellFixture.h"

#include "support/EngineFixture.h"
#include "support/NullBroadcaster.h"

#include "GUI/Components/ConsoleWindow/MessageWindow.h"
#include "GUI/GuiFactory.h"
#include "Model/Model.h"
#include "Operations/WriteModel.h"

/** A property panel that notes every thread it was touched on. */
struct ProbePanel : public juce::Component
{
    void note()                           { offMessageThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1; }
    void resized() override               { note(); }
    void visibilityChanged() override     { note(); }
    void parentHierarchyChanged() override { note(); }

    static inline std::atomic<int> offMessageThread { 0 };
};

/** Gives every selected object a probe panel, or with realPanels the panel that fits it. */
struct ProbePanelFactory : public GuiFactory
{
    std::unique_ptr<juce::Component> createPropertyPanel (Selectable* selected) override
    {
        ++panelsMade;

        if (realPanels)
            return GuiFactory::createPropertyPanel (selected);

        return selected != nullptr ? std::make_unique<ProbePanel>() : nullptr;
    }

    int panelsMade = 0;
    bool realPanels = false;
};

/** The main component without a window, on a controller whose queues the test drains,
    with test prompts and a settings folder of its own. The model OSC objects stay off
    (no sockets) unless the settings file written before start says otherwise. */
class MainFixture : public ::testing::Test
{
protected:
    MainFixture()
    {
        folder.createDirectory();
        launcher.manual = folder.getChildFile ("Qel - Manual.pdf");
        folder.getChildFile ("Settings.xml").replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Whatever modelEventsSwitch="0"/>)");
    }

    ~MainFixture() override
    {
        main.reset();
        folder.deleteRecursively();
    }

    void start (Controller::Threading threading = Controller::Threading::manual)
    {
        DocumentOwner::Services services;
        auto b = std::make_unique<NullBroadcaster>();
        broadcaster = b.get();
        broadcaster->log = &broadcasterLog;
        services.broadcaster = std::move (b);
        services.checker = std::make_unique<ModelChecker>();
        services.factory = std::make_unique<QelFactory>();
        services.controller = std::make_unique<Controller> (services.factory.get(), services.checker.get(),
                                                            services.broadcaster.get(), threading);
        services.factory->setController (services.controller.get());
        services.controller->setSettingsModel (&initialSettings);
        services.controller->setClock (clock);
        controller = services.controller.get();

        main = std::make_unique<MainComponent> (nullptr, &guiFactory, std::move (services), prompts, folder, &updates,
                                                &launcher);
        controller->setOwner (main.get());
        main->setSize (MainComponent::startingWidth, MainComponent::startingHeight);
    }

    /** Runs both threads' queues until nothing is left. */
    void drain()
    {
        for (int i = 0; i < 50; ++i)
        {
            controller->drainControllerQueues();
            controller->processGuiQueue (1.0e9);

            if (! controller->hasWaitingMessages() && controller->getGuiQueueSize() == 0)
                return;
        }
    }

    juce::StringArray eventTexts() { return eventStripLines (*main); }

    int countEvents (const juce::String& text)
    {
        int n = 0;

        for (auto& line : eventTexts())
            n += line.contains (text) ? 1 : 0;

        return n;
    }

    /** A project written by the engine's own writer; the builder adds to its model. */
    juce::File writeProject (const juce::String& name, const std::function<void (Model&, Controller&)>& build = {})
    {
        struct Engine : public EngineFixture
        {
            void TestBody() override {}

            juce::Result write (const juce::File& file, const std::function<void (Model&, Controller&)>& build)
            {
                if (build != nullptr)
                    build (*model, controller);

                WriteModel writer (&controller);
                return writeModelFile (writer, file, *model);
            }
        };

        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (Engine().write (file, build).wasOk());
        return file;
    }

    /** Clicks a button as the framework does: a toggling button toggles (a radio button
        only turns on), then the listener is told. */
    void click (juce::Button& b) { clickButton (b); }

    juce::File folder { juce::File::createTempFile ("qel-main") };
    Clock* clock = nullptr;   ///< the system clock unless a test sets one before start
    SettingsModel initialSettings;
    ProbePanelFactory guiFactory;
    TestPrompts prompts;
    RecordingUpdateService updates;
    RecordingLauncher launcher;
    NullBroadcaster* broadcaster = nullptr;
    juce::StringArray broadcasterLog;
    Controller* controller = nullptr;
    std::unique_ptr<MainComponent> main;
};
