#include "IntegerTextPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

IntegerTextPropertyComponent::IntegerTextPropertyComponent (juce::Value& modelValue, const juce::String& name,
                                                            int min, int max, Controller* c)
    : LabelPropertyComponent (modelValue, name, 25, 12, false, 0.0f, c),
      minimum (min),
      maximum (max)
{
}

IntegerTextPropertyComponent::~IntegerTextPropertyComponent() = default;

std::optional<int> IntegerTextPropertyComponent::parse (const juce::String& text, int min, int max)
{
    const auto t = text.trim();
    const auto digits = t.startsWithChar ('-') ? t.substring (1) : t;

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 10)
        return std::nullopt;

    const auto n = t.getLargeIntValue();

    if (n < min || n > max)
        return std::nullopt;

    return static_cast<int> (n);
}

void IntegerTextPropertyComponent::commitText()
{
    const auto n = parse (label.getText(), minimum, maximum);

    if (! n.has_value())
    {
        showModelText();
        return;
    }

    label.setText (juce::String (*n), juce::dontSendNotification);

    if (model.getValue().isInt() && static_cast<int> (model.getValue()) == *n)
        return;

    RowEdit::perform (*controller, model, *n);
}
