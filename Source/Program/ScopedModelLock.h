#pragma once

#include "Controller.h"

/** Holds the controller's model lock for its lifetime; holds nothing without a controller. */
class ScopedModelLock
{
public:
    explicit ScopedModelLock (Controller* c) : controller (c)
    {
        if (controller != nullptr)
            controller->getModelLock().enter();
    }

    ~ScopedModelLock()
    {
        if (controller != nullptr)
            controller->getModelLock().exit();
    }

private:
    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE (ScopedModelLock)
};
