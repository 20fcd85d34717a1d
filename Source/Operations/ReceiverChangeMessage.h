#pragma once

#include "QelMessage.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

/** Calls a Receiver back with a value and a code on the thread that drains its queue.
    A receiver destroyed before the message runs is never called. */
class ReceiverChangeMessage : public QelMessage
{
public:
    /** Base of objects that receive deferred changes (views, values, the value changer).
        Destroying a receiver invalidates every message still pointing at it and waits for
        a callback running on another thread to finish. */
    class Receiver
    {
    public:
        Receiver();
        virtual ~Receiver();

        virtual void receiveChange (juce::var& value, int code);

        /** Invalidates every pending message and waits for a callback running on another
            thread. A derived class whose receiveChange uses its own members calls this first
            in its destructor, before those members go; calling it again does nothing. */
        void stopReceiving();

        /** Number of messages that point at this receiver and still exist. */
        int getNumPendingMessages() const;

    private:
        friend class ReceiverChangeMessage;

        struct State : public juce::ReferenceCountedObject
        {
            std::mutex mutex;
            std::condition_variable callFinished;
            Receiver* receiver = nullptr;
            juce::Array<ReceiverChangeMessage*> pending;
            std::vector<std::thread::id> callingThreads;
        };

        juce::ReferenceCountedObjectPtr<State> state;

        JUCE_DECLARE_NON_COPYABLE (Receiver)
    };

    ReceiverChangeMessage (Receiver* receiver, const juce::var& value, int code);
    ~ReceiverChangeMessage() override;

    bool execute() override;
    void invalidate() override;

    bool isInvalidated() const;

private:
    juce::ReferenceCountedObjectPtr<Receiver::State> state;
    juce::var value;
    int code;
    bool invalidated = false;
};
