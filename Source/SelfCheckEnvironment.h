#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class Controller;
class MockSettingsModel;
class MockVCOCreator;
class Model;
class ModelChecker;
class QEL_OwnerMock;
class QelFactory;
class SettingsModel;

/** What every self-check runs in: the program's own controller (with its thread),
    model checker and factory, with substitutes for the owner, the settings, the
    container of built-in objects, the broadcaster and the view-context creator.

    While it exists the building thread (the message thread) holds the model lock, as
    the controller thread does around each message it executes; the checks then call
    the engine directly without racing the controller thread. */
class SelfCheckEnvironment
{
public:
    /** Builds it in the order of the program's start-up. adjustSettings, when given,
        changes the settings before the controller takes them. Throws std::runtime_error
        when the controller thread does not start. */
    explicit SelfCheckEnvironment (const std::function<void (SettingsModel&)>& adjustSettings = {});

    /** Tears down what is left (see tearDown). */
    ~SelfCheckEnvironment();

    /** A new model "Model" (with its lists) replaces the previous one and becomes the
        controller's model. */
    Model& makeModel();
    /** Deletes the check's model, if any. */
    void releaseModel();
    Model* getModel() const noexcept { return model.get(); }

    Controller& getController() const noexcept;
    QelFactory& getFactory() const noexcept;
    ModelChecker& getChecker() const noexcept;
    QEL_OwnerMock& getOwner() const noexcept { return *owner; }
    MockSettingsModel& getSettings() const noexcept { return *settings; }

    /** Deletes the model, then the owner (the controller, whose thread stops, and the
        services it owns), then the settings and the creator; each only once. Answers
        false when the controller thread did not stop within its time-out. */
    bool tearDown();

private:
    juce::String commandLine;
    std::unique_ptr<MockVCOCreator> creator;
    std::unique_ptr<MockSettingsModel> settings;
    std::unique_ptr<QEL_OwnerMock> owner;
    std::unique_ptr<Model> model;
    bool holdsModelLock = false;

    JUCE_DECLARE_NON_COPYABLE (SelfCheckEnvironment)
};
