/*
 * Figures are worked out on demand: each percentile sorts a fresh copy, so the samples keep their
 * order of arrival and runs can be merged at any time.
 */
#include "ClickSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::vector<double> ClickSeries::sorted() const
{
    auto s = samples;
    std::sort (s.begin(), s.end());
    return s;
}

// Needs at least one sample, which callers check first, as the clamp to 1..n has no meaning for n
// = 0. With 10 samples, 0.95 gives ceil(9.5) = 10, so index 9.
size_t ClickSeries::rankOf (double fraction) const
{
    const auto n = samples.size();
    const auto rank = static_cast<size_t> (std::ceil (std::clamp (fraction, 0.0, 1.0) * double (n)));
    return std::clamp<size_t> (rank, 1, n) - 1;
}

double ClickSeries::percentile (double fraction) const
{
    return samples.empty() ? 0.0 : sorted()[rankOf (fraction)];
}

bool ClickSeries::isAtLeast (double fraction) const
{
    // Given-up clicks are the largest samples: they decide the top ranks.
    return givenUp > 0 && rankOf (fraction) >= samples.size() - static_cast<size_t> (givenUp);
}

std::string ClickSeries::format (double fraction) const
{
    if (samples.empty())
        return "–";

    char text[32];

    if (isAtLeast (fraction))
        std::snprintf (text, sizeof (text), "≥ %.0f", giveUpMs);
    else
    {
        const auto ms = percentile (fraction);
        std::snprintf (text, sizeof (text), ms < 100 ? "%.1f" : "%.0f", ms);
    }

    return text;
}
