#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAIItemComponent.h"

class ExpAITreeViewAI;

/** The row of a source of an expander: the address's name, the instance's protocol
    address and its type tags, the continuity icon and the open/close button; no value
    widgets (the argument rows below carry the toggles). Message thread. */
class ExpAITreeViewAIItemComponent : public AITreeViewAIItemComponent
{
public:
    /** Make it with the model lock held and the instance alive. */
    explicit ExpAITreeViewAIItemComponent (ExpAITreeViewAI& item);
    ~ExpAITreeViewAIItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_EditTreeVCO_ExpAI_TV"; }
    Comp::Component* getSelectionComponent() override { return getInstance(); }

    void updateLayout() override;
    void buildValueWidgets() override;
    void resized() override { layOut(); }

    /** The item opened or closed: the button follows and the row is laid out again. */
    void openStateChanged (bool isOpen);

    juce::String getNameText() const      { return nameLabel.getText(); }
    juce::String getAddressText() const   { return addressLabel.getText(); }
    juce::String getTypeTagText() const   { return typeTagLabel.getText(); }
    bool hasSingleArgument() const noexcept { return singleArgument; }

private:
    void layOut();

    bool singleArgument = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAITreeViewAIItemComponent)
};
