/*
 * Gives list pickers a common look: the tree is made transparent so that the ground drawn by paint
 * shows through, and row labels take their font from the settings.
 */
#include "PickerFrame.h"

#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace PickerFrame
{
    void setUpTree (juce::TreeView& tree, int cell, bool multipleSelection)
    {
        tree.setMultiSelectEnabled (multipleSelection);
        tree.setIndentSize (0);
        tree.setRootItemVisible (false);
        tree.setOpenCloseButtonsVisible (false);
        tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);

        if (auto* viewport = tree.getViewport())
        {
            viewport->setSingleStepSizes (cell, cell);
            viewport->setScrollBarsShown (true, false, true, false);
            viewport->getVerticalScrollBar().setAutoHide (false);
        }
    }

    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, int buttonHeight)
    {
        g.fillAll (juce::Colour (XandrelColours::black));
        g.setColour (juce::Colour (XandrelColours::background));
        // Only the size of bounds is used; drawing starts at (1, 1). For 400 by 600 with buttons
        // of 20, the area is 398 by 578, leaving a black edge and a black strip behind the
        // buttons.
        g.fillRoundedRectangle (1.0f, 1.0f, (float) bounds.getWidth() - 2.0f,
                                (float) (bounds.getHeight() - buttonHeight) - 2.0f, 2.0f);
    }

    juce::Font rowFont (const Controller* controller)
    {
        // A missing controller and missing settings both lead to the 14 point default.
        auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
        return settings != nullptr ? settings->getPlainFont() : juce::Font (14.0f, juce::Font::plain);
    }

    void setUpRowLabel (juce::Label& label, const Controller* controller, const juce::String& text)
    {
        // Clicks on the text pass through to the row beneath, which can then handle its own
        // selection.
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize (juce::BorderSize<int> (3));
        label.setFont (rowFont (controller));
        label.setText (text, juce::dontSendNotification);
    }
}
