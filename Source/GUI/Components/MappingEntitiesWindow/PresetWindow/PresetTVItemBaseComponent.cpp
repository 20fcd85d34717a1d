/*
 * Builds a row from one label, measures its font once on construction and reuses that height at
 * each layout.
 */
#include "PresetTVItemBaseComponent.h"

#include "GUI/CellSize.h"
#include "SettingsModel.h"

PresetTVItemBaseComponent::PresetTVItemBaseComponent (Controller* c, const juce::String& key, EditTreeBase* treeItem)
    : EditTreeBaseComponent (c, key, 1, treeItem)
{
    juce::Font font;

    if (auto* settings = c->getSettingsModel())
        font = settings->getPlainFont();

    textHeight = (int) std::ceil (font.getHeight());
    label.setFont (font);
    label.setText (key, juce::dontSendNotification);
    label.setBorderSize (juce::BorderSize<int> (3));
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void PresetTVItemBaseComponent::resized()
{
    const auto cell = cellSizeOf (controller);
    // The halves are whole numbers: a cell of 25 and a text height of 14 give a top of 12 - 7 = 5.
    label.setBounds (2, cell / 2 - textHeight / 2, getWidth(), textHeight);
}
