#pragma once

#include <juce_core/juce_core.h>

/** Runs the registered self-checks and turns their results into the program's exit
    status: 0 when every check passed, 1 when an expectation failed or one of the
    program's checks did not run (a build that links none must not pass), 2 when a
    check threw or could not build or tear down its environment. */
class SelfCheckRun
{
public:
    /** The program's checks, in registration order. */
    static const juce::StringArray& getCheckNames();

    struct Outcome
    {
        int passes = 0;
        int failures = 0;
        int checksRun = 0;          // how many of the program's checks reported results
        bool setupError = false;

        int getExitStatus() const;
        /** "selfcheck: <passes> passed, <failures> failed" */
        juce::String getSummaryLine() const;
    };

    /** Runs the checks (every registered one unless given) with the runner; failures
        do not assert. */
    static Outcome run (juce::UnitTestRunner& runner,
                        const juce::Array<juce::UnitTest*>& tests = juce::UnitTest::getAllTests());

    /** The outcome of the runner's last run. */
    static Outcome summarise (const juce::UnitTestRunner& runner, bool setupError);

    /** Called by a check that threw or could not build its environment. */
    static void noteSetupError() noexcept;

private:
    static std::atomic<bool> setupErrorNoted;
};
