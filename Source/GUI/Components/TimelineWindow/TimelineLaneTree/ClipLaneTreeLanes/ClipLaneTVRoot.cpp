/*
 * Fills the root of the lane tree with one row per recording lane when it opens, and empties it
 * when it closes. Lanes are fetched one at a time under the model lock, and addLaneRow() builds
 * each row after the lock is released.
 */
#include "ClipLaneTVRoot.h"

#include "ClipLaneTV.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Program/Controller.h"

ClipLaneTVRoot::ClipLaneTVRoot (Controller* c, GuiFactory* factory, TimelineWindowController* timelineController)
    : TimelineLaneTVItem (c, timelineController),
      guiFactory (factory)
{
    // The root stands for no lane, so its key is a fixed text and not derived from a lane's ID.
    vcoKey = "RootItem";
}

ClipLaneTVRoot::~ClipLaneTVRoot() = default;

bool ClipLaneTVRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (controller->isMouseTouchEnabled())
        return false;

    auto* tree = getOwnerView();
    // With no owner view the answer is false; otherwise the drag must have started in this very
    // tree component.
    return tree != nullptr && details.sourceComponent.get() == tree;
}

void ClipLaneTVRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int)
{
    if (items.size() == 1)
        treeHasChanged();
}

void ClipLaneTVRoot::itemOpennessChanged (bool isNowOpen)
{
    // Closing drops the rows; an open that finds rows (told twice) keeps them.
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    if (getNumSubItems() > 0)
        return;

    for (int i = 0;; ++i)
    {
        ClipLane* lane = nullptr;

        {
            const juce::ScopedLock modelLock (controller->getModelLock());
            auto* model = controller->getModel();

            // A busy model counts -1 lanes, which ends the filling at once.
            if (model == nullptr || i >= model->getNumRecordingLanes())
                break;

            // A null lane is skipped without ending the loop, so the lanes after it still get
            // their rows.
            lane = model->getRecordingLane (i);

            if (lane != nullptr)
                ViewStateXml::findOrCreate<TL_TVA_VCO> (*lane, lane->getIDValue().toString() + "_TL_TV_A", controller);
        }

        if (lane != nullptr)
            addLaneRow (lane);
    }
}

void ClipLaneTVRoot::addLaneRow (ClipLane* lane)
{
    // Checked for each lane, so that no row is added to a root that is closed.
    if (! isOpen())
        return;

    auto row = std::make_unique<ClipLaneTV> (lane, controller, guiFactory, getWindowController());
    row->attachVCO();
    auto* added = row.get();
    addSubItem (row.release());
    added->setItemWidth (itemWidth);
    added->setItemHeight (cellSizeOf (controller));
}
