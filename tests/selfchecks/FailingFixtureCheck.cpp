// A check that always fails, linked only into test builds of the self-check run: the
// run must then exit 1.

#include <juce_core/juce_core.h>

namespace
{
    class FailingFixtureCheck final : public juce::UnitTest
    {
    public:
        FailingFixtureCheck() : juce::UnitTest ("Failing fixture", {}) {}

        void runTest() override
        {
            beginTest ("A deliberately failing expectation");
            expectEquals (1, 2);
        }
    };

    FailingFixtureCheck failingFixtureCheck;
}
