/*
 * Checks typed text as a whole number and writes it to the model with a type chosen from the row's
 * range. A commit runs parse, then stored, then RowEdit; text that parse turns down goes to
 * refuseText in the base class and leaves the model alone.
 */
#include "IntegerTextPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

#include <limits>

IntegerTextPropertyComponent::IntegerTextPropertyComponent (juce::Value& modelValue, const juce::String& name,
                                                            juce::int64 min, juce::int64 max, Controller* c)
    : LabelPropertyComponent (modelValue, name, 25, 20, false, 0.0f, c),
      minimum (min),
      maximum (max)
{
}

IntegerTextPropertyComponent::~IntegerTextPropertyComponent() = default;

std::optional<juce::int64> IntegerTextPropertyComponent::parse (const juce::String& text, juce::int64 min,
                                                                juce::int64 max)
{
    const auto t = text.trim();
    const bool negative = t.startsWithChar ('-');
    // Leading zeros go so that the length below counts significant digits: "007" leaves "7", while
    // "0" and "-0" leave nothing.
    const auto digits = (negative ? t.substring (1) : t).trimCharactersAtStart ("0");

    // Empty digits count as zero when the text ended in "0"; "" and "-" fail here, and so do "1.5"
    // and "+5".
    if ((digits.isEmpty() && ! t.endsWithChar ('0')) || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    // 19 digits may still overflow an int64: those are compared as text.
    constexpr auto int64Digits = std::numeric_limits<juce::int64>::digits10 + 1;

    // With equal lengths and no leading zeros, text order is number order, so nothing too large
    // reaches getLargeIntValue.
    if (digits.length() > int64Digits
        || (digits.length() == int64Digits
            && digits.compare (juce::String (std::numeric_limits<juce::int64>::max())) > 0))
        return std::nullopt;

    const auto n = negative ? -digits.getLargeIntValue() : digits.getLargeIntValue();

    if (n < min || n > max)
        return std::nullopt;

    return n;
}

juce::var IntegerTextPropertyComponent::stored (juce::int64 n) const
{
    // The range decides the type, not the number, so one row stores one type: 0 to 65535 gives an
    // int even for 7.
    const bool fitsInt = minimum >= std::numeric_limits<int>::min() && maximum <= std::numeric_limits<int>::max();
    return fitsInt ? juce::var (static_cast<int> (n)) : juce::var (n);
}

void IntegerTextPropertyComponent::commitText()
{
    const auto n = parse (label.getText(), minimum, maximum);

    if (! n.has_value())
    {
        refuseText ("a whole number from " + juce::String (minimum) + " to " + juce::String (maximum));
        return;
    }

    const auto value = stored (*n);
    // The label takes the plain form before the early return below, so "007" becomes "7" even when
    // nothing is written.
    label.setText (value.toString(), juce::dontSendNotification);

    // Equality alone is not enough: a model holding the text "80" is still rewritten as the number
    // 80.
    if (model.getValue().hasSameTypeAs (value) && model.getValue() == value)
        return;

    RowEdit::perform (*controller, model, value);
}
