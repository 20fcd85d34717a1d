/*
 * Counts samples in buckets of equal width and finds a percentile by adding the buckets up from
 * the lowest, so the answer is a bucket's upper edge, never above the exact maximum.
 */
#include "LatencyHistogram.h"

#include <algorithm>
#include <cmath>

LatencyHistogram::LatencyHistogram() : buckets (numBuckets, 0) {}

void LatencyHistogram::clear() noexcept
{
    std::fill (buckets.begin(), buckets.end(), 0u);
    count = 0;
    maximum = 0;
}

void LatencyHistogram::record (std::int64_t ns) noexcept
{
    if (ns < 0)
        ns = 0;

    const auto bucket = std::min<std::int64_t> (ns / bucketNs, numBuckets - 1);
    ++buckets[static_cast<size_t> (bucket)];
    ++count;
    maximum = std::max (maximum, ns);
}

std::int64_t LatencyHistogram::getPercentileNs (double fraction) const noexcept
{
    if (count == 0)
        return 0;

    // The rank is rounded up and at least 1: a fraction of 0.5 over 5 samples gives 3, the third
    // smallest.
    const auto wanted = std::max<std::int64_t> (1, static_cast<std::int64_t> (std::ceil (fraction * double (count))));
    std::int64_t seen = 0;

    for (int i = 0; i < numBuckets; ++i)
    {
        seen += buckets[static_cast<size_t> (i)];

        if (seen >= wanted)
            return std::min (maximum, (i + 1) * bucketNs);
    }

    return maximum;
}
