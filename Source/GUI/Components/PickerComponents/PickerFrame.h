#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** What the list pickers share: the tree of their rows, the ground they paint and the
    labels of a row. Message thread. */
namespace PickerFrame
{
    /** Hidden root, no indent, steps of one cell, a vertical bar that never hides, no
        horizontal one; the tree's own ground is clear so the picker's shows. */
    void setUpTree (juce::TreeView& tree, int cell, bool multipleSelection);

    /** Black, with the background-coloured rounded area behind the tree. */
    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, int buttonHeight);

    /** A row's label: ignores clicks, a border of 3 pixels, the settings' row font. */
    void setUpRowLabel (juce::Label& label, const Controller* controller, const juce::String& text);

    /** The settings' row font (a plain default without settings). */
    juce::Font rowFont (const Controller* controller);
}
