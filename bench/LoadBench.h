#pragma once

#include "BenchScenario.h"

#include <vector>

/** The project-load row: the same number of namespace nodes read from a project
    document once as one flat namespace (every node a child of the root) and once as a
    chain (each node the only child of the one before), on an engine without its thread.
    Each read is the whole reading of the parsed document, both passes, as a load runs it
    under the model lock. The rate column holds reads per second (the median read); the
    chain's remarks give its median read against the flat one's, the figure that should
    stay within a small factor. */
class LoadBench
{
public:
    struct Settings
    {
        int reads = 21;        ///< of each shape; the median is reported
        bool verbose = true;
    };

    explicit LoadBench (Settings settings);

    std::vector<SystemFigures> measure (const BenchScenario& scenario);

private:
    Settings settings;
};
