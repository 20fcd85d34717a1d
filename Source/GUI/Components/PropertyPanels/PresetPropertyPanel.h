#pragma once

#include "SummaryPropertyPanel.h"

class PresetBase;

/** The panel of a preset, a "State" to the user. Message thread. */
class PresetPropertyPanel : public SummaryPropertyPanel
{
public:
    PresetPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~PresetPropertyPanel() override;

    void setPreset (PresetBase* object);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPropertyPanel)
};
