#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Address;
class ClipLane;

/** Appends a new clip lane "RecordingLane" for an address, on the model's transport. */
class AddClipLane final : public UndoableOperation
{
public:
    AddClipLane (Controller* controller, Address* address);
    ~AddClipLane() override;

    ClipLane* getLane() const;

private:
    bool add();
    bool remove();

    std::unique_ptr<ClipLane> held;
    juce::WeakReference<ClipLane> lane;
};
