#pragma once

#include "QelPropertyPanel.h"

class PresetBase;

/** The panel of a preset, a "State" to the user: name, path and description; it watches nothing. Message thread. */
class PresetPropertyPanel : public QelPropertyPanel
{
public:
    PresetPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~PresetPropertyPanel() override;

    void setPreset (PresetBase* object);
    void refreshProperties();

private:
    juce::WeakReference<Comp::Component> shown;

    JUCE_DECLARE_NON_COPYABLE (PresetPropertyPanel)
};
