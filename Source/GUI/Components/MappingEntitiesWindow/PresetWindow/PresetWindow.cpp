/*
 * Turns button clicks into commands and messages on the states of one of three scopes, and keeps
 * the buttons in step with the selection, the transport and the followed entity. Undoable changes
 * go through performAction(), which holds the model lock and opens a new undo step, while applying
 * and recapturing are posted to the controller. Callbacks that may come on any thread only post a
 * hop or set a flag, and the controls are changed later on the message thread. followEntity() and
 * stopFollowingEntity() keep the listener registrations paired, and updateButtons() is the one
 * place that works out what may be pressed.
 */
#include "PresetWindow.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Address.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/MappingEntities/RouterME.h"
#include "Model/Model.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/MatrixPreset.h"
#include "Model/Presets/NodePreset.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/ActionMessageWrapper.h"
#include "Operations/ApplyPreset.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreatePreset.h"
#include "Operations/Commands/DeletePreset.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Makes the value object that the duration field edits, or null without a model. The member is
    // declared before the field because the field's initialiser reads it.
    std::unique_ptr<AsyncValue> makeSpeedMirror (Controller* c)
    {
        const juce::ScopedLock modelLock (c->getModelLock());
        auto* model = c->getModel();
        return model != nullptr ? std::make_unique<AsyncValue> (c, model, &model->getInterpolationSpeedValue()) : nullptr;
    }

    constexpr int scopeRadioGroup = 2;
    /** Monitors, like expanders and routers, have no states of their own. */
    constexpr int monitorKind = 3;
}

// Static, because it runs for the base class initialiser, before the window has its controller
// member. Without a model the listener base is given null.
GlobalTransport* PresetWindow::transportOf (Controller* c)
{
    const juce::ScopedLock modelLock (c->getModelLock());
    auto* model = c->getModel();
    return model != nullptr ? model->getGlobalTransport() : nullptr;
}

PresetWindow::PresetWindow (Controller* c, bool actions, bool second)
    : GlobalTransport::Listener (transportOf (c)),
      controller (c),
      self (this),
      showActions (actions),
      secondFlag (second),
      list (c),
      speedMirror (makeSpeedMirror (c)),
      duration (c, ValueChanger::horizontal, ValueComponent::horizontalBarCentredText, ValueComponent::outlineOnly, 1,
                speedMirror != nullptr ? &speedMirror->getValueObject() : nullptr, 0, juce::Colour (XandrelColours::red)),
      buttonsHop (*c, [this] { updateButtons(); })
{
    controller->getSelector().addListener (this);

    for (auto* b : { &selectedButton, &controllerButton, &globalButton })
    {
        b->setClickingTogglesState (true);
        b->setRadioGroupId (scopeRadioGroup);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    addAndMakeVisible (list);

    // A stored number outside the range is pulled in: 0 becomes 1 and 7 becomes 3.
    cachedScope = juce::jlimit (1, 3, (int) controller->getPresetScope());
    scope = cachedScope;
    // No notification, so setScope() does not run in the middle of construction; the value, its
    // cached copy and the list are set by hand here instead.
    getScopeButton (cachedScope).setToggleState (true, juce::dontSendNotification);
    list.setScope (cachedScope);

    if (auto* settings = controller->getSettingsModel())
        scopeLabel.setFont (settings->getPlainFont());

    scopeLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (scopeLabel);

    // Seconds, as many as an apply takes.
    auto& changer = duration.getValueChanger();
    changer.setValueKind (2);
    // The field's range of 0 to 3600 seconds is the same hour that getApplyDurationMs() is limited
    // to.
    changer.setMinimum (0.0f);
    changer.setMaximum (3600.0f);
    changer.enableClamping (true);
    duration.updateLabelText();

    for (auto* b : { &applyButton, &createButton, &deleteButton, &replaceButton })
    {
        b->addListener (this);
        // Added hidden and shown only with the action row. The buttons exist either way, so
        // updateButtons() can set them without asking.
        addChildComponent (*b);
        b->setVisible (showActions);
    }

    addChildComponent (duration);
    duration.setVisible (showActions);
    deleteButton.setEnabled (false);
    replaceButton.setEnabled (false);

    // The Selector reports later changes only, so the entity selected now is picked up by hand.
    followEntity (controller->getSelector().getSelectedMappingEntity());
    // Needed although followEntity() ends with the same call: with no entity selected it returns
    // early, as null equals the empty reference.
    updateButtons();
}

PresetWindow::~PresetWindow()
{
    stopReceiving();
    buttonsHop.cancel();
    // The entity can outlive the window and was given a plain pointer to it, so its registrations
    // must end here.
    stopFollowingEntity();
    controller->getSelector().removeListener (this);
    detachFromTransport();

    for (auto* b : { &selectedButton, &controllerButton, &globalButton, &applyButton, &createButton, &deleteButton,
                     &replaceButton })
        b->removeListener (this);
}

juce::TextButton& PresetWindow::getScopeButton (PresetScope s) noexcept
{
    // A number other than 1 and 3 gives the "Controller" button, so the reference returned is
    // always valid.
    switch (s)
    {
        case 1:  return selectedButton;
        case 3:  return globalButton;
        default: return controllerButton;
    }
}

MappingEntity* PresetWindow::getEntity() const
{
    return dynamic_cast<MappingEntity*> (entity.get());
}

//==============================================================================
void PresetWindow::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (button == &selectedButton || button == &controllerButton || button == &globalButton)
    {
        // Within a radio group the button being switched off can report a click as well; only the
        // one that is now on may set the scope.
        if (button->getToggleState())
            setScope (button == &selectedButton ? 1 : button == &controllerButton ? 2 : 3);
    }
    else if (button == &applyButton)   { apply(); }
    else if (button == &createButton)  { createPreset(); }
    else if (button == &deleteButton)  { deletePreset(); }
    else if (button == &replaceButton) { replacePreset(); }
}

void PresetWindow::setScope (PresetScope newScope)
{
    // The scope is kept in three places that must change together: the Value for others to read,
    // the plain number this window works with, and the list's filter. Writing to the Value from
    // outside does not change the other two.
    scope = newScope;
    cachedScope = newScope;
    list.setScope (newScope);
    updateButtons();
}

//==============================================================================
juce::int64 PresetWindow::getApplyDurationMs (int selectedValueMode, const juce::var& interpolationSeconds)
{
    // Mode 0 takes no time whatever the speed says; in mode 1 a speed of 5 gives 5000 ms.
    return selectedValueMode == 0 ? 0 : OscMessageForwarder::getStateDurationMs (interpolationSeconds);
}

std::unique_ptr<ApplyPreset> PresetWindow::makeApplyMessage() const
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& selector = controller->getSelector();
    auto* controllerEntity = dynamic_cast<ControllerME*> (entity.get());
    // An entity that is not a controller counts as mode 1, so a matrix is applied over the
    // interpolation time.
    const int mode = controllerEntity != nullptr ? controllerEntity->getSelectedValue() : 1;

    // Scope 1 aims at the followed controller's selected address and scope 2 at the selected
    // entity; the global scope has no target and leaves this null.
    Comp::Component* target = nullptr;

    if (cachedScope == 1)
        target = controllerEntity != nullptr ? controllerEntity->getSelectedAddress() : nullptr;
    else if (cachedScope == 2)
        target = selector.getSelectedMappingEntity();

    auto* model = controller->getModel();
    const auto speed = model != nullptr ? model->getInterpolationSpeedValue().getValue() : juce::var();

    return std::make_unique<ApplyPreset> (getApplyDurationMs (mode, speed), 1.0, cachedScope, target,
                                          selector.getSelectedPreset(), mode, 0, false);
}

void PresetWindow::apply()
{
    // release() gives the message up to the controller; the window keeps no hold on it.
    controller->postMessageAndNotify (makeApplyMessage().release());
}

bool PresetWindow::performAction (const std::function<void (CommandManager&)>& action)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& commands = controller->getCommandManager();

    // An undo or redo in progress must not have new commands put into it. The action is then not
    // run, and false tells the caller to leave its own follow-up undone.
    if (commands.isUndoRedoInProgress() || controller->getModel() == nullptr)
        return false;

    // Closes the step before, so that all the action performs is undone together and nothing older
    // with it.
    commands.commit();
    action (commands);
    return true;
}

void PresetWindow::performCreate (CommandManager& commands)
{
    auto& selector = controller->getSelector();
    auto* controllerEntity = dynamic_cast<ControllerME*> (entity.get());
    const int mode = controllerEntity != nullptr ? controllerEntity->getSelectedValue() : 1;
    // Anything but a controller in another mode than 1 gives direction 1 and value 1. A controller
    // in mode 0 gives 2 and 0, one in mode 2 gives 2 and 2.
    const AiDirection direction = controllerEntity != nullptr && mode != 1 ? 2 : 1;
    const int selectedValue = controllerEntity != nullptr && mode != 1 ? mode : 1;

    Comp::Component* target = nullptr;

    // Scope 1 asks the Selector for the address here, whereas makeApplyMessage() asks the followed
    // controller.
    if (cachedScope == 1)
        target = selector.getSelectedAddress();
    else if (cachedScope == 2)
        target = selector.getSelectedMappingEntity();

    // The command takes these callbacks with it and may outlive the window, so they capture a copy
    // of the controller pointer and not the window.
    auto* c = controller;
    commands.perform (std::make_unique<CreatePreset> (
        c, cachedScope, target,
        [c] (PresetBase* p, Comp::Component*, PresetScope, bool added)
        {
            if (p != nullptr && added)
                c->addPreset (p, -1);
        },
        [c] (PresetBase* p, Comp::Component*, PresetScope)
        {
            if (p != nullptr)
                c->removePreset (p);
        },
        direction, selectedValue));
}

void PresetWindow::createPreset()
{
    performAction ([this] (CommandManager& commands) { performCreate (commands); });
}

void PresetWindow::deletePreset()
{
    auto* preset = controller->getSelector().getSelectedPreset();

    if (preset == nullptr)
        return;

    // The selection is cleared only if the delete was performed; when it is refused, the state
    // stays selected.
    if (performAction ([this, preset] (CommandManager& commands)
                       { commands.perform (std::make_unique<DeletePreset> (controller, preset, true)); }))
        controller->getSelector().selectPreset (nullptr);
}

void PresetWindow::replacePreset()
{
    auto* preset = controller->getSelector().getSelectedPreset();

    if (preset == nullptr)
        return;

    // Scopes 1 and 2 refill the same state object, which keeps its place in the list. Only the
    // global scope swaps it for a new one.
    if (cachedScope != 3)
    {
        postRecapture();
        return;
    }

    // Both commands run in one action and so share one undo step: a single undo brings the old
    // state back and takes the new one out.
    performAction ([this, preset] (CommandManager& commands)
    {
        commands.perform (std::make_unique<DeletePreset> (controller, preset, true));
        performCreate (commands);
    });
}

void PresetWindow::postRecapture()
{
    // Copied so that the posted action needs no window, which may be gone when it runs. The scope
    // is the one at the time of the click, but the state and the entity are read when the action
    // runs.
    auto* c = controller;
    const auto s = cachedScope;

    controller->postMessageAndNotify (new ActionMessageWrapper (c, [c, s]
    {
        const juce::ScopedLock modelLock (c->getModelLock());
        auto& selector = c->getSelector();
        auto* preset = selector.getSelectedPreset();

        // Checked here because an undo may have started, or the selection gone, since the message
        // was posted.
        if (preset == nullptr || c->getCommandManager().isUndoRedoInProgress())
            return true;

        auto* selected = selector.getSelectedMappingEntity();

        if (s == 1)
        {
            auto* controllerEntity = dynamic_cast<ControllerME*> (selected);
            auto* address = controllerEntity != nullptr ? controllerEntity->getSelectedAddress() : nullptr;

            if (auto* nodePreset = dynamic_cast<NodePreset*> (preset); nodePreset != nullptr && address != nullptr)
            {
                const int mode = controllerEntity->getSelectedValue();
                // Mode and direction pair up as in performCreate(): mode 1 gives 1 and 1, mode 0
                // gives 2 and 0. Without an address, or with another kind of state, nothing is
                // captured.
                nodePreset->populateTuples (address, 0, mode == 1 ? 1 : 2, mode);
            }
        }
        else if (auto* controllerEntity = dynamic_cast<ControllerME*> (selected))
        {
            // A controller is captured only into a controller's state; a state of another kind
            // keeps its contents.
            if (auto* controllerPreset = dynamic_cast<ControllerPreset*> (preset))
                controllerPreset->captureState (controllerEntity, 1);

            selector.selectPreset (preset);
        }
        else if (auto* matrix = dynamic_cast<MatrixME*> (selected))
        {
            if (auto* matrixPreset = dynamic_cast<MatrixPreset*> (preset))
            {
                // Comes first, since captureState() is given no matrix of its own to read from.
                matrixPreset->setMatrix (matrix);
                matrixPreset->captureState();
            }

            selector.selectPreset (preset);
        }

        return true;
    }));
}

//==============================================================================
void PresetWindow::updateButtons()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Both answers are found under the model lock and used after it is released, so the buttons
    // are not touched while it is held.
    bool canCreate = false, presetSelected = false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& selector = controller->getSelector();
        presetSelected = selector.getSelectedPreset() != nullptr;

        if (cachedScope == 1)
        {
            // The last thing selected decides here: it must be an address or an address's state,
            // so selecting something else turns the button off.
            auto* last = selector.getLastSelected();
            canCreate = dynamic_cast<Address*> (last) != nullptr || dynamic_cast<NodePreset*> (last) != nullptr;
        }
        else if (cachedScope == 2)
        {
            auto* selected = selector.getSelectedMappingEntity();
            // Kind 0 stands in when nothing is selected; the null test below already refuses that
            // case.
            const auto kind = selected != nullptr ? selected->getMappingEntityType() : 0;
            canCreate = selected != nullptr && kind != monitorKind && kind != MappingEntity::expanderKind
                         && kind != MappingEntity::routerKind;
        }
        else
        {
            canCreate = true;
        }
    }

    auto* playback = getTransport();
    createButton.setEnabled (canCreate);
    replaceButton.setEnabled (canCreate && presetSelected);
    deleteButton.setEnabled (canCreate && presetSelected);
    // Apply does not depend on canCreate. With a monitor and a state selected in scope 2, the
    // other three are off, yet Apply is on until the transport plays. No transport counts as not
    // playing.
    applyButton.setEnabled (presetSelected && (playback == nullptr || ! playback->isPlaying()));
}

void PresetWindow::receiveChange (juce::var& value, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        // One rule for both: a selection never enables what the scope's target forbids.
        case presetSelectionChanged:
        case updateButtonsCode:
            updateButtons();
            break;

        case entityDeleted:
            // Both act on a state together with its target, which has just gone. The next
            // updateButtons() works them out afresh.
            deleteButton.setEnabled (false);
            replaceButton.setEnabled (false);
            break;

        case selectedValueModeChanged:
            // The value is the new mode. In mode 0 an apply takes no time, so the field has
            // nothing to set.
            duration.setEnabled ((int) value != 0);
            break;

        default:
            break;
    }
}

//==============================================================================
void PresetWindow::mappingEntitySelected (MappingEntity* selected)
{
    // The entity may be deleted before the hop runs. The weak reference then gives null and the
    // window follows nothing.
    const juce::WeakReference<Comp::Component> weak (selected);
    ViewHop::post (*controller, self,
                   [weak] (PresetWindow& w) { w.followEntity (dynamic_cast<MappingEntity*> (weak.get())); });
}

void PresetWindow::presetSelected (PresetBase*)
{
    // Sends only a code: the selection is read again on arrival, so a late message cannot bring
    // back an old one.
    ViewHop::post (*controller, this, {}, presetSelectionChanged);
}

void PresetWindow::lastSelectedChanged (Selectable*)
{
    ViewHop::post (*controller, this, {}, updateButtonsCode);
}

void PresetWindow::selectedValueChanged (int mode)
{
    ViewHop::post (*controller, this, mode, selectedValueModeChanged);
}

void PresetWindow::willBeDeleted (Comp::Component* component)
{
    // The same callback also serves the transport, so the base class gets each notice first.
    GlobalTransport::Listener::willBeDeleted (component);

    // Under the model lock, on the deleting thread; its listener lists go with it.
    if (component != nullptr && component == entityIdentity)
    {
        entityIdentity = nullptr;
        listensAsController = false;
        entity = nullptr;
        // Posted because this can be any thread, and the buttons belong to the message thread.
        ViewHop::post (*controller, this, {}, entityDeleted);
    }
}

void PresetWindow::stopFollowingEntity()
{
    // followEntity() calls this with the lock already held, which works because a
    // juce::CriticalSection can be entered again by its own thread.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* e = entity.get())
    {
        if (auto* controllerEntity = dynamic_cast<ControllerME*> (e); controllerEntity != nullptr && listensAsController)
            controllerEntity->removeListener (static_cast<ControllerME::Listener*> (this));

        // The cast must name the same listener base as the registration did, since the window has
        // several. If the entity is already gone, only the fields below are reset.
        e->removeListener (static_cast<GlobalTransport::Listener*> (this));
    }

    entity = nullptr;
    entityIdentity = nullptr;
    listensAsController = false;
}

void PresetWindow::followEntity (MappingEntity* newEntity)
{
    QEL_ASSERT_MESSAGE_THREAD();
    int mode = 1;
    int kind = 0;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // Following the same entity again would only repeat the registrations and rebuild the list
        // for nothing.
        if (newEntity == entity.get())
            return;

        stopFollowingEntity();
        entity = newEntity;
        entityIdentity = newEntity;

        if (newEntity != nullptr)
        {
            kind = newEntity->getMappingEntityType();
            newEntity->addListener (static_cast<GlobalTransport::Listener*> (this));

            if (auto* controllerEntity = dynamic_cast<ControllerME*> (newEntity))
            {
                controllerEntity->addListener (static_cast<ControllerME::Listener*> (this));
                listensAsController = true;
                mode = controllerEntity->getSelectedValue();
            }
        }
    }

    // A router turns the whole window off. With no entity the kind is 0 and the window stays on,
    // as the global scope needs no target.
    setEnabled (kind != MappingEntity::routerKind);
    // Switched on for each new entity, because a matrix followed before may have left it off.
    selectedButton.setEnabled (true);

    if (kind == MappingEntity::controllerKind)
        duration.setEnabled (mode != 0);

    if (kind == MappingEntity::matrixKind)
    {
        // A matrix has no "Selected" scope. The synchronous notification runs buttonClicked() and
        // setScope() at once, so the scope is already 2 when the button goes off and the list is
        // rebuilt.
        if (cachedScope == 1)
            controllerButton.setToggleState (true, juce::sendNotificationSync);

        selectedButton.setEnabled (false);
    }

    list.requestRebuild();
    updateButtons();
}

//==============================================================================
void PresetWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::background));
}

void PresetWindow::resized()
{
    const auto c = cellSizeOf (controller);
    const bool touch = controller->isMouseTouchEnabled();
    const int W = getWidth(), H = getHeight();
    const int r = touch ? c : c / 2;
    // Both layouts leave one cell free at the bottom. With a cell of 24 and a height of 300, touch
    // gives rows of 24 and a list of 228, otherwise rows of 12 and a list of 252.
    const int L = touch ? H - 3 * c : H - 4 * r;
    const int d = (W - c) / 3;

    scopeLabel.setBounds (0, 0, c, r);
    selectedButton.setBounds (c + 1, 0, d, r);
    controllerButton.setBounds (c + d + 1, 0, d, r);
    globalButton.setBounds (c + 2 * d + 1, 0, d, r);

    if (showActions)
    {
        list.setBounds (0, r, W, L);
        const int y = L + r;
        // A cell each, or as wide as "Replace" needs in the buttons' font, while the
        // three leave the duration and "Apply" their two cells.
        auto* settings = controller->getSettingsModel();
        const auto buttonFont = settings != nullptr ? settings->getPlainFont() : juce::Font();
        const int wanted = (int) std::ceil (buttonFont.getStringWidthFloat (replaceButton.getButtonText())) + r;
        // With a cell of 24, rows of 12, a width of 324 and a text 40 wide, 52 is wanted and up to
        // 91 allowed, so b is 52. At a width of 150 the limit of 33 wins; the result is never
        // below a cell.
        const int b = juce::jmax (c, juce::jmin (wanted, (W - 2 * c - 1) / 3));
        createButton.setBounds (0, y, b, r);
        replaceButton.setBounds (b, y, b, r);
        deleteButton.setBounds (2 * b, y, b, r);
        duration.setBounds (W - 2 * c - 1, y + 1, c, r - 2);
        applyButton.setBounds (W - c, y, c, r);
    }
    else
    {
        // A window lower than the scope row and the offset gives the list a height of 0, not a
        // negative one.
        list.setBounds (0, r + listOffset, W, juce::jmax (0, H - r - listOffset));
    }
}

void PresetWindow::setListOffset (int pixels)
{
    if (pixels == listOffset)
        return;

    // A negative offset is stored as 0. The layout is called directly because the window's size
    // has not changed, so nothing else would trigger it.
    listOffset = juce::jmax (0, pixels);
    resized();
}
