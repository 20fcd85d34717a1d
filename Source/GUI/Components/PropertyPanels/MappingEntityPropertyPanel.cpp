/*
 * Hands a mapping entity to SummaryPropertyPanel, which gets the title "Controller" and does the
 * rest.
 */
#include "MappingEntityPropertyPanel.h"

#include "Model/MappingEntity.h"

MappingEntityPropertyPanel::MappingEntityPropertyPanel (Controller* c, GuiFactory* g)
    : SummaryPropertyPanel (c, g, "Controller")
{
}

MappingEntityPropertyPanel::~MappingEntityPropertyPanel() = default;

void MappingEntityPropertyPanel::setMappingEntity (MappingEntity* object)
{
    showObject (object);
}
