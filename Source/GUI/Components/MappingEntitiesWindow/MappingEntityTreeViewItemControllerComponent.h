#pragma once

#include "MappingEntityTreeViewItemComponent.h"

class GuiFactory;
class MappingEntity;

/** The row of one mapping entity: its ID, its kind's text and icon from the kind table,
    and for groups the open/close triangle. It shares its item's view state, filed in the
    entity under the row name + "_EditTreeVCO_ME_Tree". Message thread; it reads the
    entity under the model lock through a weak reference, so a row whose entity is gone
    keeps its last texts. */
class MappingEntityTreeViewItemControllerComponent : public MappingEntityTreeViewItemComponent
{
public:
    MappingEntityTreeViewItemControllerComponent (Controller* controller, GuiFactory* factory, const juce::String& name,
                                                  MappingEntity* entity, EditTreeBase* item);

    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override;
    /** Reads the entity's ID again and repaints. */
    void refresh() override;

private:
    Comp::Component* getVCOHost() const override;

    GuiFactory* factory;
    juce::WeakReference<MappingEntity> entity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityTreeViewItemControllerComponent)
};
