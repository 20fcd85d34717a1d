/*
 * Turns incoming values into a text that flashes and fades. Each value is stored with its arrival
 * time, then showLatestValue formats the newest one, either through the coalescing hop or directly
 * from showValue. It also starts the timer whose tick, fadeTick, puts the idle colour back. Both
 * work out the time left from lastValueTime, so values that keep arriving keep the flash alive.
 */
#include "ActivityLed.h"

#include "Program/Clock.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

ActivityLed::ActivityLed (Controller* c, juce::var initialValue, int)
    : controller (c),
      receivedValue (std::move (initialValue)),
      fadeTimer (c->getClock().createMessageThreadTimer ("ActivityLed", [this] { fadeTick(); })),
      update (*c, [this] { showLatestValue(); })
{
    label.setBorderSize (juce::BorderSize<int> (3));
    if (auto* settings = controller->getSettingsModel())
        label.setFont (settings->getItalicFont());
    label.setColour (juce::Label::textColourId, juce::Colour (idleColour));
    label.setJustificationType (juce::Justification::right);
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    setInterceptsMouseClicks (false, true);
}

ActivityLed::~ActivityLed()
{
    // Whatever could call back into this object is shut off in turn, before the members it uses
    // go.
    stopReceiving();
    update.cancel();
    fadeTimer->stop();
}

void ActivityLed::setStyle (int justificationFlags)
{
    if (label.getJustificationType().getFlags() == justificationFlags)
        return;

    label.setJustificationType (juce::Justification (justificationFlags));
    repaint();
}

juce::int64 ActivityLed::now() const
{
    return controller->getClock().getMilliseconds();
}

void ActivityLed::setValue (const juce::var& value)
{
    {
        const juce::SpinLock::ScopedLockType sl (valueLock);
        receivedValue = value;
    }
    // Stored before the hop is set, so the hop's work counts from this value or a later one.
    lastValueTime = now();
    update.set();
}

void ActivityLed::showValue (const juce::var& value)
{
    QEL_ASSERT_MESSAGE_THREAD();
    {
        const juce::SpinLock::ScopedLockType sl (valueLock);
        receivedValue = value;
    }
    lastValueTime = now();
    showLatestValue();
}

void ActivityLed::receiveChange (juce::var& value, int code)
{
    lastCode = code;
    setValue (value);
}

// Kind 3 cuts 2.7 to "2" and kind 2 shows 0.5 as "0.500". Values that fit no case, such as a bool
// under kind 2, keep the last text.
juce::String ActivityLed::textFor (const juce::var& v) const
{
    const bool number = v.isInt() || v.isInt64() || v.isDouble();

    switch (valueKind)
    {
        case 3:
            if (number) return juce::String ((juce::int64) v);
            if (v.isString()) return "0";
            break;
        case 2:
            if (number) return juce::String ((double) v, 3);
            if (v.isString()) return "0";
            break;
        case 5:
            return "Multiple";
        case 1: case 4: case 7: case 8:
            return v.isString() ? v.toString() : juce::String (">>>");
        default:
            break;
    }
    return currentText;
}

void ActivityLed::showLatestValue()
{
    juce::var value;
    {
        const juce::SpinLock::ScopedLockType sl (valueLock);
        value = receivedValue;
    }
    currentText = textFor (value);

    // A running timer means the flash colour is already on.
    if (! fadeTimer->isRunning())
        label.setColour (juce::Label::textColourId, juce::Colour (flashColour));

    // The fade counts from the value's own arrival, not from this hop.
    const auto remaining = holdTimeMs - (int) (now() - lastValueTime.load());
    // A value shown 250 ms after it arrived has -50 ms left; the floor of 1 still starts the
    // timer, so the colour fades.
    fadeTimer->start (juce::jmax (1, remaining));

    label.setText (currentText, juce::dontSendNotification);
}

void ActivityLed::fadeTick()
{
    // A value may have arrived since the timer was started: for one at 1000 and another at 1150,
    // the tick at 1200 waits 150 ms more.
    const auto remaining = holdTimeMs - (int) (now() - lastValueTime.load());
    if (remaining > 0)
    {
        fadeTimer->start (remaining);
        return;
    }

    // Stopping matters for the next value, which sets the flash colour only when the timer is not
    // running.
    fadeTimer->stop();
    label.setColour (juce::Label::textColourId, juce::Colour (idleColour));
    repaint();
}

void ActivityLed::resized()
{
    label.setBounds (getLocalBounds());
}
