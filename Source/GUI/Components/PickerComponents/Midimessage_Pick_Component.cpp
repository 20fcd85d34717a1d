/*
 * Lays out a fixed caption and a kind's name side by side, measuring the caption in the row font
 * so the name can start right after it. The name is a copy, so refresh needs no model lock.
 */
#include "Midimessage_Pick_Component.h"

#include "GUI/CellSize.h"
#include "PickerFrame.h"

#include <cmath>

Midimessage_Pick_Component::Midimessage_Pick_Component (PickBase* i, const juce::String& n, Controller* c)
    : PickBaseComponent (i, c), name (n)
{
    const auto font = PickerFrame::rowFont (c);
    // Rounded up, so a fractional width cannot put the name over the caption's end.
    captionWidth = (int) std::ceil (font.getStringWidthFloat ("Midi Message Name: "));
    textHeight = (int) font.getHeight();

    PickerFrame::setUpRowLabel (caption, c, "Midi Message Name: ");
    PickerFrame::setUpRowLabel (nameLabel, c, name);
    addAndMakeVisible (caption);
    addAndMakeVisible (nameLabel);
}

void Midimessage_Pick_Component::resized()
{
    const auto cell = cellSizeOf (controller);
    const auto y = (int) ((float) cell / 3.0f + 2.0f);
    const auto width = getWidth() - cell - 5;

    caption.setBounds (2, y, width, textHeight);
    nameLabel.setBounds (captionWidth + 2, y, width, textHeight);
}

void Midimessage_Pick_Component::refresh()
{
    repaint();
    nameLabel.setText (name, juce::dontSendNotification);
}
