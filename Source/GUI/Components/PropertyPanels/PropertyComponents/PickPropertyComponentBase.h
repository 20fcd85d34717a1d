#pragma once

#include "GUI/ViewHop.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
namespace Comp { class Component; }

/** What every picker row has: a caption, the value text, an optional type text and a
    "Pick" button, one cell high. Model callbacks only set the refresh hop; the label is
    read from the model on the message thread. Message thread. */
class PickPropertyComponentBase : public juce::PropertyComponent,
                                  private juce::Button::Listener
{
public:
    /** Lowered rows place their texts 5 pixels lower; shifted rows their button 1 pixel
        to the right. */
    enum Layout { standard, lowered, loweredShifted };

    PickPropertyComponentBase (const juce::String& name, Controller* controller, const juce::String& captionText,
                               Layout layout);
    ~PickPropertyComponentBase() override;

    void resized() override;
    void refresh() override {}

    /** Sets the value text from the model. */
    virtual void refreshValueLabel() = 0;

    juce::Label& getCaptionLabel() noexcept  { return caption; }
    juce::Label& getValueLabel() noexcept    { return value; }
    juce::Label& getTypeLabel() noexcept     { return type; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    /** Whether a refresh waits on the message-thread queue. */
    bool isRefreshPending() const noexcept   { return refreshHop.isPending(); }

protected:
    /** Shows the type label and sets its text. */
    void showType (const juce::String& text);
    /** The value text: the object's name, or the fallback without an object. */
    void showNameOf (const Comp::Component* object, const juce::String& fallback);

    Controller* controller;
    juce::Label caption, value, type;
    juce::TextButton pickButton { "Pick" };
    ViewHop::Flag refreshHop;

private:
    Layout layout;
    int captionWidth = -1, textHeight = 0;   // width measured at the first layout

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickPropertyComponentBase)
};
