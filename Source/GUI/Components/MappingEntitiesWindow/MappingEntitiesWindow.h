#pragma once

#include "MappingEntitiesPanel.h"
#include "MappingEntitiesTreePanel.h"
#include "PresetWindow/PresetWindow.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "Program/Selector.h"

class GuiFactory;

/** The Live panel: the mapping-entity tree titled "Controllers:" at the top left, the
    states pane titled "States:" below it, and the editor host on the right, which shows
    the window of the entity the Selector has.

    The host follows the model by itself (windows made, re-keyed and deleted). The window
    adds the selection: the Selector's notice (any thread) hops with a weak reference to
    the entity, and the host shows its window on the message thread. A cleared selection
    leaves the shown window as it is. A new window shows the entity selected when it is
    built (the tree selects a row as it is made), once the host has its windows. */
class MappingEntitiesWindow : public juce::Component,
                              private Selector::Listener
{
public:
    MappingEntitiesWindow (Controller* controller, GuiFactory* guiFactory);
    ~MappingEntitiesWindow() override;

    /** Where each child goes in a window of this size, and the three framed areas. C is
        the cell size, T the tree width; touch makes the editor's height a whole number of
        cells instead of half cells. */
    struct Layout
    {
        juce::Rectangle<int> editor, controllersTitle, tree, statesTitle, states;
        juce::Rectangle<int> treeFrame, statesFrame, editorFrame;
    };
    static Layout layoutFor (int width, int height, int cell, int treeWidth, bool touch);

    MappingEntitiesPanel& getEditorHost() noexcept           { return editorHost; }
    PresetWindow& getPresetWindow() noexcept                 { return presetWindow; }
    MappingEntitiesTreePanel& getTreePanel() noexcept        { return treePanel; }
    TitlePropertyComponent& getControllersTitle() noexcept   { return controllersTitle; }
    TitlePropertyComponent& getStatesTitle() noexcept        { return statesTitle; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    Layout currentLayout() const;
    void mappingEntitySelected (MappingEntity* entity) override;

    Controller* controller;
    GuiFactory* guiFactory;
    MappingEntitiesPanel editorHost;
    PresetWindow presetWindow;
    TitlePropertyComponent controllersTitle, statesTitle;
    MappingEntitiesTreePanel treePanel;
    juce::Component::SafePointer<MappingEntitiesWindow> self { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntitiesWindow)
};
