/*
 * Shows one type tag lane as a childless row with its own strip. When that lane is deleted, the
 * row asks its parent, through a hop, to close and reopen.
 */
#include "TT_EditingLaneTV.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TT_BG.h"
#include "GUI/ViewHop.h"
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

std::unique_ptr<TimelineBase> TT_EditingLaneTV::createBackground()
{
    return std::make_unique<TT_BG> (controller, guiFactory, getEditingLane(), getWindowController());
}

void TT_EditingLaneTV::willBeDeleted (Comp::Component* component)
{
    // Compared before the base class handles the deletion, since getLane() may no longer give the
    // lane afterwards.
    const bool ownLane = component != nullptr && component == getLane();
    TimelineLaneTVItemLaneBase::willBeDeleted (component);

    // The string's row makes its rows again, without this lane's.
    if (ownLane && controller != nullptr)
        ViewHop::post (*controller, parentRow, [] (EditTreeBase& row)
        {
            if (row.isOpen())
            {
                // Closing has to come first: the parent keeps the rows it finds on opening, so
                // only an emptied row is filled again.
                row.setOpen (false);
                row.setOpen (true);
            }
        });
}
