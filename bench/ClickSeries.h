#pragma once

#include <string>
#include <vector>

/** The answer times of a run's clicks, in ms; a click not answered within the give-up
    time counts as that long at least, and any figure it decides is shown as "≥". */
class ClickSeries
{
public:
    explicit ClickSeries (double limitMs = 5000) : giveUpMs (limitMs) {}

    void addAnswered (double ms)  { samples.push_back (ms); }
    void addGivenUp()             { samples.push_back (giveUpMs); ++givenUp; }
    /** Another run's clicks, given up after the same time. */
    void addAll (const ClickSeries& other)
    {
        samples.insert (samples.end(), other.samples.begin(), other.samples.end());
        givenUp += other.givenUp;
    }

    int getCount() const noexcept   { return static_cast<int> (samples.size()); }
    int getGivenUp() const noexcept { return givenUp; }
    double getGiveUpMs() const noexcept { return giveUpMs; }

    /** The nearest-rank percentile (fraction 0..1); 0 without clicks. */
    double percentile (double fraction) const;
    /** Whether that percentile falls on a click that was given up. */
    bool isAtLeast (double fraction) const;
    double maximum() const { return percentile (1.0); }

    /** "12.3", or "≥ 5000" where a given-up click decides it, or "–" without clicks. */
    std::string format (double fraction) const;

private:
    std::vector<double> sorted() const;
    size_t rankOf (double fraction) const;

    double giveUpMs;
    std::vector<double> samples;
    int givenUp = 0;
};
