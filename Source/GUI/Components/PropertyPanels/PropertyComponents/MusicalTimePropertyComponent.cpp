/*
 * Converts between a time in milliseconds and four fields for bars, beats, sixteenths and ticks,
 * using the transport's figures. A transport change first adjusts the field maxima and then runs
 * updateFields, which shows either the fields or the "-" label. In the other direction
 * commitFields turns the fields into a time and writes it if it differs by at least a tick. Both
 * directions stop when hasUsableTempo fails, so no time is worked out from a zero or infinite
 * figure.
 */
#include "MusicalTimePropertyComponent.h"

#include "Program/Threading/ThreadChecks.h"

#include <cmath>

namespace
{
    // Each entry is a name, a minimum and a maximum. The maxima for beats and sixteenths are
    // starting values that suit 4/4; transportChanged sets them from the time signature.
    constexpr std::array<TimeFieldsPropertyComponent::Field, 4> musicalFields { {
        { "Bars", 1, 999 }, { "Beats", 1, 4 }, { "16ths", 1, 4 }, { "Ticks", 1, 240 } } };
    constexpr int musicalFieldOffsets[4] = { -6, -13, -18, -16 };
    constexpr int musicalLabelX[4] = { 22, 62, 107, 160 };

    // The finite test comes with the sign test because infinity is greater than 0 too; NaN fails
    // as well.
    bool isUsable (double figure) { return std::isfinite (figure) && figure > 0.0; }
}

MusicalTimePropertyComponent::MusicalTimePropertyComponent (juce::Value& time, const juce::String& name,
                                                            Controller* c)
    : TimeFieldsPropertyComponent (time, name, c, musicalFields, musicalFieldOffsets, musicalLabelX)
{
    noPosition.setJustificationType (juce::Justification::centredLeft);
    // The label is laid over the whole row, so it must let clicks through.
    noPosition.setInterceptsMouseClicks (false, false);
    addChildComponent (noPosition);
    // The fields must exist before transportChanged, which goes on to updateFields and reads them.
    createFields();
    transportChanged();
}

MusicalTimePropertyComponent::~MusicalTimePropertyComponent() = default;

bool MusicalTimePropertyComponent::hasUsableTempo() const
{
    auto* transport = getTransport();
    return transport != nullptr && isUsable (transport->getMillisecondsPerBeat())
           && isUsable (transport->getMillisecondsPerBar()) && isUsable (transport->getMillisecondsPerSixteenth())
           && isUsable (transport->getMillisecondsPerTick());
}

// The label and the widgets swap places: exactly one of the two is visible, and hidden widgets are
// disabled as well.
void MusicalTimePropertyComponent::showPosition (bool usable)
{
    noPosition.setVisible (! usable);

    for (auto& widget : widgets)
    {
        widget->setVisible (usable);
        widget->setEnabled (usable);
    }
}

void MusicalTimePropertyComponent::transportChanged()
{
    QEL_ASSERT_MESSAGE_THREAD();
    if (auto* transport = getTransport())
    {
        const auto numerator = static_cast<int> (transport->getNumeratorValue().getValue());
        const auto denominator = static_cast<int> (transport->getDenominatorValue().getValue());

        // A numerator of 0 or less keeps the previous maximum, so the beats field is not left with
        // an empty range.
        if (numerator > 0)
            setMaximum (1, numerator);

        // A beat holds 16 / denominator sixteenths: 4 gives 4 and 8 gives 2. For 32 the integer
        // division gives 0, which jmax raises to 1. The test before it prevents a division by
        // zero.
        if (denominator > 0)
            setMaximum (2, juce::jmax (1, 16 / denominator));
    }

    updateFields();
}

void MusicalTimePropertyComponent::updateFields()
{
    auto* transport = getTransport();
    const bool usable = hasUsableTempo();

    // Runs before the early return, so losing the tempo hides the old figures and regaining it
    // brings the fields back.
    showPosition (usable);

    if (! usable)
        return;

    const auto t = static_cast<double> (static_cast<juce::int64> (bound.getValue()));
    const auto p = transport->getMusicalTime (t);
    const double figures[4] = { p.bars, p.beats, p.sixteenths, p.ticks };
    bool same = true;

    // Compares whole numbers only: a tick figure of 3.7 against a field showing 3 counts as the
    // same, so the fields are not rewritten for a fraction.
    for (size_t i = 0; i < fields.size(); ++i)
        same = same && static_cast<juce::int64> (fields[i].getValue()) == static_cast<juce::int64> (figures[i]);

    if (! same)
        showInFields ({ figures[0], figures[1], figures[2], figures[3] });
}

void MusicalTimePropertyComponent::commitFields()
{
    auto* transport = getTransport();

    if (! hasUsableTempo())
        return;

    // The fields go in the order of the table: bars, beats, sixteenths, ticks.
    const auto t = transport->musicalToMilliseconds (static_cast<double> (fields[0].getValue()),
                                                     static_cast<double> (fields[1].getValue()),
                                                     static_cast<double> (fields[2].getValue()),
                                                     static_cast<double> (fields[3].getValue()));
    const auto current = static_cast<double> (static_cast<juce::int64> (bound.getValue()));

    // A difference below one tick is not an edit, as the fields cannot express it. At 0.5 ms per
    // tick, 0.3 ms writes nothing and 0.5 ms is written. This keeps a commit of untouched fields
    // from shifting the stored time.
    if (transport->getMillisecondsPerTick() > std::abs (t - current))
        return;

    // The model time is a whole number of milliseconds.
    writeTime (static_cast<juce::int64> (std::llround (t)));
}

void MusicalTimePropertyComponent::resized()
{
    TimeFieldsPropertyComponent::resized();
    noPosition.setBounds (getLocalBounds());
}
