#pragma once

#include "WindowBench.h"

#include <string>

/** The window rows as Markdown: one row per load and view, each view's routing beside
    the idle page's at the same load, and the goal lines, met or missed. */
class WindowTable
{
public:
    /** The goals. */
    static constexpr double clickP99Ms = 50, backMs = 100;
    /** The open window's cost to routing at a load: at most this fraction, or none set. */
    static double costLimit (const WindowBench::Load&);

    explicit WindowTable (const WindowBench::Result& measured) : result (measured) {}

    std::string formatTable() const;
    std::string formatGoals() const;

    /** What the open view costs routing against the idle page at the same load: the
        larger of the delivered rate's loss and the p50 latency's growth (0.05 is 5 %). */
    static double routingCost (const WindowBench::Figures& view, const WindowBench::Figures& idle);

private:
    const WindowBench::Figures* idleOf (const WindowBench::Figures&) const;

    const WindowBench::Result& result;
};
