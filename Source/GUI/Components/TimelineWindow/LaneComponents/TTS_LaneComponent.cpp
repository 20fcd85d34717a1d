/*
 * Supplies a clip lane with editing handles tied to a TtsEditingLane, and hides the whole row
 * while the window's trim mode is the start edge. The editing lane is held weakly, so a handle
 * made after it has gone gets null.
 */
#include "TTS_LaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/TTS_HandleComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/TtsEditingLane.h"

TTS_LaneComponent::TTS_LaneComponent (Controller* c, GuiFactory* f, TimelineLane* lane, TtsEditingLane* editing,
                                      TimelineWindowController* wc)
    : ClipLaneComponent (c, f, lane, wc), factory (f), editingLane (editing)
{
}

TTS_LaneComponent::~TTS_LaneComponent() = default;

std::unique_ptr<KeyframeHandleComponent> TTS_LaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe);

    if (clipKeyframe == nullptr)
        return {};

    auto handle = std::make_unique<TTS_HandleComponent> (controller, factory, clipKeyframe,
                                                         dynamic_cast<TtsEditingLane*> (editingLane.get()), &dragger,
                                                         getWindowController());
    // The handle itself lets clicks through to what lies behind it; its child components still
    // receive them.
    handle->setInterceptsMouseClicks (false, true);
    handle->setName ("TTS_HandleComponent");
    return handle;
}

void TTS_LaneComponent::clipTrimModeChanged()
{
    auto* w = getWindowController();
    // Any other trim mode, or no window controller, makes the row visible.
    setVisible (w == nullptr || w->getClipTrimMode() != ClipHandleComponent::startEdge);
}
