#pragma once

#include "GUI/Components/PropertyPanels/PropertyComponents/LabelPropertyComponent.h"

/** A free-text row of a setting: a committed text is written into the setting at once,
    as it was typed, and is no undo step. The row follows writes made on any thread. */
class SettingTextPropertyComponent : public LabelPropertyComponent
{
public:
    SettingTextPropertyComponent (juce::Value settingValue, const juce::String& name, Controller* controller);
    ~SettingTextPropertyComponent() override;

protected:
    /** Writes the text into the setting, unless it holds that text already. */
    void store (const juce::String& text);

private:
    void commitText() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingTextPropertyComponent)
};
