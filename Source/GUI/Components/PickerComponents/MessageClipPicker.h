#pragma once

#include "PickerPlaceholder.h"

class ClipKeyframe;

/** The picker of a message clip for a clip keyframe (not built yet); lane choice 1 key,
    2 interpolated. */
class MessageClipPicker : public PickerPlaceholder
{
public:
    MessageClipPicker (Controller* controller, ClipKeyframe* keyframe, int laneChoice);

    int getLaneChoice() const noexcept { return laneChoice; }

private:
    ClipKeyframe* keyframe;
    int laneChoice;
};
