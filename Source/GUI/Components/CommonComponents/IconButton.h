#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GuiFactory;

/** A drawn button of the GUI factory (transport and arrows): its images are paths laid
    out in a square of the cell size and drawn where they lie; resizing does not refit
    them. */
class IconButton : public juce::DrawableButton
{
public:
    IconButton (GuiFactory* unused, const juce::String& name);
    ~IconButton() override;

    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
