/*
 * Supplies the clip grid with lane components for one type tag's values. Both factory overrides go
 * through makeLane and differ in the model lane and the component name they pass.
 */
#include "TT_BGComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/TT_LaneComponent.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"

// The factory pointer is stored again here because the base's copy is private and makeLane needs
// it.
TT_BGComponent::TT_BGComponent (Controller* c, GuiFactory* f, GlobalTransport* t, ClipLane* l, TypeTagEditingLane* editing,
                                  TimelineWindowController* wc)
    : ClipBGComponent (c, f, t, l, wc), factory (f), editingLane (editing)
{
}

TT_BGComponent::~TT_BGComponent() = default;

std::unique_ptr<ClipLaneComponent> TT_BGComponent::makeLane (TimelineLane* lane, const juce::String& name)
{
    auto made = std::make_unique<TT_LaneComponent> (controller, factory, lane, editingLane, windowController);
    made->setName (name);
    return made;
}

std::unique_ptr<ClipLaneComponent> TT_BGComponent::createKeyLaneComponent()
{
    // A null clip lane leads to a component around a null lane, not to a null component.
    auto* l = getClipLane();
    return makeLane (l != nullptr ? l->getKeyLane() : nullptr, "TT_LaneComponent - KeyLane");
}

std::unique_ptr<ClipLaneComponent> TT_BGComponent::createInterpolatedLaneComponent()
{
    auto* l = getClipLane();
    return makeLane (l != nullptr ? l->getInterpolatedLane() : nullptr, "TT_LaneComponent - InterpolatedLane");
}
