#pragma once

#include <atomic>
#include <juce_data_structures/juce_data_structures.h>

#include "ValueListeners.h"

/** A lock-free copy of a model Value that the message road reads for every message
    (mute flags, echo, the feedback guard's settings).

    Reading a locked Value takes its source's spin lock, copies the var and reaches into
    the source; the mirror lives in its owner instead and is one relaxed load. It follows
    the Value through its change notifications, which run synchronously on the writing
    thread: once a write (or a referTo through ValueListeners) has returned, get() answers
    the new value. A listener of the same Value that runs during that notification may
    still read the old one.

    Declare it after the Value it mirrors: it attaches in its constructor and must detach
    before the Value is destroyed. */
template <typename Type>
class ValueMirror final : private juce::Value::Listener
{
public:
    explicit ValueMirror (juce::Value& valueToMirror) : value (valueToMirror)
    {
        // Attached first, so that no write between the two is missed.
        ValueListeners::attach (value, this);
        refresh();
    }

    ~ValueMirror() override { ValueListeners::detach (value, this); }

    Type get() const noexcept { return current.load (std::memory_order_relaxed); }

private:
    void valueChanged (juce::Value&) override { refresh(); }
    void refresh() { current.store (static_cast<Type> (value.getValue()), std::memory_order_relaxed); }

    juce::Value& value;
    std::atomic<Type> current {};

    JUCE_DECLARE_NON_COPYABLE (ValueMirror)
};
