/*
 * Implements the broadcaster interface with empty bodies, so code that announces model changes can
 * run against it without a null check or any output. It keeps no state, not even the controller it
 * is given, so calls may come in any order and have no effect.
 */
#pragma once

#include "ModelStateBroadcasterInterface.h"

/** The self-checks' broadcaster: it reports nothing and sends no OSC. */
class MockModelStateBroadcaster final : public ModelStateBroadcasterInterface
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
    void transportPlayChanged (bool) override {}
    void playbackSpeedChanged (float) override {}
    void queryModel() override {}
    void setMuted (bool) override {}
};
