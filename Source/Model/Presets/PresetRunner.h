#pragma once

#include "../../Patterns/Composite/Composite.h"

/** Runs preset pairs towards their targets on a 33 ms tick. Owned by the Controller. */
class PresetRunner : public Comp::Composite
{
public:
    PresetRunner (const juce::String& name, Controller* controller);
    ~PresetRunner() override;

    Comp::Component* getRunningPairs() const { return getChild (0); }
    double getPlaybackSpeed() const noexcept { return playbackSpeed; }
    void setPlaybackSpeed (double speed) noexcept { playbackSpeed = speed; }

private:
    std::atomic<double> playbackSpeed { 1.0 };
};
