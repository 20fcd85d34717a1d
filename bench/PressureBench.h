#pragma once

#include "BenchScenario.h"

#include <vector>

/** The rows of pressure on QEL's engine, with learning on as a user has it. Learning:
    a known stream of /fader/N beside new addresses /new/K at 1 000 per second; its
    figures are the known stream's latency and losses. Overload: the road's throughput
    is measured by offering far more than it takes, then twice that is offered for the
    window; the remarks give the drops the inputs reported per location, the latency of
    a probe sent as the burst ends, and the process's resident memory before, once the
    controller queue has emptied, and at its peak. */
class PressureBench
{
public:
    struct Settings
    {
        double seconds = 10;
        bool verbose = true;
    };

    explicit PressureBench (Settings settings);

    std::vector<SystemFigures> measure (const BenchScenario& scenario);

private:
    SystemFigures measureLearning (const BenchScenario& scenario);
    SystemFigures measureOverload (const BenchScenario& scenario);

    Settings settings;
};
