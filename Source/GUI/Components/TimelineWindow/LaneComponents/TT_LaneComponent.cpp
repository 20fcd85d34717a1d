/*
 * Fills a clip lane with editing handles that work on a TypeTagEditingLane, and takes the row out
 * of view during a start-edge trim. Only a weak reference to the editing lane is kept;
 * createHandle() resolves it anew for each handle and passes null once it is gone.
 */
#include "TT_LaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/TT_HandleComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"

TT_LaneComponent::TT_LaneComponent (Controller* c, GuiFactory* f, TimelineLane* lane, TypeTagEditingLane* editing,
                                      TimelineWindowController* wc)
    : ClipLaneComponent (c, f, lane, wc), factory (f), editingLane (editing)
{
}

TT_LaneComponent::~TT_LaneComponent() = default;

std::unique_ptr<KeyframeHandleComponent> TT_LaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe);

    if (clipKeyframe == nullptr)
        return {};

    auto handle = std::make_unique<TT_HandleComponent> (controller, factory, clipKeyframe,
                                                         dynamic_cast<TypeTagEditingLane*> (editingLane.get()), &dragger,
                                                         getWindowController());
    // False for the handle, true for its children: only the child components catch clicks.
    handle->setInterceptsMouseClicks (false, true);
    handle->setName ("TT_HandleComponent");
    return handle;
}

void TT_LaneComponent::clipTrimModeChanged()
{
    auto* w = getWindowController();
    // Runs on each mode change, so leaving the start-edge mode brings the row back.
    setVisible (w == nullptr || w->getClipTrimMode() != ClipHandleComponent::startEdge);
}
