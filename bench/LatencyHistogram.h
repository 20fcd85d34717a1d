#pragma once

#include <cstdint>
#include <vector>

/** Latencies in buckets of 100 ns up to 100 ms (beyond that in the last bucket), with
    the exact maximum. Made once; recording never allocates. */
class LatencyHistogram
{
public:
    LatencyHistogram();

    void clear() noexcept;
    void record (std::int64_t nanoseconds) noexcept;

    std::int64_t getCount() const noexcept { return count; }
    std::int64_t getMaxNs() const noexcept { return maximum; }
    /** The latency below which the given fraction (0..1) of the samples lie, in ns. */
    std::int64_t getPercentileNs (double fraction) const noexcept;

private:
    static constexpr std::int64_t bucketNs = 100;
    static constexpr int numBuckets = 1000000;

    std::vector<std::uint32_t> buckets;
    std::int64_t count = 0, maximum = 0;
};
