/*
 * Draws the depth bars of an address row and runs its open/close button. A click calls setOpen on
 * the tree item; the item's answer comes back through setOpenState, which stores the state and
 * sets the hop that calls refresh. Text measures and palette size are read once, at construction.
 */
#include "ATBaseComponent.h"
#include "AT.h"

#include "GUI/CellSize.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

ATBaseComponent::ATBaseComponent (AT* treeItem, const juce::String& rowName, Controller* c)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      openCloseButton (c),
      refreshHop (*c, [this] { refresh(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    open = treeItem != nullptr && treeItem->isOpen();
    openCloseButton.setToggleState (open, juce::dontSendNotification);
    openCloseButton.addListener (this);
    openCloseButton.setBounds (0, 0, getCell(), getCell());
    addAndMakeVisible (openCloseButton);

    if (auto* settings = c->getSettingsModel())
    {
        const auto& font = settings->getPlainFont();
        captionWidth = (int) std::ceil (font.getStringWidthFloat ("Address ID: "));
        textHeight = (int) font.getHeight();
        paletteSize = settings->getNumPaletteColours();
    }
}

ATBaseComponent::~ATBaseComponent()
{
    // Cancelled first, so that no pending hop calls refresh on a row being destroyed.
    refreshHop.cancel();
    openCloseButton.removeListener (this);
}

AT* ATBaseComponent::getATItem() const
{
    return dynamic_cast<AT*> (item);
}

int ATBaseComponent::getCell() const
{
    return cellSizeOf (controller);
}

void ATBaseComponent::setOpenState (bool isOpen)
{
    open = isOpen;
    refreshHop.set();
}

void ATBaseComponent::buttonClicked (juce::Button* button)
{
    if (button != &openCloseButton || item == nullptr)
        return;

    // The toggle state names the wanted state: off closes the item, on opens it only if it might
    // contain sub-items.
    if (! openCloseButton.getToggleState())
        item->setOpen (false);
    else if (item->mightContainSubItems())
        item->setOpen (true);
}

ATBaseComponent::DepthBars ATBaseComponent::depthBarsFor (int rowWidth, int cell, int a, int depth)
{
    int pitch = cell / 3 - 3;
    const int room = rowWidth - a - 3 * cell;

    // Bars are narrowed only when they would run too far right. With cell 30, caption 70 and width
    // 300, the pitch is 7 and the room 140: depth 5 needs 35 and keeps 7, but depth 30 needs 210,
    // more than 200, and gets 140 / 30 = 4. The test for depth also guards the division.
    if (depth > 0 && depth * pitch > room + 2 * cell)
        pitch = juce::jmin (pitch, room / depth);

    return { cell + 3, pitch };
}

void ATBaseComponent::paint (juce::Graphics& g)
{
    EditTreeBaseComponent::paint (g);

    auto* at = getATItem();
    auto* settings = controller->getSettingsModel();

    if (at == nullptr || settings == nullptr)
        return;

    const int depth = at->getAddressDepth();
    const auto bars = depthBarsFor (getWidth(), getCell(), captionWidth, depth);

    // Depth 0 still draws one bar. Colours run backwards from the palette's end: with 16 colours,
    // depth 2 uses 15, 14 and 13.
    for (int i = 0; i <= depth; ++i)
    {
        g.setColour (settings->getPaletteColour (paletteSize - 1 - i));
        g.fillRoundedRectangle ((float) (bars.x + i * bars.pitch), (float) (2 * textHeight + 17),
                                (float) (bars.pitch - 2), 5.0f, 1.0f);
    }
}
