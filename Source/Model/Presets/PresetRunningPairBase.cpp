/*
 * Turns clock time into a fraction of the move and passes it to the subclass's setAnimationPoint,
 * which can use interpolate to get an eased value. Only the timing is kept here; start and
 * takeOver in the subclass fill it through setTiming.
 */
#include "PresetRunningPairBase.h"
#include "../../Program/MultipointSplineInterpolator.h"

#include <cmath>

namespace
{
    /** The curve is the same for every pair, and reading it changes nothing. */
    const MultipointSplineInterpolator& easeCurve()
    {
        static const MultipointSplineInterpolator curve (1024.0f);
        return curve;
    }
}

void PresetRunningPairBase::movePairs (List& from, List& to)
{
    while (! from.empty())
    {
        to.push_back (std::move (from.back()));
        from.pop_back();
    }
}

PresetRunningPairBase::PresetRunningPairBase (const juce::String& name, Controller* c)
    : Comp::Leaf (name, c)
{
}

PresetRunningPairBase::~PresetRunningPairBase()
{
    notifyWillBeDeleted();
}

void PresetRunningPairBase::setTiming (juce::int64 newStartTime, juce::int64 newElapsed, juce::int64 newDuration) noexcept
{
    startTime = newStartTime;
    elapsed = newElapsed;
    duration = newDuration;
}

bool PresetRunningPairBase::step (juce::int64 now, bool flag)
{
    elapsed = now - startTime;

    if (elapsed < duration)
    {
        // With a duration of 900 and an offset of 100, the move begins at 100 / 1000 = 0.1 and
        // stands at 0.5 after 400 ms.
        const auto fraction = static_cast<double> (elapsed + offset) / static_cast<double> (duration + offset);
        setAnimationPoint (fraction, flag, false);
        finished = false;
        return false;
    }

    elapsed = 0;
    setAnimationPoint (1.0, flag, true);
    finished = true;
    return true;
}

double PresetRunningPairBase::easeAt (double fraction)
{
    return static_cast<double> (easeCurve().getPointAt (static_cast<float> (juce::jlimit (0.0, 1.0, fraction))).y);
}

double PresetRunningPairBase::interpolate (double startValue, double endValue, double fraction) const
{
    return startValue + (endValue - startValue) * easeAt (fraction);
}

void PresetRunningPairBase::rescale (juce::int64 newDuration, juce::int64 now)
{
    const auto total = static_cast<double> (offset + duration);
    // A total of zero counts as complete, which avoids dividing by zero.
    const auto fraction = total != 0.0 ? static_cast<double> (offset + now - startTime) / total : 1.0;
    const auto e = static_cast<juce::int64> (fraction * static_cast<double> (newDuration + offset) - static_cast<double> (offset));

    duration = newDuration;
    elapsed = e;
    // Moving the start back lets the next step find the same fraction: 250 ms into 1000 without
    // offset is 0.25, so at a new duration of 2000 the elapsed time becomes 500.
    startTime = now - e;
}
