#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"

/** A state list row: one label with the row's key, in the settings' text font, centred
    in the cell. Message thread. */
class PresetTVItemBaseComponent : public EditTreeBaseComponent
{
public:
    PresetTVItemBaseComponent (Controller* controller, const juce::String& key, EditTreeBase* item);

    void resized() override;

    juce::String getText() const { return label.getText(); }

protected:
    juce::Label label;

private:
    int textHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTVItemBaseComponent)
};
