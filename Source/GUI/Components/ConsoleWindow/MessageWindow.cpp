/*
 * Lays out and paints the panel around an event console and passes entries on to it. The title
 * flag, fixed at construction, decides the layout, the painted height and the width left for
 * messages. Sizes come from the controller's settings, so a change there shows at the next resize
 * or repaint.
 */
#include "MessageWindow.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

MessageWindow::MessageWindow (Controller* c, GuiFactory*, bool hasTitle)
    : withTitle (hasTitle), controller (c),
      title ("Internal Event Notifications:", juce::Colour (XandrelColours::blue), getCellSize())
{
    addAndMakeVisible (console);

    if (withTitle)
        addAndMakeVisible (title);

    ready = true;
}

void MessageWindow::addEntry (std::unique_ptr<ConsoleEntry> entry)
{
    if (ready)
        console.addEntry (std::move (entry));
}

int MessageWindow::getCellSize() const
{
    return cellSizeOf (controller);
}

int MessageWindow::getTreeWidth() const
{
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    // The fallback of 200 lets the panel be laid out and painted without a controller or settings.
    return settings != nullptr ? settings->getTreeWidth() : 200;
}

void MessageWindow::paint (juce::Graphics& g)
{
    const int cell = getCellSize();
    // With a title the background ends one pixel past the last whole cell: a height of 250 with
    // cells of 40 gives 250 + 1 - 10 = 241.
    const int height = withTitle ? getHeight() + 1 - getHeight() % cell : getHeight();
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) (getWidth() - getTreeWidth() - cell + 2), (float) height, 2.0f);
}

void MessageWindow::resized()
{
    const int cell = getCellSize();
    const int w = getWidth(), h = getHeight();

    if (withTitle)
    {
        title.setBounds (2, 1, w, cell / 2);
        // With a height of 300 and cells of 40, the list starts at 23, below the title, and is 271
        // high, ending 6 pixels above the bottom.
        console.setBounds (2, cell / 2 + 3, w, h - cell / 2 - 9);
    }
    else
    {
        console.setBounds (2, 1, w, h - 1);
    }

    auto& header = console.getHeader();
    header.setColumnWidth (1, 100);
    // "Message" takes what is left, but at least 30 pixels: a width of 900 gives it 400 with a
    // title and 700 without.
    header.setColumnWidth (2, juce::jmax (30, w - (withTitle ? 500 : 200)));
    header.setColumnWidth (3, 100);
}
