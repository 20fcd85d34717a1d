/*
 * Lists the type tag lanes of one type-tag-string lane as child labels and keeps that list right
 * when one of them is deleted. Opening collects the lanes and starts listening to them; closing
 * stops the listening and drops the labels. A deletion is noted in willBeDeleted(), and the
 * subLaneGone hop then rebuilds the children.
 */
#include "TTS_EditingLaneTV_Label.h"
#include "TTS_EditingLaneTV_LabelItemComponent.h"
#include "TT_EditingLaneTV_Label.h"

#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Program/Controller.h"

TTS_EditingLaneTV_Label::TTS_EditingLaneTV_Label (TtsEditingLane* shownLane, Controller* c, GuiFactory* factory,
                                                  TimelineWindowController* timelineController)
    : TimelineLaneTVA_Label (shownLane, c, timelineController),
      guiFactory (factory),
      subLaneGone (*c, [this] { rebuildAfterRemoval(); })
{
}

TTS_EditingLaneTV_Label::~TTS_EditingLaneTV_Label()
{
    // The hop is cancelled first, because its callback works on this object.
    subLaneGone.cancel();
    stopWatchingSubLanes();
}

TtsEditingLane* TTS_EditingLaneTV_Label::getTtsLane() const
{
    return dynamic_cast<TtsEditingLane*> (getLane());
}

TTS_EditingLaneTV_LabelItemComponent* TTS_EditingLaneTV_Label::getRow() const
{
    return dynamic_cast<TTS_EditingLaneTV_LabelItemComponent*> (getRowComponent());
}

std::unique_ptr<juce::Component> TTS_EditingLaneTV_Label::createItemComponent()
{
    auto row = TTS_EditingLaneTV_LabelItemComponent::create (controller, guiFactory, getVCOKey(), this, getTtsLane());
    // Stored before setOpen(), because itemOpennessChanged() looks the row up to pass the open
    // state on to its button.
    rowComponent = row.get();

    if (auto* v = vco.get())
        setOpen (v->isOpen());

    return row;
}

void TTS_EditingLaneTV_Label::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen && getNumSubItems() == 0)
    {
        addSubLaneLabels();
    }
    else
    {
        stopWatchingSubLanes();
        clearSubItems();
    }

    if (auto* row = getRow())
        row->setOpenState (isNowOpen);
}

void TTS_EditingLaneTV_Label::addSubLaneLabels()
{
    // Lanes are collected and listened to under one lock, so that none can go unnoticed in
    // between; the labels are built after it is released.
    juce::Array<TypeTagEditingLane*> subLanes;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* tts = getTtsLane(); tts != nullptr && ! tts->isDeleted())
        {
            for (int i = 0; i < tts->getNumTypeTagEditingLanes(); ++i)
            {
                if (auto* sub = tts->getTypeTagEditingLane (i); sub != nullptr && ! sub->isDeleted())
                {
                    subLanes.add (sub);
                    sub->addListener (static_cast<Comp::Component::Listener*> (this));
                    watchedSubLanes.add (sub);
                }
            }
        }
    }

    for (auto* sub : subLanes)
    {
        auto label = std::make_unique<TT_EditingLaneTV_Label> (sub, controller, getWindowController());
        label->attachVCO();
        label->setOpen (false);
        auto* added = label.get();
        addSubItem (label.release());
        // The qualified call runs the base version and bypasses overrides in the label's class.
        added->EditTreeBase::setItemHeight (getItemHeight());
    }
}

void TTS_EditingLaneTV_Label::stopWatchingSubLanes()
{
    // willBeDeleted() changes the watched list from the model's side, so the list is walked and
    // cleared under the model lock.
    const juce::ScopedLock modelLock (controller->getModelLock());

    for (auto* sub : watchedSubLanes)
        sub->removeListener (static_cast<Comp::Component::Listener*> (this));

    watchedSubLanes.clear();
}

void TTS_EditingLaneTV_Label::willBeDeleted (Comp::Component* component)
{
    // A component that is not a watched sub-lane, such as this label's own lane, is left to the
    // base class.
    if (! watchedSubLanes.contains (component))
    {
        TimelineLaneTVA_Label::willBeDeleted (component);
        return;
    }

    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    // Taken off the list now, so that stopWatchingSubLanes() does not touch the lane after it is
    // gone.
    watchedSubLanes.removeFirstMatchingValue (component);
    subLaneGone.set();
}

// The children are made again from the sub-lanes now in the lane, in both trees.
void TTS_EditingLaneTV_Label::rebuildAfterRemoval()
{
    // A closed label has no children to rebuild; its next opening reads the lanes afresh.
    if (! isOpen())
        return;

    if (auto* v = vco.get(); v != nullptr && v->isOpen())
    {
        // Going through the view state lets its other followers close and reopen too; without an
        // open one, only this label is toggled.
        v->setOpen (false);
        v->setOpen (true);
    }
    else
    {
        setOpen (false);
        setOpen (true);
    }
}
