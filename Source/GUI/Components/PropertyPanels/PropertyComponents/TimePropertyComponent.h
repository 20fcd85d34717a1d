#pragma once

#include "TimeFieldsPropertyComponent.h"

/** A time in milliseconds as hours (0-7), minutes, seconds and milliseconds. */
class TimePropertyComponent : public TimeFieldsPropertyComponent
{
public:
    TimePropertyComponent (juce::Value& time, const juce::String& name, Controller* controller);
    ~TimePropertyComponent() override;

    void updateFields() override;
    void commitFields() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimePropertyComponent)
};
