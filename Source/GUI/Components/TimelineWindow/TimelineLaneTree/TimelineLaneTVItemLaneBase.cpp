/*
 * Gives a lane item its stored row height and keeps its view state filed under the lane's current
 * name. The constructor reads the name, then attaches the link with a key made from it, so the two
 * steps cannot be swapped. Later height changes come in through rowHeightChanged, and moveVCO
 * files the state again when the name has changed.
 */
#include "TimelineLaneTVItemLaneBase.h"
#include "TimelineLaneTVItemLaneComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBase.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    const juce::String viewStateSuffix ("_TL_TV_A");
}

TimelineLaneTVItemLaneBase::TimelineLaneTVItemLaneBase (Comp::Component* l, Controller* c,
                                                        TimelineWindowController* timelineController)
    : TimelineLaneTVItem (c, timelineController),
      link (l, *c, *this, *this, [this] { if (auto* v = vco.get()) v->removeListener (this); })
{
    const int cell = cellSizeOf (c);

    // With a tree width of 200 and a cell of 24 this gives 200 + 216 = 416.
    if (auto* settings = c->getSettingsModel())
        itemWidth = settings->getTreeWidth() + 9 * cell;

    vcoKey = link.getLaneName();

    // Only a newly made state gets the default height, 120 for a cell of 24; a found one keeps its
    // own.
    if (auto* laneState = link.attach (vcoKey + viewStateSuffix, [cell] (TL_TVA_VCO& made) { made.setRowHeight (5 * cell); }))
        itemHeight = laneState->getRowHeight();

    lastRowHeight = itemHeight;
}

TimelineLaneTVItemLaneBase::~TimelineLaneTVItemLaneBase() = default;

void TimelineLaneTVItemLaneBase::updateVCOKey()
{
    // Once the lane is gone the last key is kept rather than replaced by an empty name.
    if (link.getLane() != nullptr)
        vcoKey = link.getLaneName();
}

void TimelineLaneTVItemLaneBase::moveVCO (const juce::String& suffix, Comp::Component* host)
{
    // The old key must be read before updateVCOKey overwrites it, as the state is still filed
    // under it.
    const auto oldKey = vcoKey;
    EditTreeBase::moveVCO (suffix, host);
    updateVCOKey();

    if (host == nullptr || oldKey == vcoKey)
        return;

    // For a lane renamed from "a" to "b", the state leaves "a_TL_TV_A" and is filed as
    // "b_TL_TV_A", with its ID changed to match.
    if (auto moved = host->releaseVCO (oldKey + viewStateSuffix))
    {
        moved->setID (vcoKey + viewStateSuffix);
        host->setVCO (vcoKey + viewStateSuffix, std::move (moved));
    }
}

void TimelineLaneTVItemLaneBase::setItemHeight (int height)
{
    itemHeight = height;

    // Children stay one cell high whatever this row's height is. The qualified call goes straight
    // to EditTreeBase, past any override in the child.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            child->EditTreeBase::setItemHeight (cellSizeOf (controller));
}

void TimelineLaneTVItemLaneBase::detachVCO()
{
    TimelineLaneTVItem::detachVCO();

    // After the lane's deletion the link's hop removes this listener instead.
    if (link.getLane() != nullptr && ! link.isLaneDeleted())
        if (auto* laneState = link.getViewState())
            laneState->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

std::unique_ptr<juce::Component> TimelineLaneTVItemLaneBase::createItemComponent()
{
    return TimelineLaneTVItemLaneComponent::create (controller, getVCOKey(), this, link.getLane(), createBackground(),
                                                    getWindowController());
}

void TimelineLaneTVItemLaneBase::rowHeightChanged()
{
    // The comparison with the last height keeps an unchanged value from rebuilding the tree.
    if (auto* laneState = link.getViewState(); laneState != nullptr && laneState->getRowHeight() != lastRowHeight)
    {
        // Called on the base class, so the loop over the children in this class's override does
        // not run.
        EditTreeBase::setItemHeight (laneState->getRowHeight());
        treeHasChanged();
    }

    lastRowHeight = itemHeight;
}

void TimelineLaneTVItemLaneBase::idChanged (Comp::Component* component, const juce::String& newId)
{
    // IDs of components other than the lane are not passed on.
    if (link.isLane (component))
        EditTreeBase::idChanged (component, newId);
}
