#pragma once

#include "GUI/ViewHop.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Patterns/Composite/Component.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

class Controller;

/** A view's mirror of one model juce::Value. Widgets bind to the mirror (getValueObject);
    a write of the mirror becomes one undoable edit of the model Value, and a change of the
    model Value, made on any thread, is copied into the mirror and announced to the
    listeners.

    Threads: the mirror belongs to the message thread; nothing else writes it. A model
    change arriving on another thread stores nothing and hops (coalesced: one message per
    mirror however many writes arrive); the hop reads the model Value then, so the mirror
    ends on the last value written. A mirror write performs its edit under the model lock.
    No engine thread ever waits for the mirror's lock.

    Create, use and delete it on the message thread. */
class AsyncValue : private juce::Value::Listener,
                   private Comp::Component::Listener,
                   public ReceiverChangeMessage::Receiver
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** On the message thread, after the mirror took a model change. */
        virtual void asyncValueChanged (AsyncValue*, juce::var /*newValue*/) {}
    };

    /** Both the owner and the model Value must be given; the Value must live as long as
        the owner does. */
    AsyncValue (Controller* controller, Comp::Component* owner, juce::Value* modelValue);
    ~AsyncValue() override;

    /** The mirror. Widgets make their own Value refer to it, on the message thread. */
    juce::Value& getValueObject() noexcept { return mirror; }

    /** Writes the mirror (message thread) when the value differs by var equality; with
        notify, tells the listeners. A write made here is no user edit: no undo step, and
        neither is a widget writing back what the mirror shows in another form. */
    virtual void setValue (const juce::var& newValue, bool notify);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Any thread: a model change or a mirror write. */
    void valueChanged (juce::Value& value) override;
    /** Message thread: a value posted to the mirror. */
    void receiveChange (juce::var& value, int code) override;
    /** The owner is going (any thread, under the model lock): stop following it. */
    void willBeDeleted (Comp::Component* component) override;

private:
    void followModel();
    void mirrorWritten();
    void stopFollowing();

    Controller* controller;
    juce::WeakReference<Comp::Component> owner;
    juce::Value source;
    juce::Value mirror;
    juce::ListenerList<Listener> listeners;
    juce::CriticalSection listenerLock;
    std::atomic<bool> following { true };
    juce::var shown;              // message thread: what the mirror last showed
    bool writingMirror = false;   // message thread: a write of ours, not the user's
    ViewHop::Flag modelChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AsyncValue)
};
