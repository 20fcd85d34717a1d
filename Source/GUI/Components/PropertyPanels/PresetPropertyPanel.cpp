#include "PresetPropertyPanel.h"

#include "Model/Presets/PresetBase.h"
#include "Program/Threading/ThreadChecks.h"

PresetPropertyPanel::PresetPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

PresetPropertyPanel::~PresetPropertyPanel()
{
    propertyPanel.clear();
}

void PresetPropertyPanel::setPreset (PresetBase* object)
{
    shown = object;
    refreshProperties();
}

void PresetPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* object = shown.get();

    if (object == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "State", c);
    addNamePathAndDescription (rows, *object, c);
    propertyPanel.addProperties (rows);
}
