#include "TT_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TimeValue_LaneComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TypeTagValue_LaneComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Program/Controller.h"

TT_HandleComponent::TT_HandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k, TypeTagEditingLane* editing,
                                          TimelinesDragger* d, TimelineWindowController* wc)
    : ClipHandleComponent (c, f, k, d, wc, false),
      factory (f),
      editingLane (editing),
      rebuildHop (*c, [this] { rebuildValueLane(); })
{
    valueLane = createValueLane();

    if (valueLane != nullptr)
        addAndMakeVisible (*valueLane);
}

TT_HandleComponent::~TT_HandleComponent()
{
    valueLane.reset();
}

void TT_HandleComponent::rebuildValueLane()
{
    if (valueLane != nullptr)
        removeChildComponent (valueLane.get());

    valueLane = createValueLane();

    if (valueLane != nullptr)
        addAndMakeVisible (*valueLane);

    resized();
}

void TT_HandleComponent::resized()
{
    ClipHandleComponent::resized();

    if (valueLane != nullptr)
        placeValueLane (*valueLane);
}

void TT_HandleComponent::paint (juce::Graphics& g)
{
    paintEditingRowClip (g);
}

std::unique_ptr<juce::Component> TT_HandleComponent::createValueLane()
{
    auto* editing = dynamic_cast<TypeTagEditingLane*> (editingLane.get());
    auto* k = getClipKeyframe();

    if (editing == nullptr || k == nullptr)
        return {};

    // The view only looks the clip's lane up: without a recorded tuple there is none.
    auto* valuesLane = TimeValue_LaneComponent::lookUpLane (k, editing->getTypeTagString(), editing->getAddress());
    return std::make_unique<TypeTagValue_LaneComponent> (controller, factory, editing, k, valuesLane,
                                                         getWindowController());
}
