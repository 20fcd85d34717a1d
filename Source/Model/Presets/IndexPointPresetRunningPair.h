#pragma once

#include "PresetRunningPairBase.h"

class IndexPoint;

/** Drives the cell value of one matrix cell along the ease curve (or to the target at
    once for a run without duration). It sets the cell directly, at every step, on the
    thread that steps it, which holds the model lock. */
class IndexPointPresetRunningPair final : public PresetRunningPairBase,
                                          public Comp::Component::Listener
{
public:
    IndexPointPresetRunningPair (const juce::String& name, IndexPoint* cell, const juce::var& target, Controller* controller);
    ~IndexPointPresetRunningPair() override;

    void start (juce::int64 startTime, juce::int64 duration, juce::int64 offset) override;
    bool hasSameTarget (const PresetRunningPairBase& other) const override;
    void takeOver (const PresetRunningPairBase& other) override;
    void setAnimationPoint (double fraction, bool flag, bool final) override;
    const void* getTargetKey() const override { return cell.get(); }

    void willBeDeleted (Comp::Component* component) override;

    IndexPoint* getIndexPoint() const;
    const juce::var& getTarget() const noexcept     { return target; }
    const juce::var& getStartValue() const noexcept { return startValue; }

private:
    void listenToCell();
    void stopListeningToCell();

    juce::WeakReference<IndexPoint> cell;
    juce::var target, startValue;
};
