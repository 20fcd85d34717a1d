/*
 * Gives a type-tag-string lane's row its background strip and, while it is open, a child row for
 * each of its type tag lanes. Every child is told its parent row, which it uses to have the rows
 * rebuilt when its own lane is deleted.
 */
#include "TTS_EditingLaneTV.h"

#include "TT_EditingLaneTV.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TTS_BG.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Program/Controller.h"

TTS_EditingLaneTV::TTS_EditingLaneTV (TtsEditingLane* lane, Controller* c, GuiFactory* factory,
                                      TimelineWindowController* timelineController)
    : TimelineLaneTVItemLaneBase (lane, c, timelineController),
      guiFactory (factory)
{
}

TTS_EditingLaneTV::~TTS_EditingLaneTV() = default;

TtsEditingLane* TTS_EditingLaneTV::getEditingLane() const
{
    return dynamic_cast<TtsEditingLane*> (getLane());
}

void TTS_EditingLaneTV::itemOpennessChanged (bool isNowOpen)
{
    // Closing drops the rows; an open that finds rows (told twice) keeps them.
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    if (getNumSubItems() > 0)
        return;

    auto* ttsLane = getEditingLane();

    // A lane that is gone gives null here, and the row then stays without children.
    for (int i = 0; ttsLane != nullptr; ++i)
    {
        TypeTagEditingLane* lane = nullptr;

        {
            const juce::ScopedLock modelLock (controller->getModelLock());

            // Lanes may be added or removed between passes, when the lock is free, so the bound is
            // not cached.
            if (i >= ttsLane->getNumTypeTagEditingLanes())
                break;

            lane = ttsLane->getTypeTagEditingLane (i);

            // The view state is looked up or made while the lane is held under the lock, ahead of
            // the row that attaches to it.
            if (lane != nullptr)
                ViewStateXml::findOrCreate<TL_TVA_VCO> (*lane, lane->getIDValue().toString() + "_TL_TV_A", controller);
        }

        if (lane == nullptr || ! isOpen())
            continue;

        auto row = std::make_unique<TT_EditingLaneTV> (lane, controller, guiFactory, getWindowController());
        // Set before the row joins the tree, so that a deletion noticed from then on already finds
        // the row to rebuild.
        row->setParentRow (this);
        row->attachVCO();
        auto* added = row.get();
        addSubItem (row.release());
        added->setItemWidth (itemWidth);
        added->setItemHeight (cellSizeOf (controller));
    }
}

std::unique_ptr<TimelineBase> TTS_EditingLaneTV::createBackground()
{
    return std::make_unique<TTS_BG> (controller, guiFactory, getEditingLane(), getWindowController());
}
