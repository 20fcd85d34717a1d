#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

class MainComponent;

/** The file panel of the main window (not built yet): it lies over everything when shown
    and names the document's file. */
class FileWindow : public PlaceholderPanel
{
public:
    FileWindow (Controller* controller, GuiFactory* guiFactory, MainComponent* mainComponent);

    /** Shows the document's current file. */
    void showCurrentFile();
    const juce::String& getShownFile() const noexcept { return shownFile; }

    void paint (juce::Graphics& g) override;

private:
    MainComponent* mainComponent;
    juce::String shownFile;
};
