#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAIItemComponent.h"
#include "GUI/Binding/ModelValueWatch.h"

class MatrixME;

/** The row of one matrix instance, exactly one cell high. An instance with several
    arguments shows its open/close button and its type tags; an instance with one argument
    shows that argument's value, activity LED and information text on the row itself (and,
    in the destination tree, its "Trigger" button), all turned to read upright in the
    turned destination tree. A yellow marker shows while the instance uses its expression.

    Tree number 1 lays the row out for the source tree, 2 for the destination tree.
    Notices reach it through the base's one hop; the marker through a watch of the flag. */
class MatrixAITreeViewAIItemComponent : public AITreeViewAIItemComponent
{
public:
    MatrixAITreeViewAIItemComponent (Controller* controller, GuiFactory* factory, const juce::String& name,
                                     int treeNumber, EditTreeBase* item, MatrixME* matrix, AddressInstance* instance);
    ~MatrixAITreeViewAIItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_MATRIX_TV_AI"; }
    Comp::Component* getSelectionComponent() override { return getInstance(); }

    void updateLayout() override;
    void buildValueWidgets() override;
    void paintOverChildren (juce::Graphics& g) override;

    bool isSingle() const noexcept { return single; }
    ActivityLed* getActivityLed() const noexcept { return valueDisplay.get(); }
    ValueComponent* getValueWidget() const noexcept { return valueWidget.get(); }
    juce::Button* getTriggerButton() const noexcept { return flagButton.get(); }
    bool showsExpressionMarker() const noexcept { return expressionShown; }

private:
    void placeLabels();
    void placeValueWidgets();
    void readExpressionFlag();

    bool single = false;
    bool expressionShown = false;   // message thread
    ModelValueWatch expressionWatch;   // the instance's "UseExpression"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixAITreeViewAIItemComponent)
};
