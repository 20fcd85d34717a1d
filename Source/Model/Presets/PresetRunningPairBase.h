#pragma once

#include "../../Patterns/Composite/Leaf.h"

#include <memory>
#include <vector>

/** One value target on its way to the value a preset holds for it: the timing of the move
    and the ease curve. A pair is made, started once with the run's start time, duration
    and offset, then stepped until step returns true.

    A move of duration D with offset O (time that had already passed when the pair
    started) runs through the fractions (elapsed + O) / (D + O); a duration below 1 ms
    ends at the first step. */
class PresetRunningPairBase : public Comp::Leaf
{
public:
    using List = std::vector<std::unique_ptr<PresetRunningPairBase>>;

    /** Appends the pairs of from to to, taking them from the end of from one at a time
        (so they arrive in reverse order); from is left empty. */
    static void movePairs (List& from, List& to);

    PresetRunningPairBase (const juce::String& name, Controller* controller);
    ~PresetRunningPairBase() override;

    virtual void start (juce::int64 startTime, juce::int64 duration, juce::int64 offset) = 0;
    virtual bool hasSameTarget (const PresetRunningPairBase& other) const = 0;
    /** Takes over the other pair's timing and target; the start value is read afresh. */
    virtual void takeOver (const PresetRunningPairBase& other) = 0;
    /** flag is the runner's step flag of the run. */
    virtual void setAnimationPoint (double fraction, bool flag, bool final) = 0;
    /** The object the pair drives: pairs of one target share it. */
    virtual const void* getTargetKey() const = 0;

    /** Moves to the fraction reached at now; returns true (finished) once the duration
        has passed, after setting the end value. */
    bool step (juce::int64 now, bool flag);
    /** start + (end - start) x the ease curve's height at the fraction. */
    double interpolate (double startValue, double endValue, double fraction) const;
    /** Gives the pair a new duration at now, keeping its current fraction. */
    void rescale (juce::int64 newDuration, juce::int64 now);

    /** The height of the ease curve at a fraction (0 at 0, 1 at 1). */
    static double easeAt (double fraction);

    juce::int64 getStartTime() const noexcept   { return startTime; }
    juce::int64 getElapsedTime() const noexcept { return elapsed; }
    juce::int64 getDuration() const noexcept    { return duration; }
    juce::int64 getOffset() const noexcept      { return offset; }
    bool isFinished() const noexcept            { return finished; }
    void setElapsedTime (juce::int64 ms) noexcept { elapsed = ms; }

protected:
    /** Sets the timing that start and takeOver store. */
    void setTiming (juce::int64 newStartTime, juce::int64 newElapsed, juce::int64 newDuration) noexcept;
    void setOffset (juce::int64 ms) noexcept { offset = ms; }
    void setFinished (bool f) noexcept      { finished = f; }

private:
    juce::int64 startTime = 0;
    juce::int64 elapsed = 0;
    juce::int64 duration = 1000;
    juce::int64 offset = 0;
    bool finished = false;

    PresetRunningPairBase& operator= (const PresetRunningPairBase&) = delete;
};
