#pragma once

#include "QelPropertyPanel.h"

class MappingEntity;

/** The panel of a mapping entity of any kind: name, path and description; it watches nothing. Message thread. */
class MappingEntityPropertyPanel : public QelPropertyPanel
{
public:
    MappingEntityPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~MappingEntityPropertyPanel() override;

    void setMappingEntity (MappingEntity* object);
    void refreshProperties();

private:
    juce::WeakReference<Comp::Component> shown;

    JUCE_DECLARE_NON_COPYABLE (MappingEntityPropertyPanel)
};
