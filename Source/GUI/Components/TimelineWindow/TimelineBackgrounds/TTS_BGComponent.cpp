/*
 * Supplies the clip grid with lane components that show one editing lane's values. The two factory
 * overrides differ in the model lane they pass and in the component name; makeLane does the rest
 * for both.
 */
#include "TTS_BGComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TTS_LaneComponent.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"

// The base keeps its factory pointer private, so this class stores its own for makeLane.
TTS_BGComponent::TTS_BGComponent (Controller* c, GuiFactory* f, GlobalTransport* t, ClipLane* l, TtsEditingLane* editing,
                                  TimelineWindowController* wc)
    : ClipBGComponent (c, f, t, l, wc), factory (f), editingLane (editing)
{
}

TTS_BGComponent::~TTS_BGComponent() = default;

std::unique_ptr<ClipLaneComponent> TTS_BGComponent::makeLane (TimelineLane* lane, const juce::String& name)
{
    auto made = std::make_unique<TTS_LaneComponent> (controller, factory, lane, editingLane, windowController);
    made->setName (name);
    return made;
}

std::unique_ptr<ClipLaneComponent> TTS_BGComponent::createKeyLaneComponent()
{
    // Without a clip lane a component is still made, around a null lane, so the caller gets an
    // object either way.
    auto* l = getClipLane();
    return makeLane (l != nullptr ? l->getKeyLane() : nullptr, "TTS_LaneComponent - KeyLane");
}

std::unique_ptr<ClipLaneComponent> TTS_BGComponent::createInterpolatedLaneComponent()
{
    auto* l = getClipLane();
    return makeLane (l != nullptr ? l->getInterpolatedLane() : nullptr, "TTS_LaneComponent - InterpolatedLane");
}
