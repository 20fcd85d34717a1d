/*
 * Runs a second thread beside a property row and checks what passes between the two. In the first
 * test that thread advances the clock, and the row may change only once the main thread drains the
 * queue. In the second it keeps a router's evaluator busy while the row test runs its own scripts.
 * Both threads are joined before the results are read.
 */
#include "PropertyRowsFixture.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/ScriptPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TimePropertyComponent.h"
#include "Model/AddressInstance.h"
#include "Program/Evaluator.h"

#include <atomic>
#include <thread>

namespace
{
    class PropertyRowsThreadsTest : public PropertyRowsFixture {};
}

TEST_F (PropertyRowsThreadsTest, ThePlayingTimeReachesItsRowOnlyThroughTheHop)
{
    auto& row = show (std::make_unique<TimePropertyComponent> (transport().getCurrentTimeValue(), "Current Time",
                                                               &controller));
    ASSERT_EQ (static_cast<int> (row.getFieldValue (3).getValue()), 0);
    transport().play();

    // The transport's timer ticks on the thread that moves the clock: a second of play.
    std::thread timer ([this]
    {
        for (int i = 0; i < 30; ++i)
            clock.advance (GlobalTransport::timerIntervalMs);
    });
    // Joined but not yet drained: the time is written, while its way to the row is still queued.
    timer.join();

    const auto written = static_cast<juce::int64> (transport().getCurrentTimeValue().getValue());
    ASSERT_GT (written, 0);
    // A whole second would leave the milliseconds field at 0 in any case, and the check below
    // would prove nothing.
    ASSERT_NE (written % 1000, 0);
    EXPECT_EQ (static_cast<int> (row.getFieldValue (3).getValue()), 0);   // nothing touched off the message thread

    drain();
    transport().stop();
    drain();
    const auto shownNow = static_cast<juce::int64> (transport().getCurrentTimeValue().getValue());
    // Field 2 holds seconds and field 3 milliseconds, without the minutes: 61250 would show as 1
    // and 250, and 1250 is 61250 % 60000.
    EXPECT_EQ (static_cast<juce::int64> (static_cast<int> (row.getFieldValue (2).getValue())) * 1000
                   + static_cast<int> (row.getFieldValue (3).getValue()),
               shownNow % 60000);
}

TEST_F (PropertyRowsThreadsTest, AnExpressionTestRunSharesNoEngineWithTheRouter)
{
    AddressInstance instance ("ai", &controller);
    auto* routerEngine = instance.getEvaluator();
    auto expression = modelValue ("");
    auto& row = show (std::make_unique<ScriptPropertyComponent> (expression, "Expression", 0, &controller, &instance,
                                                                 ScriptPropertyComponent::addressInstanceForm));
    std::atomic<bool> done { false };

    // The router evaluates on the controller thread meanwhile.
    std::thread router ([&]
    {
        while (! done)
            routerEngine->evaluateRouterScript ("result = messages[0];", juce::Array<juce::var> { 1.0 }, 0);
    });

    for (int i = 0; i < 20; ++i)
    {
        // Set silently, so that commit() below is the one call that runs and stores the text.
        row.getLabel().setText ("result = messages[index] + " + juce::String (i) + ";", juce::dontSendNotification);
        row.commit();
    }

    // Must come before join(), which would otherwise wait forever. An ASSERT that returned between
    // the thread's start and the join would end the program, as a joinable std::thread may not be
    // destroyed.
    done = true;
    router.join();
    EXPECT_EQ (expression.toString(), "result = messages[index] + 19;");
    EXPECT_TRUE (routerEngine->getErrorText (true).isEmpty());
}
