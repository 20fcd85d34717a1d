#pragma once

#include "GUI/Components/CommonComponents/ValueComponent.h"

/** The small value display and editor of a type-tag value handle: a vertical-drag value
    with a horizontal bar, outline only, in the lane's colour, its text on the row above
    the handle's bottom. It hides itself once its text editor closes. Message thread. */
class TimelineValueComponent : public ValueComponent
{
public:
    TimelineValueComponent (Controller* controller, juce::Colour colour);

    void resized() override;

private:
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    Controller* controller;
    int cellSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineValueComponent)
};
