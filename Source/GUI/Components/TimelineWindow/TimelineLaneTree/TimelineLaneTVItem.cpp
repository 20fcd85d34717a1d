/*
 * Passes row heights and the letting go of view states down the tree, one level at a time.
 */
#include "TimelineLaneTVItem.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

TimelineLaneTVItem::TimelineLaneTVItem (Controller* c, TimelineWindowController* timelineController)
    : EditTreeBase (c),
      TimelineWindowController::Listener (timelineController)
{
    // Without a controller or settings the width stays as EditTreeBase left it.
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = settings->getTreeWidth();
}

TimelineLaneTVItem::~TimelineLaneTVItem() = default;

void TimelineLaneTVItem::setItemHeight (int height)
{
    itemHeight = height;

    // setItemHeight is virtual, so a child that overrides it decides what its own children get.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            child->setItemHeight (height);
}

void TimelineLaneTVItem::detachVCO()
{
    // The item's own view state is not touched here; a subclass that listens to one must override
    // this.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<VCOUser*> (getSubItem (i)))
            child->detachVCO();
}
