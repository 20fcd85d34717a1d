/*
 * Offers a button for each kind of address that can be created and adds the chosen one to the
 * model. The kinds table links a button's index to its caption and to the number given to the
 * command. A click runs that command as one step and then closes the dialog as applied.
 */
#include "AddressCreationPicker.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "GUI/Components/SceneDefinitionWindow/SceneTreeEdits.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/AddAddress.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    struct Kind
    {
        const char* text;
        int addressKind;
    };

    // The position in the table is the button index, so a new kind needs a matching numButtons.
    constexpr Kind kinds[AddressCreationPicker::numButtons] = {
        { "OSC Root Address", 1 },
        { "OSC Query Address", 5 },
        { "MIDI Address", 2 },
        { "DMX Root Address", 6 },
    };
}

AddressCreationPicker::AddressCreationPicker (Controller* c) : juce::Component ("Create Address"), controller (c)
{
    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = getButton (i);
        button.setButtonText (kinds[i].text);
        button.addListener (this);
        addAndMakeVisible (button);
    }

    const auto cell = cellSizeOf (controller);
    // The height holds four buttons with a pixel after each: a cell of 30 gives 124, and the last
    // button ends at 123.
    setSize (4 * cell, 4 * cell + 4);
}

AddressCreationPicker::~AddressCreationPicker() = default;

int AddressCreationPicker::addressKindOf (int buttonIndex)
{
    // The index is not checked; it must lie from 0 to numButtons - 1.
    return kinds[buttonIndex].addressKind;
}

void AddressCreationPicker::resized()
{
    const auto cell = cellSizeOf (controller);

    // One cell high each, one pixel apart.
    for (int i = 0; i < numButtons; ++i)
        getButton (i).setBounds (0, i * (cell + 1), 4 * cell, cell);
}

void AddressCreationPicker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));
}

void AddressCreationPicker::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    for (int i = 0; i < numButtons; ++i)
    {
        // The button's address identifies it, and a button that is not one of these has no effect.
        if (button != &getButton (i))
            continue;

        SceneTreeEdits::asOneStep (*controller, [this, i] (CommandManager& commands)
        {
            // The command is built inside the step and handed over to the command manager, which
            // owns it from then on.
            commands.perform (std::make_unique<AddAddress> (controller, addressKindOf (i)));
        });
        PickerDialog::close (*this, PickerDialog::applied);
        return;
    }
}
