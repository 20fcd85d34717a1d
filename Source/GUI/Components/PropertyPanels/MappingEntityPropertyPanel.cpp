#include "MappingEntityPropertyPanel.h"

#include "Model/MappingEntity.h"
#include "Program/Threading/ThreadChecks.h"

MappingEntityPropertyPanel::MappingEntityPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

MappingEntityPropertyPanel::~MappingEntityPropertyPanel()
{
    propertyPanel.clear();
}

void MappingEntityPropertyPanel::setMappingEntity (MappingEntity* object)
{
    shown = object;
    refreshProperties();
}

void MappingEntityPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* object = shown.get();

    if (object == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Controller", c);
    addNamePathAndDescription (rows, *object, c);
    propertyPanel.addProperties (rows);
}
