#include "TimelinesDraggable.h"
#include "../../Patterns/ScopedLockingValueSource.h"

TimelinesDraggable::TimelinesDraggable()
    : auxValue (ScopedLockingValueSource::makeValue())
{
}

TimelinesDraggable::~TimelinesDraggable()
{
    cancelPendingUpdate();
}
