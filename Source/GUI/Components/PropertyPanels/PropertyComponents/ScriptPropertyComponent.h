#pragma once

#include "LabelPropertyComponent.h"

#include "Program/Evaluator.h"

namespace Comp { class Component; }

/** The "Expression" row. A committed script is test-run once on the row's own Evaluator
    (never the router's, which the controller thread uses), a failure is posted as one
    console error "Invalid Expression: ...", and the text is stored either way, directly:
    an expression edit is no undo step. The label shows the text the row was built with.
    Message thread. */
class ScriptPropertyComponent : public LabelPropertyComponent
{
public:
    enum Form { cellForm = 0, addressInstanceForm = 1 };

    ScriptPropertyComponent (juce::Value& modelExpression, const juce::String& name, int unused,
                             Controller* controller, Comp::Component* owner, int form);
    ~ScriptPropertyComponent() override;

    /** Runs the commit of the label's text, as when the user commits it. */
    void commit();

private:
    void commitText() override { commit(); }

    int form;
    Evaluator evaluator;
    juce::WeakReference<Comp::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptPropertyComponent)
};
