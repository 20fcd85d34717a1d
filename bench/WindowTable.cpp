/*
 * Merges the bench's runs into rows and prints them as a Markdown table and as goal lines. The
 * constructor gathers once; both formatters then only read the rows and compare a view with the
 * idle row of the same load name. Rates are total messages over total seconds, latencies are
 * medians of the rounds, and a failed run adds nothing but its problem text. The measured result
 * is held by reference, so it must outlive the table.
 */
#include "WindowTable.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{
    std::string number (const char* format, double value)
    {
        // The format must take exactly one double; a text longer than 63 characters is cut.
        char text[64];
        std::snprintf (text, sizeof (text), format, value);
        return text;
    }

    std::string rate (double perSecond)
    {
        // 12345 gives "12.3 k" and 250 gives "250".
        return perSecond >= 1000 ? number ("%.1f k", perSecond / 1000.0) : number ("%.0f", perSecond);
    }

    std::string back (const WindowTable::Row& r)
    {
        return (r.backCapped ? "≥ " : "") + number (r.backMs < 100 ? "%.1f" : "%.0f", r.backMs);
    }

    std::string percent (double fraction) { return number ("%+.1f %%", fraction * 100.0); }

    /** A latency in µs; the histogram's last bucket holds everything from 100 ms on. */
    std::string latency (double us, bool exact = false)
    {
        // With exact set the sign is dropped, as formatTable asks for the maximum: 250000 then
        // prints plainly, while a percentile of 100000 prints as "≥ 100000".
        return (! exact && us >= 100000 ? "≥ " : "") + number ("%.0f", us);
    }
}

double WindowTable::costLimit (const WindowBench::Load& load)
{
    // -1 means that no limit is set, which formatGoals tests with limit > 0. A load with new
    // addresses gets none, whatever its rate.
    if (load.newAddressRate > 0)
        return -1;

    // The higher threshold is tested first, or 100000 would already match 10000 and get 0.05
    // instead of 0.10.
    return load.rate >= 100000 ? 0.10 : load.rate >= 10000 ? 0.05 : -1;
}

// Takes a copy, so the sort leaves the caller's values in round order, which formatTable prints.
double WindowTable::median (std::vector<double> values)
{
    if (values.empty())
        return 0;

    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<WindowTable::Row> WindowTable::gather (const std::vector<WindowBench::Figures>& runs)
{
    std::vector<Row> rows;

    for (auto& f : runs)
    {
        // The name and the view are the key and the rates are not compared, so two loads of the
        // same name would end up in one row.
        auto found = std::find_if (rows.begin(), rows.end(),
                                   [&f] (const Row& r) { return r.load.name == f.load.name && r.view == f.view; });

        if (found == rows.end())
        {
            Row fresh;
            fresh.load = f.load;
            fresh.view = f.view;
            fresh.clicks = ClickSeries (f.clicks.getGiveUpMs());
            rows.push_back (std::move (fresh));
            // push_back may move the rows in memory, so the iterator is taken anew.
            found = rows.end() - 1;
        }

        auto& row = *found;

        // The row exists by now even if this run failed, so a view whose rounds all failed still
        // appears, with ran at 0.
        if (! f.problem.empty())
        {
            if (row.problem.empty())
                row.problem = f.problem;

            continue;
        }

        // The count before the increment is tested: the remarks come from the first round that
        // ran.
        if (row.ran++ == 0)
            row.remarks = f.remarks;

        row.clicks.addAll (f.clicks);
        row.backMs = std::max (row.backMs, f.backMs);
        row.backCapped = row.backCapped || f.backCapped;
        // Totals are summed rather than rates averaged: 100000 and 50000 messages in 10 s each
        // give 7500 a second.
        row.sent += f.sent;
        row.delivered += f.delivered;
        row.floodSeconds += f.floodSeconds;
        row.p50s.push_back (f.p50us);
        row.p99s.push_back (f.p99us);
        row.maxUs = std::max (row.maxUs, f.maxUs);
    }

    return rows;
}

WindowTable::WindowTable (const WindowBench::Result& measured) : result (measured), rows (gather (measured.runs)) {}

double WindowTable::routingCost (const Row& view, const Row& idle)
{
    // An idle figure of 0 makes its part 0 instead of dividing by it. With idle at 10000/s and 160
    // µs and the view at 9800/s and 168 µs, the loss is 0.02 and the growth 0.05, so the cost is
    // 0.05. It is negative when the view did better in both.
    const double rateLoss = idle.deliveredRate() > 0 ? 1.0 - view.deliveredRate() / idle.deliveredRate() : 0;
    const double latencyGrowth = idle.p50us() > 0 ? view.p50us() / idle.p50us() - 1.0 : 0;
    return std::max (rateLoss, latencyGrowth);
}

const WindowTable::Row* WindowTable::idleOf (const Row& row) const
{
    for (auto& r : rows)
        if (r.view == WindowBench::View::idle && r.load.name == row.load.name && r.ran > 0)
            return &r;

    return nullptr;
}

std::string WindowTable::formatTable() const
{
    std::ostringstream out;

    if (! result.skipped.empty())
    {
        out << "window rows skipped: " << result.skipped << "\n";
        return out.str();
    }

    out << "| load | view | rounds | clicks (given up) | click p50 / p99 / max ms | back after the flood, ms (slowest) "
           "| sent | delivered msg/s (of sent) | latency p50 / p99 / max µs (medians of the rounds; max of all) "
           "| against the idle page | remarks |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|\n";

    for (auto& r : rows)
    {
        out << "| " << r.load.name << " | " << WindowBench::viewName (r.view) << " | ";

        if (r.ran == 0)
        {
            // The reason takes the clicks column, and seven empty cells fill the row up to the
            // header's eleven.
            out << "0 | failed: " << r.problem << " | | | | | | | |\n";
            continue;
        }

        out << r.ran << " | " << r.clicks.getCount() << " (" << r.clicks.getGivenUp() << ") | "
            << r.clicks.format (0.5) << " / " << r.clicks.format (0.99) << " / " << r.clicks.format (1.0) << " | "
            << back (r) << " | " << r.sent << " | "
            << rate (r.deliveredRate()) << " (" << number ("%.2f %%", r.sent > 0 ? 100.0 * double (r.delivered) / double (r.sent) : 0) << ") | "
            << latency (r.p50us()) << " / " << latency (r.p99us()) << " / " << latency (r.maxUs, true) << " | ";

        const auto* idle = idleOf (r);

        // These are plain ratios, 1 meaning equal to the idle page, whereas the goal lines give
        // signed changes.
        if (r.view != WindowBench::View::idle && idle != nullptr)
            out << "rate " << number ("%.3f×", idle->deliveredRate() > 0 ? r.deliveredRate() / idle->deliveredRate() : 0)
                << ", p50 " << number ("%.2f×", idle->p50us() > 0 ? r.p50us() / idle->p50us() : 0)
                << ", p99 " << number ("%.2f×", idle->p99us() > 0 ? r.p99us() / idle->p99us() : 0);

        out << " | ";

        if (r.p50s.size() > 1)
        {
            out << "p50 by round:";

            for (size_t i = 0; i < r.p50s.size(); ++i)
                out << (i == 0 ? " " : ", ") << latency (r.p50s[i]);

            out << " µs; ";
        }

        if (! r.problem.empty())
            out << "a round failed: " << r.problem << "; ";

        out << r.remarks << " |\n";
    }

    return out.str();
}

std::string WindowTable::formatGoals() const
{
    std::ostringstream out;
    const auto line = [&out] (bool met, const std::string& text) { out << (met ? "- met: " : "- MISSED: ") << text << "\n"; };

    for (auto& r : rows)
    {
        if (r.view == WindowBench::View::idle)
            continue;

        const auto where = "window, " + r.load.name + ", " + WindowBench::viewName (r.view) + ": ";

        if (r.ran == 0)
        {
            line (false, where + "did not run (" + r.problem + ")");
            continue;
        }

        // Fewer than 20 clicks miss the goal however quick they were, and so does a p99 for which
        // isAtLeast holds, whatever percentile returns.
        line (r.clicks.getCount() >= 20 && ! r.clicks.isAtLeast (0.99) && r.clicks.percentile (0.99) <= clickP99Ms,
              where + "click p99 ≤ 50 ms over at least 20 clicks (" + r.clicks.format (0.99) + " ms over "
              + std::to_string (r.clicks.getCount()) + ")");
        // The row holds the slowest return of its rounds, so one slow or capped round is enough to
        // miss.
        line (! r.backCapped && r.backMs <= backMs, where + "back within 100 ms after the flood (" + back (r) + " ms)");

        const auto limit = costLimit (r.load);
        const auto* idle = idleOf (r);

        if (limit > 0 && idle != nullptr)
        {
            const auto cost = routingCost (r, *idle);
            // The cost counts a loss as positive, the rate beside it as negative: 9700 against
            // 10000 at equal latency prints +3.0 % and then -3.0 %.
            line (cost <= limit, where + "routing cost against the idle page ≤ " + number ("%.0f %%", limit * 100.0)
                  + " (" + percent (cost) + ": delivered rate " + percent (r.deliveredRate() / std::max (1.0, idle->deliveredRate()) - 1.0)
                  + ", median p50 latency " + percent (idle->p50us() > 0 ? r.p50us() / idle->p50us() - 1.0 : 0)
                  + " over " + std::to_string (r.ran) + " and " + std::to_string (idle->ran) + " rounds)");
        }
    }

    return out.str();
}
