#pragma once

#include "BenchScenario.h"
#include "ForwardingSystem.h"
#include "LoadGenerator.h"

#include <cstdint>
#include <string>

class MessageSink;

/** Measures one system in one scenario: starts it between a load generator and a
    sink, finds the highest rate it passes on without losing a message over the
    window (probing with short trials, then bisecting with full ones, within a time
    budget; a message that comes more than lateMs after it was sent counts as lost,
    so that a system queueing without bound does not pass; each full step runs
    settings.repeats windows, most of them deciding), then its saturated rate, then
    latency at common offered rates (the worst of settings.repeats windows) and
    allocations. */
class BenchRunner
{
public:
    struct Settings
    {
        double windowSeconds = 10;
        double probeSeconds = 1;
        double precision = 0.05;      ///< bisection stops when hi/lo is within this
        int maxFullTrials = 6;
        int repeats = 3;              ///< runs of each full step, a majority of them deciding; of the saturated run
        double budgetSeconds = 150;   ///< per search
        double startRate = 20000;
        int senders = 4;              ///< sending threads
        double fixedRate = 0;         ///< when above 0: no search; this rate is offered and measured
        double lateMs = 100;          ///< a message later than this counts as lost
        bool verbose = true;
    };

    explicit BenchRunner (Settings settings);

    SystemFigures measure (ForwardingSystem& system, const BenchScenario& scenario);

    /** How many datagrams one thread can write per second on this machine's loopback,
        in batches (the ceiling of any system that sends each message as a datagram of
        its own from one thread); 0 when it cannot be measured. */
    double measureSendCeiling();

private:
    struct Trial
    {
        std::int64_t sent = 0, received = 0, wrong = 0, late = 0, kernelDrops = 0;
        std::int64_t systemPortDrops = 0, sinkPortDrops = 0;  ///< of kernelDrops: at the system's port, at the sink's
        std::int64_t longestGapNs = 0, longestGapAfterNs = 0;  ///< the longest silence at the sink, when it began
        bool fellBehind = false;
        std::int64_t allocations = -1, countedMessages = 0;
        double countedSeconds = 0;
        double serviceRate = 0;       ///< delivered, late included, over the time to the last arrival
        std::int64_t ownInputDrops = -1, ownOutputDrops = -1;  ///< what the system counted dropping, -1 untold

        bool lostNothing() const noexcept { return sent > 0 && received == sent && wrong == 0 && ! fellBehind; }
    };

    Trial runTrial (LoadGenerator&, MessageSink&, const LoadGenerator::Plan&, bool recordLatency, bool countAllocations);
    bool waitUntilReady (LoadGenerator&, MessageSink&, ForwardingSystem&);
    /** Allocations per second of the process without any traffic. */
    double countIdleAllocations();
    double findZeroLossRate (LoadGenerator&, MessageSink&, const BenchScenario&, bool& reachedCap);
    /** Offers far more than the system passes on, settings.repeats times; fills the
        saturated rate and its spread. */
    void measureSaturatedRate (LoadGenerator&, MessageSink&, const BenchScenario&, double zeroLossRate, SystemFigures&);
    void log (const std::string& text) const;
    static std::string describeLoss (const Trial&);

    Settings settings;
    int systemPort = 0;   ///< where the system under measure listens
    ForwardingSystem* measured = nullptr;   ///< the system under measure, while measure() runs
    std::string fixedRateLoss;
    static constexpr double commonLoads[] { 10000, 50000 };   ///< msg/s offered for latency, to every system
    static constexpr double latencySeconds = 3;               ///< at most, each latency window
    double highestPassed = 0;   ///< the highest rate of any window without loss in the last search
};

/** Runs the message loop of this (the message) thread for a while, or sleeps when there is none. */
void pumpMessages (int milliseconds);
