#pragma once

#include "../Location.h"
#include "../../Platform/Sacn/SacnContext.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class DmxAddressRoot;

/** One DMX universe over sACN (E1.31): the location of a DMX root address, holding at
    most one sACN source and one receiver for the root's universe. The root decides when
    they exist and on which universe.

    Received levels that changed become messages, one per DMX node with all of that
    node's levels, routed like received OSC straight from the sACN receive thread.
    Values that address instances send to DMX nodes go into the 512 levels the source
    transmits.

    Threads: the receive handler runs on the sACN receive thread and takes the model lock
    with a try-loop that gives up once its receiver or the location is going away
    (destroying a receiver waits for its handler, possibly under the model lock). Sending
    runs on whichever thread sends. The sACN lock is a leaf lock around the source and
    receiver pointers, the send levels and the unicast destination; sources and
    receivers are destroyed after it is released. */
class DmxLocation : public Location,
                    public SacnReceiver::NotifyHandler
{
public:
    static constexpr int defaultPriority = 100;
    static constexpr int keepAliveIntervalMs = 800;
    static constexpr int slotCount = 512;
    static inline const juce::String sourceName { "QEL sACN" };

    DmxLocation (const juce::String& rootOscAddress, const juce::Value& initialUnicastAddress,
                 const juce::Value& initialPriority, const juce::String& name, Controller* controller);
    /** Copies "UnicastAddress" and "DmxPriority"; no source, receiver or root. */
    DmxLocation (const DmxLocation& other);
    ~DmxLocation() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    void markDeleted() override;
    void unmarkDeleted() override;

    void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, Location* source,
                      juce::uint64 timeTag, AddressInstance* sender) override;
    int getLocationType() const override { return dmx; }
    /** Destroys the receiver, then the source. */
    void shutdown() override;

    //==============================================================================
    void setDmxAddressRoot (DmxAddressRoot* root);
    DmxAddressRoot* getDmxAddressRoot() const;

    /** A new source with a new CID; with a root, the universe is added to it. */
    void startSource (int universe);
    void startReceiver (int universe);
    void destroySource();
    void destroyReceiver();

    /** Asks the system for its interface addresses again; the list is kept when it
        cannot tell. */
    void updateNetworkInterfaces();
    std::vector<SacnNetworkInterface> getNetworkInterfaces() const;

    void setUnicastAddress (const juce::String& text);
    void setDmxPriority (int priority);
    void setUnicastOnly (bool only);
    void setEnableUnicast (bool enable);
    juce::Value& getUnicastAddressValue() noexcept { return unicastAddress; }
    juce::Value& getDmxPriorityValue() noexcept    { return dmxPriority; }
    juce::Value& getUnicastOnlyValue() noexcept    { return unicastOnly; }
    juce::Value& getEnableUnicastValue() noexcept  { return enableUnicast; }

    /** "DmxPriority" as it goes out: within 0-200. */
    int getEffectivePriority() const;

    //==============================================================================
    // State, for the property panel and tests
    bool hasSource() const;
    bool hasReceiver() const;
    juce::Uuid getSourceCid() const;
    int getCurrentUniverse() const noexcept { return currentUniverse.load(); }
    /** The current send level of a channel 1-512 (0 otherwise). */
    juce::uint8 getSendLevel (int channel) const;
    /** The last received level of a slot 1-512 (0 otherwise). */
    juce::uint8 getReceiveLevel (int slot) const;
    SacnIpAddress getUnicastDestination() const;

    //==============================================================================
    // SacnReceiver::NotifyHandler, on the sACN receive thread; receiver is null when the
    // caller feeds the handler itself.
    void HandleUniverseData (const SacnReceiver* receiver, const SacnReceiver::SourceAddress& sourceAddress,
                             const SacnReceiver::RemoteSource& source, const SacnReceiver::UniverseData& data) override;
    void HandleSourcesLost (const SacnReceiver*, juce::uint16, const std::vector<SacnReceiver::LostSource>&) override {}

    void valueChanged (juce::Value& value) override;

private:
    void attachValues();
    void detachValues();
    Clock& getClockToUse() const;
    void postError (const juce::String& text) const;
    void deliverChangedSlots (DmxAddressRoot& root);

    /** Adds the universe to the source with the priority, the unicast switches and the
        destination in force, and the levels sent so far. Called under the sACN lock. */
    void addUniverseLocked (int universe);
    void resetUniverse();
    void applyUnicastAddress();
    void applyPriority();
    /** The interface address whose text is the given one; the list is filled first when
        it is empty. */
    SacnIpAddress findInterfaceAddress (const juce::String& text);

    juce::Value unicastAddress, dmxPriority, unicastOnly, enableUnicast;

    std::shared_ptr<SacnContext> context;
    juce::WeakReference<Comp::Component> root;
    std::atomic<bool> destroying { false };
    std::atomic<int> currentUniverse { 0 };

    mutable juce::CriticalSection sacnLock;
    std::unique_ptr<SacnSource> source;
    std::unique_ptr<SacnReceiver> receiver;
    juce::Uuid sourceCid;
    SacnIpAddress unicastDestination, previousDestination;
    std::array<juce::uint8, slotCount + 1> sendLevels {}, previousSendLevels {};   // index 0 is never sent
    bool levelsGiven = false;

    // Only the receive handler touches these, under the model lock.
    std::array<juce::uint8, slotCount> receiveLevels {}, previousReceiveLevels {};

    mutable juce::CriticalSection interfaceLock;
    std::vector<SacnNetworkInterface> interfaces;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DmxLocation)
    DmxLocation& operator= (const DmxLocation&) = delete;
};
