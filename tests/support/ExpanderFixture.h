#pragma once

#include "ModelFixture.h"

#include "Model/ZombieContainer.h"

/** The model fixture with the container of built-in objects (its model OSC objects off,
    so no sockets), whose list of expander addresses the expanders' tuples join. */
class ExpanderFixture : public ModelFixture
{
protected:
    ExpanderFixture()
    {
        settings.getModelEventsSwitchValue().setValue (false);
        container = std::make_unique<ZombieContainer> ("ZombieContainer", &controller);
        factory.setZombieContainer (container.get());
        container->createBuiltInObjects();
    }

    ~ExpanderFixture() override
    {
        model.reset();
        controller.setModel (nullptr);
        container.reset();
        factory.setZombieContainer (nullptr);
    }

    juce::StringArray takeConsoleTexts() { return owner.takeConsoleTexts(); }

    std::unique_ptr<ZombieContainer> container;
};
