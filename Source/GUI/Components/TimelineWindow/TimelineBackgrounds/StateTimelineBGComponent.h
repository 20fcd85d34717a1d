#pragma once

#include "TimelineBaseComponent.h"

#include "Model/TimelineLanes/TimelineLane.h"

#include <memory>

class GuiFactory;
class StateLaneComponent;
class StateTimelineLane;

/** The state lane's grid: it holds the lane of state handles between its margins, makes
    the handles of keyframes added to the model's state lane, outlines the lane while it
    has the window's focus, and creates a state keyframe where it is double-clicked, from
    the state the user picks. Lane calls arrive on engine threads and only hop. */
class StateTimelineBGComponent : public TimelineBaseComponent,
                                 protected TimelineLane::Listener
{
public:
    StateTimelineBGComponent (Controller* controller, GlobalTransport* transport, GuiFactory* guiFactory,
                              StateTimelineLane* lane, TimelineWindowController* windowController);
    ~StateTimelineBGComponent() override;

    StateLaneComponent& getLaneComponent() noexcept { return *laneComponent; }
    /** The time under x, the margin taken off: the lane's time at that point. */
    juce::int64 getTimeAtX (int x) const noexcept { return getTimeForX (x - margin); }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** Opens the state picker; the picked state becomes a keyframe at the time. */
    void createKeyframeAt (juce::int64 time);

private:
    void keyframeAdded (KeyframeBase* keyframe) override;
    void totalDurationChanged (juce::int64 ms) override;
    void willBeDeleted (Comp::Component* component) override;
    void addHandleFor (KeyframeBase* keyframe);
    TimelineLane* getLane() const;

    juce::WeakReference<Comp::Component> lane;
    GuiFactory* guiFactory;
    std::unique_ptr<StateLaneComponent> laneComponent;
    ViewHop::Flag repaintOnDuration;

    JUCE_DECLARE_WEAK_REFERENCEABLE (StateTimelineBGComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateTimelineBGComponent)
};
