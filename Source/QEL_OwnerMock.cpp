/*
 * Wires the services handed to it to one controller and takes them apart in a fixed order. The
 * constructor takes ownership of all but the creator, links them up and makes the root model last.
 * The destructor detaches itself, drops the model and stops the thread before it destroys the
 * services one by one.
 */
#include "QEL_OwnerMock.h"

#include "Model/Model.h"
#include "Model/ZombieContainerInterface.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcasterInterface.h"
#include "QelFactory.h"

QEL_OwnerMock::QEL_OwnerMock (const juce::String& line,
                              std::unique_ptr<Controller> c,
                              std::unique_ptr<QelFactory> f,
                              std::unique_ptr<ModelChecker> mc,
                              ViewContextObjectCreator* vcoCreator,
                              std::unique_ptr<ModelStateBroadcasterInterface> b,
                              std::unique_ptr<ZombieContainerInterface> zc,
                              bool)
    : commandLine (line),
      controller (std::move (c)),
      factory (std::move (f)),
      checker (std::move (mc)),
      broadcaster (std::move (b)),
      container (std::move (zc)),
      creator (vcoCreator)
{
    // Precondition: the controller, checker, factory and broadcaster are dereferenced right below.
    // jassert tests this in debug builds only.
    jassert (controller != nullptr && factory != nullptr && checker != nullptr
             && broadcaster != nullptr && container != nullptr);

    controller->setOwner (this);
    checker->setController (controller.get());
    factory->setZombieContainer (container.get());
    broadcaster->setController (controller.get());
    rootModel = std::make_unique<Model> ("Qel", controller.get(), true);
}

QEL_OwnerMock::~QEL_OwnerMock()
{
    controller->setOwner (nullptr);
    rootModel.reset();
    stopControllerThread();

    // The controller outlives what its components tell it while they go, and its own
    // destructor still uses the checker, the factory and the broadcaster.
    factory->setZombieContainer (nullptr);
    // Reset by hand because implicit destruction runs in reverse order of declaration, which would
    // take the broadcaster, checker and factory before the controller.
    container.reset();
    controller.reset();
    checker.reset();
    factory.reset();
    broadcaster.reset();
}

bool QEL_OwnerMock::stopControllerThread()
{
    return controller->stopThread (threadStopTimeoutMs);
}
