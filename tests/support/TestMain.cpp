#include "Program/Threading/ThreadChecks.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One framework initialisation for the whole run: this thread is the message thread.
// A broken threading rule fails the test that broke it, on whatever thread it was.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;

    ThreadChecks::setHandler ([] (const ThreadChecks::Failure& failure)
    {
        ADD_FAILURE_AT (failure.file.toRawUTF8(), failure.line) << "threading rule broken: " << failure.rule;
    });

    return RUN_ALL_TESTS();
}
