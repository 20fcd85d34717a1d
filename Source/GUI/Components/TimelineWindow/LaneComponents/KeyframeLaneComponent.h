#pragma once

#include "GUI/Components/CommonComponents/PopUpMenuHost.h"
#include "GUI/Components/CommonComponents/TimelinesDragger.h"
#include "GUI/Components/CommonComponents/TimelinesSelection.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "GUI/ViewHop.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/TimelineLane.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Controller;
class KeyframeBase;
class KeyframeHandleComponent;

/** The base of every timeline lane view: the keyframes of one model lane as handles placed
    by time over the lane's full width, lasso selection, the edit commands and menu, and
    paste. The lane maps the transport's whole duration onto its width.

    Lane and transport callbacks arrive on engine threads: they keep at most a weak
    reference and hop; handles are made, moved and laid out in the hops. The selection
    holds keyframes weakly and drops those gone from the lane before every use. */
class KeyframeLaneComponent : public juce::Component,
                              public juce::ApplicationCommandTarget,
                              public TimelineWindowController::Listener,
                              protected TimelineLane::Listener,
                              protected GlobalTransport::Listener,
                              public juce::LassoSource<TimelinesDraggable*>,
                              public PopUpMenuHost
{
public:
    static constexpr int defaultMaxHandles = 0xffffff;

    KeyframeLaneComponent (Controller* controller, TimelineLane* lane, TimelineWindowController* windowController);
    ~KeyframeLaneComponent() override;

    virtual void layoutHandles();
    virtual std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe);
    /** Inserts the handle at x, in left-to-right order; refused past maxHandles. */
    virtual void addHandle (int x, std::unique_ptr<KeyframeHandleComponent> handle);
    /** The time at x of a lane of that width (negative: the lane's own); no clamping. */
    virtual juce::int64 getTimeForX (int x, int width) const;
    virtual int getXForTime (juce::int64 t, int width) const;
    juce::int64 clampTime (juce::int64 t) const noexcept { return juce::jlimit (start, juce::jmax (start, end.load()), t); }
    virtual void moveHandle (KeyframeBase* keyframe);
    /** Places a copy (or, after a cut, the item itself) of a clipboard item; null is ignored. */
    virtual bool pasteKeyframe (Selectable* item, juce::int64 pasteTime) = 0;
    virtual bool clipboardMatchesLane() { return false; }
    /** The lane whose time mapping applies (value lanes inside a clip: the clip's lane). */
    virtual KeyframeLaneComponent* getLaneComponent() { return this; }
    virtual void onPlayStateChanged() {}
    virtual void onRecordingStateChanged() {}

    void removeHandle (KeyframeHandleComponent* handle);
    /** At most one layout is queued at a time. */
    void postLayout();
    void postRepaint() { repaintHop.set(); }
    bool pasteAtPlayhead();
    /** The handles of the visible keyframes and their two neighbours, or the too-many-keys
        text when they would be too dense. */
    void rebuildVisibleHandles();

    /** The selection, without the keyframes that are gone from the lane. */
    TimelinesSelection& liveSelection();
    TimelinesDragger& getDragger() noexcept              { return dragger; }
    TimelineLane* getLane() const;
    GlobalTransport* getTransport() const noexcept       { return GlobalTransport::Listener::getTransport(); }
    Controller* getController() const noexcept           { return controller; }
    int getNumHandles() const noexcept                   { return (int) handles.size(); }
    KeyframeHandleComponent* getHandle (int index) const;
    int indexOfHandle (const KeyframeHandleComponent* handle) const;
    KeyframeHandleComponent* findHandleFor (const KeyframeBase* keyframe) const;
    int getCellSize() const noexcept                     { return cellSize; }
    juce::int64 getStart() const noexcept                { return start; }
    juce::int64 getEnd() const noexcept                  { return end.load(); }
    juce::int64 getPasteTime() const noexcept            { return pasteTime; }
    bool showsTooManyKeys() const noexcept               { return tooManyKeys; }
    bool isInitialBuildPending() const noexcept          { return initialBuildPending; }
    void setMaxHandles (int n) noexcept                  { maxHandles = n; }
    /** Selects every keyframe of the lane's handles not selected yet. */
    void selectAllKeyframes();
    /** The clipboard := the selection, with the kind and the operation. */
    void storeClipboard (int clipboardMode, int kind);
    /** The selection changed: every view hears of it and the window shows it. */
    void selectionWasChanged();

    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // juce::LassoSource
    void findLassoItemsInArea (juce::Array<TimelinesDraggable*>& items, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<TimelinesDraggable*>& getLassoSelection() override { return liveSelection(); }

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    // PopUpMenuHost
    bool menuAllowed() override { return true; }
    bool canCopy() override     { return false; }
    bool canPaste() override;
    void paste() override;
    void duplicate() override;

    // TimelineWindowController::Listener
    void clearSelection() override                { selection.deselectAll(); }
    void keyframesAdded() override                { postRepaint(); }
    void keyframesRemoved() override              { postRepaint(); }
    void keyframesMoved() override                { postRepaint(); }
    void selectionChanged() override              { postRepaint(); }
    int getKeyframeKind() override                { return TimelineWindowController::stateKeyframes; }

protected:
    // TimelineLane::Listener (any thread)
    void keyframeAdded (KeyframeBase* keyframe) override;
    void keyframeMoved (KeyframeBase* keyframe, int index) override;
    void keyframeWillBeRemoved (KeyframeBase* keyframe) override;
    void keyframeRemoved() override;

    // GlobalTransport::Listener (any thread)
    void totalDurationChanged (juce::int64 ms) override;
    void playStateChanged (bool, bool) override        { playHop.set(); }
    void recordingStateChanged (bool, bool) override   { recordHop.set(); }
    void gridValueChanged (juce::int64 step) override;
    void snapChanged (bool) override                   {}
    void willBeDeleted (Comp::Component* component) override;

    using MakeKeyframe = std::function<std::unique_ptr<juce::UndoableAction> (juce::int64 time, TimelineLane& lane)>;
    /** One clipboard item pasted: after a cut the item's deletion, then what make builds at
        the item's time moved by the paste time less the clipboard's earliest, on this lane,
        each performed on the undo manager. False without a clipboard mode. */
    bool pasteItem (KeyframeBase* item, juce::int64 pasteTime, const MakeKeyframe& make);

    /** For lanes inside a clip's handle: a keyframe added while not recording gets a handle
        at the outer lane's x in a hop; recorded ones wait for the next rebuild. */
    void addHandleInClip (KeyframeBase* keyframe);
    /** Handles for every keyframe of the lane, once. */
    void buildHandles();
    void applyDuration();
    bool pasteAt (juce::int64 time);
    juce::Rectangle<int> getVisibleArea() const;
    void finishLasso();

    Controller* controller;
    juce::WeakReference<Comp::Component> lane;
    int cellSize;
    juce::int64 start = 0;
    std::atomic<juce::int64> end;
    std::vector<std::unique_ptr<KeyframeHandleComponent>> handles;   // children, left to right
    int maxHandles = defaultMaxHandles;
    TimelinesSelection selection;
    TimelinesDragger dragger;
    std::unique_ptr<juce::LassoComponent<TimelinesDraggable*>> lasso;
    juce::int64 pasteTime = 0;
    bool tooManyKeys = false;
    bool initialBuildPending = true;
    bool draggedSincePress = false;
    std::atomic<juce::int64> pendingGridStep { 0 };
    ViewHop::Flag layoutHop, repaintHop, selectionHop, playHop, recordHop, durationHop, removedHop, gridHop;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyframeLaneComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyframeLaneComponent)
};
