#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"

#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/TimelineLanes/GlobalTransport.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The transport's tempo in beats per minute (another view of the playback speed: 120
    beats at speed 1) and its time signature. A tempo gesture writes the speed live and is
    filed as one undo step on the speed; the signature fields edit the transport's Values
    directly. Message thread. */
class TempoTimeSignaturePropertyComponent : public juce::PropertyComponent,
                                            private ValueChanger::Listener,
                                            protected GlobalTransport::Listener
{
public:
    TempoTimeSignaturePropertyComponent (const juce::String& name, Controller* controller);
    ~TempoTimeSignaturePropertyComponent() override;

    void resized() override;
    void refresh() override {}

    ValueComponent& getTempoField() noexcept       { return *tempoField; }
    ValueComponent& getNumeratorField() noexcept   { return *numeratorField; }
    ValueComponent& getDenominatorField() noexcept { return *denominatorField; }
    juce::Value& getTempoValue() noexcept          { return tempo; }

private:
    void valueChanged (ValueChanger* changer, const juce::var& newValue) override;
    void speedChanged();
    void configure (ValueComponent& field, int kind, float minimum, float maximum, double dragSpeed,
                    juce::Value& boundTo);

    Controller* controller;
    juce::Value tempo;
    ModelValueWatch watch;
    juce::Value& speed;
    ModelGesture gesture;
    std::unique_ptr<ValueComponent> tempoField, numeratorField, denominatorField;
    juce::Label tempoLabel, signatureLabel, slashLabel;

    JUCE_DECLARE_NON_COPYABLE (TempoTimeSignaturePropertyComponent)
};
