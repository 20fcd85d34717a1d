/*
 * Connects a number field to a model Value in both directions. Field changes arrive in
 * valueChanged and are written to the model under its lock, while model changes arrive through the
 * watch and are shown by refresh. The commit handler writes the last value and then files the
 * gesture.
 */
#include "SingleNumberPropertyComponent.h"

#include "NumberRowLayout.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

// The model reference comes from the watch and the gesture is built on that reference, so these
// members must be initialised in this order.
SingleNumberPropertyComponent::SingleNumberPropertyComponent (juce::Value& value, const juce::String& name,
                                                              const juce::String& text, Controller* c, int kind,
                                                              const juce::var& minimum, const juce::var& maximum)
    : juce::PropertyComponent (name),
      controller (c),
      field (NumberRowLayout::makeField (c, nullptr)),
      label (text, text),
      watch (*c, [this] { refresh(); }),
      model (watch.watch (value)),
      gesture (*c, model)
{
    setPreferredHeight (NumberRowLayout::cellOf (controller));
    auto& changer = field->getValueChanger();
    changer.addListener (this);
    changer.setValueKind (kind);
    changer.setMinimum (static_cast<float> (static_cast<double> (minimum)));
    changer.setMaximum (static_cast<float> (static_cast<double> (maximum)));
    changer.enableClamping (true);
    changer.setSpeed (0.1);
    // The final write has to come before file(), or the filed step could miss the gesture's last
    // value.
    changer.setCommitHandler ([this]
    {
        // The gesture's last value may have been held back from the notifications.
        valueChanged (nullptr, field->getValueChanger().getValueObject().getValue());
        return gesture.file();
    });
    // Shows the starting value without writing to the model.
    changer.showValue (model.getValue());

    addAndMakeVisible (*field);
    label.setBorderSize (juce::BorderSize<int> (0));
    addAndMakeVisible (label);
}

SingleNumberPropertyComponent::~SingleNumberPropertyComponent()
{
    field->getValueChanger().removeListener (this);
}

void SingleNumberPropertyComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    field->getValueChanger().showValue (model.getValue());
}

void SingleNumberPropertyComponent::valueChanged (ValueChanger*, const juce::var& newValue)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Text or void values from the field never reach the model.
    if (! NumberRowLayout::isNumeric (newValue))
        return;

    // The gesture must hear of the write before the model value changes. The lock is taken
    // afterwards and covers just the write.
    gesture.aboutToWrite();
    const juce::ScopedLock modelLock (controller->getModelLock());
    model.setValue (newValue);
}

void SingleNumberPropertyComponent::resized()
{
    // The base class positions the first child, here the field, so the row's own bounds must be
    // set after it.
    juce::PropertyComponent::resized();
    const auto w = getWidth(), h = getHeight(), c = NumberRowLayout::cellOf (controller);
    // For a width of 300 and a cell of 40 the field starts at 255 and is 40 wide, leaving 5 pixels
    // at the right.
    field->setBounds (NumberRowLayout::at (w - c - 5, c, h, c));
    label.setBounds (NumberRowLayout::at (5, w - c - 4, h, c));
}
