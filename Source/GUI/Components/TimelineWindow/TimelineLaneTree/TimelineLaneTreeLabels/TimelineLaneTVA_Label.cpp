/*
 * Ties a label item to the view states it shares through its lane: the row height is read from the
 * state the link attaches, and the open state is found or created on the lane. Both are filed
 * under the lane's name, so the key is set before anything is attached.
 */
#include "TimelineLaneTVA_Label.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Program/Controller.h"

TimelineLaneTVA_Label::TimelineLaneTVA_Label (Comp::Component* l, Controller* c, TimelineWindowController* timelineController)
    : TimelineLaneTVItem (c, timelineController),
      link (l, *c, *this, *this)
{
    vcoKey = link.getLaneName();

    if (auto* laneState = link.attach (vcoKey + "_TL_TV_A"))
    {
        EditTreeBase::setItemHeight (laneState->getRowHeight());
        treeHasChanged();
    }
}

TimelineLaneTVA_Label::~TimelineLaneTVA_Label() = default;

void TimelineLaneTVA_Label::attachVCO()
{
    if (auto* v = vco.get())
        v->removeListener (this);

    // Held from looking up the host until the listener is added, so the lane cannot be deleted on
    // another thread in between.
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
    // Once the lane is gone, the last known name stays as the key.
    if (link.getLane() != nullptr)
        vcoKey = link.getLaneName();
}

void TimelineLaneTVA_Label::moveVCO (const juce::String& suffix, Comp::Component* host)
{
    EditTreeBase::moveVCO (suffix, host);
    updateVCOKey();
}

void TimelineLaneTVA_Label::rowHeightChanged()
{
    if (auto* laneState = link.getViewState())
        EditTreeBase::setItemHeight (laneState->getRowHeight());

    treeHasChanged();
}
