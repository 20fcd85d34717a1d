/*
 * Supplies what a keyframe lane needs for state keyframes: their handles and their pasting. A
 * paste runs as commands: a cut keyframe is deleted from its own lane and created in this one, a
 * copied one is only created.
 */
#include "StateLaneComponent.h"

#include "StateHandleComponent.h"

#include "Model/TimelineLanes/StateKeyframe.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateStateKeyframe.h"
#include "Operations/Commands/DeleteKeyframe.h"
#include "Program/Controller.h"

StateLaneComponent::StateLaneComponent (Controller* c, TimelineLane* l, TimelineWindowController* wc)
    : KeyframeLaneComponent (c, l, wc)
{
}

StateLaneComponent::~StateLaneComponent() = default;

std::unique_ptr<KeyframeHandleComponent> StateLaneComponent::createHandle (KeyframeBase* keyframe)
{
    // A keyframe of another type yields no handle, so callers must accept null.
    auto* state = dynamic_cast<StateKeyframe*> (keyframe);

    if (state == nullptr)
        return {};

    auto handle = std::make_unique<StateHandleComponent> (controller, state, &dragger, getWindowController());
    handle->setName ("StateHandleComponent");
    return handle;
}

bool StateLaneComponent::pasteKeyframe (Selectable* item, juce::int64 time)
{
    auto* w = getWindowController();
    auto* keyframe = dynamic_cast<StateKeyframe*> (item);
    auto* target = getLane();

    if (w == nullptr || keyframe == nullptr || target == nullptr)
        return false;

    const auto mode = w->getClipboardMode();

    // Any other clipboard mode returns false before a command has run, so nothing has changed.
    if (mode != TimelineWindowController::cut && mode != TimelineWindowController::copied)
        return false;

    // Keeps the keyframe's distance from the start of the copied range: one at 1500 in a range
    // starting at 1000, pasted at 4000, lands at 4500.
    const auto newTime = keyframe->getTime() + time - w->getClipboardTimeRange().first;
    auto& commands = controller->getCommandManager();

    if (mode == TimelineWindowController::cut)
        commands.perform (std::make_unique<DeleteKeyframe> (controller, keyframe, keyframe->getTimelineLane()));

    commands.perform (std::make_unique<CreateStateKeyframe> (
        controller, newTime, static_cast<PresetScope> (keyframe->getTargetMode()), keyframe->getPreset(),
        keyframe->getTarget(), static_cast<StateKeyframe::ActionOnEnd> (keyframe->getActionOnEnd()), target));
    return true;
}
