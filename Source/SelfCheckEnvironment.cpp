/*
 * Wires up the engine a check runs in and takes it apart again. The constructor links settings,
 * factory, creator and controller by raw pointers, hands most of them to the owner and then takes
 * the model lock. The model is held here, not by the owner, and is replaced or deleted under that
 * lock. tearDown gives the lock back, stops the thread and deletes everything in an order that
 * keeps those pointers valid.
 */
#include "SelfCheckEnvironment.h"

#include "MockSettingsModel.h"
#include "Model/MockZombieContainer.h"
#include "Model/Model.h"
#include "Patterns/MockVCOCreator.h"
#include "Program/Controller.h"
#include "Program/MockModelStateBroadcaster.h"
#include "Program/ModelChecker.h"
#include "QEL_OwnerMock.h"
#include "QelFactory.h"

#include <stdexcept>

SelfCheckEnvironment::SelfCheckEnvironment (const std::function<void (SettingsModel&)>& adjustSettings)
{
    creator = std::make_unique<MockVCOCreator>();
    auto broadcaster = std::make_unique<MockModelStateBroadcaster>();
    auto checker = std::make_unique<ModelChecker>();
    auto factory = std::make_unique<QelFactory>();
    settings = std::make_unique<MockSettingsModel>();

    if (adjustSettings != nullptr)
        adjustSettings (*settings);

    auto controller = std::make_unique<Controller> (factory.get(), checker.get(), broadcaster.get());
    controller->setSettingsModel (settings.get());
    factory->setController (controller.get());
    creator->setController (controller.get());

    auto container = std::make_unique<MockZombieContainer> ("", controller.get());
    // The moved locals are null from here on, so the controller is reached through the owner. The
    // creator is passed as a plain pointer and stays with this object.
    owner = std::make_unique<QEL_OwnerMock> (commandLine, std::move (controller), std::move (factory), std::move (checker),
                                             creator.get(), std::move (broadcaster), std::move (container), true);

    // A throw here skips the destructor, but the members already built are destroyed in reverse
    // order: the owner before the settings and the creator.
    if (! getController().isThreadRunning())
        throw std::runtime_error ("the controller thread did not start");

    getController().getModelLock().enter();
    holdsModelLock = true;
}

SelfCheckEnvironment::~SelfCheckEnvironment()
{
    tearDown();
}

Controller& SelfCheckEnvironment::getController() const noexcept { return owner->getController(); }
QelFactory& SelfCheckEnvironment::getFactory() const noexcept    { return owner->getFactory(); }
ModelChecker& SelfCheckEnvironment::getChecker() const noexcept  { return owner->getChecker(); }

Model& SelfCheckEnvironment::makeModel()
{
    // The previous model is deleted first, so two never exist side by side.
    releaseModel();
    model = std::make_unique<Model> ("Model", &getController(), true);
    getController().setModel (model.get());
    return *model;
}

void SelfCheckEnvironment::releaseModel()
{
    if (model == nullptr)
        return;

    // The lock is re-entrant: during a check this nests inside the constructor's hold, while in
    // tearDown it is taken afresh.
    const juce::ScopedLock ml (getController().getModelLock());
    model.reset();
}

bool SelfCheckEnvironment::tearDown()
{
    bool stopped = true;

    // A second call, such as the destructor's after an explicit tearDown, finds no owner and
    // answers true.
    if (owner != nullptr)
    {
        // Nothing of the controller thread's may run while the model goes, and it must
        // not wait for the model lock while we wait for it to stop.
        if (holdsModelLock)
        {
            getController().getModelLock().exit();
            holdsModelLock = false;
        }

        stopped = owner->stopControllerThread();
        releaseModel();
        owner.reset();
    }

    // Last, because the controller and the owner were given raw pointers to these.
    settings.reset();
    creator.reset();
    return stopped;
}
