#include "WindowTable.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{
    std::string number (const char* format, double value)
    {
        char text[64];
        std::snprintf (text, sizeof (text), format, value);
        return text;
    }

    std::string rate (double perSecond)
    {
        return perSecond >= 1000 ? number ("%.1f k", perSecond / 1000.0) : number ("%.0f", perSecond);
    }

    std::string back (const WindowBench::Figures& f)
    {
        return (f.backCapped ? "≥ " : "") + number (f.backMs < 100 ? "%.1f" : "%.0f", f.backMs);
    }

    std::string percent (double fraction) { return number ("%+.1f %%", fraction * 100.0); }

    /** A latency in µs; the histogram's last bucket holds everything from 100 ms on. */
    std::string latency (double us, bool exact = false)
    {
        return (! exact && us >= 100000 ? "≥ " : "") + number ("%.0f", us);
    }
}

double WindowTable::costLimit (const WindowBench::Load& load)
{
    if (load.newAddressRate > 0)
        return -1;

    return load.rate >= 100000 ? 0.10 : load.rate >= 10000 ? 0.05 : -1;
}

double WindowTable::routingCost (const WindowBench::Figures& view, const WindowBench::Figures& idle)
{
    const double rateLoss = idle.deliveredRate() > 0 ? 1.0 - view.deliveredRate() / idle.deliveredRate() : 0;
    const double latencyGrowth = idle.p50us > 0 ? view.p50us / idle.p50us - 1.0 : 0;
    return std::max (rateLoss, latencyGrowth);
}

const WindowBench::Figures* WindowTable::idleOf (const WindowBench::Figures& f) const
{
    for (auto& r : result.runs)
        if (r.view == WindowBench::View::idle && r.load.name == f.load.name && r.problem.empty())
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

    out << "| load | view | clicks (given up) | click p50 / p99 / max ms | back after the flood, ms "
           "| sent | delivered msg/s (of sent) | latency p50 / p99 / max µs | against the idle page | remarks |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";

    for (auto& f : result.runs)
    {
        out << "| " << f.load.name << " | " << WindowBench::viewName (f.view) << " | ";

        if (! f.problem.empty())
        {
            out << "failed: " << f.problem << " | | | | | | | |\n";
            continue;
        }

        out << f.clicks.getCount() << " (" << f.clicks.getGivenUp() << ") | "
            << f.clicks.format (0.5) << " / " << f.clicks.format (0.99) << " / " << f.clicks.format (1.0) << " | "
            << back (f) << " | " << f.sent << " | "
            << rate (f.deliveredRate()) << " (" << number ("%.2f %%", f.sent > 0 ? 100.0 * double (f.delivered) / double (f.sent) : 0) << ") | "
            << latency (f.p50us) << " / " << latency (f.p99us) << " / " << latency (f.maxUs, true) << " | ";

        const auto* idle = idleOf (f);

        if (f.view != WindowBench::View::idle && idle != nullptr)
            out << "rate " << number ("%.3f×", idle->deliveredRate() > 0 ? f.deliveredRate() / idle->deliveredRate() : 0)
                << ", p50 " << number ("%.2f×", idle->p50us > 0 ? f.p50us / idle->p50us : 0)
                << ", p99 " << number ("%.2f×", idle->p99us > 0 ? f.p99us / idle->p99us : 0);

        out << " | " << f.remarks << " |\n";
    }

    return out.str();
}

std::string WindowTable::formatGoals() const
{
    std::ostringstream out;
    const auto line = [&out] (bool met, const std::string& text) { out << (met ? "- met: " : "- MISSED: ") << text << "\n"; };

    for (auto& f : result.runs)
    {
        if (f.view == WindowBench::View::idle)
            continue;

        const auto where = "window, " + f.load.name + ", " + WindowBench::viewName (f.view) + ": ";

        if (! f.problem.empty())
        {
            line (false, where + "did not run (" + f.problem + ")");
            continue;
        }

        line (f.clicks.getCount() >= 20 && ! f.clicks.isAtLeast (0.99) && f.clicks.percentile (0.99) <= clickP99Ms,
              where + "click p99 ≤ 50 ms over at least 20 clicks (" + f.clicks.format (0.99) + " ms over "
              + std::to_string (f.clicks.getCount()) + ")");
        line (! f.backCapped && f.backMs <= backMs, where + "back within 100 ms after the flood (" + back (f) + " ms)");

        const auto limit = costLimit (f.load);
        const auto* idle = idleOf (f);

        if (limit > 0 && idle != nullptr)
        {
            const auto cost = routingCost (f, *idle);
            line (cost <= limit, where + "routing cost against the idle page ≤ " + number ("%.0f %%", limit * 100.0)
                  + " (" + percent (cost) + ": delivered rate " + percent (f.deliveredRate() / std::max (1.0, idle->deliveredRate()) - 1.0)
                  + ", p50 latency " + percent (idle->p50us > 0 ? f.p50us / idle->p50us - 1.0 : 0) + ")");
        }
    }

    return out.str();
}
