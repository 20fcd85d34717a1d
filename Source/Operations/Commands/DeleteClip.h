#pragma once

#include "UndoableOperation.h"
#include "../../Model/ModelCodes.h"

#include <juce_core/juce_core.h>
#include <memory>

class MessageClip;

/** Takes a message clip out of "Recordings" and holds it; undo puts it back at its
    index. While deleted the clip does not follow its state's node, so that a later
    deletion of the node leaves it alone. */
class DeleteClip final : public UndoableOperation
{
public:
    DeleteClip (Controller* controller, MessageClip* clip, LaneChoice laneChoice);
    ~DeleteClip() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<MessageClip> clip;
    std::unique_ptr<MessageClip> held;
    LaneChoice laneChoice;
    int index = -1;
};
