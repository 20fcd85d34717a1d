/*
 * Fills the label tree from the model's recording lanes and turns a drop of labels into undoable
 * move commands. The lanes are read under the model lock, while the labels are built after it is
 * released. Moves change the model first; the tree is then told that it has changed.
 */
#include "ClipLaneTVLabelRoot.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "ClipLaneTV_Label.h"

#include "GUI/CellSize.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"

ClipLaneTVLabelRoot::ClipLaneTVLabelRoot (Controller* c, GuiFactory* factory, TimelineWindowController* timelineController)
    : TimelineLaneTVItem (c, timelineController),
      guiFactory (factory)
{
    vcoKey = "RootItem";
}

ClipLaneTVLabelRoot::~ClipLaneTVLabelRoot() = default;

bool ClipLaneTVLabelRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (controller->isMouseTouchEnabled())
        return false;

    auto* tree = getOwnerView();
    // Without the null test, a drag whose source component has been deleted would match a missing
    // tree, null against null.
    return tree != nullptr && details.sourceComponent.get() == tree;
}

// A null model, or a lane that is not in it, yields fromElsewhere, which DropPlacement then
// receives in place of an index.
int ClipLaneTVLabelRoot::indexInModel (ClipLane* lane) const
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* model = controller->getModel();

    for (int i = 0; model != nullptr && i < model->getNumRecordingLanes(); ++i)
        if (model->getRecordingLane (i) == lane)
            return i;

    return DropPlacement::fromElsewhere;
}

void ClipLaneTVLabelRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    juce::Array<ClipLane*> lanes;

    for (auto* item : items)
    {
        auto* label = dynamic_cast<ClipLaneTV_Label*> (item);

        // A single item of another kind refuses the whole drop; this happens before any command
        // runs, so nothing is half moved.
        if (label == nullptr)
            return;

        lanes.add (label->getClipLane());
    }

    auto& commands = controller->getCommandManager();
    // Ends the command group open so far, so that the moves do not join an earlier undo step.
    commands.commit();

    // Each lane goes to the drop point as it stands then (so rows dropped together land in
    // reverse), the drop point counted without the lane itself.
    for (auto* lane : lanes)
        if (lane != nullptr)
            commands.perform (std::make_unique<MoveComponent<ClipLane, ClipLane>> (
                controller, lane, nullptr, DropPlacement::indexFor (indexInModel (lane), insertIndex)));

    treeHasChanged();
}

void ClipLaneTVLabelRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen || getNumSubItems() > 0)
    {
        clearSubItems();
        return;
    }

    // The lane count is read again on each pass, because the lock is released between lanes and
    // the model may shrink meanwhile.
    for (int i = 0;; ++i)
    {
        ClipLane* lane = nullptr;

        {
            const juce::ScopedLock modelLock (controller->getModelLock());
            auto* model = controller->getModel();

            // A busy model counts -1 lanes, which ends the filling at once.
            if (model == nullptr || i >= model->getNumRecordingLanes())
                break;

            lane = model->getRecordingLane (i);

            // The lane's view state is looked up or made while the lock is still held, and before
            // addLaneLabel attaches the label to its own.
            if (lane != nullptr)
                ViewStateXml::findOrCreate<TL_TVA_VCO> (*lane, lane->getIDValue().toString() + "_TL_TV_A", controller);
        }

        // An empty slot is skipped and does not end the filling.
        if (lane != nullptr)
            addLaneLabel (lane);
    }
}

void ClipLaneTVLabelRoot::addLaneLabel (ClipLane* lane)
{
    // A closed root holds no labels; the next opening reads the lane from the model.
    if (! isOpen())
        return;

    auto label = std::make_unique<ClipLaneTV_Label> (lane, controller, guiFactory, getWindowController());
    label->attachVCO();
    label->setOpen (false);
    // Kept because release() hands ownership to the tree, and the size is set after the label has
    // joined it.
    auto* added = label.get();
    addSubItem (label.release());
    added->setItemWidth (itemWidth);
    added->setItemHeight (cellSizeOf (controller));
}
