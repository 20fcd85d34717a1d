#include "MessageClipPicker.h"

MessageClipPicker::MessageClipPicker (Controller* c, ClipKeyframe* k, int choice)
    : PickerPlaceholder ("Pick Clip", c, 14, 14), keyframe (k), laneChoice (choice)
{
}
