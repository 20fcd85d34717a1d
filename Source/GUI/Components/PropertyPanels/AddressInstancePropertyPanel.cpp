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

AddressInstancePropertyPanel::AddressInstancePropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

AddressInstancePropertyPanel::~AddressInstancePropertyPanel()
{
    detachFromModel();
    propertyPanel.clear();
}

void AddressInstancePropertyPanel::setAddressInstance (AddressInstance* ai)
{
    QEL_ASSERT_MESSAGE_THREAD();
    detachFromModel();
    instance = ai;
    refreshProperties();
    attachToModel();
}

void AddressInstancePropertyPanel::attachToModel()
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* ai = instance.get();

    if (ai == nullptr)
        return;

    ai->addListener (static_cast<Comp::Component::Listener*> (this));
    listening = true;
    useExpression = std::make_unique<ModelValueWatch> (*controller, [this] { updateExpressionRowEnabled(); });
    useExpression->watch (ai->getUseExpressionValue());
}

void AddressInstancePropertyPanel::detachFromModel()
{
    useExpression.reset();
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ai = instance.get(); ai != nullptr && listening)
        ai->removeListener (static_cast<Comp::Component::Listener*> (this));

    listening = false;
}

void AddressInstancePropertyPanel::willBeDeleted (Comp::Component* component)
{
    // The watch stays until the panel goes: it belongs to the message thread, and
    // without the instance its reaction does nothing.
    if (component == instance.get() && listening.exchange (false))
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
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

void AddressInstancePropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();
    expressionRow = nullptr;

    const juce::ScopedLock sl (controller->getModelLock());
    auto* ai = instance.get();

    if (ai == nullptr)
        return;

    const auto c = getCellSize();
    const auto tall = static_cast<int> (c * 1.5);
    const bool input = ai->getDirection() == AddressInstance::sourceSide;
    Rows rows;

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
    propertyPanel.addProperties (rows);
}

void AddressInstancePropertyPanel::updateExpressionRowEnabled()
{
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ai = instance.get(); ai != nullptr && expressionRow != nullptr)
        expressionRow->setEnabled (static_cast<bool> (ai->getUseExpressionValue().getValue()));
}
