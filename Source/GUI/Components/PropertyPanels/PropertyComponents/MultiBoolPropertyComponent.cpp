/*
 * Builds one toggle and one label per model flag and keeps them in step in both directions. Index
 * i ties together a value, its button and its label, so the three arrays must grow together. The
 * watch calls refresh after a model change, and a click passes through buttonClicked to RowEdit.
 * Both sides compare before acting, so an unchanged flag causes neither a repaint request nor an
 * undo step.
 */
#include "MultiBoolPropertyComponent.h"

#include "NumberRowLayout.h"
#include "GUI/Binding/RowEdit.h"

#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

MultiBoolPropertyComponent::MultiBoolPropertyComponent (juce::Array<juce::Value>& modelValues,
                                                        const juce::String& name,
                                                        const juce::StringArray& labelTexts, Controller* c)
    : juce::PropertyComponent (name),
      controller (c),
      watch (*c, [this] { refresh(); })
{
    setPreferredHeight (NumberRowLayout::cellOf (controller));

    for (int i = 0; i < modelValues.size(); ++i)
    {
        // The array holds pointers to the Values that the watch returns, so it can be used only as
        // long as the watch keeps them.
        values.add (&watch.watch (modelValues.getReference (i)));
        auto* button = buttons.add (std::make_unique<juce::ToggleButton> (juce::String()));
        addAndMakeVisible (button);

        // StringArray gives an empty string for an index past its end, so missing label texts
        // leave blank labels.
        const auto text = labelTexts[i];
        auto* label = labels.add (std::make_unique<juce::Label> (text, text));
        label->setBorderSize (juce::BorderSize<int> (0));
        addAndMakeVisible (label);
        button->addListener (this);
    }
}

MultiBoolPropertyComponent::~MultiBoolPropertyComponent()
{
    for (auto* button : buttons)
        button->removeListener (this);
}

void MultiBoolPropertyComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    for (int i = 0; i < buttons.size(); ++i)
    {
        // The flag is converted to bool, so a number other than 0 shows as on.
        const bool state = static_cast<bool> (values[i]->getValue());

        // Set without notification, so following the model is not taken for a click.
        if (buttons[i]->getToggleState() != state)
            buttons[i]->setToggleState (state, juce::dontSendNotification);
    }
}

void MultiBoolPropertyComponent::buttonClicked (juce::Button* button)
{
    const bool state = button->getToggleState();
    button->setToggleState (state, juce::dontSendNotification);
    const auto i = buttons.indexOf (static_cast<juce::ToggleButton*> (button));

    // indexOf gives -1 for a button that is not in the row, which must not be used as an index
    // into values.
    if (i < 0 || controller->getCommandManager().isUndoRedoInProgress())
        return;

    // The button may agree with the model already; writing then would add an undo step that
    // changes nothing.
    if (static_cast<bool> (values[i]->getValue()) == state)
        return;

    RowEdit::perform (*controller, *values[i], state);
}

void MultiBoolPropertyComponent::resized()
{
    juce::PropertyComponent::resized();
    const auto h = getHeight(), c = NumberRowLayout::cellOf (controller);

    // The buttons reach 10 pixels past their columns.
    NumberRowLayout::forEachColumn (buttons.size(), getWidth(), [&] (int i, int left, int b)
    {
        // With a cell of 50 and three columns in a width of 300, each column is 100 wide: its
        // label starts at 7 and its button covers 60 to 110, measured from the column's left.
        labels[i]->setBounds (NumberRowLayout::at (left + 7, b - c, h, c));
        buttons[i]->setBounds (NumberRowLayout::at (left + b - c + 10, c, h, c));
    });
}
