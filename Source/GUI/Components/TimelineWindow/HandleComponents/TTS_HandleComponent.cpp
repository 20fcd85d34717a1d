/*
 * Supplies the value lane shown inside a clip's handle on a type tag string row, built from the
 * editing lane's string and address.
 */
#include "TTS_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TimeValue_LaneComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Program/Controller.h"

TTS_HandleComponent::TTS_HandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k, TtsEditingLane* editing,
                                          TimelinesDragger* d, TimelineWindowController* wc)
    : EditingClipHandleComponent (c, f, k, editing, d, wc)
{
    // Called from this constructor because the createValueLane() override cannot be reached while
    // the base is being constructed.
    rebuildValueLane();
}

TTS_HandleComponent::~TTS_HandleComponent() = default;

std::unique_ptr<juce::Component> TTS_HandleComponent::createValueLane()
{
    auto* editing = dynamic_cast<TtsEditingLane*> (editingLane.get());

    // An editing lane that is gone or of another type gives an empty pointer, so no value lane is
    // made.
    if (editing == nullptr)
        return {};

    return std::make_unique<TimeValue_LaneComponent> (controller, getClipKeyframe(), editing->getTypeTagString(),
                                                      editing->getAddress(), getWindowController());
}
