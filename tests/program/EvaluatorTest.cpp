/*
 * Runs short scripts through the two forms of the evaluator and checks result, validity and
 * trigger. The forms keep separate state, and the bool passed to the getters picks one: true for
 * router scripts, false for cell scripts. The first tests work without a controller; those about
 * repeated time-outs pass one, so that the report of a disabled script arrives in the owner's
 * console. Endless scripts are really started and stopped, so these tests take real time.
 */
#include "support/EngineFixture.h"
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
        // A new evaluator for each case, because a result stays from one run to the next and could
        // hide a script that sets none.
        Evaluator evaluator (nullptr);
        // Index 1 counts from zero and so picks the 2 out of 1, 2, 3, which the second script
        // doubles to 4.
        evaluator.evaluateRouterScript (c.script, c.messages, 1);
        EXPECT_EQ (evaluator.isValid (true), c.valid) << c.script << ": " << evaluator.getErrorText (true);

        if (c.valid)
            EXPECT_EQ (static_cast<double> (evaluator.getResult (true)), static_cast<double> (c.result)) << c.script;

        // Checked for the invalid script too: one that cannot be parsed still leaves the trigger
        // at true.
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
    // Sets neither variable. The 41 of the first run is still there, while the trigger is back at
    // true, so only the trigger is set anew before a run.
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
    // A wide bound: it shows that the loop was ended, not how soon.
    EXPECT_LT (elapsed, 2000.0);

    evaluator.evaluateRouterScript ("result = 5;", juce::var(), 0); // the engine still works afterwards
    EXPECT_TRUE (evaluator.isValid (true));
    EXPECT_EQ (static_cast<int> (evaluator.getResult (true)), 5);
}

namespace
{
    class EvaluatorTimeOuts : public EngineFixture
    {
    protected:
        juce::StringArray takeEntries() { return owner.takeConsoleTexts(); }
    };
}

TEST_F (EvaluatorTimeOuts, AScriptStoppedThreeTimesInARowIsDisabledUntilItChanges)
{
    Evaluator evaluator (&controller);
    const juce::String looping = "while (true) { result = 1; }";

    for (int i = 0; i < Evaluator::timeOutsBeforeDisabling; ++i)
    {
        // Asked before each run, so the script must still be enabled after one and two time-outs,
        // and only the last run of the loop may disable it.
        EXPECT_FALSE (evaluator.isDisabled (true)) << i;
        evaluator.evaluateRouterScript (looping, juce::var(), 0);
    }

    EXPECT_TRUE (evaluator.isDisabled (true));
    const auto entries = takeEntries();
    ASSERT_EQ (entries.size(), 1);
    EXPECT_TRUE (entries[0].startsWith ("2 Expression stopped 3 times in a row")) << entries[0];

    // Disabled: it fails at once, sends nothing and is not reported again.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    evaluator.evaluateRouterScript (looping, juce::var(), 0);
    // The short bound shows that the loop was not started again and stopped by its time limit.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 50.0);
    EXPECT_FALSE (evaluator.isValid (true));
    // Unlike a script with a syntax error, a disabled one turns the trigger off.
    EXPECT_FALSE (evaluator.getTrigger());
    EXPECT_TRUE (takeEntries().isEmpty());

    // An edited script runs again; the cell form was never affected.
    evaluator.evaluateRouterScript ("result = 3;", juce::var(), 0);
    EXPECT_TRUE (evaluator.isValid (true));
    EXPECT_TRUE (evaluator.getTrigger());
    EXPECT_EQ (static_cast<int> (evaluator.getResult (true)), 3);
    EXPECT_FALSE (evaluator.isDisabled (false));
}

TEST_F (EvaluatorTimeOuts, ARunThatEndsInTimeStartsTheCountAgain)
{
    Evaluator evaluator (&controller);
    // Loops only when messages is 1, so the very same text can both time out and finish. A
    // different text would not do, since an edit alone lets a script run again.
    const juce::String sometimes = "if (messages == 1) { while (true) {} } result = 2;";

    // Each round has two time-outs and then a run that finishes. That makes four time-outs in all
    // but never three in a row, so nothing is disabled or reported.
    for (int round = 0; round < 2; ++round)
    {
        evaluator.evaluateRouterScript (sometimes, 1, 0);
        evaluator.evaluateRouterScript (sometimes, 1, 0);
        evaluator.evaluateRouterScript (sometimes, 0, 0);
    }

    EXPECT_FALSE (evaluator.isDisabled (true));
    EXPECT_TRUE (takeEntries().isEmpty());
}
