/*
 * Gives the controller its factory and settings before making the model, and destroys that model
 * while holding the model lock.
 */
#include "OfflineEngine.h"

OfflineEngine::OfflineEngine()
{
    factory.setController (&controller);
    controller.setSettingsModel (&settings);
    model = std::make_unique<Model> ("QEL", &controller, true);
    controller.setModel (model.get());
}

OfflineEngine::~OfflineEngine()
{
    {
        const juce::ScopedLock sl (controller.getModelLock());
        model.reset();
    }

    controller.setModel (nullptr);
}
