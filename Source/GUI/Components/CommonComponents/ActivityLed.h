#pragma once

#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/TickTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class Controller;

/** Shows the latest value of a control as text and flashes red while values arrive: the
    text stays XandrelColours::red until 200 ms after the last value, then turns grey again.

    Values come from engine threads at message rate: setValue only stores the value and
    its time and sets one coalescing hop, so a flood queues at most one message; the text,
    the colour and the fade timer (the controller clock's message-thread timer) are
    touched on the message thread only. */
class ActivityLed : public juce::Component,
                    public ReceiverChangeMessage::Receiver
{
public:
    static constexpr juce::uint32 idleColour = XandrelColours::dim, flashColour = XandrelColours::red;
    static constexpr int holdTimeMs = 200;

    ActivityLed (Controller* controller, juce::var initialValue, int unused);
    ~ActivityLed() override;

    /** 2 float, 3 integer, 5 multiple, 1, 4, 7, 8 text-like; used from the next value on. */
    void setValueKind (int kind) noexcept { valueKind = kind; }
    /** The justification of the text (JUCE flags). */
    void setStyle (int justificationFlags);

    /** Any thread; whoever feeds the LED stops before it is destroyed (detaches its
        listener), as for every view. */
    void setValue (const juce::var& value);
    /** Message thread (a queued ReceiverChangeMessage). */
    void receiveChange (juce::var& value, int code) override;
    /** Message thread: shows the value at once, for a view that hopped for it already. */
    void showValue (const juce::var& value);

    juce::String getText() const   { return label.getText(); }
    juce::Colour getTextColour() const { return label.findColour (juce::Label::textColourId); }

    void resized() override;

private:
    void showLatestValue();
    juce::String textFor (const juce::var& value) const;
    void fadeTick();
    juce::int64 now() const;

    Controller* controller;
    juce::Label label { "Value", "---" };
    juce::String currentText { "---" };
    int valueKind = 0;
    int lastCode = 0;

    juce::SpinLock valueLock;   // leaf: guards receivedValue only
    juce::var receivedValue;
    std::atomic<juce::int64> lastValueTime { 0 };

    std::unique_ptr<TickTimer> fadeTimer;
    ViewHop::Flag update;

    JUCE_DECLARE_NON_COPYABLE (ActivityLed)
};
