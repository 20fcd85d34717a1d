/*
 * Supplies the value lane shown inside a clip's handle on a type tag row, joining the editing
 * lane, the clip and the clip's recorded values.
 */
#include "TT_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TimeValue_LaneComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TypeTagValue_LaneComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Program/Controller.h"

TT_HandleComponent::TT_HandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k, TypeTagEditingLane* editing,
                                          TimelinesDragger* d, TimelineWindowController* wc)
    : EditingClipHandleComponent (c, f, k, editing, d, wc)
{
    // Has to wait for this constructor: during the base's, the createValueLane() override is not
    // yet in effect.
    rebuildValueLane();
}

TT_HandleComponent::~TT_HandleComponent() = default;

std::unique_ptr<juce::Component> TT_HandleComponent::createValueLane()
{
    auto* editing = dynamic_cast<TypeTagEditingLane*> (editingLane.get());
    auto* k = getClipKeyframe();

    // Both are needed below, for the lookup as well as for the view, so without either no lane is
    // made.
    if (editing == nullptr || k == nullptr)
        return {};

    // The view only looks the clip's lane up: without a recorded tuple there is none.
    auto* valuesLane = TimeValue_LaneComponent::lookUpLane (k, editing->getTypeTagString(), editing->getAddress());
    // valuesLane may be null here; the view is still created, just without recorded values behind
    // it.
    return std::make_unique<TypeTagValue_LaneComponent> (controller, factory, editing, k, valuesLane,
                                                         getWindowController());
}
