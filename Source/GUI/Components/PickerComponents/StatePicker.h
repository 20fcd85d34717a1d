#pragma once

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesTreePanel.h"
#include "GUI/Components/MappingEntitiesWindow/PresetWindow/PresetWindow.h"
#include "GUI/Components/SceneDefinitionWindow/AddressPanel.h"
#include "GUI/ViewHop.h"
#include "Model/ModelCodes.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Controller;
class GuiFactory;
class PresetBase;
namespace Comp { class Component; }

/** The content of the "Pick State" dialog: the states pane (scope and list), above it the
    address pane (scope 1) or the mapping-entity pane (scope 2), and "Pick Selected State"
    and "Create New State".

    Pick hands the selected state, the scope's target and the scope to the callback;
    Create performs a CreatePreset (one undo step) that hands the new state to it when it
    runs. Either closes the dialog with 1234; Escape closes it with 0 and calls nothing.
    The scope chosen here stays the controller's preset scope.

    Message thread. The Selector's notices (any thread) only set the buttons' hop. */
class StatePicker : public juce::Component,
                    private juce::Button::Listener,
                    private juce::Value::Listener,
                    private Selector::Listener
{
public:
    using OnPicked = std::function<void (PresetBase*, Comp::Component*, PresetScope, bool)>;

    StatePicker (Controller* controller, GuiFactory* guiFactory, OnPicked onPicked);
    ~StatePicker() override;

    const OnPicked& getOnPicked() const noexcept { return onPicked; }

    juce::TextButton& getPickButton() noexcept           { return pickButton; }
    juce::TextButton& getCreateButton() noexcept         { return createButton; }
    PresetWindow& getPresetWindow() noexcept             { return presetWindow; }
    AddressPanel& getAddressPanel() noexcept             { return addressPanel; }
    MappingEntitiesTreePanel& getEntityPanel() noexcept  { return entityPanel; }
    juce::Label& getPromptLabel() noexcept               { return promptLabel; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button* button) override;
    void valueChanged (juce::Value& value) override;
    /** The scope row's and the button row's height: a cell in touch mode, else half. */
    int rowHeight() const;
    void showTargetPane (PresetScope scope);
    void updateButtons();
    void pickSelected (PresetScope scope, Comp::Component* target);
    void createNew (PresetScope scope, Comp::Component* target);

    // Selector (any thread)
    void mappingEntitySelected (MappingEntity*) override { buttonsHop.set(); }
    void addressSelected (Address*) override             { buttonsHop.set(); }
    void presetSelected (PresetBase*) override           { buttonsHop.set(); }

    juce::TextButton pickButton { "Pick Selected State" }, createButton { "Create New State" };
    PresetWindow presetWindow;
    AddressPanel addressPanel;
    MappingEntitiesTreePanel entityPanel;
    juce::Label promptLabel;
    GuiFactory* guiFactory;
    Controller* controller;
    OnPicked onPicked;
    ViewHop::Flag buttonsHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatePicker)
};
