#include "GuiFactory.h"

std::unique_ptr<ViewContextObject> GuiFactory::createViewContextObject (const juce::String&, const juce::String&)
{
    return nullptr;
}

std::unique_ptr<juce::Component> GuiFactory::createPropertyPanel (Selectable*)
{
    return nullptr;
}
