/*
 * Shows one recent file as a name above its folder and loads it on a click. Both texts are derived
 * from the stored path through FileWindow's helpers, so they match the panel's own labels.
 */
#include "PickFileComponent.h"

#include "FileWindow.h"
#include "PickFile.h"

#include "GUI/XandrelColours.h"
#include "MainComponent.h"
#include "SettingsModel.h"

PickFileComponent::PickFileComponent (PickFile* i, Controller* c, const juce::String& path, MainComponent* main)
    : PickBaseComponent (i, c), fullPath (path), mainComponent (main),
      labelHeight (static_cast<int> (c->getSettingsModel()->getPlainFont().getHeight()))
{
    for (auto* label : { &fileName, &folder })
    {
        label->setBorderSize (juce::BorderSize<int> (3));
        // The labels let the mouse through, so a click on the text reaches this row's mouseUp.
        label->setInterceptsMouseClicks (false, false);
    }

    updateLabels();
    addAndMakeVisible (fileName);
    addAndMakeVisible (folder);
}

void PickFileComponent::updateLabels()
{
    fileName.setText (FileWindow::fileNameOf (fullPath), juce::dontSendNotification);
    folder.setText (FileWindow::folderOf (fullPath), juce::dontSendNotification);
}

void PickFileComponent::refresh()
{
    repaint();
    updateLabels();
}

void PickFileComponent::mouseUp (const juce::MouseEvent& event)
{
    // A press that turned into a drag, such as an attempt to scroll the list, does not load the
    // file.
    if (! event.mouseWasDraggedSinceMouseDown())
        mainComponent->loadDocument (juce::File (fullPath));
}

void PickFileComponent::paint (juce::Graphics& g)
{
    if (isMouseOver (true))
        g.setColour (juce::Colour (XandrelColours::white));

    g.drawRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 2.0f, 1.0f);
}

void PickFileComponent::resized()
{
    const int cell = controller->getSettingsModel()->getCellSize();
    const int x = cell / 2 + 5;
    fileName.setBounds (x, labelHeight / 2 + 2, getWidth() - x, labelHeight);
    // With cells of 40 and a label height of 14, the name covers 9 to 23 and the folder starts at
    // 7 + 13 + 4 = 24.
    folder.setBounds (x, labelHeight / 2 + cell / 3 + 4, getWidth() - x, labelHeight);
}
