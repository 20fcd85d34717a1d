#include <juce_core/juce_core.h>

// A self-check that always fails, linked only into a test build of the program: its
// "--run-tests-and-quit" must end with a failing exit status.
namespace
{
    struct FailingCheck final : public juce::UnitTest
    {
        FailingCheck() : juce::UnitTest ("Failing check", "Test build") {}

        void runTest() override
        {
            beginTest ("fails on purpose");
            expect (false, "this check fails on purpose");
        }
    };

    FailingCheck failingCheck;
}
