/*
 * Adds to the clip handle a child lane made by the subclass: a keyframe change sets a hop that
 * rebuilds it, and each resize places it by the clip's start offset.
 */
#include "EditingClipHandleComponent.h"

#include "Program/Controller.h"

EditingClipHandleComponent::EditingClipHandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k,
                                                        Comp::Component* editing, TimelinesDragger* d,
                                                        TimelineWindowController* wc)
    : ClipHandleComponent (c, f, k, d, wc, false),
      factory (f),
      editingLane (editing),
      rebuildHop (*c, [this] { rebuildValueLane(); })
{
}

EditingClipHandleComponent::~EditingClipHandleComponent()
{
    valueLane.reset();
}

void EditingClipHandleComponent::rebuildValueLane()
{
    // The old lane leaves the handle before the assignment below destroys it.
    if (valueLane != nullptr)
        removeChildComponent (valueLane.get());

    valueLane = createValueLane();

    if (valueLane != nullptr)
        addAndMakeVisible (*valueLane);

    // Called directly because the handle's own size is unchanged, yet a new lane still needs its
    // bounds.
    resized();
}

void EditingClipHandleComponent::resized()
{
    ClipHandleComponent::resized();

    if (valueLane != nullptr)
        placeValueLane (*valueLane);
}

void EditingClipHandleComponent::paint (juce::Graphics& g)
{
    paintEditingRowClip (g);
}
