/*
 * Turns calls made on a broadcaster into plain state that a test can read back. Address events and
 * resets become one text line each, starting with "broadcaster ", in a string list supplied
 * through a pointer. Transport reports are kept in call order, and echo requests are only counted.
 */
#pragma once

#include "Program/ModelStateBroadcasterInterface.h"
#include "Model/Address.h"

#include <vector>

/** A broadcaster that sends nothing; it remembers whether it is muted, what the
    transport reported and, in the log it is given, the address events. */
class NullBroadcaster final : public ModelStateBroadcasterInterface
{
public:
    void setController (Controller*) override {}
    void echoFullState() override { ++echoFullStateCount; }
    void addressAdded (Address* a) override { note ("broadcaster addressAdded " + nameOf (a)); }
    void addressRemoved (Address* a, Location* l) override { note ("broadcaster addressRemoved " + nameOf (a) + " " + nameOf (l)); }
    void addressMoved (Address* a, const juce::String& oldText, const juce::String& parentText, int index) override
    {
        /* Moving "Dev" with the texts "A" and "B" to index 2 logs "broadcaster addressMoved Dev A
           B 2". */
        note ("broadcaster addressMoved " + nameOf (a) + " " + oldText + " " + parentText + " " + juce::String (index));
    }
    void reset() override { note ("broadcaster reset"); }
    void addressRenamed (Address* a, const juce::String& oldText, const juce::String& newText) override
    {
        note ("broadcaster addressRenamed " + nameOf (a) + " " + oldText + " " + newText);
    }
    void addressNodeChanged (Address* a) override { note ("broadcaster addressNodeChanged " + nameOf (a)); }
    void addressRefreshed (Address*, Location*) override {}
    void queryAddress (Address* a, const juce::String& text) override { note ("broadcaster queryAddress " + nameOf (a) + " " + text); }
    void transportPlayChanged (bool playing) override { playReports.push_back (playing); }
    void playbackSpeedChanged (float speed) override  { speedReports.push_back (speed); }
    void queryModel() override {}
    /* Only recorded: address events are still logged while muted. */
    void setMuted (bool m) override { muted = m; }

    /* Gives "null" for a null component, so an event without a location can still be logged. */
    static juce::String nameOf (const Comp::Component* c) { return c != nullptr ? c->getName() : juce::String ("null"); }

    void note (const juce::String& line)
    {
        if (log != nullptr)
            log->add (line);
    }

    /* Not owned; it must outlive its use here. While null, events are dropped. */
    juce::StringArray* log = nullptr;
    bool muted = false;
    int echoFullStateCount = 0;
    std::vector<bool> playReports;
    std::vector<float> speedReports;
};
