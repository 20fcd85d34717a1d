#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAI.h"

#include <memory>

class ExpanderME;
class ExpanderTypaTagTuple;

/** A source row of an expander's source tree. Its view state lives on the instance under
    instance ID + "_" + entity ID + "_EditTreeVCO_ExpAI_TV". Opening it lists one argument
    row per type-tag instance when the expander keeps a tuple for the instance, none
    otherwise; selecting it makes that tuple (or none) the Selector's expander tuple.
    Message thread. */
class ExpAITreeViewAI : public AITreeViewAI
{
public:
    /** The item with its view state attached (which opens or closes it). */
    static std::unique_ptr<ExpAITreeViewAI> create (MappingEntity* entity, AddressInstance* instance,
                                                    Controller* controller, GuiFactory* factory, int orientation);
    ~ExpAITreeViewAI() override;

    /** The entity as an expander, or null when it is none or gone; under the model lock. */
    ExpanderME* getExpander() const;
    /** The expander's tuple for this row's instance, or null; under the model lock. */
    ExpanderTypaTagTuple* findTuple() const;

    juce::String getVCOKeySuffix() override { return "_EditTreeVCO_ExpAI_TV"; }
    Comp::Component* getSelectionComponent() override;

    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    std::unique_ptr<juce::Component> createItemComponent() override;

private:
    ExpAITreeViewAI (MappingEntity* entity, AddressInstance* instance, Controller* controller, GuiFactory* factory,
                     int orientation);

    juce::WeakReference<ExpanderME> expander;
    juce::Component::SafePointer<juce::Component> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAITreeViewAI)
};
