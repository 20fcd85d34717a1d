#pragma once

#include "AssignAIBase.h"

class ClipLane;
class TtsEditingLane;

/** Adds a type-tag-string editing lane to a clip lane, bound to the address, node and
    string given with setTarget. Its first run makes the sub-lanes (as pushed follow-ups);
    a redo only puts the lane back, with the sub-lanes their own commands restore. */
class CreateTtsEditingLane final : public AssignAIBase
{
public:
    CreateTtsEditingLane (Controller* controller, ClipLane* clipLane);
    ~CreateTtsEditingLane() override;

    TtsEditingLane* getLane() const;

private:
    bool add();
    bool remove();

    juce::WeakReference<ClipLane> clipLane;
    juce::WeakReference<TtsEditingLane> lane;
    std::unique_ptr<TtsEditingLane> held;
    bool subLanesMade = false;
};
