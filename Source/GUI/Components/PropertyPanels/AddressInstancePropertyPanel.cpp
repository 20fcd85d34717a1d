#include "AddressInstancePropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/NonEditablePropertyComponent.h"
#include "PropertyComponents/ScriptPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/AddressInstance.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    constexpr int addressCharacterLimit = 500;
}

AddressInstancePropertyPanel::~AddressInstancePropertyPanel()
{
    unbind();
    propertyPanel.clear();
}

void AddressInstancePropertyPanel::setAddressInstance (AddressInstance* ai)
{
    bindTo (ai);
}

void AddressInstancePropertyPanel::attachToModel (Comp::Component& object)
{
    useExpression = std::make_unique<ModelValueWatch> (*controller, [this] { updateExpressionRowEnabled(); });
    useExpression->watch (static_cast<AddressInstance&> (object).getUseExpressionValue());
}

void AddressInstancePropertyPanel::detachFromModel()
{
    useExpression.reset();
}

void AddressInstancePropertyPanel::resized()
{
    // Rows first, then the frame's layout, so that the scroll buttons stay reachable when
    // the rows do not fit.
    refreshProperties();
    QelPropertyPanel::resized();
}

int AddressInstancePropertyPanel::expressionHeight (int innerHeight, int cellSize)
{
    return juce::jmax (cellSize, innerHeight - 9 * cellSize);
}

void AddressInstancePropertyPanel::forgetRows()
{
    expressionRow = nullptr;
}

void AddressInstancePropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* ai = static_cast<AddressInstance*> (&object);   // shown only through the setter
    const auto tall = static_cast<int> (c * 1.5);
    const bool input = ai->getDirection() == AddressInstance::sourceSide;

    addTitle (rows, input ? "Input A. Instance" : "Output A. Instance", c);
    addNameRow (rows, *ai, "Name", c, false);
    const auto mute = input ? juce::String ("Mute Input") : juce::String ("Mute Output");
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (ai->getMuteValue(), mute, mute, controller), c);

    if (! input)
    {
        auto expression = std::make_unique<ScriptPropertyComponent> (ai->getExpressionValue(), "Expression", c,
                                                                     controller, ai,
                                                                     ScriptPropertyComponent::addressInstanceForm);
        expression->setEnabled (static_cast<bool> (ai->getUseExpressionValue().getValue()));
        expressionRow = expression.get();
        addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (ai->getUseExpressionValue(), "Use Expression",
                                                                    "Use Expression", controller), c);
        addRow (rows, std::move (expression), expressionHeight (getHeight(), c));
    }

    addPathRow (rows, *ai, addressCharacterLimit, tall);
    ai->updateAddressString();
    addressPattern = ai->getAddressString();
    addRow (rows, std::make_unique<NonEditablePropertyComponent> (addressPattern, "Address Pattern",
                                                               addressCharacterLimit, c, controller, ai), tall);
    rows.add (createTextRow ("Description", tall, ai, ai->getDescriptionValue(), true).release());
}

void AddressInstancePropertyPanel::updateExpressionRowEnabled()
{
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ai = getShownAs<AddressInstance>(); ai != nullptr && expressionRow != nullptr)
        expressionRow->setEnabled (static_cast<bool> (ai->getUseExpressionValue().getValue()));
}
