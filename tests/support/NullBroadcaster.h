#pragma once

#include "Program/ModelStateBroadcasterInterface.h"

#include <vector>

/** A broadcaster that sends nothing; it remembers whether it is muted and what the
    transport reported. */
class NullBroadcaster final : public ModelStateBroadcasterInterface
{
public:
    void setController (Controller*) override {}
    void echoFullState() override {}
    void addressAdded (Address*) override {}
    void addressRemoved (Address*, Location*) override {}
    void addressMoved (Address*, const juce::String&, const juce::String&, int) override {}
    void reset() override {}
    void addressRenamed (Address*, const juce::String&, const juce::String&) override {}
    void addressNodeChanged (Address*) override {}
    void addressRefreshed (Address*, Location*) override {}
    void queryAddress (Address*, const juce::String&) override {}
    void transportPlayChanged (bool playing) override { playReports.push_back (playing); }
    void playbackSpeedChanged (float speed) override  { speedReports.push_back (speed); }
    void queryModel() override {}
    void setMuted (bool m) override { muted = m; }

    bool muted = false;
    std::vector<bool> playReports;
    std::vector<float> speedReports;
};
