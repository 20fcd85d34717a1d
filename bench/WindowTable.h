#pragma once

#include "WindowBench.h"

#include <string>
#include <vector>

/** The window rows as Markdown: one row per load and view over its rounds, each view's
    routing beside the idle page's at the same load, and the goal lines, met or missed. */
class WindowTable
{
public:
    /** The goals. */
    static constexpr double clickP99Ms = 50, backMs = 100;
    /** The open window's cost to routing at a load: at most this fraction, or none set. */
    static double costLimit (const WindowBench::Load&);

    /** One load in one view over the rounds that ran: the clicks of all of them, the
        slowest return, what all of them sent and delivered, and the medians of their
        p50 and p99 latencies. */
    struct Row
    {
        WindowBench::Load load;
        WindowBench::View view = WindowBench::View::idle;
        int ran = 0;                        ///< rounds that ran
        std::string problem;                ///< the first failed round's; the row failed when none ran
        ClickSeries clicks;
        double backMs = 0;
        bool backCapped = false;
        std::int64_t sent = 0, delivered = 0;
        double floodSeconds = 0;
        std::vector<double> p50s, p99s;     ///< by round
        double maxUs = 0;
        std::string remarks;

        double deliveredRate() const { return floodSeconds > 0 ? double (delivered) / floodSeconds : 0; }
        double p50us() const { return median (p50s); }
        double p99us() const { return median (p99s); }
    };

    /** The runs gathered into rows, in the order each load and view first ran. */
    static std::vector<Row> gather (const std::vector<WindowBench::Figures>& runs);
    /** The middle value (the mean of the two middle ones for an even count); 0 for none. */
    static double median (std::vector<double> values);

    explicit WindowTable (const WindowBench::Result& measured);

    std::string formatTable() const;
    std::string formatGoals() const;

    /** What the open view costs routing against the idle page at the same load: the
        larger of the delivered rate's loss and the median p50 latency's growth (0.05 is
        5 %). */
    static double routingCost (const Row& view, const Row& idle);

private:
    const Row* idleOf (const Row&) const;

    const WindowBench::Result& result;
    std::vector<Row> rows;
};
