#pragma once

#include "TimelineBaseComponent.h"

#include "Model/TimelineLanes/TimelineLane.h"

#include <memory>

class ClipHandleComponent;
class ClipKeyframe;
class ClipLane;
class ClipLaneComponent;
class GuiFactory;
class ModelValueWatch;

/** A clip lane's grid: it holds the key and the interpolated lane component stacked
    between its margins, shows the one of the transport's lane choice (the other faint and
    deaf; neither for lane choice 2 while the address echoes), makes the handles of clip
    keyframes added to either lane and outlines the lane while it has the window's focus.
    While the transport plays or records the shown lane takes no input; a clip added while
    recording is the only live handle.

    Lane and transport calls arrive on engine threads and only hop. */
class ClipBGComponent : public TimelineBaseComponent,
                        protected TimelineLane::Listener
{
public:
    ClipBGComponent (Controller* controller, GuiFactory* guiFactory, GlobalTransport* transport, ClipLane* clipLane,
                     TimelineWindowController* windowController);
    ~ClipBGComponent() override;

    virtual std::unique_ptr<ClipLaneComponent> createKeyLaneComponent();
    virtual std::unique_ptr<ClipLaneComponent> createInterpolatedLaneComponent();
    /** Makes both lane components anew and shows the transport's lane choice. */
    void createLaneComponents();
    /** Opens the clip picker for a clip at the time on this lane. */
    virtual void openClipPicker (juce::int64 time);

    ClipLane* getClipLane() const;
    ClipLaneComponent* getKeyLaneComponent() const noexcept          { return keyLaneComponent.get(); }
    ClipLaneComponent* getInterpolatedLaneComponent() const noexcept { return interpolatedLaneComponent.get(); }
    /** The interpolated lane component for lane choice 2, else the key one. */
    ClipLaneComponent* getActiveLaneComponent() const;
    ClipHandleComponent* getLastAddedHandle() const;
    /** The time under x, the margin taken off. */
    juce::int64 getTimeAtX (int x) const noexcept { return getTimeForX (x - margin); }

    void showLaneForChoice (int choice);
    void lockActiveLane();
    void unlockActiveLane();
    /** A handle for a keyframe added to one of the lanes, unless it has one. */
    void addClipHandle (ClipKeyframe* keyframe);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

protected:
    // TimelineLane::Listener (any thread)
    void keyframeAdded (KeyframeBase* keyframe) override;

    // GlobalTransport::Listener (any thread)
    void playStateChanged (bool, bool) override        { transportHop.set(); }
    void recordingStateChanged (bool, bool) override   { transportHop.set(); }
    void laneChoiceChanged (int) override              { laneChoiceHop.set(); }
    void totalDurationChanged (juce::int64 ms) override;
    void willBeDeleted (Comp::Component* component) override;

private:
    void startListeningToLane();
    void stopListeningToLane();
    /** The transport's lane choice, locked or not by its state. */
    void showTransportLaneChoice();
    /** Locked while the transport plays or records, unlocked when it stops. */
    void followTransport();
    static void dimLaneComponent (juce::Component& lane);
    static void activateLaneComponent (juce::Component& lane);
    ClipLaneComponent* laneComponentFor (ClipKeyframe* keyframe) const;

    juce::WeakReference<ClipLane> clipLane;
    GuiFactory* guiFactory;
    std::unique_ptr<ClipLaneComponent> keyLaneComponent, interpolatedLaneComponent;
    juce::Component::SafePointer<juce::Component> lastAddedHandle;
    std::unique_ptr<ModelValueWatch> echoWatch;
    ViewHop::Flag transportHop, laneChoiceHop, repaintOnDuration;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ClipBGComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipBGComponent)
};
