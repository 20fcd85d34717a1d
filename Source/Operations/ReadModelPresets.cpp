// Reading presets (states) and their tuples. The kinds are added here as their classes
// come, each a read and a resolve function like those of ReadModelCore.cpp:
//   "Node_State" (older "Node_Preset"), "Tuple" (older "AI_PresetTuple"),
//   "ControllerME_Preset", "ControllerME_PresetTuple", "MatrixME_Preset",
//   "IndexPoint_PresetTuple", "Global_Preset".
// "PresetBase" is abstract.

#include "ReadModel.h"

void ReadElementKinds::addPresetKinds (ReadElementKinds&)
{
}
