/*
 * Lays out a row of number fields, each bound to one model Value, with a label to its left. The
 * fields, labels and values arrays share one index, which valueChanged relies on to get from a
 * changer to its Value. Gestures travel from the ValueChanger through valueChanged to the model,
 * and refresh carries the model's numbers back into the fields.
 */
#include "NumberPropertyComponent.h"

#include "NumberRowLayout.h"

#include "Program/Threading/ThreadChecks.h"

NumberPropertyComponent::NumberPropertyComponent (juce::Array<juce::Value>& modelValues, const juce::String& name,
                                                  const juce::StringArray& labelTexts, const juce::Array<int>& kinds,
                                                  Controller* c)
    : juce::PropertyComponent (name),
      controller (c)
{
    setPreferredHeight (NumberRowLayout::cellOf (controller));

    for (int i = 0; i < modelValues.size(); ++i)
    {
        // Copying a juce::Value shares its source, so setting the copy changes the model itself.
        values.add (juce::Value (modelValues.getReference (i)));
        auto* field = fields.add (NumberRowLayout::makeField (controller, &values.getReference (i)));
        field->getValueChanger().addListener (this);
        // Array gives 0 for an index past its end, so a short kinds list leaves the remaining
        // fields with kind 0.
        field->getValueChanger().setValueKind (kinds[i]);
        addAndMakeVisible (field);

        const auto text = labelTexts[i];
        auto* label = labels.add (std::make_unique<juce::Label> (text, text));
        label->setBorderSize (juce::BorderSize<int> (0));
        label->setJustificationType (juce::Justification::right);
        addAndMakeVisible (label);
    }
}

NumberPropertyComponent::~NumberPropertyComponent()
{
    // The row stops listening before its members are destroyed, so no changer calls into a partly
    // destroyed row.
    for (auto* field : fields)
        field->getValueChanger().removeListener (this);
}

void NumberPropertyComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Takes the number from the shared source, so it shows what the model holds at the moment of
    // the call.
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->getValueChanger().showValue (values.getReference (i).getValue());
}

// Writes a changed number into the Value at the changer's index. Text, bools and void are dropped,
// so a number in the model is not replaced by another kind of value.
void NumberPropertyComponent::valueChanged (ValueChanger* changer, const juce::var& newValue)
{
    // The fields share the model's sources: a write elsewhere (any thread) arrives here
    // already stored; only a gesture, on the message thread, is written through.
    if (! NumberRowLayout::isNumeric (newValue) || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // The changer is matched by address; one that belongs to no field here writes nothing.
    for (int i = 0; i < fields.size(); ++i)
        if (&fields[i]->getValueChanger() == changer)
            values.getReference (i).setValue (newValue);
}

void NumberPropertyComponent::resized()
{
    juce::PropertyComponent::resized();
    const auto h = getHeight(), c = NumberRowLayout::cellOf (controller);

    NumberRowLayout::forEachColumn (fields.size(), getWidth(), [&] (int i, int left, int b)
    {
        // With a cell of 50 and columns 100 wide, the label takes 0 to 49 and the field 50 to 100,
        // so the field ends at the column's right edge.
        labels[i]->setBounds (NumberRowLayout::at (left, b - c - 1, h, c));
        fields[i]->setBounds (NumberRowLayout::at (left + b - c, c, h, c));
    });
}
