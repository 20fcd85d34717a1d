/*
 * Shows the preset of a state keyframe and turns a choice in the state picker into an undoable
 * change of preset, target and scope. A click opens the picker with a handler that leads to
 * applyPickedState, which works without the row. Keyframe, presets and targets are kept as weak
 * references wherever they must last beyond the current call.
 */
#include "PickStatePropertyComponent.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/UndoableOperation.h"
#include "Program/Controller.h"

PickStatePropertyComponent::PickStatePropertyComponent (const juce::String& name, StateKeyframe* k, Controller* c,
                                                        GuiFactory* g)
    : PickPropertyComponentBase (name, c, "Name: ", standard),
      keyframe (k),
      guiFactory (g)
{
    if (k != nullptr)
        k->addListener (this);

    // The type text is set once here; refreshValueLabel touches only the value label.
    showType ("Type: OSC");
    refreshValueLabel();
}

PickStatePropertyComponent::~PickStatePropertyComponent()
{
    // Models are deleted under the model lock: the object cannot go while it is read.
    const juce::ScopedLock sl (controller->getModelLock());
    if (auto* k = keyframe.get())
        k->removeListener (this);
}

void PickStatePropertyComponent::keyframeWillBeDeleted (KeyframeBase* k)
{
    // Detaches while the keyframe still exists; the weak reference is no help once it is gone.
    k->removeListener (this);
}

void PickStatePropertyComponent::refreshValueLabel()
{
    // Guards the keyframe, its preset and the preset's name as one read.
    const juce::ScopedLock sl (controller->getModelLock());
    auto* stateKeyframe = dynamic_cast<StateKeyframe*> (keyframe.get());
    auto* preset = stateKeyframe != nullptr ? stateKeyframe->getPreset() : nullptr;
    showNameOf (preset, "-");
}

StatePicker::OnPicked PickStatePropertyComponent::makePickedStateHandler (Controller* c, StateKeyframe* k)
{
    // The lambda captures this weak reference and the controller pointer, so a call after the
    // keyframe's deletion ends in the null check of applyPickedState.
    juce::WeakReference<KeyframeBase> weakKeyframe (k);

    return [c, weakKeyframe] (PresetBase* preset, Comp::Component* target, PresetScope scope, bool isNew)
    {
        applyPickedState (c, weakKeyframe, preset, target, scope, isNew);
    };
}

void PickStatePropertyComponent::applyPickedState (Controller* c, const juce::WeakReference<KeyframeBase>& weak,
                                                   PresetBase* preset, Comp::Component* target, PresetScope scope,
                                                   bool isNew)
{
    // Comes before the checks below, so a new preset joins the model even if the keyframe is gone
    // or an undo or redo is running.
    if (isNew && preset != nullptr)
        c->addPreset (preset, -1);

    auto* k = dynamic_cast<StateKeyframe*> (weak.get());

    // Pushing a new operation from inside an undo or redo would disturb the history being
    // replayed.
    if (k == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    auto* oldPreset = k->getPreset();
    auto* oldTarget = k->getTarget();
    const auto oldScope = k->getTargetMode();

    // All three must match to skip the step: the same preset and target with another scope still
    // makes one.
    if (oldPreset == preset && oldTarget == target && oldScope == static_cast<int> (scope))
        return;

    // The operation can stay in the history longer than these objects live, so it must not hold
    // plain pointers.
    juce::WeakReference<Comp::Component> newPreset (preset), newTarget (target), previousPreset (oldPreset),
                                         previousTarget (oldTarget);
    // Shared by both directions. A preset or target deleted meanwhile arrives as null and is set
    // as null; a deleted keyframe makes this a no-op that still reports success.
    auto apply = [weak] (const juce::WeakReference<Comp::Component>& p, const juce::WeakReference<Comp::Component>& t,
                         int s)
    {
        if (auto* state = dynamic_cast<StateKeyframe*> (weak.get()))
        {
            state->setPreset (dynamic_cast<PresetBase*> (p.get()));
            state->setTarget (t.get());
            state->setTargetMode (s);
        }
        return true;
    };

    // The first action writes the picked values, the second the ones read above, before any
    // change.
    c->getCommandManager().push (std::make_unique<UndoableOperation> (
        c,
        [apply, newPreset, newTarget, scope] { return apply (newPreset, newTarget, static_cast<int> (scope)); },
        [apply, previousPreset, previousTarget, oldScope] { return apply (previousPreset, previousTarget, oldScope); }));
}

void PickStatePropertyComponent::buttonClicked (juce::Button*)
{
    auto* stateKeyframe = dynamic_cast<StateKeyframe*> (keyframe.get());

    if (stateKeyframe == nullptr)
        return;

    // The dialog takes ownership of the picker, which may therefore outlive this row.
    PickerDialog::open ("Pick State",
                        std::make_unique<StatePicker> (controller, guiFactory,
                                                       makePickedStateHandler (controller, stateKeyframe)),
                        PickerDialog::Style::modalAsync);
}
