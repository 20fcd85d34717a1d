#pragma once

#include "QelOwner.h"

#include <memory>

class Controller;
class ModelChecker;
class ModelStateBroadcasterInterface;
class QelFactory;
class ViewContextObjectCreator;
class ZombieContainerInterface;

/** The self-checks' document owner: no files, no windows. It owns the services as the
    program's owner does, makes its own root model "Qel" and is the controller's owner;
    every callback does nothing and it never shuts down. */
class QEL_OwnerMock final : public QelOwner
{
public:
    /** Only default settings exist here, so useDefaultSettings is always honoured. */
    QEL_OwnerMock (const juce::String& commandLine,
                   std::unique_ptr<Controller> controller,
                   std::unique_ptr<QelFactory> factory,
                   std::unique_ptr<ModelChecker> checker,
                   ViewContextObjectCreator* creator,
                   std::unique_ptr<ModelStateBroadcasterInterface> broadcaster,
                   std::unique_ptr<ZombieContainerInterface> container,
                   bool useDefaultSettings);
    ~QEL_OwnerMock() override;

    void processMessageThreadQueue() override {}
    bool isShuttingDown() const override { return false; }
    void postConsoleMessage (std::unique_ptr<OSCMessageStrings>, ConsoleMessageType) override {}
    void addConsoleEntry (std::unique_ptr<ConsoleEntry>) override {}
    void changed() override {}

    Controller& getController() const noexcept { return *controller; }
    QelFactory& getFactory() const noexcept    { return *factory; }
    ModelChecker& getChecker() const noexcept  { return *checker; }
    ZombieContainerInterface& getContainer() const noexcept { return *container; }
    ViewContextObjectCreator* getCreator() const noexcept  { return creator; }
    Model* getRootModel() const noexcept { return rootModel.get(); }

    /** Stops the controller thread; false when it did not stop within 2000 ms. The
        destructor stops it too, before anything the thread uses goes. */
    bool stopControllerThread();

private:
    static constexpr int threadStopTimeoutMs = 2000;

    juce::String commandLine;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<QelFactory> factory;
    std::unique_ptr<ModelChecker> checker;
    std::unique_ptr<ModelStateBroadcasterInterface> broadcaster;
    std::unique_ptr<ZombieContainerInterface> container;
    std::unique_ptr<Model> rootModel;
    ViewContextObjectCreator* creator;

    JUCE_DECLARE_NON_COPYABLE (QEL_OwnerMock)
};
