#include "QelTreeViewItemBase.h"
#include "TreeItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

QelTreeViewItemBase::QelTreeViewItemBase (Controller* c) : controller (c) {}

int QelTreeViewItemBase::getItemHeight() const
{
    return cellSizeOf (controller);
}

std::unique_ptr<juce::Component> QelTreeViewItemBase::createItemComponent()
{
    return std::make_unique<TreeItemComponent> (this);
}

juce::Font QelTreeViewItemBase::getFont()
{
    return juce::Font (0.6f * static_cast<float> (getItemHeight()), juce::Font::plain);
}

void QelTreeViewItemBase::paintContent (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setFont (getFont());
    g.setColour (juce::Colour (XandrelColours::green).contrasting (0.8f));
    g.drawFittedText (getDisplayText(), area, juce::Justification::centredLeft, 1, 0.8f);
}

void QelTreeViewItemBase::rebuildSubItems()
{
    if (getOwnerView() == nullptr)
    {
        clearSubItems();
    }
    else if (getNumSubItems() > 0)
    {
        clearSubItems();
        treeHasChanged();
    }

    addSubItems();
}
