#include "TimelineLaneTVA_Label.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Program/Controller.h"

TimelineLaneTVA_Label::TimelineLaneTVA_Label (Comp::Component* l, Controller* c, TimelineWindowController* timelineController)
    : TimelineLaneTVItem (c, timelineController),
      laneIdentity (l),
      lane (l),
      laneGone (*c, [this] { forgetLane(); })
{
    const juce::ScopedLock modelLock (c->getModelLock());

    if (l == nullptr)
        return;

    vcoKey = l->getIDValue().toString();
    auto& laneState = ViewStateXml::findOrCreate<TL_TVA_VCO> (*l, vcoKey + "_TL_TV_A", c);
    viewState = &laneState;
    l->addListener (static_cast<Comp::Component::Listener*> (this));
    laneState.addListener (this);

    EditTreeBase::setItemHeight (laneState.getRowHeight());
    treeHasChanged();
}

TimelineLaneTVA_Label::~TimelineLaneTVA_Label()
{
    laneGone.cancel();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* l = lane.get(); l != nullptr && ! laneDeleted)
        l->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* laneState = viewState.get())
        laneState->removeListener (this);
}

void TimelineLaneTVA_Label::attachVCO()
{
    if (auto* v = vco.get())
        v->removeListener (this);

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* host = getVCOHost();

    if (host == nullptr)
        return;

    auto& treeState = ViewStateXml::findOrCreate<EditTreeVCO> (*host, getVCOKey() + getVCOKeySuffix(), controller);
    vco = &treeState;
    treeState.addListener (this);
}

void TimelineLaneTVA_Label::updateVCOKey()
{
    if (auto* l = lane.get())
        vcoKey = l->getIDValue().toString();
}

void TimelineLaneTVA_Label::moveVCO (const juce::String& suffix, Comp::Component* host)
{
    EditTreeBase::moveVCO (suffix, host);
    updateVCOKey();
}

juce::var TimelineLaneTVA_Label::getDragSourceDescription()
{
    auto* l = lane.get();

    if (l == nullptr || controller->isMouseTouchEnabled())
        return {};

    return l->getIDValue().getValue();
}

void TimelineLaneTVA_Label::rowHeightChanged()
{
    if (auto* laneState = viewState.get())
        EditTreeBase::setItemHeight (laneState->getRowHeight());

    treeHasChanged();
}

void TimelineLaneTVA_Label::willBeDeleted (Comp::Component* component)
{
    if (component != laneIdentity || laneDeleted.exchange (true))
        return;

    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    laneGone.set();
}

void TimelineLaneTVA_Label::forgetLane()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* laneState = viewState.get())
        laneState->removeListener (this);

    viewState = nullptr;
}
