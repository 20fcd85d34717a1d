// The self-check run's contract with CI (exit status, summary line), and the checks'
// own robustness: no crash after a failed expectation that an object exists, no
// double teardown.

#include "Model/Addresses/QEL_OSC_AddressTests.h"
#include "Model/QEL_AddressInstanceTests.h"
#include "Model/TimelineLanes/QelGlobalTransportTests.h"
#include "Program/QEL_TreeBuilderTests.h"
#include "SelfCheckRun.h"
#include "SettingsModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
    // Keeps the log instead of printing it, so that a failed expectation can show it.
    class QuietRunner final : public juce::UnitTestRunner
    {
    public:
        void logMessage (const juce::String& message) override { log.add (message); }
        juce::StringArray log;
    };

    /** Stands in for one of the program's checks (by name) with a chosen behaviour. */
    class StubCheck final : public SelfCheck
    {
    public:
        enum class Does { pass, fail, throwInSection, throwAtSetUp, throwOutOfRunTest };

        StubCheck (const juce::String& name, Does d) : SelfCheck (name), does (d) {}

        // Each behaviour fails at a different depth. throwOutOfRunTest throws outside runGuarded,
        // so the exception leaves the check and the run itself has to deal with it; the other two
        // throw inside the guard.
        void runTest() override
        {
            if (does == Does::throwOutOfRunTest)
            {
                beginTest ("Stub");
                throw std::runtime_error ("not caught by the check");
            }

            // Only prepares the failure: the hook throws when the environment is built below,
            // before any section has begun.
            if (does == Does::throwAtSetUp)
                adjustSettings = [] (SettingsModel&) { throw std::runtime_error ("no settings"); };

            runGuarded ([this]
            {
                buildEnvironment();
                beginTest ("Stub");
                // Passes for throwInSection as well, so that case ends in status 2 through its
                // exception alone and not through a failed expectation.
                expect (does != Does::fail);

                if (does == Does::throwInSection)
                    throw std::runtime_error ("thrown");
            });
        }

        Does does;
    };

    struct RunCase
    {
        const char* what;
        int numberOfChecks;                  // stubs named as the first of the program's checks
        StubCheck::Does lastDoes;
        int exitStatus;

        // Lets GoogleTest name the case in its messages instead of dumping the bytes of the
        // struct.
        friend void PrintTo (const RunCase& c, std::ostream* os) { *os << c.what; }
    };

    class SelfCheckRunContract : public ::testing::TestWithParam<RunCase> {};

    // The statuses in short: 0 when all six ran and passed, 1 when an expectation failed or a
    // check is missing, 2 when an exception was thrown.
    const RunCase runCases[] = {
        { "all six pass",                               6, StubCheck::Does::pass,              0 },
        { "a failed expectation",                       6, StubCheck::Does::fail,              1 },
        { "only five of the six ran",                   5, StubCheck::Does::pass,              1 },
        { "none of the six ran",                        0, StubCheck::Does::pass,              1 },
        { "a check threw inside a section",             6, StubCheck::Does::throwInSection,    2 },
        { "a check could not build its environment",    6, StubCheck::Does::throwAtSetUp,      2 },
        { "an exception left a check",                  6, StubCheck::Does::throwOutOfRunTest, 2 },
    };
}

TEST_P (SelfCheckRunContract, ExitStatusFollowsWhatRan)
{
    const auto& c = GetParam();
    juce::OwnedArray<StubCheck> stubs;
    juce::Array<juce::UnitTest*> tests;

    // Only the last stub misbehaves and the ones before it pass. With a count of 0 the loop adds
    // nothing, and the run gets just the foreign check added below.
    for (int i = 0; i < c.numberOfChecks; ++i)
        tests.add (stubs.add (new StubCheck (SelfCheckRun::getCheckNames()[i],
                                             i == c.numberOfChecks - 1 ? c.lastDoes : StubCheck::Does::pass)));

    // A check that is not one of the program's never stands in for a missing one.
    stubs.add (new StubCheck ("Another check", StubCheck::Does::pass));
    // The stubs array owns the objects; tests only borrows their pointers for the run.
    tests.add (stubs.getLast());

    QuietRunner runner;
    const auto outcome = SelfCheckRun::run (runner, tests);
    EXPECT_EQ (outcome.getExitStatus(), c.exitStatus) << runner.log.joinIntoString ("\n");
    // The foreign check ran but is not counted: in the case of five, six tests run and checksRun
    // is 5.
    EXPECT_EQ (outcome.checksRun, c.numberOfChecks);
}

// GoogleTest allows no spaces in a test name, so only letters are kept: "all six pass" becomes
// "allsixpass". Two cases that differ only in other characters would clash.
INSTANTIATE_TEST_SUITE_P (Cases, SelfCheckRunContract, ::testing::ValuesIn (runCases),
                          [] (const auto& info) { return juce::String (info.param.what).retainCharacters (
                                                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString(); });

TEST (SelfCheckRun, SummaryLineCountsEveryExpectation)
{
    StubCheck passing (SelfCheckRun::getCheckNames()[0], StubCheck::Does::pass);
    StubCheck failing (SelfCheckRun::getCheckNames()[1], StubCheck::Does::fail);
    QuietRunner runner;
    const auto outcome = SelfCheckRun::run (runner, { &passing, &failing });
    // Each stub makes a single expectation, which gives one pass and one failure.
    EXPECT_EQ (outcome.getSummaryLine(), "selfcheck: 1 passed, 1 failed");
}

TEST (SelfCheckRun, TheProgramsChecksAreRegisteredInTheirOrder)
{
    juce::StringArray registered;

    // A juce::UnitTest enters this list when it is constructed and leaves it when destroyed, so a
    // stub with one of the program's names must not be alive here.
    for (auto* test : juce::UnitTest::getAllTests())
        if (SelfCheckRun::getCheckNames().contains (test->getName()))
        {
            registered.add (test->getName());
            EXPECT_TRUE (test->getCategory().isEmpty());
        }

    EXPECT_EQ (registered, SelfCheckRun::getCheckNames());
}

// With learning off, the checks that expect a learnt namespace fail at once; what
// follows must not use the missing nodes.
TEST (SelfChecks, AMissingObjectEndsTheSectionWithoutACrash)
{
    QEL_OSC_AddressTests osc;
    QEL_AddressInstanceTests instances;
    QEL_TreeBuilderTests learning;
    juce::Array<juce::UnitTest*> checks { &osc, &instances, &learning };

    // The casts give the list one element type, and adjustSettings is reached through SelfCheck,
    // not through the juce::UnitTest pointers in checks.
    for (auto* check : { static_cast<SelfCheck*> (&osc), static_cast<SelfCheck*> (&instances),
                         static_cast<SelfCheck*> (&learning) })
        check->adjustSettings = [] (SettingsModel& s) { s.getBuildNamespacesValue() = false; };

    QuietRunner runner;
    const auto outcome = SelfCheckRun::run (runner, checks);
    // The environments were still built and nothing threw: the checks ended through failed
    // expectations.
    EXPECT_FALSE (outcome.setupError) << runner.log.joinIntoString ("\n");

    // Holds for each section that was begun; one without a failure would mean that it did not
    // notice the missing object.
    for (int i = 0; i < runner.getNumResults(); ++i)
        EXPECT_GT (runner.getResult (i)->failures, 0) << runner.getResult (i)->subcategoryName;
}

// Each run builds its own environment and tears it down once: running a check again
// and destroying it afterwards frees nothing twice.
TEST (SelfChecks, ACheckRunsAgainAndIsDestroyedAfterItsRuns)
{
    QuietRunner runner;
    juce::Array<juce::UnitTest*> checks;
    // Held by pointer so that the test can choose the moment of destruction, after both runs.
    auto transport = std::make_unique<QelGlobalTransportTests>();
    checks.add (transport.get());

    for (int run = 0; run < 2; ++run)
    {
        const auto outcome = SelfCheckRun::run (runner, checks);
        // The second run has to pass as the first did, so nothing left over from the first may
        // disturb it.
        EXPECT_EQ (outcome.failures, 0) << runner.log.joinIntoString ("\n");
        EXPECT_GT (outcome.passes, 0);
    }

    // From here the pointer in checks dangles, so the array must not be used again.
    transport.reset();
}
