/*
 * Lets the user choose a scope, a target for it and a state, then either hands over the selected
 * state or creates a new one. A scope change is written to the controller, switches the target
 * pane and updates the buttons; selector notices reach the same button update through the hop. A
 * button click reads the selection afresh under the model lock, applies the choice and then closes
 * the dialog. The window's scope value and the controller's preset scope must agree, since clicks
 * read the first and button states the second.
 */
#include "StatePicker.h"

#include "GUI/CellSize.h"
#include "Model/MappingEntity.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreatePreset.h"
#include "PickerDialog.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

StatePicker::StatePicker (Controller* c, GuiFactory* g, OnPicked picked)
    : juce::Component ("Pick State"),
      presetWindow (c, false, false),
      addressPanel (c, AddressPanel::withoutButtons),
      entityPanel (c, g, false, true),
      guiFactory (g),
      controller (c),
      onPicked (std::move (picked)),
      buttonsHop (*c, [this] { updateButtons(); })
{
    controller->getSelector().addListener (this);

    for (auto* b : { &pickButton, &createButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    // Order matters: later children lie on top, and the target panes and the prompt cover part of
    // the preset window, which spans everything above the buttons.
    addAndMakeVisible (presetWindow);
    addAndMakeVisible (addressPanel);
    addChildComponent (entityPanel);

    promptLabel.setText ("Select scope, and state target above - then a state for that target from below: ",
                         juce::dontSendNotification);

    if (auto* settings = controller->getSettingsModel())
        promptLabel.setFont (settings->getPlainFont());

    // A minimum scale of 1 keeps the label from squeezing its text to fit.
    promptLabel.setMinimumHorizontalScale (1.0f);
    promptLabel.setJustificationType (juce::Justification::horizontallyCentred);
    addAndMakeVisible (promptLabel);

    const auto cell = cellSizeOf (controller);
    setSize (10 * cell, 14 * cell);

    auto& scope = presetWindow.getScopeValue();
    scope.addListener (this);
    // The listener reports later changes only, so the pane for the starting scope is set here.
    showTargetPane ((int) scope.getValue());
    updateButtons();
}

StatePicker::~StatePicker()
{
    buttonsHop.cancel();
    controller->getSelector().removeListener (this);
    presetWindow.getScopeValue().removeListener (this);

    for (auto* b : { &pickButton, &createButton })
        b->removeListener (this);
}

//==============================================================================
void StatePicker::valueChanged (juce::Value& value)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // JUCE hands listeners a copy of the Value, so the source is compared and not the address.
    if (value.refersToSameSourceAs (presetWindow.getScopeValue()))
    {
        const PresetScope scope = (int) value.getValue();
        // Must precede updateButtons, which reads the scope from the controller and would
        // otherwise judge by the old one.
        controller->setPresetScope (scope);
        showTargetPane (scope);
    }

    updateButtons();
}

void StatePicker::showTargetPane (PresetScope scope)
{
    // A scope outside 1 to 3 leaves the panes as they are; scope 3 hides both, as it has no target
    // to choose.
    if (scope < 1 || scope > 3)
        return;

    addressPanel.setVisible (scope == 1);
    entityPanel.setVisible (scope == 2);
}

void StatePicker::updateButtons()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Creation starts out allowed because scopes other than 1 and 2 need no target.
    bool hasPreset = false, canCreate = true;

    {
        // The lock covers just the reading of the selection; the buttons are changed after it is
        // released.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& selector = controller->getSelector();
        hasPreset = selector.getSelectedPreset() != nullptr;
        const auto scope = controller->getPresetScope();

        if (scope == 1)
        {
            canCreate = selector.getSelectedAddress() != nullptr;
        }
        else if (scope == 2)
        {
            auto* entity = selector.getSelectedMappingEntity();
            const auto kind = entity != nullptr ? entity->getMappingEntityType() : 0;
            // An entity of another kind can be selected in the pane but leaves Create disabled.
            canCreate = kind == MappingEntity::matrixKind || kind == MappingEntity::controllerKind;
        }
    }

    pickButton.setEnabled (hasPreset);
    createButton.setEnabled (canCreate);
}

//==============================================================================
void StatePicker::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (button != &pickButton && button != &createButton)
        return;

    const PresetScope scope = (int) presetWindow.getScopeValue().getValue();

    {
        // Held from reading the target until it has been used, so a picked state reaches the
        // callback under the model lock.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& selector = controller->getSelector();
        // Stays null for scopes without a target, and the callback must expect that.
        Comp::Component* target = nullptr;

        if (scope == 1)
            target = selector.getSelectedAddress();
        else if (scope == 2)
            target = selector.getSelectedMappingEntity();

        auto& commands = controller->getCommandManager();

        if (! commands.isUndoRedoInProgress())
        {
            commands.commit();

            if (button == &pickButton)
                pickSelected (scope, target);
            else
                createNew (scope, target);
        }
    }

    controller->markDocumentChanged();
    // Comes last, because the dialog being ended may own this picker.
    PickerDialog::close (*this, PickerDialog::applied);
}

void StatePicker::pickSelected (PresetScope scope, Comp::Component* target)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    // Read again here because the button state follows the selector through a hop and can lag
    // behind it.
    auto* preset = controller->getSelector().getSelectedPreset();

    if (preset != nullptr && onPicked != nullptr)
        onPicked (preset, target, scope, false);
}

void StatePicker::createNew (PresetScope scope, Comp::Component* target)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    // The undo function captures this copy of the controller pointer and not the picker, since the
    // command can outlive the dialog.
    auto* c = controller;
    controller->getCommandManager().perform (std::make_unique<CreatePreset> (
        c, scope, target, onPicked,
        [c] (PresetBase* p, Comp::Component*, PresetScope)
        {
            if (p != nullptr)
                c->removePreset (p);
        },
        1, 1));
}

//==============================================================================
int StatePicker::rowHeight() const
{
    // Both resized and paint take the height from here, which keeps the painted areas in line with
    // the panes.
    const auto c = cellSizeOf (controller);
    return controller->isMouseTouchEnabled() ? c : c / 2;
}

void StatePicker::resized()
{
    const int w = getWidth(), h = getHeight();
    const int c = cellSizeOf (controller);
    const int d = rowHeight();
    // The lower edge of the target area. With a cell of 24 and no touch the picker is 240 by 336,
    // d is 12 and e is 156: the address pane covers y 13 to 165, the prompt 153 to 177, and the
    // buttons start at 324.
    const int e = h / 2 - d;

    presetWindow.setBounds (1, 1, w - 2, h - d);
    // Moves the list below the target pane and the prompt; in the same example the offset is 156 -
    // 12 + 24 = 168.
    presetWindow.setListOffset (e - d + c);
    addressPanel.setBounds (1, d + 1, w - 2, e - 4);
    entityPanel.setBounds (1, d + 1, w + 6, e - d - 2);
    promptLabel.setBounds (1, e - 3, w - 2, c);
    pickButton.setBounds (1, h - d, w / 2 - 1, d);
    createButton.setBounds (w / 2, h - d, w / 2 - 1, d);
}

void StatePicker::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto c = (float) cellSizeOf (controller);
    const auto gap = h * 0.5f - (float) rowHeight();

    g.fillAll (juce::Colour (XandrelColours::black));
    g.setColour (juce::Colour (XandrelColours::background));
    // Two areas leave a black band behind the prompt: with a cell of 24 and no touch, gap is 156,
    // the upper area ends at y 154 and the lower one starts at 180.
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, gap - 3.0f, 2.0f);
    g.fillRoundedRectangle (1.0f, c + gap, w - 2.0f, gap, 2.0f);
}
