/*
 * Shows and edits the value keyframes of one clip at the outer lane's time scale. The constructor
 * looks the model lane up and hooks two watches to the clip, one for its deletion and one for its
 * start offset. Resizing and scrolling set rebuildHop, which rebuilds the visible handles, while
 * an offset change only posts a layout. Double-click and paste create keyframes through the
 * command manager from freshly copied values, and keyframeAdded() leaves the handle for a new
 * keyframe to the base.
 */
#include "TimeValue_LaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/TimeValue_HandleComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateValueKeyframe.h"
#include "Operations/Commands/DeleteKeyframe.h"
#include "Program/Controller.h"

namespace
{
    // Each copy is built from the plain var, not from the Value: copying a juce::Value would share
    // its source, and a change to the new keyframe would reach the old one or the template.
    juce::OwnedArray<juce::Value> copiesOf (juce::OwnedArray<juce::Value>& values)
    {
        juce::OwnedArray<juce::Value> copies;

        for (auto* v : values)
            copies.add (new juce::Value (v->getValue()));

        return copies;
    }
}

// Static because the constructor calls it for the base's argument, before any member of this class
// exists. Null without a clip, a message clip or a matching lane.
TimelineLane* TimeValue_LaneComponent::lookUpLane (ClipKeyframe* clipKeyframe, TypeTagString* tts, Address* address)
{
    auto* clip = clipKeyframe != nullptr ? clipKeyframe->getMessageClip() : nullptr;
    return clip != nullptr ? clip->findLane (tts, address, clip->getLaneChoice()) : nullptr;
}

TimeValue_LaneComponent::TimeValue_LaneComponent (Controller* c, ClipKeyframe* clip, TypeTagString* tts,
                                                  Address* address, TimelineWindowController* wc)
    : KeyframeLaneComponent (c, lookUpLane (clip, tts, address), wc),
      clipKeyframe (clip),
      rebuildHop (*c, [this] { rebuildVisibleHandles(); })
{
    // Handles here come from rebuildVisibleHandles(), so the base's initial build is marked as not
    // pending.
    initialBuildPending = false;

    if (tts != nullptr)
        valueTemplate = tts->createDefaultValues();

    // A diamond two cc wide, centred on the cell's height: a cell of 24 gives cc 3 and d 12, so
    // the corners are (3, 9), (6, 12), (3, 15) and (0, 12).
    const auto cc = (float) cellSize * 0.125f, d = (float) cellSize * 0.5f;
    marker.startNewSubPath (cc, d - cc);
    marker.lineTo (2.0f * cc, d);
    marker.lineTo (cc, d + cc);
    marker.lineTo (0.0f, d);
    marker.closeSubPath();

    if (clip != nullptr)
    {
        clip->addListener (&clipWatch);
        clipWatch.attached = true;
        offsetWatch = std::make_unique<ModelValueWatch> (*c, [this] { postLayout(); });
        offsetWatch->watch (clip->getStartInRecordingValue());
    }
}

TimeValue_LaneComponent::~TimeValue_LaneComponent()
{
    offsetWatch.reset();

    // A clip that is being deleted has already cleared attached and is left alone; one that lives
    // on must drop clipWatch, which dies with this view.
    if (auto* clip = clipKeyframe.get(); clip != nullptr && clipWatch.attached)
        clip->removeListener (&clipWatch);
}

void TimeValue_LaneComponent::ClipWatch::keyframeWillBeDeleted (KeyframeBase*)
{
    attached = false;   // the clip forgets its listeners after this call
}

ClipKeyframe* TimeValue_LaneComponent::getClipKeyframe() const
{
    return dynamic_cast<ClipKeyframe*> (clipKeyframe.get());
}

// Null until this view sits inside a parent that is itself in a lane, so callers must check the
// result.
KeyframeLaneComponent* TimeValue_LaneComponent::getLaneComponent()
{
    auto* parent = getParentComponent();
    return parent != nullptr ? dynamic_cast<KeyframeLaneComponent*> (parent->getParentComponent()) : nullptr;
}

int TimeValue_LaneComponent::getStartOffsetX()
{
    auto* outer = getLaneComponent();
    auto* clip = getClipKeyframe();
    return outer != nullptr && clip != nullptr ? outer->getXForTime (clip->getStartInRecording(), outer->getWidth()) : 0;
}

bool TimeValue_LaneComponent::isTouchOn() const
{
    return touchSwitchOn (controller);
}

std::unique_ptr<KeyframeHandleComponent> TimeValue_LaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* values = dynamic_cast<ValuesKeyframe*> (keyframe);

    if (values == nullptr)
        return {};

    auto handle = std::make_unique<TimeValue_HandleComponent> (controller, values, getClipKeyframe(), getLane(),
                                                               &dragger, getWindowController());
    handle->setName ("TimeValue_HandleComponent");
    handle->setSize (isTouchOn() ? cellSize : 5, cellSize);
    return handle;
}

bool TimeValue_LaneComponent::clipboardMatchesLane()
{
    auto* w = getWindowController();

    if (w == nullptr)
        return false;

    // The first value keyframe found decides: with a template of three values, a first item with
    // two gives false even if a later one has three.
    for (auto& stored : w->getStoredSelection())
        if (auto* values = dynamic_cast<ValuesKeyframe*> (stored.get()))
            return values->getNumValues() == valueTemplate.size();

    return false;
}

bool TimeValue_LaneComponent::pasteKeyframe (Selectable* item, juce::int64 time)
{
    auto* w = getWindowController();
    auto* keyframe = dynamic_cast<ValuesKeyframe*> (item);
    auto* target = getLane();

    if (w == nullptr || keyframe == nullptr || target == nullptr)
        return false;

    const auto mode = w->getClipboardMode();

    if (mode != TimelineWindowController::cut && mode != TimelineWindowController::copied)
        return false;

    // Keeps the spacing of the clipboard: with its range starting at 200, items at 200 and 500
    // pasted at 1000 land at 1000 and 1300.
    const auto newTime = keyframe->getTime() + time - w->getClipboardTimeRange().first;
    auto& commands = controller->getCommandManager();
    // Copied before the delete command runs, so the new values do not depend on the removed
    // keyframe.
    auto values = copiesOf (keyframe->getValues());

    if (mode == TimelineWindowController::cut)
        commands.perform (std::make_unique<DeleteKeyframe> (controller, keyframe, keyframe->getTimelineLane()));

    commands.perform (std::make_unique<CreateValueKeyframe> (controller, newTime, values, target));
    return true;
}

//==============================================================================
void TimeValue_LaneComponent::resized()
{
    KeyframeLaneComponent::resized();
    rebuildHop.set();
}

void TimeValue_LaneComponent::paint (juce::Graphics& g)
{
    const juce::Colour selected (XandrelColours::orangeRed), white (XandrelColours::white);

    if (auto* w = getWindowController(); w != nullptr && w->getFocusedLane() == this)
    {
        const auto e = getStartOffsetX();
        g.setColour (white.withAlpha ((juce::uint8) 0x80));
        g.drawRect (e + 1, 0, getWidth() - e - 1, getHeight() - 1, 1);
    }

    auto& set = liveSelection();
    const float dashes[] = { 1.0f, 9.0f };

    for (int i = 0; i < getNumHandles(); ++i)
    {
        auto* h = getHandle (i);
        auto* k = h->getKeyframe();
        const bool isSelected = k != nullptr && set.isSelected (k);
        const auto x = (float) h->getX();
        g.setColour (isSelected ? selected : white.withAlpha ((juce::uint8) 0xbf));
        // Shifted left by an eighth of a cell so that the diamond's middle, not its left corner,
        // lies on the handle's x.
        g.fillPath (marker, juce::AffineTransform::translation (x - (float) cellSize * 0.125f, 0.0f));

        juce::Path line, dashed;
        line.startNewSubPath (x, 0.0f);
        line.lineTo (x, (float) getHeight());
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, line, dashes, 2);
        g.setColour (isSelected ? selected : white.withAlpha ((juce::uint8) 0x40));
        g.fillPath (dashed);
    }

    // Called last, so whatever the base paints lies over the diamonds and lines.
    KeyframeLaneComponent::paint (g);
}

void TimeValue_LaneComponent::mouseDown (const juce::MouseEvent& event)
{
    if (auto* w = getWindowController())
        w->setFocusedLane (this);

    KeyframeLaneComponent::mouseDown (event);
}

void TimeValue_LaneComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    auto* outer = getLaneComponent();
    const auto x = juce::roundToInt (event.getMouseDownPosition().x);
    // The x is read at the outer lane's scale, -1 standing for that lane's own width; without an
    // outer lane the keyframe goes to time 0.
    const auto t = outer != nullptr ? outer->getTimeForX (x, -1) : 0;
    auto& commands = controller->getCommandManager();
    commands.commit();
    auto values = copiesOf (valueTemplate);
    commands.perform (std::make_unique<CreateValueKeyframe> (controller, t, values, getLane()));
}

void TimeValue_LaneComponent::keyframeAdded (KeyframeBase* keyframe)
{
    addHandleInClip (keyframe);
}
