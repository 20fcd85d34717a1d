#include "TreeItemComponent.h"
#include "QelTreeViewItemBase.h"

TreeItemComponent::TreeItemComponent (QelTreeViewItemBase* i) : item (i)
{
    setInterceptsMouseClicks (false, true);
}

void TreeItemComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));

    if (item != nullptr)
        item->paintContent (g, getLocalBounds());
}
