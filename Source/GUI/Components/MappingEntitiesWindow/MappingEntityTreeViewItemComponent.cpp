/*
 * Links a row's labels, triangle and icon to the tree item behind it. A click on the triangle
 * passes the button's toggle state to the item's setOpen. The way back is setOpenState, which
 * stores the flag and calls refresh to show it on the triangle without a notification, so it does
 * not come back as another click. Positions are worked out from the cell size and the plain font's
 * height.
 */
#include "MappingEntityTreeViewItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "SettingsModel.h"

MappingEntityTreeViewItemComponent::MappingEntityTreeViewItemComponent (Controller* c, const juce::String& rowName,
                                                                        EditTreeBase* treeItem)
    : EditTreeBaseComponent (c, rowName, 1, treeItem), openClose (c), open (treeItem != nullptr && treeItem->isOpen())
{
    for (auto* label : { &nameLabel, &kindLabel })
    {
        label->setBorderSize (juce::BorderSize<int> (3));
        // Clicks on the text fall through the labels to the row itself.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    if (auto* settings = c->getSettingsModel())
        kindLabel.setFont (settings->getItalicFont());

    nameLabel.setText (rowName, juce::dontSendNotification);

    const auto cell = cellSizeOf (c);
    openClose.setToggleState (open, juce::dontSendNotification);
    openClose.addListener (this);
    openClose.setBounds (0, 0, cell, cell);
    addAndMakeVisible (openClose);
}

MappingEntityTreeViewItemComponent::~MappingEntityTreeViewItemComponent()
{
    openClose.removeListener (this);
}

void MappingEntityTreeViewItemComponent::resized()
{
    const auto cell = cellSizeOf (controller);
    auto* settings = controller->getSettingsModel();
    const int textHeight = settings != nullptr ? (int) settings->getPlainFont().getHeight() : 0;
    // With a cell of 48 the text starts at 50 beside a visible triangle and at 2 without one.
    const int x0 = openClose.isVisible() ? cell + 2 : 2;
    const int y0 = textHeight / 2 + 2;

    nameLabel.setBounds (x0, y0, getWidth() - 10, cell / 3);
    // With a cell of 48 and a font height of 14, y0 is 9: the name covers 9 to 25 and the kind
    // starts at 27.
    kindLabel.setBounds (x0, (int) (cell / 3.0 + y0 + 2), getWidth() - cell, cell / 3);
    openClose.setBounds (0, 0, cell, cell);
}

void MappingEntityTreeViewItemComponent::paint (juce::Graphics& g)
{
    EditTreeBaseComponent::paint (g);

    if (icon == nullptr)
        return;

    const auto cell = cellSizeOf (controller);
    // In a row 200 wide with a cell of 48, the icon gets a square of 38 from x = 157 to 195.
    icon->drawWithin (g, juce::Rectangle<float> ((float) (getWidth() - cell + 5), 5.0f, (float) (cell - 10), (float) (cell - 10)),
                      juce::RectanglePlacement::centred, 1.0f);
}

void MappingEntityTreeViewItemComponent::buttonClicked (juce::Button*)
{
    if (item != nullptr)
        item->setOpen (openClose.getToggleState());
}

void MappingEntityTreeViewItemComponent::refresh()
{
    EditTreeBaseComponent::refresh();
    openClose.setToggleState (open, juce::dontSendNotification);
}

void MappingEntityTreeViewItemComponent::setOpenState (bool isOpen)
{
    open = isOpen;
    refresh();
}
