#include "GuiFactory.h"

std::unique_ptr<ViewContextObject> GuiFactory::createViewContextObject (const juce::String&, const juce::String&)
{
    return nullptr;
}
