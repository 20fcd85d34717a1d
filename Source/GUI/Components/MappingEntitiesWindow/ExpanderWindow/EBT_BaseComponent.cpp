/*
 * Passes a bucket row's item to its base and keeps it for getBaseItem.
 */
#include "EBT_BaseComponent.h"
#include "EBT_Base.h"

EBT_BaseComponent::EBT_BaseComponent (Controller* c, const juce::String& rowName, EBT_Base* item)
    : EditTreeBaseComponent (c, rowName, 1, item), baseItem (item)
{
}

EBT_BaseComponent::~EBT_BaseComponent() = default;
