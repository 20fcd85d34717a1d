/*
 * Hands a preset to SummaryPropertyPanel, which gets the title "State" and does the rest.
 */
#include "PresetPropertyPanel.h"

#include "Model/Presets/PresetBase.h"

PresetPropertyPanel::PresetPropertyPanel (Controller* c, GuiFactory* g)
    : SummaryPropertyPanel (c, g, "State")
{
}

PresetPropertyPanel::~PresetPropertyPanel() = default;

void PresetPropertyPanel::setPreset (PresetBase* object)
{
    showObject (object);
}
