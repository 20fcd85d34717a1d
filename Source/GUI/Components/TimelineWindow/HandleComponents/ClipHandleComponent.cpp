/*
 * Turns mouse gestures on a clip's bar into edits of its keyframe and keeps the bar in step with
 * that keyframe. A press records the starting values, an edge drag writes the keyframe's Values
 * live, and the release files the differences as commands, fits the clip among its neighbours and
 * adjusts the transport's duration. In the other direction, watchers on duration and start offset
 * lay out the bar again, at once or through a hop. The window's trim mode and fitDepth keep the
 * writes of a trim or a fit from starting further fits.
 */
#include "ClipHandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/ClipLaneComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/KeyframeLaneComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TimelineEditCommands.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/TimelinesDragger.h"
#include "GUI/EditCommandIds.h"
#include "GUI/XandrelColours.h"
#include "Model/Address.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Patterns/ValueListeners.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    // Fits run on the message thread; their own edits must not start fits of their own.
    int fitDepth = 0;

    // Raises the depth for its lifetime, so the early return after a split in fitAmongClips lowers
    // it too.
    struct ScopedFit
    {
        ScopedFit()  { ++fitDepth; }
        ~ScopedFit() { --fitDepth; }
    };

    // Climbs from the keyframe to its timeline lane, that lane's parent and the parent above,
    // which must be a ClipLane. A missing link gives null, and fitAmongClips then does nothing.
    ClipLane* clipLaneOf (const KeyframeBase* keyframe)
    {
        auto* lane = keyframe != nullptr ? keyframe->getTimelineLane() : nullptr;
        auto* list = lane != nullptr ? lane->getParent() : nullptr;
        return list != nullptr ? dynamic_cast<ClipLane*> (list->getParent()) : nullptr;
    }

    juce::int64 int64Of (const juce::Value& value) { return static_cast<juce::int64> (value.getValue()); }
}

// A changed offset needs only layout and a repaint, but a changed duration may also call for a
// fit. That is why the duration hop takes fitPending and clears it in one atomic exchange.
ClipHandleComponent::ClipHandleComponent (Controller* c, GuiFactory* f, ClipKeyframe* k, TimelinesDragger* d,
                                          TimelineWindowController* wc, bool edges)
    : KeyframeHandleComponent (c, k, d, wc),
      guiFactory (f),
      hasTrimEdges (edges),
      leftEdge (this, &edgeConstrainer, juce::ResizableEdgeComponent::leftEdge),
      rightEdge (this, &edgeConstrainer, juce::ResizableEdgeComponent::rightEdge),
      durationWatcher ([this] { durationWritten(); }),
      offsetWatcher ([this] { ViewHop::runOrPost (offsetHop); }),
      durationHop (*c, [this] { durationChanged (fitPending.exchange (false)); }),
      offsetHop (*c, [this] { resized(); repaint(); })
{
    edgeConstrainer.setMinimumWidth (minimumEdgeWidth);
    edgeConstrainer.setMaximumWidth (0x3fffffff);
    edgeConstrainer.setMinimumHeight (getHeight());
    edgeConstrainer.setMaximumHeight (0x3fffffff);
    // Zero amounts let an edge drag carry the bar past its parent's bounds; trimStart deals with
    // the lane's start itself.
    edgeConstrainer.setMinimumOnscreenAmounts (0, 0, 0, 0);
    edgeConstrainer.setFixedAspectRatio (0.0);

    for (auto* edge : { &leftEdge, &rightEdge })
    {
        if (hasTrimEdges)
        {
            edge->addMouseListener (this, true);
            edge->setAlwaysOnTop (true);
            addAndMakeVisible (*edge);
        }
        else
        {
            // These edges are never added as children, and being disabled they also make resized()
            // skip their layout.
            edge->setEnabled (false);
        }
    }

    startListening();

    if (auto* w = getWindowController())
        w->setClipTrimMode (body);
}

ClipHandleComponent::~ClipHandleComponent()
{
    // Detaches the watchers while they and the Values they watch still exist.
    stopListening();

    for (auto* edge : { &leftEdge, &rightEdge })
        edge->removeMouseListener (this);
}

ClipKeyframe* ClipHandleComponent::getClipKeyframe() const
{
    return dynamic_cast<ClipKeyframe*> (keyframe.get());
}

ClipLane* ClipHandleComponent::getClipLane() const
{
    return clipLaneOf (keyframe.get());
}

//==============================================================================
void ClipHandleComponent::startListening()
{
    KeyframeHandleComponent::startListening();
    auto* k = getClipKeyframe();

    // The watchingValues flag keeps a repeated call from attaching the watchers twice, and
    // stopListening from detaching what was never attached.
    if (k == nullptr || watchingValues)
        return;

    // referTo makes the member share the keyframe's value source, so writes made through other
    // Values on that source reach the watcher.
    durationValue.referTo (k->getDurationValue());
    offsetValue.referTo (k->getStartInRecordingValue());
    ValueListeners::attach (durationValue, &durationWatcher);
    ValueListeners::attach (offsetValue, &offsetWatcher);
    watchingValues = true;
}

void ClipHandleComponent::stopListening()
{
    KeyframeHandleComponent::stopListening();

    if (! watchingValues)
        return;

    ValueListeners::detach (durationValue, &durationWatcher);
    ValueListeners::detach (offsetValue, &offsetWatcher);
    watchingValues = false;
}

void ClipHandleComponent::durationWritten()
{
    // On the message thread the model lock is usually ours already (a command performs):
    // then the edit's fits join it. Elsewhere (recording, loading) the handle only follows.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // Only a try, so the message thread does not wait here for a thread that holds the model.
        // When it fails, fitPending hands the fit over to the hop.
        const juce::ScopedTryLock ml (controller->getModelLock());

        if (ml.isLocked())
        {
            durationChanged (true);
            return;
        }

        fitPending = true;
    }

    // A write from another thread leaves fitPending alone, so the hop then follows the width and
    // fits only if an earlier message-thread write asked for it.
    durationHop.set();
}

void ClipHandleComponent::durationChanged (bool fit)
{
    auto* w = getWindowController();
    auto* lane = getLane();
    auto* k = getClipKeyframe();

    if ((w != nullptr && w->isDragging()) || lane == nullptr || k == nullptr)
        return;

    const auto width = lane->getXForTime (k->getDuration(), lane->getWidth());

    // One pixel of difference is tolerated because times and pixels are converted back and forth
    // with rounding. A bar of 100 px follows a computed 102 but ignores 101.
    if (std::abs (getWidth() - width) > 1)
    {
        // Raised around the handle's own setBounds calls, to tell them from moves made with the
        // mouse.
        layoutInProgress = true;
        setBounds (getX(), getY(), width, lane->getHeight());
        layoutInProgress = false;
    }

    // No fit runs during an edge trim, whose live duration writes arrive here as well; the release
    // does it instead. Recording rules it out too, since a fit edits the neighbouring clips.
    auto* transport = lane->getTransport();
    const bool recording = transport != nullptr && transport->isRecording();

    // The clip lane's own handle fits; an editing row's only follows.
    if (fit && hasTrimEdges && (w == nullptr || w->getClipTrimMode() == body) && ! recording)
        fitAmongClips (k, false);

    repaint();
}

void ClipHandleComponent::fitAmongClips (ClipKeyframe* k, bool allowSplit)
{
    auto* clipLane = clipLaneOf (k);

    if (k == nullptr || k->isRemoved() || clipLane == nullptr || fitDepth > 0)
        return;

    // The edits below change the durations of other clips, whose handles may answer straight away
    // through durationChanged. Their nested calls end at the fitDepth test above.
    const ScopedFit scope;
    // Covered clips go first, so that the later steps deal only with clips reaching outside this
    // one. For a clip from 100 to 200, one from 120 to 150 is removed, one from 50 to 300 is split
    // if allowed, and one from 150 to 250 is trimmed. A successful split ends the fit.
    clipLane->removeClipsCoveredBy (k);

    if (allowSplit && clipLane->splitClipsContaining (k))
        return;

    clipLane->clipKeyframeStartsToThis (k);
    clipLane->clipKeyframeEndsToThis (k);
}

//==============================================================================
void ClipHandleComponent::placeAt (int x)
{
    auto* lane = getLane();
    auto* k = getClipKeyframe();

    if (lane == nullptr || k == nullptr)
        return;

    layoutInProgress = true;
    setBounds (x, 0, lane->getXForTime (k->getDuration(), lane->getWidth()), lane->getHeight());
    layoutInProgress = false;
}

// The index plays no part, since a clip's place follows from its time alone.
void ClipHandleComponent::updatePosition (int)
{
    auto* lane = getLane();

    if (auto* k = getClipKeyframe(); k != nullptr && lane != nullptr)
        placeAt (lane->getXForTime (k->getTime(), lane->getWidth()));
}

juce::int64 ClipHandleComponent::getDuplicateOffset()
{
    auto* k = getClipKeyframe();
    // A copy shifted by the full duration starts where this clip ends: time 100 with duration 40
    // gives 140.
    return k != nullptr ? k->getDuration() : 0;
}

void ClipHandleComponent::resized()
{
    KeyframeHandleComponent::resized();

    // In JUCE isEnabled also depends on the parents, so a disabled handle leaves its edges as they
    // were until enablementChanged calls this again.
    if (! leftEdge.isEnabled())
        return;

    auto e = minWidth;

    // Two full edges would leave no body to grab on a narrow bar, so each shrinks to a quarter.
    // With a minWidth of 20, a 50 px bar keeps edges of 20, a 40 px bar gets 5 and a 12 px bar
    // gets 3.
    if (2 * e >= getWidth())
        e = juce::jmin (e, getWidth()) / 4;

    leftEdge.setBounds (0, 0, e, getHeight());
    rightEdge.setBounds (getWidth() - e, 0, e, getHeight());
}

//==============================================================================
void ClipHandleComponent::positionChanged()
{
    auto* w = getWindowController();

    // Dragging the left edge also moves the component, so a start trim arrives here as a move and
    // must not be handled as a drag of the body. The mode belongs to the window, so pressedEdge
    // confirms that this handle is the one being trimmed.
    if (w != nullptr && w->getClipTrimMode() == startEdge && pressedEdge == startEdge)
        trimStart();
    else
        KeyframeHandleComponent::positionChanged();
}

void ClipHandleComponent::writeValue (juce::Value& value, juce::int64 newValue)
{
    // Compared as numbers, so an equal value held in another var type causes no write and no
    // notification.
    if (int64Of (value) != newValue)
        value = juce::var (newValue);
}

void ClipHandleComponent::trimStart()
{
    auto* k = getClipKeyframe();

    if (k == nullptr || getLane() == nullptr)
        return;

    // The end stays where it was at the press; a start trim stops at the lane's start.
    juce::int64 dt;

    // Past the lane's start the bar is pinned to x 0 and keeps its right side: x -5 with width 100
    // becomes x 0 with width 95. This dt brings the keyframe's time to exactly 0.
    if (getX() <= 0)
    {
        layoutInProgress = true;
        setBounds (0, getY(), getRight(), getHeight());
        layoutInProgress = false;
        dt = -timeAtMouseDown;
    }
    else
    {
        // Measured from the press and not from the previous event, so rounding does not add up
        // during the drag.
        dt = getTimeForX (getX() - xAtMouseDown, -1);
    }

    // The start offset never goes below 0 and snaps to 0 within 2 px.
    const auto offset = offsetAtMouseDown + dt;
    // Pressed at time 100, duration 50 and offset 30, a dt of 20 gives offset 50, duration 30 and
    // time 120, so the end stays at 150. When the offset is held at 0, time and duration still
    // change by the whole dt.
    writeValue (k->getStartInRecordingValue(), offset > getTimeForX (2, -1) ? offset : 0);
    writeValue (k->getDurationValue(), durationAtMouseDown - dt);
    writeValue (k->getTimeValue(), timeAtMouseDown + dt);
}

void ClipHandleComponent::trimEnd()
{
    if (auto* k = getClipKeyframe())
        writeValue (k->getDurationValue(), durationAtMouseDown + getTimeForX (getWidth() - widthAtMouseDown, -1));
}

//==============================================================================
int ClipHandleComponent::edgeOf (const juce::MouseEvent& event) const
{
    // The handle listens to its edges, so eventComponent tells an edge press from one on the
    // handle itself.
    if (hasTrimEdges && event.eventComponent == &leftEdge)
        return startEdge;

    if (hasTrimEdges && event.eventComponent == &rightEdge)
        return endEdge;

    return body;
}

void ClipHandleComponent::mouseDown (const juce::MouseEvent& event)
{
    pressedEdge = edgeOf (event);
    auto* w = getWindowController();

    if (auto* k = getClipKeyframe())
    {
        // Trims are computed from these values and commitTrim files them as undo values, so they
        // are read before anything moves.
        timeAtMouseDown = k->getTime();
        durationAtMouseDown = k->getDuration();
        offsetAtMouseDown = k->getStartInRecording();
    }

    xAtMouseDown = getX();
    widthAtMouseDown = getWidth();

    // Handles sharing this window controller see the mode too, which keeps their durationChanged
    // from fitting during the trim.
    if (w != nullptr)
        w->setClipTrimMode (pressedEdge);

    if (pressedEdge == body)
    {
        KeyframeHandleComponent::mouseDown (event);
        return;
    }

    // An edge press does not reach the base mouseDown, so focus, selection and start times are
    // handled here.
    if (w != nullptr)
        w->setFocusedLane (getLane());

    if (dragger != nullptr)
        dragger->addToSelection (*this);

    captureDragStartTimes();
}

void ClipHandleComponent::mouseDrag (const juce::MouseEvent& event)
{
    // The edge resizes the handle first; a start edge's move reaches positionChanged.
    if (pressedEdge == endEdge)
        trimEnd();
    else if (pressedEdge == body)
        KeyframeHandleComponent::mouseDrag (event);
}

void ClipHandleComponent::mouseUp (const juce::MouseEvent& event)
{
    auto* w = getWindowController();
    const auto edge = pressedEdge;
    // The gesture state goes back to body before any command is filed; edge remembers what was
    // pressed.
    pressedEdge = body;

    if (w != nullptr)
        w->setClipTrimMode (body);

    if (edge == body)
    {
        // Read before the base mouseUp, which may end the drag. A plain click or a popup click
        // leads to no fit.
        const bool dragged = ! event.mods.isPopupMenu() && event.mouseWasDraggedSinceMouseDown()
                             && w != nullptr && w->isDragging();
        KeyframeHandleComponent::mouseUp (event);

        if (dragged)
            fitSelection();
    }
    else
    {
        // The trim is filed before the fit, with no commit between them here, so both belong to
        // the same undo step.
        const bool trimmed = commitTrim (edge);

        if (auto* lane = getLane(); lane != nullptr && dragger != nullptr && ! isSelected())
        {
            lane->liveSelection().deselectAll();
            dragger->addToSelection (*this);
        }

        if (trimmed)
            fitAmongClips (getClipKeyframe(), true);
    }

    fitTransportDuration();
}

bool ClipHandleComponent::fileValue (juce::Value& value, juce::int64 undoValue)
{
    // A value back where it started makes no step.
    if (int64Of (value) == undoValue)
        return false;

    // The live drag has already written the new number, so the message takes the current value as
    // its result and the value from the press as its undo.
    auto message = std::make_unique<ValueChangeMessage> (&value, value.getValue(), [] { return true; });
    message->setUndoValue (juce::var (undoValue));
    controller->getCommandManager().perform (std::move (message));
    return true;
}

bool ClipHandleComponent::commitTrim (int edge)
{
    auto* k = getClipKeyframe();
    auto& commands = controller->getCommandManager();

    if (k == nullptr || commands.isUndoRedoInProgress())
        return false;

    commands.commit();
    bool filed = false;

    if (edge == startEdge)
    {
        filed = fileValue (k->getTimeValue(), timeAtMouseDown);
        // fileValue stands left of the || so that it runs every time; the other way round, a filed
        // time would keep the offset from being filed. The return below relies on the same order.
        filed = fileValue (k->getStartInRecordingValue(), offsetAtMouseDown) || filed;
    }

    return fileValue (k->getDurationValue(), durationAtMouseDown) || filed;
}

void ClipHandleComponent::fitSelection()
{
    auto* lane = getLane();

    if (lane == nullptr || controller->getCommandManager().isUndoRedoInProgress())
        return;

    // A copy: the fits delete clips, which leave the selection.
    juce::Array<juce::WeakReference<KeyframeBase>> moved;

    for (auto* item : lane->liveSelection())
        if (auto* k = dynamic_cast<ClipKeyframe*> (item))
            moved.add (k);

    // A fit may delete a clip still waiting in this list. Its weak reference then reads null, and
    // fitAmongClips ignores null.
    for (auto& weak : moved)
        fitAmongClips (dynamic_cast<ClipKeyframe*> (weak.get()), true);
}

void ClipHandleComponent::fitTransportDuration()
{
    auto* lane = getLane();

    // Shrinking is tried only when growing reports that it did nothing.
    if (auto* transport = lane != nullptr ? lane->getTransport() : nullptr)
        if (! transport->growDurationToFitKeyframes())
            transport->shrinkDurationToFitKeyframes();
}

//==============================================================================
void ClipHandleComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    KeyframeHandleComponent::getAllCommands (commands);
    commands.add (EditCommandIds::split);
}

bool ClipHandleComponent::perform (const InvocationInfo& info)
{
    if (info.commandID != EditCommandIds::split)
        return KeyframeHandleComponent::perform (info);

    split();
    return true;
}

void ClipHandleComponent::split()
{
    // Only a handle placed directly in a ClipLaneComponent can be split; for other parents the
    // command is accepted without effect.
    auto* lane = dynamic_cast<ClipLaneComponent*> (getParentComponent());
    auto* k = getClipKeyframe();
    auto* clipLane = getClipLane();
    auto* transport = lane != nullptr ? lane->getTransport() : nullptr;

    if (lane == nullptr || k == nullptr || clipLane == nullptr || transport == nullptr)
        return;

    const auto t = int64Of (transport->getCurrentTimeValue());
    lane->liveSelection().deselectAll();
    auto& commands = controller->getCommandManager();
    // Keeps earlier edits out of the split's undo step; the second commit closes that step only
    // when a split was made.
    commands.commit();

    if (clipLane->splitKeframe (k, t, 0, k->getTimelineLane()))
        commands.commit();
}

//==============================================================================
juce::Colour ClipHandleComponent::getClipColour() const
{
    auto* clipLane = getClipLane();
    auto* address = clipLane != nullptr ? clipLane->getAddress() : nullptr;
    auto* settings = controller->getSettingsModel();
    auto colour = address != nullptr && settings != nullptr ? settings->getPaletteColour (address->getColour())
                                                            : juce::Colour();

    // Saturation goes before the cut darkening, so a disabled clip in a cut is both grey and
    // darker.
    if (! isEnabled())
        colour = colour.withSaturation (0.0f);

    return isInCutClipboard() ? darkenedForCut (colour) : colour;
}

void ClipHandleComponent::paint (juce::Graphics& g)
{
    auto* k = getClipKeyframe();

    if (k == nullptr)
    {
        g.fillAll (juce::Colour (XandrelColours::error));
        return;
    }

    auto* clipLane = getClipLane();
    auto* lane = getLane();

    if (clipLane == nullptr || clipLane->getAddress() == nullptr || lane == nullptr)
        return;

    const auto colour = getClipColour();
    const auto cell = minWidth;
    const auto half = (int) (cell * 0.5);
    auto* settings = controller->getSettingsModel();
    auto* clip = k->getMessageClip();
    auto xOf = [lane] (juce::int64 t) { return lane->getXForTime (t, lane->getWidth()); };

    g.setColour (colour);

    // The clip's recorded content, relative to the bar.
    if (clip != nullptr)
    {
        // Content is placed by its own start minus the start offset. At one pixel per time unit,
        // content starting at 10 with an offset of 30 is drawn from x -20, and those first 20 px
        // are clipped.
        const auto choice = clip->getLaneChoice();
        g.fillRect (xOf (clip->getStartTime (choice)) - xOf (k->getStartInRecording()), cell / 3,
                    xOf (clip->getDuration (choice)), 2 * (cell / 3) - 3);
    }

    // About half opaque, so the content drawn beneath still shows. The cast picks the 0 to 255
    // overload of withAlpha, since a plain int would be ambiguous with the float one.
    g.setColour (colour.withAlpha ((juce::uint8) 0x80));
    // A bar of 2 px or less still gets a 2 px fill, where subtracting the margins would leave
    // nothing.
    g.fillRect (1, 3, getWidth() <= 2 ? 2 : getWidth() - 2, getHeight() - 6);

    g.setColour (juce::Colour (XandrelColours::white));

    if (settings != nullptr)
        g.setFont (settings->getPlainFont());

    const auto labelHeight = settings != nullptr ? (int) settings->getLabelHeight() : half;
    g.drawFittedText ("Clip: ", 5, 4, 4 * cell, half, juce::Justification::topLeft, 1, 1.0f);
    g.drawFittedText (clip != nullptr ? clip->getName() : juce::String ("NO CLIP"), half + 5, labelHeight, 4 * cell,
                      half, juce::Justification::topLeft, 1, 1.0f);

    if (isSelected())
    {
        g.setColour (juce::Colour (XandrelColours::orangeRed));
        g.drawRect (0, 2, getWidth(), getHeight() - 4, 1);
    }
}

//==============================================================================
void ClipHandleComponent::paintEditingRowClip (juce::Graphics& g)
{
    auto* clipLane = getClipLane();
    auto* address = clipLane != nullptr ? clipLane->getAddress() : nullptr;
    auto* settings = controller->getSettingsModel();

    if (getClipKeyframe() == nullptr || address == nullptr || settings == nullptr)
        return;

    auto colour = settings->getPaletteColour (address->getColour());
    auto* lane = getLane();

    if (! isEnabled() || (lane != nullptr && ! lane->isEnabled()))
        colour = colour.withSaturation (0.0f);

    g.setColour (colour.withAlpha ((juce::uint8) 0x1a));
    g.fillRect (1, 3, getWidth() - 2, getHeight() - 6);
}

void ClipHandleComponent::placeValueLane (juce::Component& valueLane)
{
    auto* lane = getLane();
    auto* k = getClipKeyframe();

    if (lane == nullptr || k == nullptr)
        return;

    // The lane reaches left by the width of the start offset and ends at the bar's right side: an
    // offset of 30 px on a 100 px bar gives x -30 and width 130.
    const auto o = lane->getXForTime (k->getStartInRecording(), lane->getWidth());
    valueLane.setBounds (-o, 0, o + getWidth(), getHeight());
}
