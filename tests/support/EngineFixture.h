#pragma once

#include "JucePrinters.h"
#include "ManualClock.h"
#include "NullBroadcaster.h"
#include "TestOwner.h"

#include "Model/Model.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <gtest/gtest.h>

/** The engine without its threads: a controller whose queues the test drains, a manual
    clock, a factory, default settings, a test owner and an empty document. */
class EngineFixture : public ::testing::Test
{
protected:
    /** On the manual clock unless another is given (a test in real time). */
    explicit EngineFixture (Clock* otherClock = nullptr)
    {
        factory.setController (&controller);
        controller.setClock (otherClock != nullptr ? otherClock : &clock);
        controller.setSettingsModel (&settings);
        // Made on the manual clock: the transport's timer comes from the controller's clock.
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
    }

    ~EngineFixture() override
    {
        model.reset();
        controller.setModel (nullptr);
    }

    /** Runs what the controller thread and the message thread would run next. */
    void drain()
    {
        controller.drainControllerQueues();
        controller.processGuiQueue (1.0e9);
    }

    ManualClock clock;
    NullBroadcaster broadcaster;
    ModelChecker checker;
    QelFactory factory;
    SettingsModel settings;
    Controller controller { &factory, &checker, &broadcaster, Controller::Threading::manual };
    TestOwner owner { controller };
    std::unique_ptr<Model> model;
};
