#pragma once

#include "BenchScenario.h"

#include <vector>

/** The sACN row: universes sent at the sACN layer's pace while their levels change all
    the time, and the jitter of each universe's send intervals (how far an interval lies
    from the median one), measured where a packet is handed to the network. Side by side:
    a timer of the bench's own (one thread sleeping until each period of 1/44 s, then
    writing every universe, the pace the machine keeps) and QEL's engine (one DMX root
    per universe on an sACN network kept in the process; a bench thread sets every
    universe's level each 5 ms as a router entry would, so every tick of a source has a
    change to send). The packets are written to a loopback socket too, so their cost is
    paid. Latency columns hold the jitter; the rate column the packets sent per second. */
class SacnBench
{
public:
    struct Settings
    {
        double seconds = 10;
        bool verbose = true;
    };

    explicit SacnBench (Settings settings);

    std::vector<SystemFigures> measure (const BenchScenario& scenario);

private:
    SystemFigures measureTimer (int numUniverses);
    SystemFigures measureQel (int numUniverses);

    Settings settings;
};
