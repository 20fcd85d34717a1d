#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"

#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/TimelineLanes/GlobalTransport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Base of the rows that edit a model time in four fields. The fields are Values of the
    row; a gesture in one of them writes the model time live and is filed as one undo
    step on the model time. Model and transport changes, made on any thread, reach the
    fields through one coalescing hop each. Message thread. */
class TimeFieldsPropertyComponent : public juce::PropertyComponent,
                                    private ValueChanger::Listener,
                                    protected GlobalTransport::Listener
{
public:
    struct Field
    {
        const char* label;
        int minimum, maximum;
    };

    ~TimeFieldsPropertyComponent() override;

    void refresh() override { updateFields(); }
    void resized() override;

    ValueComponent& getField (int i) noexcept { return *widgets[(size_t) i]; }
    juce::Label& getLabel (int i) noexcept    { return labels[(size_t) i]; }
    juce::Value& getFieldValue (int i) noexcept { return fields[(size_t) i]; }
    juce::Value& getBoundValue() noexcept     { return bound; }

    /** Shows the bound time in the four fields. */
    virtual void updateFields() = 0;
    /** Writes the time the fields give into the model, when it differs. */
    virtual void commitFields() = 0;

protected:
    TimeFieldsPropertyComponent (juce::Value& time, const juce::String& name, Controller* controller,
                                 const std::array<Field, 4>& fieldTable, const int (&fieldOffsets)[4], const int (&labelX)[4]);

    /** Builds the fields; the subclass calls it at the end of its constructor. */
    void createFields();
    void setMaximum (int field, int maximum);
    /** Writes the four field Values without treating them as an edit. */
    void showInFields (const std::array<juce::var, 4>& values);
    /** Sets the model time as a live part of the current gesture. */
    void writeTime (juce::int64 ms);
    /** A transport change, on the message thread. */
    virtual void transportChanged() {}

    void playbackSpeedChanged() override   { transportHop.set(); }
    void timeSignatureChanged() override   { transportHop.set(); }

    Controller* controller;
    std::array<juce::Value, 4> fields;
    ModelValueWatch watch;
    juce::Value& bound;
    std::array<std::unique_ptr<ValueComponent>, 4> widgets;
    std::array<juce::Label, 4> labels;
    std::array<Field, 4> table;
    bool updating = false;

private:
    void valueChanged (ValueChanger* changer, const juce::var& newValue) override;
    bool fileGesture();

    ModelGesture gesture;
    ViewHop::Flag transportHop;
    int fieldOffsets[4], labelX[4];   // field i at i cells plus its offset

    JUCE_DECLARE_NON_COPYABLE (TimeFieldsPropertyComponent)
};
