/*
 * Edits a script in a multi-line label, tries it on commit and stores it whatever the outcome. The
 * trial serves only to find an error message, so its result is dropped.
 */
#include "ScriptPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"
#include "Patterns/Composite/Component.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

ScriptPropertyComponent::ScriptPropertyComponent (juce::Value& modelExpression, const juce::String& name, int,
                                                  Controller* c, Comp::Component* ownerComponent, int formToUse)
    : LabelPropertyComponent (modelExpression, name, 120, 10000, true, 12.0f, c, false),
      form (formToUse),
      evaluator (c),
      owner (ownerComponent)
{
    label.setJustificationType (juce::Justification::topLeft);
}

ScriptPropertyComponent::~ScriptPropertyComponent() = default;

void ScriptPropertyComponent::commit()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Read once, so the text that is tested is the text that is stored.
    const auto script = label.getText();
    const bool routerForm = form != cellForm;

    // Fixed sample inputs; any form other than cellForm runs as a router script.
    if (routerForm)
        evaluator.evaluateRouterScript (script, juce::Array<juce::var> { 1.0, 2.0, 3.0 }, 0);
    else
        evaluator.evaluateCellScript (script, 10.0, 1.0, 1.0);

    // The error is asked for with the same form that was just run.
    if (const auto error = evaluator.getErrorText (routerForm); error.isNotEmpty())
        controller->postConsoleEntry (2, "Invalid Expression: " + error);

    // The router reads expressions under the model lock; an expression makes no undo step.
    RowEdit::writeWithoutStep (*controller, model, script);
}
