#pragma once

#include "../Operations/QelMessage.h"

#include <array>

class Controller;
class Location;

/** One received OSC message on its way from a listening thread to the router: executed
    on the controller thread, under the model lock.

    The messages that follow it in the same datagram (a bundle's) may travel with it:
    the queue then holds one entry for them all, and executing it routes each one in
    turn, in the order read, each as its own message. */
class OscMessage final : public QelMessage
{
public:
    /** The most messages one entry carries, itself included; a larger bundle takes
        several entries. Bounds how long one entry holds the model lock. */
    static constexpr int maxMessagesPerEntry = 16;

    OscMessage (juce::Array<juce::var> values, const juce::String& addressPattern, const juce::String& typeTags,
                Location* source, juce::uint64 timeTag, Controller* controller);
    ~OscMessage() override;

    /** Makes the message a new one for reuse by its poster, once no queue holds it any
        more: takes the values by swapping, so the caller gets this message's old (empty)
        storage back. Lets go of the messages that travelled with it. */
    void refill (juce::Array<juce::var>& newValues, const juce::String& addressPattern, const juce::String& typeTags,
                 Location* source, juce::uint64 timeTag);

    /** Takes the next message read from the same datagram along; false, taking nothing,
        when the entry is full. Before posting only. */
    bool addFollower (OscMessage* next);
    /** This message and those travelling with it. */
    int getNumMessages() const noexcept { return 1 + numFollowers; }
    /** The memory this message and those travelling with it hold (as weighed by their
        poster), which the controller queue bounds. */
    int getNumBytes() const noexcept { return numBytes; }

    /** Set by the poster: the memory the message holds, and whether learning may take
        its address into the model. Reset by refill (0 bytes, learnable). */
    void setInputFacts (int bytes, bool learnable) noexcept;
    /** Lets go of the messages travelling with it; only while no queue holds it. */
    void dropFollowers();

    /** Routes the message, then those travelling with it, each on its own (see route).
        Answers whether the first pass delivered every one. */
    bool execute() override;
    void invalidate() override {}
    /** Asks for the lookup's line of the (first) message's texts. */
    void prefetchLookup() override;
    /** Asks for the lines of the instance the lookup's line names, and of what it routes to. */
    void prefetchRoad() override;

    /** When the input arrived (the controller clock's milliseconds); the routing runs with
        it as its ArrivalTime. Unset, the routing takes the time it runs at. */
    void setArrivalTime (juce::int64 ms) noexcept { arrivalTime = ms; }
    juce::int64 getArrivalTime() const noexcept   { return arrivalTime; }

    const juce::Array<juce::var>& getValues() const noexcept { return values; }
    const juce::String& getAddressPattern() const noexcept { return addressPattern; }
    const juce::String& getTypeTags() const noexcept { return typeTags; }
    Location* getSource() const;
    juce::uint64 getTimeTag() const noexcept { return timeTag; }

    using Ptr = juce::ReferenceCountedObjectPtr<OscMessage>;

private:
    /** Routes this one message (received, from an input, sent on); when nothing took it
        and learning is on, learns it and routes it once more. Answers whether the first
        pass delivered it. Does nothing while the controller loads or shuts down. */
    bool route();

    juce::Array<juce::var> values;
    juce::String addressPattern, typeTags;
    juce::WeakReference<Location> source;
    juce::uint64 timeTag;
    juce::int64 arrivalTime = -1;
    int ownBytes = 0, numBytes = 0;
    bool learnable = true;
    Controller* controller;
    std::array<Ptr, maxMessagesPerEntry - 1> followers;
    int numFollowers = 0;
};
