/*
 * Declares the tree item for one recent file, which keeps the path and creates the component that
 * shows it.
 */
#pragma once

#include "GUI/Components/PickerComponents/PickBase.h"

class MainComponent;

/** One recent file of the file panel's list. */
class PickFile : public PickBase
{
public:
    PickFile (Controller* controller, const juce::String& fullPath, MainComponent* mainComponent);

    std::unique_ptr<juce::Component> createItemComponent() override;

    const juce::String& getFullPath() const noexcept { return fullPath; }

private:
    juce::String fullPath;
    /* Not owned; it is only passed on to the row component. */
    MainComponent* mainComponent;
};
