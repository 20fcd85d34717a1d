#pragma once

#include "CountingOwner.h"
#include "Model/Model.h"
#include "Program/Controller.h"
#include "Program/MockModelStateBroadcaster.h"
#include "Program/ModelChecker.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <memory>

/** The engine without its threads, for reading or writing a project in the bench: a
    controller whose queues nobody drains unless asked, default settings, a counting
    owner and an empty document "QEL". The document goes under the model lock. */
class OfflineEngine
{
public:
    OfflineEngine();
    ~OfflineEngine();

    MockModelStateBroadcaster broadcaster;   // model events go nowhere
    ModelChecker checker;
    QelFactory factory;
    SettingsModel settings;
    Controller controller { &factory, &checker, &broadcaster, Controller::Threading::manual };
    CountingOwner owner { controller };
    std::unique_ptr<Model> model;
};
