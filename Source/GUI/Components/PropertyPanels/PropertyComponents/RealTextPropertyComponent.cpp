/*
 * Checks the syntax of a typed number, converts it and stores it in the model as a double. The
 * check comes first because the string conversion alone would accept text with trailing letters or
 * no digits at all.
 */
#include "RealTextPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

#include <cmath>

namespace
{
    /** Digits with at most one point, at least one digit. */
    bool isDecimal (const juce::String& text)
    {
        // "5." and ".5" pass, "." fails for lack of digits, and "1.2.3" fails because its first
        // and last points differ.
        const auto point = text.indexOfChar ('.');
        const auto digits = text.removeCharacters (".");
        return digits.isNotEmpty() && digits.containsOnly ("0123456789")
               && (point < 0 || text.lastIndexOfChar ('.') == point);
    }

    bool isSignedDigits (const juce::String& text)
    {
        const auto digits = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
        return digits.isNotEmpty() && digits.containsOnly ("0123456789");
    }
}

RealTextPropertyComponent::RealTextPropertyComponent (juce::Value& modelValue, const juce::String& name,
                                                      Controller* c)
    : LabelPropertyComponent (modelValue, name, 25, 32, false, 0.0f, c)
{
}

RealTextPropertyComponent::~RealTextPropertyComponent() = default;

std::optional<double> RealTextPropertyComponent::parse (const juce::String& text)
{
    const auto t = text.trim();
    const auto unsignedPart = t.startsWithChar ('-') || t.startsWithChar ('+') ? t.substring (1) : t;
    // "-1.5e3" loses its sign, then splits at index 3 into mantissa "1.5" and exponent "3". "1e"
    // is refused because its exponent is empty.
    const auto e = unsignedPart.indexOfAnyOf ("eE");
    const auto mantissa = e < 0 ? unsignedPart : unsignedPart.substring (0, e);

    if (! isDecimal (mantissa) || (e >= 0 && ! isSignedDigits (unsignedPart.substring (e + 1))))
        return std::nullopt;

    const auto n = t.getDoubleValue();

    // Well-formed text can still overflow, as "1e999" does.
    if (! std::isfinite (n))
        return std::nullopt;

    return n;
}

void RealTextPropertyComponent::commitText()
{
    const auto n = parse (label.getText());

    if (! n.has_value())
    {
        refuseText ("a number");
        return;
    }

    const juce::var value (*n);
    // Replaces the typed form with the number's own text, even when nothing is stored below.
    label.setText (value.toString(), juce::dontSendNotification);

    // An integer 1 in the model is not a double, so typing "1" still writes 1.0 over it.
    if (model.getValue().isDouble() && static_cast<double> (model.getValue()) == *n)
        return;

    RowEdit::perform (*controller, model, value);
}
