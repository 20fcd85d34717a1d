/*
 * Sets up and tears down an item's drag state; the value changer stays null until
 * createValueChanger is called.
 */
#include "TimelinesDraggable.h"
#include "../../Program/ValueChanger.h"
#include "../../Patterns/ScopedLockingValueSource.h"

TimelinesDraggable::TimelinesDraggable()
    : auxValue (ScopedLockingValueSource::makeValue()),
      xValue (ScopedLockingValueSource::makeValue())
{
}

TimelinesDraggable::~TimelinesDraggable()
{
    // AsyncUpdater asserts in its destructor when an update is still pending.
    cancelPendingUpdate();
    masterReference.clear();
}

void TimelinesDraggable::createValueChanger (Controller* controller)
{
    valueChanger = std::make_unique<ValueChanger> (controller, this, ValueChanger::vertical, false, nullptr, true, true);
}
