#include "support/JucePrinters.h"

#include "Program/Evaluator.h"

#include <gtest/gtest.h>

TEST (Evaluator, RouterScripts)
{
    struct Case { juce::String script; juce::var messages; juce::var result; bool trigger; bool valid; };
    const juce::var oneTwoThree (juce::Array<juce::var> { 1, 2, 3 });

    const Case cases[] = {
        { Evaluator::getDefaultRouterScript(), oneTwoThree, 6, true, true },
        { "result = messages[index] * 2; trigger = false;", oneTwoThree, 4, false, true },
        { "messagesCount = 2; result = messagesCount;", oneTwoThree, 2, true, true }, // rewritten to reserved.messagesCount
        { "result = ;", oneTwoThree, juce::var(), true, false },
    };

    for (const auto& c : cases)
    {
        Evaluator evaluator (nullptr);
        evaluator.evaluateRouterScript (c.script, c.messages, 1);
        EXPECT_EQ (evaluator.isValid (true), c.valid) << c.script << ": " << evaluator.getErrorText (true);

        if (c.valid)
            EXPECT_EQ (static_cast<double> (evaluator.getResult (true)), static_cast<double> (c.result)) << c.script;

        EXPECT_EQ (evaluator.getTrigger(), c.trigger) << c.script;
    }
}

TEST (Evaluator, FullNamesAreRewrittenTooAndMissTheirValues)
{
    Evaluator evaluator (nullptr);
    evaluator.evaluateRouterScript ("result = reserved.index;", juce::var(), 7); // reserved.reserved.index
    EXPECT_FALSE (evaluator.getResult (true).equalsWithSameType (7));
}

TEST (Evaluator, ResultPersistsAndTriggerResetsBetweenRuns)
{
    Evaluator evaluator (nullptr);
    evaluator.evaluateRouterScript ("result = 41; trigger = false;", juce::var(), 0);
    evaluator.evaluateRouterScript ("x = 1;", juce::var(), 0);
    EXPECT_EQ (static_cast<int> (evaluator.getResult (true)), 41);
    EXPECT_TRUE (evaluator.getTrigger());
    EXPECT_TRUE (evaluator.getResult (false).isVoid()); // the cell form keeps its own
}

TEST (Evaluator, CellScripts)
{
    Evaluator evaluator (nullptr);
    evaluator.evaluateCellScript (Evaluator::getDefaultCellScript(), 10.0, 1.0, 1.0);
    EXPECT_TRUE (evaluator.isValid (false));
    EXPECT_EQ (static_cast<double> (evaluator.getResult (false)), 11.0);
}

TEST (Evaluator, ALoopingScriptIsStoppedQuickly)
{
    Evaluator evaluator (nullptr);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    evaluator.evaluateRouterScript ("while (true) { result = 1; }", juce::var(), 0);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_FALSE (evaluator.isValid (true));
    EXPECT_LT (elapsed, 2000.0);

    evaluator.evaluateRouterScript ("result = 5;", juce::var(), 0); // the engine still works afterwards
    EXPECT_TRUE (evaluator.isValid (true));
    EXPECT_EQ (static_cast<int> (evaluator.getResult (true)), 5);
}
