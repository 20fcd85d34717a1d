#pragma once

#include "Program/Controller.h"

#include <functional>
#include <thread>

/** Runs the change on a thread of its own, as the controller thread edits the model:
    under the model lock. Returns when it is done. */
inline void onControllerThread (Controller& controller, const std::function<void()>& change)
{
    std::thread writer ([&controller, &change]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        change();
    });
    writer.join();
}
