#include "TTS_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TimeValue_LaneComponent.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Program/Controller.h"

TTS_HandleComponent::TTS_HandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k, TtsEditingLane* editing,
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

TTS_HandleComponent::~TTS_HandleComponent()
{
    valueLane.reset();
}

void TTS_HandleComponent::rebuildValueLane()
{
    if (valueLane != nullptr)
        removeChildComponent (valueLane.get());

    valueLane = createValueLane();

    if (valueLane != nullptr)
        addAndMakeVisible (*valueLane);

    resized();
}

void TTS_HandleComponent::resized()
{
    ClipHandleComponent::resized();

    if (valueLane != nullptr)
        placeValueLane (*valueLane);
}

void TTS_HandleComponent::paint (juce::Graphics& g)
{
    paintEditingRowClip (g);
}

std::unique_ptr<juce::Component> TTS_HandleComponent::createValueLane()
{
    auto* editing = dynamic_cast<TtsEditingLane*> (editingLane.get());

    if (editing == nullptr)
        return {};

    return std::make_unique<TimeValue_LaneComponent> (controller, getClipKeyframe(), editing->getTypeTagString(),
                                                      editing->getAddress(), getWindowController());
}
