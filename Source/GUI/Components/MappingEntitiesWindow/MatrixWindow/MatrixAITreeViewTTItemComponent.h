#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTTItemComponent.h"

class SettingsModel;

/** The row of one argument of an opened matrix instance, one cell high, on a rounded
    background that brightens while the row is selected, darkens while it is disabled and
    is outlined while its argument is the last selected object. Its view state lives on
    the argument under the row's key + "_EditTreeVCO". */
class MatrixAITreeViewTTItemComponent : public AITreeViewTTItemComponent
{
public:
    MatrixAITreeViewTTItemComponent (Controller* controller, GuiFactory* factory, const juce::String& name,
                                     int treeNumber, TypeTagInstance* typeTagInstance, int instanceDirection,
                                     EditTreeBase* item);
    ~MatrixAITreeViewTTItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    Comp::Component* getSelectionComponent() override { return getTypeTagInstance(); }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics&) override {}

    ActivityLed& getActivityLed() noexcept { return activityIndicator; }

    /** The background of a row: grey, brightened when selected, dark when disabled. */
    static juce::Colour backgroundFor (bool selected, bool enabled);

private:
    SettingsModel* settings;
    const int cellSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixAITreeViewTTItemComponent)
};
