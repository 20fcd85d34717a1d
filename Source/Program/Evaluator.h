#pragma once

#include <juce_core/juce_core.h>

class Controller;

/** Runs the short scripts with which users transform values. The router form sees the
    incoming values as "messages" with an "index" and sets "result" and "trigger"; the
    cell form sees "offset", "message" and "cell" and sets "result". Scripts use the bare
    names; each is rewritten to the engine's "reserved" object before it runs.

    Not locked: one thread at a time (the router runs under the model lock). */
class Evaluator
{
public:
    /** How long one script may run before the engine stops it, so that a looping script
        cannot stall all input. */
    static constexpr int maximumExecutionMs = 100;
    /** A script stopped this many times in a row is not run again until its text
        changes: it then fails at once (the router form with trigger false), and the
        event console is told once. */
    static constexpr int timeOutsBeforeDisabling = 3;

    explicit Evaluator (Controller* controller);
    ~Evaluator();

    void evaluateRouterScript (const juce::String& script, const juce::var& messages, int index);
    void evaluateCellScript (const juce::String& script, double offset, double message, double cell);

    juce::var getResult (bool routerForm) const;
    bool getTrigger() const;
    bool isValid (bool routerForm) const;
    juce::String getErrorText (bool routerForm) const;
    bool isDisabled (bool routerForm) const;

    static juce::String getDefaultRouterScript();
    static juce::String getDefaultCellScript();

private:
    struct Form
    {
        Form();
        /** Answers true when the script was disabled by this run. */
        bool run (const juce::String& script, const juce::StringArray& names);
        bool isDisabled (const juce::String& script);

        juce::JavascriptEngine engine;
        juce::DynamicObject::Ptr reserved;
        juce::String error;

        juce::String timedOutScript, disabledScript;
        int timeOutsInARow = 0;
    };

    void reportDisabled (const juce::String& script);

    Controller* controller;
    Form router, cell;

    JUCE_DECLARE_NON_COPYABLE (Evaluator)
};
