/*
 * Presents a clip lane as a tree row with a label below it for each TTS editing lane. The child
 * labels are made when the row opens and deleted when it closes. The row component is created
 * separately and may be absent, so changes of openness test for it. Selecting the row tells the
 * Selector, and deletion works from the Selector's set rather than from the tree.
 */
#include "ClipLaneTV_Label.h"
#include "ClipLaneTV_LabelItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/EditingLaneTreeLabels/TTS_EditingLaneTV_Label.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/EditingLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteClipLane.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ClipLaneTV_Label::ClipLaneTV_Label (ClipLane* shownLane, Controller* c, GuiFactory* factory,
                                    TimelineWindowController* timelineController)
    : TimelineLaneTVA_Label (shownLane, c, timelineController),
      guiFactory (factory)
{
    setOpen (false);
}

ClipLaneTV_Label::~ClipLaneTV_Label() = default;

ClipLane* ClipLaneTV_Label::getClipLane() const
{
    // Null when the lane shown is not a ClipLane, so callers have to allow for that.
    return dynamic_cast<ClipLane*> (getLane());
}

ClipLaneTV_LabelItemComponent* ClipLaneTV_Label::getRow() const
{
    return dynamic_cast<ClipLaneTV_LabelItemComponent*> (getRowComponent());
}

void ClipLaneTV_Label::setItemHeight (int height)
{
    itemHeight = height;

    // height applies to this row alone; the children get the controller's cell size, however tall
    // the clip row is.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            child->setItemHeight (cellSizeOf (controller));
}

void ClipLaneTV_Label::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Only a selection is passed on; deselecting the row leaves the Selector as it is.
    if (isNowSelected)
        controller->getSelector().selectClipLane (getClipLane());
}

std::unique_ptr<juce::Component> ClipLaneTV_Label::createItemComponent()
{
    auto row = ClipLaneTV_LabelItemComponent::create (controller, guiFactory, getVCOKey(), this, getClipLane());
    // Set before setOpen below, which can call itemOpennessChanged, where the row is looked up to
    // update its button.
    rowComponent = row.get();

    // Brings the row to the openness kept in its view state, if it has one.
    if (auto* v = vco.get())
        setOpen (v->isOpen());

    return row;
}

void ClipLaneTV_Label::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen && getNumSubItems() == 0)
        addEditingLaneLabels();
    else
        clearSubItems();

    if (auto* row = getRow())
    {
        row->setOpenState (isNowOpen);
        row->updateOpenButton();
    }
}

void ClipLaneTV_Label::addEditingLaneLabels()
{
    // The lanes are collected under the lock and the labels built after its release, so that the
    // model is not held while the tree changes.
    juce::Array<EditingLane*> editingLanes;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* clip = getClipLane())
            for (int i = 0; i < clip->getNumEditingLanes(); ++i)
                editingLanes.add (clip->getEditingLane (i));
    }

    for (auto* editingLane : editingLanes)
    {
        auto label = createEditingLaneLabel (editingLane);

        // createEditingLaneLabel returns null for lanes other than TTS ones, and those get no row.
        if (label == nullptr)
            continue;

        label->attachVCO();
        label->setOpen (false);
        auto* added = label.get();
        addSubItem (label.release());
        // The qualified name bypasses virtual dispatch: the EditTreeBase version runs even if the
        // label's class overrides setItemHeight.
        added->EditTreeBase::setItemHeight (cellSizeOf (controller));
    }
}

std::unique_ptr<TimelineLaneTVA_Label> ClipLaneTV_Label::createEditingLaneLabel (EditingLane* lane)
{
    if (auto* tts = dynamic_cast<TtsEditingLane*> (lane))
        return std::make_unique<TTS_EditingLaneTV_Label> (tts, controller, guiFactory, getWindowController());

    return nullptr;
}

void ClipLaneTV_Label::deleteSelectionSet()
{
    auto& selector = controller->getSelector();
    // Held in a local of its own, so that clearing the selection inside the loop does not disturb
    // the iteration.
    const auto selection = selector.getSelectionSet();
    auto& commands = controller->getCommandManager();
    // Starts a new undo step, so that the deletions are not joined to earlier commands.
    commands.commit();

    for (auto* component : selection)
    {
        auto* clip = dynamic_cast<ClipLane*> (component);

        // Selected components of other kinds are passed over and stay as they are.
        if (clip == nullptr)
            continue;

        // Both are cleared before the command runs, so that the selection does not go on referring
        // to the lane being deleted.
        selector.selectEditingLane (nullptr);
        selector.setLastSelected (nullptr);
        commands.perform (std::make_unique<DeleteClipLane> (controller, clip));
    }
}
