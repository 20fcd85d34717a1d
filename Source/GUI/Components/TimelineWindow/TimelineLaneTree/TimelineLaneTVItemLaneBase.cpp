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
      laneIdentity (l),
      lane (l),
      laneGone (*c, [this] { forgetLane(); })
{
    const int cell = cellSizeOf (c);

    if (auto* settings = c->getSettingsModel())
        itemWidth = settings->getTreeWidth() + 9 * cell;

    const juce::ScopedLock modelLock (c->getModelLock());

    if (l == nullptr)
        return;

    vcoKey = l->getIDValue().toString();
    const auto key = vcoKey + viewStateSuffix;

    if (auto* found = dynamic_cast<TL_TVA_VCO*> (l->getVCO (key)))
    {
        viewState = found;
        itemHeight = found->getRowHeight();
    }
    else
    {
        auto& created = ViewStateXml::findOrCreate<TL_TVA_VCO> (*l, key, c);
        viewState = &created;
        itemHeight = 5 * cell;
        created.setRowHeight (5 * cell);
    }

    lastRowHeight = itemHeight;
    l->addListener (static_cast<Comp::Component::Listener*> (this));
    viewState->addListener (this);
}

TimelineLaneTVItemLaneBase::~TimelineLaneTVItemLaneBase()
{
    laneGone.cancel();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* l = lane.get(); l != nullptr && ! laneDeleted)
    {
        l->removeListener (static_cast<Comp::Component::Listener*> (this));

        if (auto* laneState = viewState.get())
            laneState->removeListener (this);
    }
}

void TimelineLaneTVItemLaneBase::updateVCOKey()
{
    if (auto* l = lane.get())
        vcoKey = l->getIDValue().toString();
}

void TimelineLaneTVItemLaneBase::moveVCO (const juce::String& suffix, Comp::Component* host)
{
    const auto oldKey = vcoKey;
    EditTreeBase::moveVCO (suffix, host);
    updateVCOKey();

    if (host == nullptr || oldKey == vcoKey)
        return;

    if (auto moved = host->releaseVCO (oldKey + viewStateSuffix))
    {
        moved->setID (vcoKey + viewStateSuffix);
        host->setVCO (vcoKey + viewStateSuffix, std::move (moved));
    }
}

void TimelineLaneTVItemLaneBase::setItemHeight (int height)
{
    itemHeight = height;

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            child->EditTreeBase::setItemHeight (cellSizeOf (controller));
}

void TimelineLaneTVItemLaneBase::detachVCO()
{
    TimelineLaneTVItem::detachVCO();

    if (lane.get() != nullptr && ! laneDeleted)
        if (auto* laneState = viewState.get())
            laneState->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

juce::var TimelineLaneTVItemLaneBase::getDragSourceDescription()
{
    auto* l = lane.get();

    if (l == nullptr || controller->isMouseTouchEnabled())
        return {};

    return l->getIDValue().getValue();
}

std::unique_ptr<juce::Component> TimelineLaneTVItemLaneBase::createItemComponent()
{
    return TimelineLaneTVItemLaneComponent::create (controller, getVCOKey(), this, lane.get(), createBackground(),
                                                    getWindowController());
}

void TimelineLaneTVItemLaneBase::rowHeightChanged()
{
    if (auto* laneState = viewState.get(); laneState != nullptr && laneState->getRowHeight() != lastRowHeight)
    {
        EditTreeBase::setItemHeight (laneState->getRowHeight());
        treeHasChanged();
    }

    lastRowHeight = itemHeight;
}

void TimelineLaneTVItemLaneBase::idChanged (Comp::Component* component, const juce::String& newId)
{
    if (component == laneIdentity)
        EditTreeBase::idChanged (component, newId);
}

void TimelineLaneTVItemLaneBase::willBeDeleted (Comp::Component* component)
{
    if (component != laneIdentity || laneDeleted.exchange (true))
        return;

    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    laneGone.set();
}

void TimelineLaneTVItemLaneBase::forgetLane()
{
    if (auto* laneState = viewState.get())
        laneState->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);

    viewState = nullptr;
}
