/*
 * Gives a clip lane's row its background strip and, while it is open, a child row for each
 * TtsEditingLane. Each pass of the filling loop finds one lane and its view state under the model
 * lock, then builds the row with the lock released.
 */
#include "ClipLaneTV.h"

#include "TTS_EditingLaneTV.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/ClipBG.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Program/Controller.h"

ClipLaneTV::ClipLaneTV (ClipLane* lane, Controller* c, GuiFactory* factory, TimelineWindowController* timelineController)
    : TimelineLaneTVItemLaneBase (lane, c, timelineController),
      guiFactory (factory)
{
}

ClipLaneTV::~ClipLaneTV() = default;

ClipLane* ClipLaneTV::getClipLane() const
{
    return dynamic_cast<ClipLane*> (getLane());
}

std::unique_ptr<TimelineBase> ClipLaneTV::createBackground()
{
    return std::make_unique<ClipBG> (controller, guiFactory, getClipLane(), getWindowController());
}

void ClipLaneTV::itemOpennessChanged (bool isNowOpen)
{
    // Closing drops the rows; an open that finds rows (told twice) keeps them.
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    if (getNumSubItems() > 0)
        return;

    auto* clipLane = getClipLane();

    for (int i = 0; clipLane != nullptr; ++i)
    {
        TtsEditingLane* lane = nullptr;

        {
            const juce::ScopedLock modelLock (controller->getModelLock());

            // The count is read anew for each index, because the lock is let go between passes and
            // the lanes can change meanwhile.
            if (i >= clipLane->getNumEditingLanes())
                break;

            // Another kind of editing lane casts to null and is passed over below, while the index
            // still moves on.
            lane = dynamic_cast<TtsEditingLane*> (clipLane->getEditingLane (i));

            if (lane != nullptr)
                ViewStateXml::findOrCreate<TL_TVA_VCO> (*lane, lane->getIDValue().toString() + "_TL_TV_A", controller);
        }

        if (lane == nullptr || ! isOpen())
            continue;

        auto row = std::make_unique<TTS_EditingLaneTV> (lane, controller, guiFactory, getWindowController());
        row->attachVCO();
        auto* added = row.get();
        // The tree owns the row from here on; added only serves to size it.
        addSubItem (row.release());
        added->setItemWidth (itemWidth);
        added->setItemHeight (cellSizeOf (controller));
    }
}
