/*
 * Offers a choice of three buttons and runs a NodeOperation for the one clicked. buttonClicked()
 * turns the button into a number from 1 to 3, performs the command with it under the model lock
 * and then closes the dialog this component is shown in. getButton() holds the reverse mapping, so
 * the two must be changed together.
 */
#include "NamespaceCreationPicker.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/NodeOperation.h"
#include "Program/Controller.h"
#include "GUI/XandrelColours.h"

NamespaceCreationPicker::NamespaceCreationPicker (Controller* c) : controller (c)
{
    const int cell = cellSizeOf (c);
    int y = 0;

    for (auto* button : { &oscButton, &midiButton, &dmxButton })
    {
        button->setBounds (0, y, 4 * cell, cell);
        button->addListener (this);
        addAndMakeVisible (*button);
        y += cell + 1;
    }

    // Three buttons with a pixel between them: with a cell of 40 they start at 0, 41 and 82, and
    // the last ends at 122, which is 3 * 40 + 2.
    setSize (4 * cell, 3 * cell + 2);
}

NamespaceCreationPicker::~NamespaceCreationPicker()
{
    for (auto* button : { &oscButton, &midiButton, &dmxButton })
        button->removeListener (this);
}

juce::TextButton& NamespaceCreationPicker::getButton (int namespaceType)
{
    return namespaceType == 2 ? midiButton : namespaceType == 3 ? dmxButton : oscButton;
}

void NamespaceCreationPicker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 2.0f);
}

void NamespaceCreationPicker::buttonClicked (juce::Button* button)
{
    const int namespaceType = button == &midiButton ? 2 : button == &dmxButton ? 3 : 1;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& commands = controller->getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<NodeOperation> (controller, namespaceType));
    }
    PickerDialog::close (*this, PickerDialog::applied);
}
