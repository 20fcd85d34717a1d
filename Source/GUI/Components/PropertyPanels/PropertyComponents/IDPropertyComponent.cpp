/*
 * Turns the text committed in a name row into a component name and stores it through RowEdit. The
 * text is normalised first, then tested for being empty and, under the model lock, for a live
 * owner and a free name. A failed test puts the model's text back, so what reaches the model is
 * the normalised name.
 */
#include "IDPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

#include "Patterns/Composite/Component.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"

IDPropertyComponent::IDPropertyComponent (juce::Value& modelName, const juce::String& name, int, Controller* c,
                                          Comp::Component* ownerComponent)
    : LabelPropertyComponent (modelName, name, 25, 100, false, 12.0f, c),
      owner (ownerComponent)
{
}

IDPropertyComponent::~IDPropertyComponent() = default;

juce::String IDPropertyComponent::normaliseName (const juce::String& text)
{
    return ModelChecker::addressToName (text).replaceCharacter (' ', '_');
}

void IDPropertyComponent::commitText()
{
    const auto name = normaliseName (label.getText());
    auto* checker = controller->getModelChecker();

    // Checked after normalising: "/" or "//" would otherwise store an empty name.
    if (name.isEmpty())
    {
        showModelText();
        return;
    }

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* component = owner.get();

        // makeUniqueName handing back something other than the name means the name is taken, so
        // the edit is dropped instead of being stored under an altered name. A deleted owner reads
        // as null through the weak reference and ends the same way.
        if (component == nullptr || (checker != nullptr && checker->makeUniqueName (name, component) != name))
        {
            showModelText();
            return;
        }
    }

    if (label.getText() != name)
        label.setText (name, juce::sendNotification);

    RowEdit::perform (*controller, model, name);
}
