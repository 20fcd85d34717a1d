#pragma once

#include "GUI/Binding/ModelValueWatch.h"
#include "PropertyLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** Base of the rows that show a model Value's text in an editable label: the label shows
    the row's own copy, which follows every model change (on the message thread, without
    notification) unless the row shows the text it was built with; a text the user
    commits goes to commitText. */
class LabelPropertyComponent : public juce::PropertyComponent
{
public:
    LabelPropertyComponent (juce::Value& modelValue, const juce::String& name, int preferredHeight,
                            int characterLimit, bool multiLine, float editorFontHeight, Controller* controller,
                            bool followsModel = true);
    ~LabelPropertyComponent() override;

    void refresh() override;
    void resized() override;

    virtual void setText (const juce::String& text);
    virtual juce::String getText() const;

    PropertyLabel& getLabel() noexcept { return label; }

protected:
    /** The user committed the label's text. */
    virtual void commitText() = 0;
    /** Shows the model's text again, with notification. */
    void showModelText();
    /** Refuses the label's text: one console warning naming the row and what it takes
        (expected), then the model's text again. */
    void refuseText (const juce::String& expected);

    Controller* controller;
    PropertyLabel label;
    juce::Value own;
    ModelValueWatch watch;
    juce::Value model;

private:
    void followModel();

    JUCE_DECLARE_NON_COPYABLE (LabelPropertyComponent)
};
