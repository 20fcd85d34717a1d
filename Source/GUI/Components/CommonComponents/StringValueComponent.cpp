#include "StringValueComponent.h"

#include "GUI/Binding/RowEdit.h"
#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

StringValueComponent::StringValueComponent (Controller* c)
    : controller (c),
      ownValue (ScopedLockingValueSource::makeValue()),
      ownValueChanged (*c, [this] { showOwnValue(); })
{
    auto* settings = controller->getSettingsModel();
    cellSize = cellSizeOf (controller);
    labelHeight = static_cast<int> (settings != nullptr ? settings->getLabelHeight() : 20.0f);

    if (settings != nullptr)
        label.setFont (settings->getPlainFont());

    label.setMinimumHorizontalScale (1.0f);
    label.setJustificationType (juce::Justification::left);
    label.setEditable (true, false, false);
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    label.addListener (this);
    addAndMakeVisible (label);

    ValueListeners::attach (ownValue, this);
}

StringValueComponent::~StringValueComponent()
{
    ValueListeners::detach (ownValue, this);
    ownValueChanged.cancel();
    label.removeListener (this);
}

void StringValueComponent::setModelValue (juce::Value& value)
{
    boundValue = &value;
    label.setText (value.toString(), juce::dontSendNotification);
}

void StringValueComponent::addListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.add (listener);
}

void StringValueComponent::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.remove (listener);
}

//==============================================================================
void StringValueComponent::valueChanged (juce::Value&)
{
    ViewHop::runOrPost (ownValueChanged);
}

void StringValueComponent::showOwnValue()
{
    label.setText (ownValue.toString(), juce::dontSendNotification);
}

void StringValueComponent::labelTextChanged (juce::Label* changedLabel)
{
    if (changedLabel != &label || boundValue == nullptr)
        return;

    RowEdit::perform (*controller, *boundValue, label.getText());
}

void StringValueComponent::editorHidden (juce::Label*, juce::TextEditor&)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.call ([] (Listener& l) { l.editingFinished(); });
}

//==============================================================================
void StringValueComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    if (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick())
        label.showEditor();
}

void StringValueComponent::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto top = static_cast<float> (cellSize / 2 - labelHeight / 2 - 1);
    const auto bottom = static_cast<float> (cellSize / 2 + labelHeight / 2 + 1);

    g.setColour (juce::Colour (XandrelColours::black));
    g.drawLine (0.0f, top, w, top, 1.0f);
    g.drawLine (0.0f, bottom, w, bottom, 1.0f);
    g.drawLine (1.0f, top, 1.0f, bottom, 1.0f);
    g.drawLine (w - 1.0f, top, w - 1.0f, bottom, 1.0f);
}

void StringValueComponent::resized()
{
    label.setBounds (0, cellSize / 2 - labelHeight / 2, getWidth() - 2, labelHeight);
}
