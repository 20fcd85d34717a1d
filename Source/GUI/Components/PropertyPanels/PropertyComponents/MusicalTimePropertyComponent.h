#pragma once

#include "TimeFieldsPropertyComponent.h"

/** A time in milliseconds as a musical position, bars, beats, sixteenths and ticks, each
    from 1, through the transport's tempo; the beats and sixteenths follow the time
    signature. While a tempo figure is unusable (a denominator or numerator 0 from a file)
    the row shows "-" and converts nothing. */
class MusicalTimePropertyComponent : public TimeFieldsPropertyComponent
{
public:
    MusicalTimePropertyComponent (juce::Value& time, const juce::String& name, Controller* controller);
    ~MusicalTimePropertyComponent() override;

    void updateFields() override;
    void commitFields() override;

    int getMaximum (int field) const noexcept { return table[(size_t) field].maximum; }
    /** Whether the row shows "-" for want of a usable tempo. */
    bool showsNoPosition() const noexcept { return noPosition.isVisible(); }

    void resized() override;

private:
    void transportChanged() override;
    bool hasUsableTempo() const;
    void showPosition (bool usable);

    juce::Label noPosition { {}, "-" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MusicalTimePropertyComponent)
};
