#pragma once

#include "SummaryPropertyPanel.h"

class MappingEntity;

/** The panel of a mapping entity of any kind, titled "Controller". Message thread. */
class MappingEntityPropertyPanel : public SummaryPropertyPanel
{
public:
    MappingEntityPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~MappingEntityPropertyPanel() override;

    void setMappingEntity (MappingEntity* object);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityPropertyPanel)
};
