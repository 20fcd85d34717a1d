#pragma once

#include <string>

/** What carries a message through QEL from its in port to its out port. */
enum class BenchRoad
{
    twin,     ///< the source-side instance of an OSC address to its destination-side twin
    matrix,   ///< a matrix cell of weight 1 per type tag, source instance to destination instance
    router,   ///< a router entity, from the listening location to another that sends
    sacn,     ///< OSC in, DMX over sACN out (not a forwarding row: see SacnBench)
    load,     ///< reading a project, flat against deep (not a forwarding row: see LoadBench)
    learning, ///< a known stream beside new addresses, learning on (see PressureBench)
    overload  ///< twice the road's throughput, then a probe (see PressureBench)
};

/** One row of the table: a scenario with its traffic and model. */
struct BenchScenario
{
    std::string id;               ///< "1", "3/1000", ...
    std::string title;
    int numAddresses = 1;
    int messagesPerDatagram = 1;
    bool feedbackDetection = false;
    BenchRoad road = BenchRoad::twin;
    /** The highest rate offered (messages/s); the feedback guard's rows keep every
        address at or below 400 messages/s. */
    double rateCap = 20.0e6;
    /** On the learning road: the known stream's rate and the new addresses' (per second). */
    double knownRate = 1000, newAddressRate = 1000;
    /** Why the row cannot run yet; empty when it can. */
    std::string notYet;
};

/** What one system achieved in one row. */
struct SystemFigures
{
    std::string system;
    std::string skipped;          ///< why it did not run; empty when it did
    double rate = 0;              ///< highest zero-loss rate, messages/s
    /** Messages delivered (late ones too) over the time to the last arrival, offered far
        beyond the zero-loss rate: the median of the repeated runs, their lowest and highest. */
    double saturatedRate = 0, saturatedLow = 0, saturatedHigh = 0;
    bool reachedCap = false;
    /** Latency at one offered rate, the same for every system: the worst of repeated windows. */
    struct LatencyAt
    {
        double load = 0;              ///< msg/s offered
        bool measured = false;
        double p50us = 0, p99us = 0, maxUs = 0;
        std::int64_t lost = 0;
    };

    double latencyLoad = 0;       ///< msg/s offered for p50us to maxUs; 0 where they are no latency (sACN's jitter)
    bool latencyMeasured = false;
    double p50us = 0, p99us = 0, maxUs = 0;
    std::int64_t latencyLost = 0; ///< messages lost in the latency run
    LatencyAt higherLoad;         ///< the same at the second, higher common load
    bool allocationsCounted = false;
    double allocationsPerMessage = 0;   ///< beyond what the process allocates idle
    double idleAllocationsPerSecond = 0;
    std::string remarks;
};
