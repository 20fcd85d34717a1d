#pragma once

#include "GUI/Components/CommonComponents/ValueComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Labelled numbers side by side, each field on the source of its own model Value, so a
    gesture is one undo step on the model itself. Without a kind a field shows no text. */
class NumberPropertyComponent : public juce::PropertyComponent,
                                private ValueChanger::Listener
{
public:
    NumberPropertyComponent (juce::Array<juce::Value>& values, const juce::String& name,
                             const juce::StringArray& labels, const juce::Array<int>& kinds, Controller* controller);
    ~NumberPropertyComponent() override;

    void resized() override;
    void refresh() override;

    ValueComponent& getField (int i) noexcept { return *fields[i]; }
    juce::Label& getLabel (int i) noexcept    { return *labels[i]; }
    int getNumFields() const noexcept         { return fields.size(); }

private:
    void valueChanged (ValueChanger* changer, const juce::var& newValue) override;

    Controller* controller;
    juce::OwnedArray<ValueComponent> fields;
    juce::OwnedArray<juce::Label> labels;
    juce::Array<juce::Value> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberPropertyComponent)
};
