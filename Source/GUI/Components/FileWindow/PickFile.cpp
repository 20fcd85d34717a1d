/*
 * Builds the row component for one recent file, giving it the path and the main component it loads
 * through.
 */
#include "PickFile.h"

#include "PickFileComponent.h"

PickFile::PickFile (Controller* c, const juce::String& path, MainComponent* main)
    : PickBase (c), fullPath (path), mainComponent (main)
{
}

std::unique_ptr<juce::Component> PickFile::createItemComponent()
{
    return std::make_unique<PickFileComponent> (this, controller, fullPath, mainComponent);
}
