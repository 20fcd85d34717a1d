/*
 * Keeps four number fields and one model time in step, in both directions. A change of the watched
 * time runs the subclass's updateFields, which writes the fields through showInFields. An edit
 * arrives in valueChanged, where the subclass's commitFields joins all four fields and writes the
 * time with writeTime; fileGesture then closes the gesture. The updating flag keeps the first path
 * from setting off the second.
 */
#include "TimeFieldsPropertyComponent.h"

#include "NumberRowLayout.h"

#include "GUI/XandrelColours.h"
#include "Model/Model.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    // Gives null without a controller or a model, so the listener base may be constructed with no
    // transport.
    GlobalTransport* transportOf (Controller* controller)
    {
        auto* model = controller != nullptr ? controller->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }
}

TimeFieldsPropertyComponent::TimeFieldsPropertyComponent (juce::Value& time, const juce::String& name, Controller* c,
                                                          const std::array<Field, 4>& fieldTable,
                                                          const int (&fx)[4], const int (&lx)[4])
    : juce::PropertyComponent (name),
      GlobalTransport::Listener (transportOf (c)),
      controller (c),
      fields { ScopedLockingValueSource::makeValue (0), ScopedLockingValueSource::makeValue (0),
               ScopedLockingValueSource::makeValue (0), ScopedLockingValueSource::makeValue (0) },
      watch (*c, [this] { updateFields(); }),
      bound (watch.watch (time)),
      table (fieldTable),
      gesture (*c, bound),
      transportHop (*c, [this] { transportChanged(); })
{
    std::copy (std::begin (fx), std::end (fx), fieldOffsets);
    std::copy (std::begin (lx), std::end (lx), labelX);

    for (auto& widget : widgets)
        widget = NumberRowLayout::makeField (controller, nullptr);

    setPreferredHeight (NumberRowLayout::cellOf (controller));
}

TimeFieldsPropertyComponent::~TimeFieldsPropertyComponent()
{
    // Detaching comes before the cancel because the transport callbacks set the hop; in the other
    // order a late callback could set it again.
    detachFromTransport();
    transportHop.cancel();

    for (auto& widget : widgets)
        widget->getValueChanger().removeListener (this);
}

void TimeFieldsPropertyComponent::createFields()
{
    // Calls the subclass's override, which is why this method can't run from the base constructor.
    // The fields hold the bound time before the widgets show them and refer to them.
    updateFields();

    for (size_t i = 0; i < widgets.size(); ++i)
    {
        auto& changer = widgets[i]->getValueChanger();
        changer.addListener (this);
        changer.setValueKind (3);
        changer.enableClamping (true);
        widgets[i]->hideOutline();
        changer.setMinimum (static_cast<float> (table[i].minimum));
        changer.setMaximum (static_cast<float> (table[i].maximum));
        changer.showValue (fields[i].getValue());
        changer.referTo (fields[i]);
        changer.setCommitHandler ([this] { return fileGesture(); });
        addAndMakeVisible (*widgets[i]);
    }

    for (size_t i = 0; i < labels.size(); ++i)
    {
        // The labels are added after the fields and so lie in front of them; a label overlapping a
        // field would otherwise take its clicks and drags.
        labels[i].setInterceptsMouseClicks (false, false);
        addAndMakeVisible (labels[i]);
        labels[i].setColour (juce::Label::textColourId, juce::Colour (XandrelColours::muted));
        labels[i].setText (table[i].label, juce::dontSendNotification);
    }
}

void TimeFieldsPropertyComponent::setMaximum (int field, int maximum)
{
    // The row's table and the changer's limit are changed together, because createFields copies
    // its limits from the table.
    table[(size_t) field].maximum = maximum;
    widgets[(size_t) field]->getValueChanger().setMaximum (static_cast<float> (maximum));
}

void TimeFieldsPropertyComponent::showInFields (const std::array<juce::var, 4>& values)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedValueSetter<bool> showing (updating, true);

    // Fields change one by one: going from 59 s to 1 min, the minutes become 1 while the seconds
    // still read 59, which would commit as 119000 ms.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].setValue (values[i]);
}

void TimeFieldsPropertyComponent::writeTime (juce::int64 ms)
{
    // Called while the bound Value still holds the time from before this write; the model lock
    // then covers just the assignment.
    gesture.aboutToWrite();
    const juce::ScopedLock modelLock (controller->getModelLock());
    bound.setValue (ms);
}

void TimeFieldsPropertyComponent::valueChanged (ValueChanger* changer, const juce::var& newValue)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Fields written while showing a time are no edit: half-updated fields would give a
    // wrong time.
    if (updating || ! NumberRowLayout::isNumeric (newValue))
        return;

    for (auto& widget : widgets)
        if (&widget->getValueChanger() == changer)
        {
            commitFields();
            return;
        }
}

bool TimeFieldsPropertyComponent::fileGesture()
{
    // The gesture's last value may have reached its field without a notification.
    if (! updating)
        commitFields();

    return gesture.file();
}

void TimeFieldsPropertyComponent::resized()
{
    juce::PropertyComponent::resized();
    const auto h = getHeight(), c = NumberRowLayout::cellOf (controller);

    for (size_t i = 0; i < widgets.size(); ++i)
    {
        // Fields move with the cell size, labels do not: with a cell of 48 and an offset of -2,
        // field 1 is given x = 48 - 2 = 46, while its label keeps the x from the constructor's
        // table.
        widgets[i]->setBounds (NumberRowLayout::at ((int) i * c + fieldOffsets[i], c - 18, h, c));
        labels[i].setBounds (NumberRowLayout::at (labelX[i], c, h, c));
    }
}
