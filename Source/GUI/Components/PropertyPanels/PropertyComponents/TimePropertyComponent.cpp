/*
 * Splits a time in milliseconds over four clock fields and joins them again after an edit.
 */
#include "TimePropertyComponent.h"

namespace
{
    constexpr std::array<TimeFieldsPropertyComponent::Field, 4> clockFields { {
        { "hrs", 0, 7 }, { "mins", 0, 59 }, { "secs", 0, 59 }, { "ms", 0, 999 } } };
    constexpr int clockFieldOffsets[4] = { 0, -2, -4, -6 };
    constexpr int clockLabelX[4] = { 25, 73, 121, 171 };
}

TimePropertyComponent::TimePropertyComponent (juce::Value& time, const juce::String& name, Controller* c)
    : TimeFieldsPropertyComponent (time, name, c, clockFields, clockFieldOffsets, clockLabelX)
{
    createFields();
}

TimePropertyComponent::~TimePropertyComponent() = default;

void TimePropertyComponent::updateFields()
{
    const auto t = static_cast<juce::int64> (bound.getValue());
    // 3723004 ms shows as 1, 2, 3 and 4. Hours are the one part taken without a remainder, so they
    // don't wrap.
    showInFields ({ static_cast<int> (t / 3600000), static_cast<int> ((t / 60000) % 60),
                    static_cast<int> ((t / 1000) % 60), static_cast<int> (t % 1000) });
}

void TimePropertyComponent::commitFields()
{
    const auto hours = static_cast<juce::int64> (static_cast<int> (fields[0].getValue()));
    const auto minutes = static_cast<juce::int64> (static_cast<int> (fields[1].getValue()));
    const auto seconds = static_cast<juce::int64> (static_cast<int> (fields[2].getValue()));
    const auto milliseconds = static_cast<juce::int64> (static_cast<int> (fields[3].getValue()));
    // Computed in 64 bits: 1, 2, 3 and 4 give 3723 seconds, then 3723004 ms.
    const auto total = (hours * 3600 + minutes * 60 + seconds) * 1000 + milliseconds;

    // An unchanged time ends here, before writeTime can touch the gesture or the model.
    if (total == static_cast<juce::int64> (bound.getValue()))
        return;

    writeTime (total);
    // Shows the fields again from what the bound Value now holds.
    updateFields();
}
