#include "TreeItemComponent.h"
#include "QelTreeViewItemBase.h"

#include "GUI/XandrelColours.h"

TreeItemComponent::TreeItemComponent (QelTreeViewItemBase* i) : item (i)
{
    setInterceptsMouseClicks (false, true);
}

void TreeItemComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (XandrelColours::black));

    if (item != nullptr)
        item->paintContent (g, getLocalBounds());
}
