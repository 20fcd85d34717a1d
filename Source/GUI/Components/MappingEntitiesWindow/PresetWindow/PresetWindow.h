#pragma once

#include "SelectedPresetListPanel.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Selector.h"

#include <memory>

class ApplyPreset;
class MappingEntity;

/** The "States" pane: "Scope:" with the radio buttons "Selected", "Controller" and
    "Global", the list of the scope's states and, with the action row, "Create",
    "Replace", "Delete", the interpolation time in seconds and "Apply". The mapping-entities
    window shows it with the action row, the state picker without it (it reads the scope
    Value and the Selector's selected state).

    Message thread. Create, Delete and a global Replace are one undo step each, made on
    the message thread (nothing while an undo or redo runs); a controller or address
    Replace recaptures on the controller thread; Apply posts an ApplyPreset there.
    Callbacks of the Selector, the transport and the followed entity (any thread) post a
    code or set a flag; the window only listens to the entity last selected, and lets go of
    it when it is deleted or the window goes. */
class PresetWindow : public juce::Component,
                     public ReceiverChangeMessage::Receiver,
                     private juce::Button::Listener,
                     private Selector::Listener,
                     private ControllerME::Listener,
                     private GlobalTransport::Listener
{
public:
    enum Code
    {
        presetSelectionChanged = 3,
        updateButtonsCode = 7,
        entityDeleted = 8,
        selectedValueModeChanged = 9
    };

    PresetWindow (Controller* controller, bool showActions, bool secondFlag);
    ~PresetWindow() override;

    /** The scope number (1, 2 or 3). */
    juce::Value& getScopeValue() noexcept { return scope; }
    PresetScope getScope() const noexcept { return cachedScope; }

    /** The ApplyPreset that "Apply" posts now: the selected state, the scope's target and
        the interpolation time (none in a controller's mode 0). */
    std::unique_ptr<ApplyPreset> makeApplyMessage() const;
    /** Milliseconds of an apply: 0 in mode 0, else whole seconds of the interpolation
        speed, limited to an hour (0 when it is no finite number). */
    static juce::int64 getApplyDurationMs (int selectedValueMode, const juce::var& interpolationSeconds);

    void apply();
    /** A new state of the scope, from the current values, appended to "States". */
    void createPreset();
    /** Takes the selected state out of "States" (the undo step keeps it). */
    void deletePreset();
    /** Global scope: the selected state deleted and a new one appended, one undo step;
        else the selected state recaptures its controller or address on the controller
        thread. */
    void replacePreset();

    /** Without the action row: the list starts this many pixels below the scope row. */
    void setListOffset (int pixels);

    SelectedPresetListPanel& getList() noexcept { return list; }
    juce::TextButton& getScopeButton (PresetScope s) noexcept;
    juce::TextButton& getApplyButton() noexcept   { return applyButton; }
    juce::TextButton& getCreateButton() noexcept  { return createButton; }
    juce::TextButton& getDeleteButton() noexcept  { return deleteButton; }
    juce::TextButton& getReplaceButton() noexcept { return replaceButton; }
    ValueComponent& getDurationComponent() noexcept { return duration; }
    /** The entity the window follows, or null. */
    MappingEntity* getEntity() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void receiveChange (juce::var& value, int code) override;

private:
    static GlobalTransport* transportOf (Controller* controller);

    void buttonClicked (juce::Button* button) override;
    void setScope (PresetScope newScope);
    void updateButtons();
    void followEntity (MappingEntity* newEntity);
    void stopFollowingEntity();
    bool performAction (const std::function<void (CommandManager&)>& action);
    void performCreate (CommandManager& commands);
    void postRecapture();

    // Selector (any thread)
    void mappingEntitySelected (MappingEntity* selected) override;
    void addressSelected (Address*) override          { list.requestRebuild(); }
    void presetSelected (PresetBase*) override;
    void lastSelectedChanged (Selectable*) override;

    // The followed controller (any thread)
    void selectedAddressChanged (Address*) override   { list.requestRebuild(); }
    void selectedValueChanged (int mode) override;

    // Transport, and the followed entity's deletion (any thread)
    void playStateChanged (bool, bool) override       { buttonsHop.set(); }
    void willBeDeleted (Comp::Component* component) override;

    Controller* controller;
    /** Made on the message thread, copied by the hops of other threads. */
    juce::Component::SafePointer<PresetWindow> self;
    bool showActions, secondFlag;
    juce::Value scope;
    PresetScope cachedScope = 2;
    int listOffset = 0;

    juce::WeakReference<Comp::Component> entity;
    /** The followed entity's address, compared only: the deletion notice comes when its
        weak reference is already cleared. Written and read under the model lock. */
    Comp::Component* entityIdentity = nullptr;
    bool listensAsController = false;

    juce::TextButton selectedButton { "Selected" }, controllerButton { "Controller" }, globalButton { "Global" };
    SelectedPresetListPanel list;
    juce::TextButton applyButton { "Apply" };
    std::unique_ptr<AsyncValue> speedMirror;
    ValueComponent duration;
    juce::TextButton createButton { "Create" }, deleteButton { "Delete" }, replaceButton { "Replace" };
    juce::Label scopeLabel { "Scope:", "Scope:" };
    ViewHop::Flag buttonsHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetWindow)
};
