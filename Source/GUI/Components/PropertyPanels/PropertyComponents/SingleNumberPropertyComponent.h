#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"

#include "GUI/Components/CommonComponents/ValueComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One labelled number with bounds. The field keeps a value of its own: gestures are
    clamped to the bounds, written live into the model Value and filed as one undo step on
    it; model values are shown as they are, never clamped back into the model. The drag
    speed is a tenth of normal. */
class SingleNumberPropertyComponent : public juce::PropertyComponent,
                                      private ValueChanger::Listener
{
public:
    SingleNumberPropertyComponent (juce::Value& value, const juce::String& name, const juce::String& text,
                                   Controller* controller, int kind, const juce::var& minimum,
                                   const juce::var& maximum);
    ~SingleNumberPropertyComponent() override;

    void resized() override;
    void refresh() override;
    virtual juce::Value& getValue() { return model; }

    ValueComponent& getField() noexcept { return *field; }
    juce::Label& getLabel() noexcept    { return label; }

private:
    void valueChanged (ValueChanger*, const juce::var& newValue) override;

    Controller* controller;
    std::unique_ptr<ValueComponent> field;
    juce::Label label;
    ModelValueWatch watch;
    juce::Value& model;
    ModelGesture gesture;

    JUCE_DECLARE_NON_COPYABLE (SingleNumberPropertyComponent)
};
