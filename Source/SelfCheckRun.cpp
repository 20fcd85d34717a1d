/*
 * Runs the unit tests and condenses their results into one outcome. A check signals trouble with
 * its environment through a shared flag, which run clears beforehand and collects afterwards.
 * summarise adds up the sections and counts which of the listed checks appeared.
 */
#include "SelfCheckRun.h"

std::atomic<bool> SelfCheckRun::setupErrorNoted { false };

const juce::StringArray& SelfCheckRun::getCheckNames()
{
    // These must equal the names the checks pass to juce::UnitTest; a listed name that reports no
    // result makes the exit status 1.
    static const juce::StringArray names { "Qel DMX Address", "Qel OSC Address", "Qel Global Transport",
                                           "Qel AddressInstance", "Qel Model", "Qel NodeTreeBuilder" };
    return names;
}

int SelfCheckRun::Outcome::getExitStatus() const
{
    // Tested first, so a setup error outranks failed expectations.
    if (setupError)
        return 2;

    // With 40 passes, no failures and 5 of the 6 checks run, the status is still 1.
    return failures > 0 || checksRun < getCheckNames().size() ? 1 : 0;
}

juce::String SelfCheckRun::Outcome::getSummaryLine() const
{
    return "selfcheck: " + juce::String (passes) + " passed, " + juce::String (failures) + " failed";
}

void SelfCheckRun::noteSetupError() noexcept
{
    setupErrorNoted = true;
}

SelfCheckRun::Outcome SelfCheckRun::run (juce::UnitTestRunner& runner, const juce::Array<juce::UnitTest*>& tests)
{
    setupErrorNoted = false;
    runner.setAssertOnFailure (false);
    runner.runTests (tests);
    return summarise (runner, setupErrorNoted.exchange (false));
}

SelfCheckRun::Outcome SelfCheckRun::summarise (const juce::UnitTestRunner& runner, bool setupError)
{
    Outcome outcome;
    outcome.setupError = setupError;
    juce::StringArray ran;

    for (int i = 0; i < runner.getNumResults(); ++i)
    {
        // There is one result per section, so a check with three sections appears three times
        // under the same name and must be counted once.
        auto* result = runner.getResult (i);
        outcome.passes += result->passes;
        outcome.failures += result->failures;

        if (getCheckNames().contains (result->unitTestName))
            ran.addIfNotAlreadyThere (result->unitTestName);

        // The framework's own words for an exception that left a check.
        for (auto& message : result->messages)
            if (message.endsWith ("An unhandled exception was thrown!"))
                outcome.setupError = true;
    }

    outcome.checksRun = ran.size();
    return outcome;
}
