/*
 * Feeds input values to user scripts and holds what they leave behind. Each form keeps one engine
 * and one "reserved" object, so an evaluation writes its inputs there as properties, runs the
 * rewritten text, and the getters then read the result, trigger and error of that form's latest
 * run. Callers therefore evaluate first and query afterwards, before the next evaluation of the
 * same form. The run also counts time-outs, and the one that disables a script is reported to the
 * controller's console.
 */
#include "Evaluator.h"
#include "Controller.h"

Evaluator::Form::Form() : reserved (new juce::DynamicObject())
{
    engine.maximumExecutionTime = juce::RelativeTime::milliseconds (maximumExecutionMs);
    // The engine and this class share the one object, so properties set from C++ are visible to
    // the script and its assignments can be read back.
    engine.registerNativeObject ("reserved", reserved.get());
}

bool Evaluator::Form::isDisabled (const juce::String& script)
{
    // Any other text lifts the ban, so asking about a script can change the state.
    if (disabledScript.isNotEmpty() && script != disabledScript)
        disabledScript = {};

    return disabledScript.isNotEmpty();
}

bool Evaluator::Form::run (const juce::String& script, const juce::StringArray& names)
{
    if (isDisabled (script))
    {
        error = "Disabled after " + juce::String (timeOutsBeforeDisabling) + " time-outs in a row";
        return false;
    }

    auto text = script;

    // For example, "result = offset" becomes "reserved.result = reserved.offset".
    for (auto& name : names)
        text = text.replace (name, "reserved." + name);

    // The whole script runs: a script is a list of statements, not one expression.
    error = engine.execute (text).getErrorMessage();

    if (! error.contains ("Execution timed-out"))
    {
        // Success and ordinary script errors both break the row; only time-outs count.
        timeOutsInARow = 0;
        timedOutScript = {};
        return false;
    }

    // The same text gives 1, 2, 3 and is disabled at 3; another text that times out starts again
    // at 1.
    timeOutsInARow = script == timedOutScript ? timeOutsInARow + 1 : 1;
    timedOutScript = script;

    if (timeOutsInARow < timeOutsBeforeDisabling)
        return false;

    disabledScript = script;
    timeOutsInARow = 0;
    timedOutScript = {};
    return true;
}

void Evaluator::reportDisabled (const juce::String& script)
{
    if (controller != nullptr)
        controller->postConsoleEntry (ConsoleEntry::error,
                                      "Expression stopped " + juce::String (timeOutsBeforeDisabling)
                                          + " times in a row for running longer than " + juce::String (maximumExecutionMs)
                                          + " ms; it is not run again until it is edited: " + script.trim().substring (0, 80));
}

Evaluator::Evaluator (Controller* c) : controller (c) {}
Evaluator::~Evaluator() = default;

void Evaluator::evaluateRouterScript (const juce::String& script, const juce::var& messages, int index)
{
    router.reserved->setProperty ("index", index);
    router.reserved->setProperty ("messages", messages);
    // True unless the script itself sets it to false.
    router.reserved->setProperty ("trigger", true);

    if (router.run (script, { "index", "messages", "result", "trigger" }))
        reportDisabled (script);

    // A disabled script sends nothing.
    if (router.disabledScript.isNotEmpty())
        router.reserved->setProperty ("trigger", false);
}

void Evaluator::evaluateCellScript (const juce::String& script, double offset, double message, double cellValue)
{
    cell.reserved->setProperty ("offset", offset);
    cell.reserved->setProperty ("message", message);
    cell.reserved->setProperty ("cell", cellValue);
    if (cell.run (script, { "offset", "message", "cell", "result" }))
        reportDisabled (script);
}

juce::var Evaluator::getResult (bool routerForm) const
{
    return (routerForm ? router : cell).reserved->getProperty ("result");
}

bool Evaluator::getTrigger() const
{
    return static_cast<bool> (router.reserved->getProperty ("trigger"));
}

bool Evaluator::isValid (bool routerForm) const
{
    return (routerForm ? router : cell).error.isEmpty();
}

juce::String Evaluator::getErrorText (bool routerForm) const
{
    return (routerForm ? router : cell).error;
}

bool Evaluator::isDisabled (bool routerForm) const
{
    return (routerForm ? router : cell).disabledScript.isNotEmpty();
}

juce::String Evaluator::getDefaultRouterScript()
{
    // Messages 1, 2 and 3 give 6.
    return "result=0;\nfor (i = 0; i < messages.length; i++) {\nresult += messages[i];\n}";
}

juce::String Evaluator::getDefaultCellScript()
{
    return "result = (offset+message) * cell;";
}
