/*
 * Shows the value keyframes of one type tag inside a clip's bar and gives each visible one a
 * handle. The constructor subscribes to the clip and to its start in the recording; resizing and
 * scrolling set rebuildHop, whose callback rebuilds the visible handles, and createHandle makes
 * each one. Painting works from those handles: their bound values give the range, the graph and
 * the marker texts, so a keyframe without a handle adds nothing to the picture. The clip and the
 * editing lane are held weakly and may vanish while this component lives.
 */
#include "TypeTagValue_LaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/TypeTagValue_HandleComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Model/TypeTag.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    // Climbs from the clip's timeline lane to the enclosing ClipLane and looks up its address
    // colour in the palette. A null clip, a climb that ends without a ClipLane, a missing address
    // or missing settings all end in the unplaced colour.
    juce::Colour colourOfClipLane (Controller* c, ClipKeyframe* clip)
    {
        Comp::Component* up = clip != nullptr ? clip->getTimelineLane() : nullptr;

        while (up != nullptr && dynamic_cast<ClipLane*> (up) == nullptr)
            up = up->getParent();

        auto* lane = dynamic_cast<ClipLane*> (up);
        auto* address = lane != nullptr ? lane->getAddress() : nullptr;
        auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;

        if (address == nullptr || settings == nullptr)
            return juce::Colour (XandrelColours::unplacedLane);

        return settings->getPaletteColour (address->getColour());
    }
}

// The lane colour and the graph style are read here once; this class does not update them
// afterwards.
TypeTagValue_LaneComponent::TypeTagValue_LaneComponent (Controller* c, GuiFactory* f, TypeTagEditingLane* editing,
                                                        ClipKeyframe* clip, TimelineLane* valueLane,
                                                        TimelineWindowController* wc)
    : KeyframeLaneComponent (c, valueLane, wc),
      guiFactory (f),
      editingLane (editing),
      clipKeyframe (clip),
      laneColour (colourOfClipLane (c, clip)),
      rebuildHop (*c, [this] { rebuildVisibleHandles(); })
{
    dragger.setMode (TimelinesDragger::byValueChangers);

    if (clip != nullptr)
    {
        // Without a message clip graphStyle keeps its default of 1.
        if (auto* messageClip = clip->getMessageClip())
            graphStyle = messageClip->getLaneChoice();

        // The destructor removes clipWatch only while attached is true, so the flag has to be set
        // together with the registration.
        clip->addListener (&clipWatch);
        clipWatch.attached = true;
        // The handles' places depend on where the clip starts in its recording, so a change of
        // that value asks for a new layout.
        offsetWatch = std::make_unique<ModelValueWatch> (*c, [this] { postLayout(); });
        offsetWatch->watch (clip->getStartInRecordingValue());
    }

    // Handles of the keyframes the clip holds come from the first rebuild of the visible ones.
    initialBuildPending = false;
}

TypeTagValue_LaneComponent::~TypeTagValue_LaneComponent()
{
    // The watch's callback captures this, so it goes before the rest of the component is taken
    // down.
    offsetWatch.reset();

    // Two tests, because the clip may already have announced its deletion, which clears attached,
    // while the weak reference still resolves.
    if (auto* clip = clipKeyframe.get(); clip != nullptr && clipWatch.attached)
        clip->removeListener (&clipWatch);
}

TypeTagEditingLane* TypeTagValue_LaneComponent::getEditingLane() const
{
    return dynamic_cast<TypeTagEditingLane*> (editingLane.get());
}

// Only the first parent needs a null test: dynamic_cast turns a missing grandparent, or one of
// another type, into null as well.
KeyframeLaneComponent* TypeTagValue_LaneComponent::getLaneComponent()
{
    auto* parent = getParentComponent();
    return parent != nullptr ? dynamic_cast<KeyframeLaneComponent*> (parent->getParentComponent()) : nullptr;
}

// Returns an empty pointer for a keyframe that is not a ValuesKeyframe, so callers must be ready
// for no handle.
std::unique_ptr<KeyframeHandleComponent> TypeTagValue_LaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto* values = dynamic_cast<ValuesKeyframe*> (keyframe);

    if (values == nullptr)
        return {};

    // The clip and the editing lane are resolved from weak references at this moment and can be
    // null. The handles made here all get the same dragger, a member of this lane.
    auto handle = std::make_unique<TypeTagValue_HandleComponent> (
        controller, guiFactory, values, dynamic_cast<ClipKeyframe*> (clipKeyframe.get()), getLane(), getEditingLane(),
        &dragger, getWindowController(), laneColour);
    handle->setInterceptsMouseClicks (true, true);
    handle->setName ("TypeTagValue_HandleComponent");
    handle->setSize (cellSize, cellSize);
    return handle;
}

void TypeTagValue_LaneComponent::keyframeAdded (KeyframeBase* keyframe)
{
    addHandleInClip (keyframe);
}

//==============================================================================
float TypeTagValue_LaneComponent::yForValue (double v, double lo, double hi, int height)
{
    // Equal bounds would divide by zero below.
    if (lo == hi)
        return (float) height * 0.5f;

    // With lo 0, hi 100 and height 40, the value 25 gives (25 - 100) / (0 - 100) * 40 = 30.
    // Nothing is clamped: 110 gives -4, above the top edge.
    return (float) ((v - hi) / (lo - hi) * (double) height);
}

juce::Path TypeTagValue_LaneComponent::buildStepPath (const juce::Array<juce::Point<float>>& points, float rightEdge)
{
    juce::Path path;

    if (points.isEmpty())
        return path;

    path.startNewSubPath (points[0]);

    for (int i = 1; i < points.size(); ++i)
    {
        // First across at the old height, then straight up or down. Points (0, 10) and (50, 30)
        // with a right edge of 100 give (0, 10), (50, 10), (50, 30), (100, 30).
        path.lineTo (points[i].x, points[i - 1].y);
        path.lineTo (points[i]);
    }

    path.lineTo (rightEdge, points.getLast().y);
    return path;
}

// x moves evenly between two points while the ease bends only y: at step 32 x is halfway, and y
// has covered the share that the ease returns for 0.5.
juce::Path TypeTagValue_LaneComponent::buildCurvePath (const juce::Array<juce::Point<float>>& points,
                                                       const MultipointSplineInterpolator& ease)
{
    juce::Path path;

    for (int i = 0; i + 1 < points.size(); ++i)
    {
        const auto p = points[i], q = points[i + 1];

        // The inner steps stop at 63/64 of a pair, so each later pair first draws a line to its
        // own start to pass exactly through that keyframe.
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);

        for (int step = 1; step < 64; ++step)
        {
            const auto f = (float) step / 64.0f;
            path.lineTo (p.x + f * (q.x - p.x), p.y + ease.getPointAt (f).y * (q.y - p.y));
        }
    }

    // No pair starts at the last point, so the curve is closed here.
    if (points.size() > 1)
        path.lineTo (points.getLast());

    return path;
}

// Kind 2 shows 1.5 as "1.500" and kind 3 cuts 3.9 to "3". Kind 5 ignores the value, kinds 7 and 8
// only ask whether it is zero, and a kind not listed gives an empty text.
juce::String TypeTagValue_LaneComponent::markerText (int valueKind, const juce::var& value)
{
    switch (valueKind)
    {
        case 2: return juce::String ((double) value, 3);
        case 3: return juce::String ((int) value);
        case 4: return value.toString();
        case 5: return "Multiple";
        case 7: return (double) value != 0.0 ? "Bang" : "-";
        case 8: return (double) value != 0.0 ? "true" : "false";
        default: return {};
    }
}

// Covers the handles that exist now, so the result can change when scrolling rebuilds them.
std::pair<double, double> TypeTagValue_LaneComponent::getValueRange() const
{
    bool any = false;
    double lo = 0.0, hi = 0.0;

    for (int i = 0; i < getNumHandles(); ++i)
    {
        auto* h = dynamic_cast<TypeTagValue_HandleComponent*> (getHandle (i));
        auto* bound = h != nullptr ? h->getBoundValue() : nullptr;

        if (bound == nullptr)
            continue;

        const auto v = (double) bound->getValue();
        // The first value sets both ends. Starting from the zeros instead, values 5 and 9 would
        // give (0, 9) and not (5, 9).
        lo = any ? juce::jmin (lo, v) : v;
        hi = any ? juce::jmax (hi, v) : v;
        any = true;
    }

    return { lo, hi };
}

// The first handle's tag decides for the whole lane: without one, or with a type other than "f" or
// "i", the path is empty and paintGraph draws nothing.
juce::Path TypeTagValue_LaneComponent::getGraphPath() const
{
    auto* first = getNumHandles() > 0 ? dynamic_cast<TypeTagValue_HandleComponent*> (getHandle (0)) : nullptr;
    auto* tag = first != nullptr ? first->getTypeTag() : nullptr;

    if (tag == nullptr || ! (tag->getType() == "f" || tag->getType() == "i"))
        return {};

    auto [lo, hi] = getValueRange();
    const bool ranged = tag->usesRanges();

    // The tag's range can widen the scale but not narrow it: values 5 to 9 with a range of 0 to 7
    // give 0 to 9, so values beyond the range still fit the height.
    if (ranged)
    {
        lo = juce::jmin (lo, tag->getRangeFrom());
        hi = juce::jmax (hi, tag->getRangeTo());
    }

    juce::Array<juce::Point<float>> points;

    // Points use the handle's left edge as x, the same x at which paintMarkers draws its dashed
    // line, so graph and markers meet.
    for (int i = 0; i < getNumHandles(); ++i)
        if (auto* h = dynamic_cast<TypeTagValue_HandleComponent*> (getHandle (i)))
            if (auto* bound = h->getBoundValue())
                points.add ({ (float) h->getX(), yForValue ((double) bound->getValue(), lo, hi, getHeight()) });

    return graphStyle == MessageClip::keyLane ? buildStepPath (points, (float) getWidth()) : buildCurvePath (points, ease);
}

void TypeTagValue_LaneComponent::paintGraph (juce::Graphics& g)
{
    const auto path = getGraphPath();

    if (path.isEmpty())
        return;

    if (auto* settings = controller->getSettingsModel())
        g.setColour (settings->getPaletteColour (0));

    g.strokePath (path, juce::PathStrokeType (2.0f));

    // Needs no null tests: a path that isn't empty proves that handle 0 exists, has the right type
    // and carries a tag.
    auto* tag = dynamic_cast<TypeTagValue_HandleComponent*> (getHandle (0))->getTypeTag();

    if (! tag->usesRanges())
        return;

    // Must widen the range exactly as getGraphPath does, or the dashed bounds would no longer
    // match the scale of the curve.
    auto [lo, hi] = getValueRange();
    lo = juce::jmin (lo, tag->getRangeFrom());
    hi = juce::jmax (hi, tag->getRangeTo());
    const float dashes[] = { 1.0f, 4.0f };
    g.setColour (juce::Colour (XandrelColours::black).withAlpha ((juce::uint8) 0x80));

    for (auto bound : { tag->getRangeFrom(), tag->getRangeTo() })
    {
        const auto y = (float) (int) yForValue (bound, lo, hi, getHeight());
        g.drawDashedLine ({ (float) getX(), y, (float) getWidth(), y }, dashes, 2, 1.0f);
    }
}

void TypeTagValue_LaneComponent::paintMarkers (juce::Graphics& g)
{
    auto* editing = getEditingLane();
    auto* tag = editing != nullptr ? editing->getTypeTag() : nullptr;
    auto* settings = controller->getSettingsModel();
    const auto labelHeight = settings != nullptr ? (int) settings->getLabelHeight() : 20;
    const juce::Colour selected (XandrelColours::orangeRed), white (XandrelColours::white);
    const float dashes[] = { 1.0f, 9.0f };
    auto& set = liveSelection();

    if (settings != nullptr)
        g.setFont (settings->getPlainFont());

    for (int i = 0; i < getNumHandles(); ++i)
    {
        auto* h = dynamic_cast<TypeTagValue_HandleComponent*> (getHandle (i));

        if (h == nullptr)
            continue;

        const auto x = h->getX();

        if (auto* bound = h->getBoundValue())
        {
            g.setColour (white);
            // The minimum horizontal scale of 1 keeps JUCE from squeezing a long text to make it
            // fit.
            g.drawFittedText (markerText (h->getValueKind(), bound->getValue()), x + 4, getHeight() - labelHeight,
                              getWidth(), 24, juce::Justification::centredLeft, 1, 1.0f);
        }

        auto* k = h->getKeyframe();
        const bool isSelected = k != nullptr && set.isSelected (k);
        const auto markerColour = isSelected ? selected : white.withAlpha ((juce::uint8) 0xbf);

        // The short bar, a quarter of a cell wide and centred on the marker, depends on the
        // editing lane's tag; without an editing lane it is left out.
        if (tag != nullptr && tag->isRanged())
        {
            g.setColour (markerColour);
            g.fillRect (x - (cellSize / 4) / 2, getHeight() / 2, cellSize / 4, 2);
        }

        g.setColour (isSelected ? selected : white.withAlpha ((juce::uint8) 0x40));
        g.drawDashedLine ({ (float) x, 0.0f, (float) x, (float) getHeight() }, dashes, 2, 1.0f);
    }
}

// Later calls paint over earlier ones: the graph lies under the markers, and the base class paints
// on top of both.
void TypeTagValue_LaneComponent::paint (juce::Graphics& g)
{
    paintGraph (g);
    paintMarkers (g);
    KeyframeLaneComponent::paint (g);
}

// A new width can change which keyframes are visible and where they sit, so the handles are
// rebuilt through the flag.
void TypeTagValue_LaneComponent::resized()
{
    KeyframeLaneComponent::resized();
    rebuildHop.set();
}

void TypeTagValue_LaneComponent::mouseDown (const juce::MouseEvent& event)
{
    // The focus moves here before the base class handles the press.
    if (auto* w = getWindowController())
        w->setFocusedLane (this);

    KeyframeLaneComponent::mouseDown (event);
}
