#pragma once

#include "Patterns/Selectable.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class KeyframeLaneComponent;
class TimelineWindow;
class TimelinesDraggable;

/** The view state one timeline window shares with its lanes, handles, backgrounds and
    tree rows: the focused lane, the keyframe clipboard, the clip-trim mode of a clip drag
    and whether a handle is being dragged. Each of them registers a Listener, to which the
    controller broadcasts view-wide events. Owned by its TimelineWindow. Message thread. */
class TimelineWindowController : public juce::ChangeBroadcaster
{
public:
    enum ClipboardMode { cut = 0, copied = 1, nothingStored = 2 };
    enum KeyframeKind { valueKeyframes = 0, clipKeyframes = 1, stateKeyframes = 2, noKeyframes = 3 };

    class Listener : public juce::ChangeListener
    {
    public:
        /** Registers with the controller, which may be null. */
        explicit Listener (TimelineWindowController* controller);
        ~Listener() override;

        void changeListenerCallback (juce::ChangeBroadcaster*) override {}
        virtual void clearSelection() {}
        virtual void keyframesAdded() {}
        virtual void keyframesRemoved() {}
        virtual void keyframesMoved() {}
        virtual void selectionChanged() {}
        virtual void clipTrimModeChanged() {}
        virtual void viewScrolled() {}
        virtual int getKeyframeKind() { return noKeyframes; }

        TimelineWindowController* getWindowController() const { return windowController.get(); }

    private:
        juce::WeakReference<TimelineWindowController> windowController;
        juce::CriticalSection lock;

        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
        JUCE_DECLARE_NON_COPYABLE (Listener)
    };

    TimelineWindowController (Controller* controller, TimelineWindow* owner);
    ~TimelineWindowController() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void clearAllSelections();
    void notifyKeyframesAdded();
    void notifyKeyframesRemoved();
    void notifyKeyframesMoved();
    void notifySelectionChanged();
    void notifyClipTrimModeChanged();
    void notifyViewScrolled();

    /** The lane that took the last mouse-down; null once it is gone. */
    void setFocusedLane (Listener* lane);
    Listener* getFocusedLane() const { return focusedLane.get(); }

    void setClipTrimMode (int mode);
    int getClipTrimMode() const noexcept           { return clipTrimMode; }
    void setClipboardKind (int kind) noexcept      { clipboardKind = kind; }
    int getClipboardKind() const noexcept          { return clipboardKind; }
    void setClipboardMode (int mode) noexcept      { clipboardMode = mode; }
    int getClipboardMode() const noexcept          { return clipboardMode; }
    void setDragging (bool isDragging) noexcept    { dragging = isDragging; }
    bool isDragging() const noexcept               { return dragging; }

    /** The clipboard := the selected items that are Selectables, in set order. */
    void storeSelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection);
    void copySelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection, int kind);
    const juce::Array<juce::WeakReference<Selectable>>& getStoredSelection() const noexcept { return storedSelection; }

    /** (earliest, latest) ms of the stored keyframes still alive; (INT64_MAX, 0) without any. */
    std::pair<juce::int64, juce::int64> getClipboardTimeRange() const;

    /** The set becomes the clipboard (copied, of the kind); its items are pasted into the
        lane one gap after the latest of them, plus the offset, as one undo step. */
    void duplicateSelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection, int kind,
                             juce::int64 offset, KeyframeLaneComponent* lane);

    void deleteSelection();
    /** A lane's selection changed: the window shows it. */
    void showSelection();

    Controller* getController() const noexcept { return controller; }

private:
    void callListeners (void (Listener::*callback)());

    Controller* controller;
    TimelineWindow* owner;
    bool dragging = false;
    int clipboardMode = nothingStored, clipboardKind = noKeyframes, clipTrimMode = 0;
    juce::Array<juce::WeakReference<Selectable>> storedSelection;
    juce::ListenerList<Listener> listeners;
    juce::CriticalSection lock;
    juce::WeakReference<Listener> focusedLane;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TimelineWindowController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineWindowController)
};
