#pragma once

#include "KeyframeComponentConstrainer.h"

#include "GUI/Components/CommonComponents/PopUpMenuHost.h"
#include "GUI/Components/CommonComponents/TimelinesDraggableComponent.h"
#include "GUI/Components/CommonComponents/TimelinesDragger.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "GUI/ViewHop.h"
#include "Model/TimelineLanes/KeyframeBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class Controller;
class KeyframeLaneComponent;

/** The view of one keyframe on a keyframe lane, and the base of every handle: placed
    from the keyframe's time, a row by its index, as wide as the distance to the next
    keyframe (at most four cells). A press selects it; a drag moves the lane's selected
    keyframes together through the lane's dragger, scrolling the view at its ends; the
    release files every moved keyframe's time as one undo step. Paints nothing itself.

    The keyframe's callbacks arrive on any thread: they only hop. Message thread. */
class KeyframeHandleComponent : public juce::Component,
                                public juce::ApplicationCommandTarget,
                                public TimelinesDraggableComponent,
                                protected KeyframeBase::Listener,
                                public TimelineWindowController::Listener,
                                public PopUpMenuHost
{
public:
    KeyframeHandleComponent (Controller* controller, KeyframeBase* keyframe, TimelinesDragger* dragger,
                             TimelineWindowController* windowController);
    ~KeyframeHandleComponent() override;

    virtual void positionChanged();
    virtual void updatePosition (int index);
    virtual int getRowY (int index) const;
    virtual void updateWidth (int index);
    virtual int getWidthForDuration (juce::int64 duration);
    virtual void setNarrowWidth (int w);
    virtual void setHandleWidth (int w);
    virtual void startListening();
    virtual void stopListening();
    virtual juce::int64 getDuplicateOffset();

    KeyframeBase* getKeyframe() const      { return keyframe.get(); }
    KeyframeLaneComponent* getLane() const;
    KeyframeComponentConstrainer& getConstrainer() noexcept { return constrainer; }
    int getMinWidth() const noexcept       { return minWidth; }
    int getCurrentWidth() const noexcept   { return currentWidth; }
    juce::int64 getLastPositionTime() const noexcept { return lastPositionTime; }
    bool isSelected() const;
    /** Red, green and blue at 4/7, alpha kept: a keyframe waiting in a cut. */
    static juce::Colour darkenedForCut (juce::Colour fill);

    // TimelinesDraggableComponent
    TimelinesDraggable* getDraggable() override;
    juce::int64 getTimeForX (int x, int width) override;
    int getXForTime (juce::int64 time) override;
    /** Moves the view by half a cell when the handle reaches past either end of it. */
    virtual void autoScroll (juce::Point<int> movement);
    /** What a press hands the dragger. */
    virtual TimelinesDragSettings getDragSettings() { return {}; }

    // juce::Component
    void resized() override;
    void moved() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    // PopUpMenuHost
    bool menuAllowed() override { return true; }
    bool canCopy() override     { return true; }
    bool canPaste() override    { return false; }
    void cut() override;
    void copy() override;
    void duplicate() override;
    void deleteItems() override;

    // TimelineWindowController::Listener
    void clearSelection() override;
    int getKeyframeKind() override { return TimelineWindowController::stateKeyframes; }

protected:
    // KeyframeBase::Listener (any thread)
    void keyframeChanged() override { repaintHop.set(); }
    void keyframeWillBeDeleted (KeyframeBase* dying) override;

    /** Whether the clipboard holds a cut with this keyframe among its items. */
    bool isInCutClipboard() const;
    void captureDragStartTimes();
    /** Files the moved keyframes' times as one undo step back to their drag start times. */
    void commitMovedKeyframes();

    Controller* controller;
    juce::WeakReference<KeyframeBase> keyframe;
    TimelinesDragger* dragger;
    juce::int64 lastPositionTime = 0;
    juce::Rectangle<int> cachedBounds { -1, -1, -1, -1 };
    int minWidth, currentWidth, maxWidth;
    KeyframeComponentConstrainer constrainer;
    juce::Point<int> mouseDownPoint;
    bool layoutInProgress = false;
    std::atomic<bool> listening { false };
    ViewHop::Flag repaintHop;

    friend class KeyframeLaneComponent;
    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyframeHandleComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyframeHandleComponent)
};
