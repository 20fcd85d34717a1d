/*
 * Shows the global transport's tempo and time signature in one row. The model stores a playback
 * speed, so the row keeps a tempo Value of its own, equal to speed times 120, and converts both
 * ways: valueChanged writes an edited tempo as speed, and speedChanged brings a new speed back as
 * tempo. Each direction compares before it writes, which ends the echo between them. The signature
 * fields need no conversion and are bound to the transport's own Values.
 */
#include "TempoTimeSignaturePropertyComponent.h"

#include "NumberRowLayout.h"

#include "GUI/XandrelColours.h"
#include "Model/Model.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    // Null when the controller, the model or the transport is absent.
    GlobalTransport* transportOf (Controller* controller)
    {
        auto* model = controller != nullptr ? controller->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }

    // Returns a reference, so without a transport it needs a live Value from the caller to refer
    // to.
    juce::Value& speedOf (GlobalTransport* transport, juce::Value& fallback)
    {
        return transport != nullptr ? transport->getPlaybackSpeedValue() : fallback;
    }
}

TempoTimeSignaturePropertyComponent::TempoTimeSignaturePropertyComponent (const juce::String& name, Controller* c)
    : juce::PropertyComponent (name),
      GlobalTransport::Listener (transportOf (c)),
      controller (c),
      tempo (ScopedLockingValueSource::makeValue()),
      watch (*c, [this] { speedChanged(); }),
      speed (watch.watch (speedOf (transportOf (c), tempo))),
      gesture (*c, speed),
      tempoField (NumberRowLayout::makeField (c, nullptr)),
      numeratorField (NumberRowLayout::makeField (c, nullptr)),
      denominatorField (NumberRowLayout::makeField (c, nullptr))
{
    setPreferredHeight (NumberRowLayout::cellOf (controller));
    // Set before the fields are configured and the listener is added, so building the row does not
    // write a speed. A speed of 1.25 shows as 150.
    tempo = static_cast<double> (speed.getValue()) * 120.0;

    auto* transport = getTransport();
    // Without a transport both signature fields are bound to this void Value.
    juce::Value none;
    // The limits of 20 and 500 correspond to speeds of about 0.167 and 4.167.
    configure (*tempoField, 2, 20.0f, 500.0f, 0.01, tempo);
    configure (*numeratorField, 3, 1.0f, 99.0f, 0.1, transport != nullptr ? transport->getNumeratorValue() : none);
    configure (*denominatorField, 3, 1.0f, 16.0f, 0.25,
               transport != nullptr ? transport->getDenominatorValue() : none);
    tempoField->getValueChanger().addListener (this);
    // The last tempo is written as speed first, so that file() covers it.
    tempoField->getValueChanger().setCommitHandler ([this]
    {
        // The gesture's last value may have been held back from the notifications.
        valueChanged (nullptr, tempo.getValue());
        return gesture.file();
    });

    for (auto* label : { &tempoLabel, &signatureLabel, &slashLabel })
    {
        // The texts overlap the fields: with a cell of 40 the tempo label spans 0 to 40 and its
        // field starts at 30. The labels must therefore let clicks through.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::muted));
    }

    tempoLabel.setText ("Tempo:", juce::dontSendNotification);
    signatureLabel.setText ("Sig:", juce::dontSendNotification);
    slashLabel.setText ("/", juce::dontSendNotification);
}

TempoTimeSignaturePropertyComponent::~TempoTimeSignaturePropertyComponent()
{
    // Leaves the transport before the fields are destroyed.
    detachFromTransport();
    tempoField->getValueChanger().removeListener (this);
}

void TempoTimeSignaturePropertyComponent::configure (ValueComponent& field, int kind, float minimum, float maximum,
                                                     double dragSpeed, juce::Value& boundTo)
{
    auto& changer = field.getValueChanger();
    changer.setValueKind (kind);
    changer.enableClamping (true);
    field.hideOutline();
    changer.setMinimum (minimum);
    changer.setMaximum (maximum);
    changer.setSpeed (dragSpeed);
    // Kind and limits are already set when the first value is shown and the field is bound.
    changer.showValue (boundTo.getValue());
    changer.referTo (boundTo);
    addAndMakeVisible (field);
}

void TempoTimeSignaturePropertyComponent::valueChanged (ValueChanger*, const juce::var& newValue)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! NumberRowLayout::isNumeric (newValue))
        return;

    // The argument only serves the numeric check; the tempo is read from the Value the field is
    // bound to. 150 gives a speed of 1.25.
    const auto s = static_cast<double> (tempo.getValue()) / 120.0;

    // Ends the echo when speedChanged has just set the tempo, and keeps an unchanged speed from
    // starting a gesture. The comparison is approximate because dividing and multiplying by 120
    // can round.
    if (juce::approximatelyEqual (static_cast<double> (speed.getValue()), s))
        return;

    gesture.aboutToWrite();
    const juce::ScopedLock modelLock (controller->getModelLock());
    speed.setValue (s);
}

void TempoTimeSignaturePropertyComponent::speedChanged()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const auto b = static_cast<double> (speed.getValue()) * 120.0;

    // After an edit in this row the tempo already matches, so it is not set again.
    if (! juce::approximatelyEqual (static_cast<double> (tempo.getValue()), b))
        tempo.setValue (b);
}

void TempoTimeSignaturePropertyComponent::resized()
{
    // The base class moves the first child, the tempo field, so the bounds below must follow this
    // call.
    juce::PropertyComponent::resized();
    const auto h = getHeight(), c = NumberRowLayout::cellOf (controller);
    const auto cf = static_cast<float> (c);
    tempoLabel.setBounds (NumberRowLayout::at (0, c, h, c));
    tempoField->setBounds (NumberRowLayout::at ((int) (0.75f * cf), (int) (1.5f * cf) - 10, h, c));
    signatureLabel.setBounds (NumberRowLayout::at (2 * c - 2, (int) (1.5f * cf), h, c));
    // With a cell of 40 the numerator field starts at 100 and is 30 wide; the denominator field
    // starts at 120 with the same width.
    numeratorField->setBounds (NumberRowLayout::at ((int) (2.5f * cf), c - 10, h, c));
    slashLabel.setBounds (NumberRowLayout::at (3 * c, c, h, c));
    denominatorField->setBounds (NumberRowLayout::at (3 * c, c - 10, h, c));
}
