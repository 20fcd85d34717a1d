#include "Evaluator.h"

Evaluator::Form::Form() : reserved (new juce::DynamicObject())
{
    engine.maximumExecutionTime = juce::RelativeTime::milliseconds (maximumExecutionMs);
    engine.registerNativeObject ("reserved", reserved.get());
}

juce::String Evaluator::Form::run (const juce::String& script, const juce::StringArray& names)
{
    auto text = script;

    for (auto& name : names)
        text = text.replace (name, "reserved." + name);

    // The whole script runs: a script is a list of statements, not one expression.
    error = engine.execute (text).getErrorMessage();
    return error;
}

Evaluator::Evaluator (Controller* c) : controller (c) {}
Evaluator::~Evaluator() = default;

void Evaluator::evaluateRouterScript (const juce::String& script, const juce::var& messages, int index)
{
    router.reserved->setProperty ("index", index);
    router.reserved->setProperty ("messages", messages);
    router.reserved->setProperty ("trigger", true);
    router.run (script, { "index", "messages", "result", "trigger" });
}

void Evaluator::evaluateCellScript (const juce::String& script, double offset, double message, double cellValue)
{
    cell.reserved->setProperty ("offset", offset);
    cell.reserved->setProperty ("message", message);
    cell.reserved->setProperty ("cell", cellValue);
    cell.run (script, { "offset", "message", "cell", "result" });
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

juce::String Evaluator::getDefaultRouterScript()
{
    return "result=0;\nfor (i = 0; i < messages.length; i++) {\nresult += messages[i];\n}";
}

juce::String Evaluator::getDefaultCellScript()
{
    return "result = (offset+message) * cell;";
}
