#pragma once

#include "BenchScenario.h"
#include "ForwardingSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Controller;

/** QEL's engine in the bench process: the controller thread, one OSC location that
    listens on the in port and sends to the out port, and a model built through the
    engine's own operations: a namespace of faders /fader/1 .. /fader/N with the
    signature "fh", all bound by one OSC root address, so that every message is routed
    from its source-side instance to the destination-side twin of the same address.
    On the matrix road the signature is "fi" and a matrix takes each message from the
    source-side instance, its cells of weight 1 computing the destination-side twin's
    values, which it then sends. On the router road there is no namespace: a router entity
    sends what the listening location receives through a second location, unchanged.
    The message monitor and address learning are off (their texts and surveys would be
    the cost measured); the feedback
    guard is as asked. The calling thread is the message thread. */
class QelEngineSystem final : public ForwardingSystem
{
public:
    QelEngineSystem (int numAddresses, bool feedbackDetection, BenchRoad road = BenchRoad::twin);
    ~QelEngineSystem() override;

    /** Before start: address learning on, as a user has it by default. */
    void setLearning (bool on) noexcept { learning = on; }
    /** While started; null otherwise. */
    Controller* getController() const;
    /** Messages the inputs reported dropped since the last call, per location name. */
    std::map<std::string, std::int64_t> takeDroppedInput();

    std::string getName() const override { return "QEL"; }
    bool start (int inPort, int outPort, std::string& problem) override;
    void stop() override;
    bool isInProcess() const override { return true; }
    std::string takeRemarks() override;
    /** Summed over its OSC locations. */
    OwnDrops countOwnDrops() const override;

    /** On the sACN road: one DMX root per universe (1 to numAddresses), each sending its
        own universe with one channel, bound to a namespace of one node "level" ("i").
        Sets universe index's level (0-based) as a router entry does: under the model
        lock, through the root's location with its destination-side instance. */
    void setLevel (int universeIndex, int level);

private:
    struct Engine;
    void buildModel (int inPort, int outPort);
    void buildMatrix();
    void buildRouter (int inPort, int outPort);
    void buildUniverses();

    int numAddresses;
    bool feedbackDetection;
    bool learning = false;
    BenchRoad road;
    std::unique_ptr<Engine> engine;
};
