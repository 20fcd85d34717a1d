#pragma once

#include "BenchScenario.h"
#include "ForwardingSystem.h"
#include "LoadGenerator.h"

#include <cstdint>

class MessageSink;

/** Measures one system in one scenario: starts it between a load generator and a
    sink, finds the highest rate it passes on without losing a message over the
    window (probing with short trials, then bisecting with full ones, within a time
    budget), then measures latency and allocations at a tenth of that rate. */
class BenchRunner
{
public:
    struct Settings
    {
        double windowSeconds = 10;
        double probeSeconds = 1;
        double precision = 0.05;      ///< bisection stops when hi/lo is within this
        int maxFullTrials = 6;
        double budgetSeconds = 150;   ///< per search
        double startRate = 20000;
        int senders = 4;              ///< sending threads
        double fixedRate = 0;         ///< when above 0: no search; this rate is offered and measured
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
        std::int64_t sent = 0, received = 0, wrong = 0, kernelDrops = 0;
        bool fellBehind = false;
        std::int64_t allocations = -1, countedMessages = 0;
        double countedSeconds = 0;

        bool lostNothing() const noexcept { return sent > 0 && received == sent && wrong == 0 && ! fellBehind; }
    };

    Trial runTrial (LoadGenerator&, MessageSink&, const LoadGenerator::Plan&, bool recordLatency, bool countAllocations);
    bool waitUntilReady (LoadGenerator&, MessageSink&, ForwardingSystem&);
    /** Allocations per second of the process without any traffic. */
    double countIdleAllocations();
    double findZeroLossRate (LoadGenerator&, MessageSink&, const BenchScenario&, bool& reachedCap);
    void log (const std::string& text) const;

    Settings settings;
    std::string fixedRateLoss;
};

/** Runs the message loop of this (the message) thread for a while, or sleeps when there is none. */
void pumpMessages (int milliseconds);
