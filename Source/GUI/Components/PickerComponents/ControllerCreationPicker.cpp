/*
 * Builds a fixed panel of icon buttons from one table and adds an entity of the matching kind when
 * one is clicked. The table index ties everything together: it gives a button its text, icons,
 * place and entity kind. A click is traced back to that index, the entity is added as one step,
 * and the dialog then closes.
 */
#include "ControllerCreationPicker.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "GUI/Components/SceneDefinitionWindow/SceneTreeEdits.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/AddME.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    struct Kind
    {
        const char* text;
        const char* icon;
        int entityKind;
        int column, row;
    };

    // Array position is the button index that getButton, entityKindOf and buttonBounds share, so
    // reordering rows changes what each index means. A new row also needs numButtons raised in the
    // header. Column and row place the button independently of its index: "Router" has index 2 but
    // sits in column 1 of the first row.
    constexpr Kind kinds[ControllerCreationPicker::numButtons] = {
        { "Matrix", "MatrixIcon", 1, 0, 0 },
        { "Global Editor", "ControllerIcon", 2, 0, 1 },
        { "Router", "RouterIcon", 5, 1, 0 },
        { "Recorder", "PlayRecIcon", 7, 1, 1 },
        { "Group", "GroupIcon", 6, 2, 0 },
    };

    std::unique_ptr<juce::Drawable> iconOf (GuiFactory* factory, const juce::String& name)
    {
        return factory != nullptr ? factory->getIcon (name) : nullptr;
    }
}

ControllerCreationPicker::ControllerCreationPicker (Controller* c, GuiFactory* factory)
    : juce::Component ("Create Controller"), controller (c)
{
    const auto cell = cellSizeOf (c);
    auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
    // Zero without settings, which leaves the buttons one cell high with no extra room for text.
    const int textHeight = settings != nullptr ? (int) settings->getPlainFont().getHeight() : 0;

    for (int i = 0; i < numButtons; ++i)
    {
        const auto& kind = kinds[i];
        auto& button = buttons[static_cast<size_t> (i)];
        button = std::make_unique<juce::DrawableButton> (kind.text, juce::DrawableButton::ImageAboveTextLabel);
        button->setColour (juce::DrawableButton::textColourId, juce::Colour (XandrelColours::dim));
        button->setColour (juce::DrawableButton::textColourOnId, juce::Colour (XandrelColours::white));

        // The button keeps copies: the plain icon serves over, down and on.
        const auto normal = iconOf (factory, juce::String (kind.icon) + "Off.svg");
        const auto plain = iconOf (factory, juce::String (kind.icon) + ".svg");
        button->setImages (normal.get(), plain.get(), plain.get(), nullptr, plain.get());

        // Bounds are set once here, as the panel gets a fixed size and has no resized of its own.
        button->setBounds (buttonBounds (i, cell, textHeight));
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    setSize (9 * cell, 4 * cell);
}

// The constructor fills every slot, so the pointers are used without a null test.
ControllerCreationPicker::~ControllerCreationPicker()
{
    for (auto& button : buttons)
        button->removeListener (this);
}

// The index is not checked; it must lie between 0 and numButtons - 1.
int ControllerCreationPicker::entityKindOf (int buttonIndex)
{
    return kinds[buttonIndex].entityKind;
}

// With a cell of 40 and a text height of 15, a is 55 and w is 360. "Router" gets x 120, y 27, and
// "Recorder" below it x 120, y 97, each 120 by 55. The second row then ends at 152, inside the
// panel height of 160.
juce::Rectangle<int> ControllerCreationPicker::buttonBounds (int buttonIndex, int cell, int textHeight)
{
    const int a = cell + textHeight, w = 9 * cell;
    const auto& kind = kinds[buttonIndex];
    const int y = kind.row == 0 ? a / 2 : (int) (1.5 * a + textHeight);

    // The second row's are measured in exact thirds, truncated.
    if (kind.row == 1)
        return { (int) (kind.column * (w / 3.0)), y, (int) (w / 3.0), a };

    // As w is nine cells, a third is a whole three cells, so both rows share the same column
    // edges.
    return { kind.column * (w / 3), y, w / 3, a };
}

void ControllerCreationPicker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));
    g.setColour (juce::Colour (XandrelColours::grey));
    g.drawRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 2.0f, 1.0f);
}

void ControllerCreationPicker::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    for (int i = 0; i < numButtons; ++i)
    {
        // The sender is matched by identity. A click on index 2, for instance, goes on to add
        // entity kind 5.
        if (button != &getButton (i))
            continue;

        SceneTreeEdits::asOneStep (*controller, [this, i] (CommandManager& commands)
        {
            commands.perform (std::make_unique<AddME> (controller, entityKindOf (i)));
        });
        // Follows the finished step, and the loop is left at once because the click has been dealt
        // with.
        PickerDialog::close (*this, PickerDialog::applied);
        return;
    }
}
