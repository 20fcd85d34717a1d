#include "MidiMessagePicker.h"

MidiMessagePicker::MidiMessagePicker (Controller* c, MidiNode* n)
    : PickerPlaceholder ("Pick MIDI message", c, 10, 11), node (n)
{
}
