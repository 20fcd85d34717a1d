#pragma once

#include "GUI/Components/PickerComponents/PickBaseComponent.h"

class MainComponent;
class PickFile;

/** The row of a recent file: its name over its folder, outlined in white while the
    pointer is over it. A click that ends no drag loads the file through the document. */
class PickFileComponent : public PickBaseComponent
{
public:
    PickFileComponent (PickFile* item, Controller* controller, const juce::String& fullPath, MainComponent* mainComponent);

    void updateLabels();
    void refresh() override;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Label& getFileNameLabel() noexcept { return fileName; }
    juce::Label& getFolderLabel() noexcept   { return folder; }

private:
    juce::Label fileName, folder;
    juce::String fullPath;
    MainComponent* mainComponent;
    int labelHeight;
};
