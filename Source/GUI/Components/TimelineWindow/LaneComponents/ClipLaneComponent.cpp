/*
 * Adapts the keyframe lane to clip keyframes. The base class decides when handles are built and
 * when a paste runs; the overrides here supply the clip handle, the command that recreates a clip
 * keyframe, and stricter paste conditions. canPaste must hold before the base class calls
 * pasteKeyframe for the stored items.
 */
#include "ClipLaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"

#include "Model/Address.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Program/Controller.h"

ClipLaneComponent::ClipLaneComponent (Controller* c, GuiFactory* f, TimelineLane* l, TimelineWindowController* wc)
    : KeyframeLaneComponent (c, l, wc), guiFactory (f)
{
}

ClipLaneComponent::~ClipLaneComponent() = default;

// Climbs two levels, from the timeline lane to the list that holds it and on to the list's parent.
// The result is null if a step is missing or the parent is no clip lane.
ClipLane* ClipLaneComponent::getClipLane() const
{
    auto* l = getLane();
    auto* list = l != nullptr ? l->getParent() : nullptr;
    return list != nullptr ? dynamic_cast<ClipLane*> (list->getParent()) : nullptr;
}

std::unique_ptr<KeyframeHandleComponent> ClipLaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe);

    if (clipKeyframe == nullptr)
        return {};

    auto handle = std::make_unique<ClipHandleComponent> (controller, guiFactory, clipKeyframe, &dragger,
                                                         getWindowController(), true);
    handle->setName ("ClipHandleComponent");
    return handle;
}

void ClipLaneComponent::addHandle (int x, std::unique_ptr<KeyframeHandleComponent> handle)
{
    auto* clip = dynamic_cast<ClipHandleComponent*> (handle.get());

    // The limit is tested here as well because the base addHandle destroys a handle it refuses,
    // which would leave the clip pointer dangling for placeAt.
    if (clip == nullptr || getNumHandles() >= maxHandles)
        return;

    KeyframeLaneComponent::addHandle (x, std::move (handle));
    clip->placeAt (x);
    repaint();
}

bool ClipLaneComponent::pasteKeyframe (Selectable* item, juce::int64 time)
{
    auto* keyframe = dynamic_cast<ClipKeyframe*> (item);

    // Capturing the raw pointer is enough, since pasteItem calls the function before it returns.
    return keyframe != nullptr && pasteItem (keyframe, time, [this, keyframe] (juce::int64 newTime, TimelineLane& target)
    {
        return std::make_unique<CreateClipKeyframe> (controller, newTime, keyframe->getDuration(),
                                                     keyframe->getStartInRecording(), keyframe->getMessageClip(), &target);
    });
}

bool ClipLaneComponent::clipboardMatchesLane()
{
    auto* w = getWindowController();
    auto* clipLane = getClipLane();
    auto* address = clipLane != nullptr ? clipLane->getAddress() : nullptr;

    if (w == nullptr)
        return false;

    for (auto& stored : w->getStoredSelection())
    {
        if (auto* keyframe = dynamic_cast<ClipKeyframe*> (stored.get()))
        {
            auto* clip = keyframe->getMessageClip();
            auto* preset = clip != nullptr ? clip->getNodePreset() : nullptr;
            auto* node = preset != nullptr ? preset->getNode() : nullptr;
            // The first clip keyframe found decides for the whole clipboard; the ones after it are
            // not compared.
            return node != nullptr && address != nullptr && node == address->getNode();
        }
    }

    return false;
}

bool ClipLaneComponent::canPaste()
{
    auto* w = getWindowController();
    auto* transport = getTransport();

    if (w == nullptr || transport == nullptr)
        return false;

    // Here every stored clip keyframe counts: a single one with another lane choice blocks the
    // paste. One without a message clip passes this test and is left to clipboardMatchesLane.
    for (auto& stored : w->getStoredSelection())
        if (auto* keyframe = dynamic_cast<ClipKeyframe*> (stored.get()))
            if (auto* clip = keyframe->getMessageClip(); clip != nullptr && clip->getLaneChoice() != transport->getLaneChoice())
                return false;

    return KeyframeLaneComponent::canPaste() && clipboardMatchesLane();
}
