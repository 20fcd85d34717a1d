#pragma once

#include <juce_events/juce_events.h>

/** Work handed from one thread to another through the Controller's queues. Created with
    new, handed to a Controller posting operation and never deleted by its creator: the
    queues hold references and the last one deletes it. Executed at most once, by the
    thread that drains its queue, outside every queue lock. */
class QelMessage : public juce::Message
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<QelMessage>;

    ~QelMessage() override = default;

    /** Work that must not hold the model lock (reading a file), done by the executing
        thread just before execute; nothing by default. */
    virtual void prepare() {}

    /** Read-ahead under the model lock, nothing by default: prefetchLookup while the
        message before this one is executed, prefetchRoad just before this one is. Hints
        to the cache only: neither may change what execute does. */
    virtual void prefetchLookup() {}
    virtual void prefetchRoad() {}

    /** Performs the message; the result says whether it did its work. The controller
        thread calls it under the model lock. */
    virtual bool execute() = 0;

    /** Makes a message that is still queued harmless. */
    virtual void invalidate() = 0;
};
