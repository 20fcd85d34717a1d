#pragma once

#include "PickerPlaceholder.h"

class MidiNode;

/** The picker of a MIDI node's message kind (not built yet). */
class MidiMessagePicker : public PickerPlaceholder
{
public:
    MidiMessagePicker (Controller* controller, MidiNode* node);

private:
    MidiNode* node;
};
