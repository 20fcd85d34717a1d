// Runs the program's self-checks as "--run-tests-and-quit" does: the runner's log on
// standard output, then the summary line; the exit status is the run's.

#include "SelfCheckRun.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    class StdoutRunner final : public juce::UnitTestRunner
    {
        void logMessage (const juce::String& message) override
        {
            std::cout << message << '\n';
        }
    };
}

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    StdoutRunner runner;
    const auto outcome = SelfCheckRun::run (runner);
    std::cout << outcome.getSummaryLine() << std::endl;
    return outcome.getExitStatus();
}
