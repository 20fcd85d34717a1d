#pragma once

#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "GUI/ViewHop.h"
#include "Patterns/Composite/Component.h"

#include <atomic>
#include <functional>

/** What an item of the lane trees keeps of its lane: the lane (weakly), the lane's
    TL_TVA_VCO, and whether the lane was deleted. The item's listeners are registered with
    both; the lane's deletion is noticed on any thread under the model lock, where the lane
    is let go of, and the view state is let go of on the message thread in a hop. */
class TimelineLaneLink
{
public:
    TimelineLaneLink (Comp::Component* lane, Controller& controller, Comp::Component::Listener& laneListener,
                      TL_TVA_VCO::Listener& stateListener, std::function<void()> onLaneGone = {});
    ~TimelineLaneLink();

    /** Finds the view state filed under the key, or makes one (then onCreated sets it up)
        and files it; listens to it and to the lane. Null without a lane. */
    TL_TVA_VCO* attach (const juce::String& key, const std::function<void (TL_TVA_VCO&)>& onCreated = {});

    /** Any thread, under the model lock: true when the component is the lane, told the
        first time; the lane is no longer listened to. */
    bool noticeDeletion (Comp::Component* component);

    /** Any thread. */
    bool isLane (const Comp::Component* component) const noexcept { return component == laneIdentity; }
    Comp::Component* getLane() const noexcept { return lane.get(); }
    TL_TVA_VCO* getViewState() const noexcept { return viewState.get(); }
    bool isLaneDeleted() const noexcept       { return laneDeleted; }
    /** The lane's ID as text; empty without a lane. */
    juce::String getLaneName() const;
    /** The lane's name to drag; nothing while dragging is switched off. */
    juce::var getDragDescription() const;

private:
    void forgetViewState();

    Controller& controller;
    const Comp::Component* const laneIdentity;
    juce::WeakReference<Comp::Component> lane;
    juce::WeakReference<TL_TVA_VCO> viewState;
    Comp::Component::Listener& laneListener;
    TL_TVA_VCO::Listener& stateListener;
    std::function<void()> onLaneGone;
    std::atomic<bool> laneDeleted { false };
    ViewHop::Flag laneGone;

    JUCE_DECLARE_NON_COPYABLE (TimelineLaneLink)
};
