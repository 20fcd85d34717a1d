#pragma once

#include "JucePrinters.h"
#include "ManualClock.h"
#include "TestOwner.h"

#include "Model/Model.h"
#include "Model/ZombieContainer.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcaster.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <gtest/gtest.h>

/** The engine without its threads, started as the document owner starts it: the
    container of built-in objects before the document, the real broadcaster, default
    settings except that the model OSC objects stay off (no sockets) until a test
    switches them on with switchModelEventsOn. */
class BuiltInsFixture : public ::testing::Test
{
protected:
    BuiltInsFixture()
    {
        factory.setController (&controller);
        broadcaster.setController (&controller);
        controller.setClock (&clock);
        controller.setSettingsModel (&settings);
        settings.getModelEventsSwitchValue().setValue (false);

        container = std::make_unique<ZombieContainer> ("ZombieContainer", &controller);
        factory.setZombieContainer (container.get());
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        container->createBuiltInObjects();
    }

    ~BuiltInsFixture() override
    {
        model.reset();
        controller.setModel (nullptr);
        container.reset();
        factory.setZombieContainer (nullptr);
    }

    /** The model OSC location sends to the port given and listens on one the system picks. */
    void switchModelEventsOn (int outgoingPort)
    {
        settings.getModelEventsPortValue().setValue (outgoingPort);
        settings.getIncomingModelPortValue().setValue (0);
        settings.getModelEventsSwitchValue().setValue (true);
    }

    /** Switches the model OSC objects off. The switch follows on the message thread when
        the location's listener holds the model lock (reporting the port it bound): this
        runs the message thread until the objects are gone, for up to 5 s. */
    bool switchModelEventsOff()
    {
        settings.getModelEventsSwitchValue().setValue (false);

        for (int i = 0; i < 5000 && container->getModelOscAddress() != nullptr; ++i)
        {
            juce::Thread::sleep (1);
            drain();
        }

        return container->getModelOscAddress() == nullptr;
    }

    /** Runs what the controller thread and the message thread would run next. */
    void drain()
    {
        controller.drainControllerQueues();
        controller.processGuiQueue (1.0e9);
    }

    juce::StringArray takeConsoleTexts() { return owner.takeConsoleTexts(); }

    ManualClock clock;
    ModelStateBroadcaster broadcaster;
    ModelChecker checker;
    QelFactory factory;
    SettingsModel settings;
    Controller controller { &factory, &checker, &broadcaster, Controller::Threading::manual };
    TestOwner owner { controller };
    std::unique_ptr<ZombieContainer> container;
    std::unique_ptr<Model> model;
};
