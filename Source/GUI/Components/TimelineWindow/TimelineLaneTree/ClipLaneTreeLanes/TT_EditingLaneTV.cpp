#include "TT_EditingLaneTV.h"

#include "Model/TimelineLanes/TypeTagEditingLane.h"

TT_EditingLaneTV::TT_EditingLaneTV (TypeTagEditingLane* lane, Controller* c, GuiFactory* factory,
                                    TimelineWindowController* timelineController)
    : TimelineLaneTVItemLaneBase (lane, c, timelineController),
      guiFactory (factory)
{
}

TT_EditingLaneTV::~TT_EditingLaneTV() = default;

TypeTagEditingLane* TT_EditingLaneTV::getEditingLane() const
{
    return dynamic_cast<TypeTagEditingLane*> (getLane());
}
