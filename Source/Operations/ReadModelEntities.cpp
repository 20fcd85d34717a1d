// Reading mapping entities and their parts. The kinds are added here as their classes
// come, each a read and a resolve function like those of ReadModelCore.cpp:
//   "MatrixME", "IndexPoint" (dropped when "SourceKind" or "DestinationKind" is not 1),
//   "ControllerME", "ExpanderME", "Expander_TT_Tuple", "Expander_Bucket", "RouterME",
//   "GroupController", "Recorder", "RecorderTake", "RecorderMessage".
// Their positional children (an expander tuple's internal address, a take's messages)
// are taken through ReadModelPointers::childAs, and indices and codes read from
// attributes ("APIndex", comparison codes, "SelectedValue") are checked against what
// they index or the codes the class knows. "MappingEntity" is abstract.

#include "ReadModel.h"

void ReadElementKinds::addEntityKinds (ReadElementKinds&)
{
}
