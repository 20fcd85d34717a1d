#pragma once

#include "BenchScenario.h"

#include <string>
#include <vector>

/** The figures of a run as one Markdown table, QEL's figures also as ratios to the
    raw forwarder's, and the targets checked against them. */
class ResultTable
{
public:
    struct Row
    {
        BenchScenario scenario;
        std::vector<SystemFigures> systems;   ///< the raw forwarder first when it ran
    };

    void add (Row row) { rows.push_back (std::move (row)); }

    std::string formatTable() const;
    std::string formatTargets() const;

private:
    const SystemFigures* find (const Row& row, const std::string& system) const;
    const Row* findRow (const std::string& id) const;
    /** What QEL is measured against: the reference forwarder, or the raw one without it. */
    const SystemFigures* findBasis (const Row& row) const;

    std::vector<Row> rows;
};
