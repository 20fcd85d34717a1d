/*
 * Turns the state keyframes of one lane into handles and pastes copies of them. createHandle() and
 * pasteKeyframe() both narrow the generic item first and refuse other kinds; the base's
 * pasteItem() works out the new time and deals with a cut.
 */
#include "StateLaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/StateHandleComponent.h"

#include "Model/TimelineLanes/StateKeyframe.h"
#include "Operations/Commands/CreateStateKeyframe.h"
#include "Program/Controller.h"

StateLaneComponent::StateLaneComponent (Controller* c, TimelineLane* l, TimelineWindowController* wc)
    : KeyframeLaneComponent (c, l, wc)
{
}

StateLaneComponent::~StateLaneComponent() = default;

std::unique_ptr<KeyframeHandleComponent> StateLaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* state = dynamic_cast<StateKeyframe*> (keyframe);

    if (state == nullptr)
        return {};

    auto handle = std::make_unique<StateHandleComponent> (controller, state, &dragger, getWindowController());
    handle->setName ("StateHandleComponent");
    return handle;
}

bool StateLaneComponent::pasteKeyframe (Selectable* item, juce::int64 time)
{
    auto* keyframe = dynamic_cast<StateKeyframe*> (item);

    // A null or foreign item stops here, before any command is performed. The lambda takes only
    // time and lane from pasteItem(); the rest is read from the source keyframe.
    return keyframe != nullptr && pasteItem (keyframe, time, [this, keyframe] (juce::int64 newTime, TimelineLane& target)
    {
        return std::make_unique<CreateStateKeyframe> (
            controller, newTime, static_cast<PresetScope> (keyframe->getTargetMode()), keyframe->getPreset(),
            keyframe->getTarget(), static_cast<StateKeyframe::ActionOnEnd> (keyframe->getActionOnEnd()), &target);
    });
}
