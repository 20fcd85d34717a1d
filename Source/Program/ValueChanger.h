#pragma once

#include "TickTimer.h"
#include "../Operations/ReceiverChangeMessage.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace juce { class MouseEvent; }
class Controller;

/** Turns mouse gestures on a control into changes of one shared model value: rotary or
    linear dragging, clicks that toggle, clamping to a range, writes limited to one per
    step interval, and each finished gesture committed as one undo step. Lives on the
    message thread inside its widget. */
class ValueChanger : public juce::Value::Listener,
                     public ReceiverChangeMessage::Receiver
{
public:
    enum DragStyle { rotary = 0, horizontal = 1, vertical = 2 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void valueChanged (ValueChanger*, const juce::var& /*value*/) {}
        /** 0 when a drag hit the minimum, 1 the maximum. */
        virtual void limitReached (ValueChanger*, int /*limit*/) {}
    };

    /** What a gesture handler needs of a mouse event. */
    struct Pointer
    {
        juce::Point<float> position;
        bool leftButton = true;
        bool rightButton = false;
        int clicks = 1;

        static Pointer fromMouseEvent (const juce::MouseEvent& event);
    };

    ValueChanger (Controller* controller, juce::AsyncUpdater* owner, int dragStyle, bool kind4Flag,
                  juce::Value* valueToShare, bool noTransaction, bool locked);
    ~ValueChanger() override;

    void valueChanged (juce::Value& value) override;
    virtual juce::Value& getValueObject() { return shared; }
    void receiveChange (juce::var& value, int code) override;

    /** Shows a value that came from the model: stored as it is (never clamped) and
        repainted, without telling the listeners, so showing a value never writes it
        back. Clamping is for the user's gestures. */
    void showValue (const juce::var& value);

    /** Where a finished gesture goes instead of this changer's own undo step (a row that
        files its step on the model Value it writes). Called by commitChange after the
        gesture's last value is written, unless an undo or redo runs; answers what
        commitChange answers. */
    void setCommitHandler (std::function<bool()> handler) { commitHandler = std::move (handler); }

    /** Returns 0 when clamped to the minimum, 1 to the maximum, 2 otherwise. */
    int setValue (const juce::var& value, bool notify);
    void toggleValue();
    /** Returns true when the pending operations were closed as a transaction first. */
    bool commitChange();
    void notifyIfChanged();

    void handleMouseDown (const juce::MouseEvent& event);
    void handleMouseDrag (const juce::MouseEvent& event);
    void handleMouseUp (const juce::MouseEvent& event, bool toggleAllowed, bool commitAnyway);

    void handleMouseDown (const Pointer& pointer);
    void handleMouseDrag (const Pointer& pointer);
    void handleMouseUp (const Pointer& pointer, bool toggleAllowed, bool commitAnyway);

    double getNormalisedValue() const;

    void setMinimum (float value)          { minimum = static_cast<double> (value); }
    void setMaximum (float value)          { maximum = static_cast<double> (value); }
    float getMinimum() const               { return static_cast<float> (static_cast<double> (minimum)); }
    float getMaximum() const               { return static_cast<float> (static_cast<double> (maximum)); }
    void setValueKind (int kind);
    int getValueKind() const noexcept      { return valueKind; }
    void enableClamping (bool shouldClamp) { clamping = shouldClamp; }
    void setSpeed (double newSpeed)        { speed = newSpeed; }
    void setDragWidth (int width)          { dragWidth = width; }
    void setDragHeight (int height)        { dragHeight = height; }
    bool isDragging() const noexcept       { return dragging; }
    bool isChanged() const noexcept        { return changed; }
    void setChanged (bool c) noexcept      { changed = c; }
    bool getKind4Flag() const noexcept     { return kind4Flag; }
    void setKind4Flag (bool f) noexcept    { kind4Flag = f; }
    bool getViewFlag (int i) const noexcept        { return viewFlags[i & 1]; }
    void setViewFlag (int i, bool f) noexcept      { viewFlags[i & 1] = f; }
    int getClickCount() const noexcept     { return clickCount; }

    /** Rebinds the shared Value without marking a change or notifying. */
    void referTo (juce::Value& other);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    static constexpr int defaultStepIntervalMs = 20;

private:
    bool differsFromShared (const juce::var& value) const;
    void writeShared (const juce::var& value);
    void writePending (bool notify);
    void stepTimerExpired();
    void clickTimerExpired();
    void triggerOwner();

    Controller* controller;
    juce::AsyncUpdater* owner;
    int dragStyle;
    juce::Value shared;
    int valueKind = 3;
    bool kind4Flag, noTransaction, locked;
    juce::var minimum { 0.0 }, maximum { 1.0 };
    bool clamping = false;
    double speed = 1.0;
    int stepInterval = defaultStepIntervalMs;
    int dragWidth = 0, dragHeight = 0;
    juce::var pending, gestureStart, lastNotified;
    bool heldBack = false, pendingNotify = false;
    juce::Point<int> dragOrigin;
    juce::Point<double> lastDirection;
    bool dragging = false, rightClickPending = false;
    int clickCount = 0;
    std::atomic<bool> changed { false };
    bool suppress = false;
    bool viewFlags[2] = { false, false };

    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    std::unique_ptr<TickTimer> stepTimer, clickTimer;
    std::function<bool()> commitHandler;

    JUCE_DECLARE_NON_COPYABLE (ValueChanger)
};
