/*
 * Stacks the key lane and the interpolated lane of one clip lane in the same bounds and keeps at
 * most one of them bright and open to edits. The transport's lane choice and the address's echo
 * pick that lane; playing or recording then blocks the mouse on its handles. Keyframes added to
 * the model arrive through a posted callback and become handles on the lane that holds them.
 * Presses on empty ground land on this component, which passes them to the active lane.
 * createLaneComponents has to run before there is anything to show.
 */
#include "ClipBGComponent.h"

#include "GUI/Components/PickerComponents/MessageClipPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/ClipLaneComponent.h"
#include "Model/Address.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ClipBGComponent::ClipBGComponent (Controller* c, GuiFactory* f, GlobalTransport* t, ClipLane* l,
                                  TimelineWindowController* wc)
    : TimelineBaseComponent (c, t, wc),
      clipLane (l),
      guiFactory (f),
      transportHop (*c, [this] { followTransport(); }),
      laneChoiceHop (*c, [this] { showTransportLaneChoice(); }),
      repaintOnDuration (*c, [this] { repaint(); })
{
    startListeningToLane();

    // Echo decides whether the interpolated lane may take edits, so a change of it runs the lane
    // choice again.
    if (auto* address = l != nullptr ? l->getAddress() : nullptr)
    {
        echoWatch = std::make_unique<ModelValueWatch> (*c, [this] { showTransportLaneChoice(); });
        echoWatch->watch (address->getEchoValue());
    }
}

// The listeners and the echo watch go first, as both call into this object. Clearing
// masterReference makes weak references to it, such as the one keyframeAdded posts with, read
// null.
ClipBGComponent::~ClipBGComponent()
{
    stopListeningToLane();
    echoWatch.reset();
    keyLaneComponent.reset();
    interpolatedLaneComponent.reset();
    masterReference.clear();
}

ClipLane* ClipBGComponent::getClipLane() const
{
    return clipLane.get();
}

void ClipBGComponent::startListeningToLane()
{
    if (auto* l = getClipLane())
    {
        // The casts name the listener base to register. stopListeningToLane has to use the same
        // ones, or the pointers would not match.
        l->Comp::Component::addListener (static_cast<GlobalTransport::Listener*> (this));

        for (auto* timelineLane : { l->getKeyLane(), l->getInterpolatedLane() })
            if (timelineLane != nullptr)
                timelineLane->addListener (static_cast<TimelineLane::Listener*> (this));
    }
}

// Does nothing once the weak reference to the clip lane is null.
void ClipBGComponent::stopListeningToLane()
{
    if (auto* l = getClipLane())
    {
        for (auto* timelineLane : { l->getKeyLane(), l->getInterpolatedLane() })
            if (timelineLane != nullptr)
                timelineLane->removeListener (static_cast<TimelineLane::Listener*> (this));

        l->Comp::Component::removeListener (static_cast<GlobalTransport::Listener*> (this));
    }
}

//==============================================================================
std::unique_ptr<ClipLaneComponent> ClipBGComponent::createKeyLaneComponent()
{
    auto* l = getClipLane();
    auto lane = std::make_unique<ClipLaneComponent> (controller, guiFactory, l != nullptr ? l->getKeyLane() : nullptr,
                                                     windowController);
    lane->setName ("ClipLaneComponent - KeyLane");
    return lane;
}

std::unique_ptr<ClipLaneComponent> ClipBGComponent::createInterpolatedLaneComponent()
{
    auto* l = getClipLane();
    auto lane = std::make_unique<ClipLaneComponent> (controller, guiFactory,
                                                     l != nullptr ? l->getInterpolatedLane() : nullptr, windowController);
    lane->setName ("ClipLaneComponent - InterpolatedLane");
    return lane;
}

// Can run again: the old pair is detached before the new one replaces and destroys it.
void ClipBGComponent::createLaneComponents()
{
    for (auto* old : { keyLaneComponent.get(), interpolatedLaneComponent.get() })
        if (old != nullptr)
            removeChildComponent (old);

    keyLaneComponent = createKeyLaneComponent();
    interpolatedLaneComponent = createInterpolatedLaneComponent();

    for (auto* lane : { keyLaneComponent.get(), interpolatedLaneComponent.get() })
    {
        // The lane's bare area lets clicks through to this component while its handles still catch
        // theirs. mouseDown and its companions rely on this.
        lane->setInterceptsMouseClicks (false, true);
        addAndMakeVisible (*lane);
    }

    // Comes after both lanes exist, since showLaneForChoice returns early if either is missing.
    // Adding children does not size them, hence the direct call to resized.
    showTransportLaneChoice();
    resized();
}

void ClipBGComponent::openClipPicker (juce::int64 time)
{
    auto* lane = getClipLane();
    auto* t = getTransport();

    if (lane == nullptr || t == nullptr)
        return;

    PickerDialog::open ("Pick Clip. If empty, no relevant clips exist for lane Address.",
                        std::make_unique<MessageClipPicker> (controller, lane, time, t->getLaneChoice()),
                        PickerDialog::Style::modalAsync);
}

//==============================================================================
ClipLaneComponent* ClipBGComponent::getActiveLaneComponent() const
{
    auto* t = getTransport();
    return t != nullptr && t->getLaneChoice() == MessageClip::interpolatedLane ? interpolatedLaneComponent.get()
                                                                               : keyLaneComponent.get();
}

ClipHandleComponent* ClipBGComponent::getLastAddedHandle() const
{
    return dynamic_cast<ClipHandleComponent*> (lastAddedHandle.getComponent());
}

// The order matters: activating a lane opens its handles to the mouse, and followTransport closes
// them again if the transport is running. Without the second step, switching lanes during playback
// would leave the handles editable.
void ClipBGComponent::showTransportLaneChoice()
{
    if (auto* t = getTransport())
        showLaneForChoice (t->getLaneChoice());

    // The lane shown now follows the transport's state.
    followTransport();
}

// A choice that is neither lane changes nothing. With the interpolated lane chosen and echo on,
// both lanes end up dimmed.
void ClipBGComponent::showLaneForChoice (int choice)
{
    auto* key = keyLaneComponent.get();
    auto* interpolated = interpolatedLaneComponent.get();

    if (key == nullptr || interpolated == nullptr)
        return;

    if (choice == MessageClip::keyLane)
    {
        dimLaneComponent (*interpolated);
        activateLaneComponent (*key);
    }
    else if (choice == MessageClip::interpolatedLane)
    {
        dimLaneComponent (*key);
        auto* l = getClipLane();
        auto* address = l != nullptr ? l->getAddress() : nullptr;

        // An echoing address replays its output: neither lane takes edits then.
        if (address != nullptr && address->isEchoOn())
            dimLaneComponent (*interpolated);
        else
            activateLaneComponent (*interpolated);
    }
}

// The alpha is more than looks: lockActiveLane and unlockActiveLane treat a lane as active only at
// exactly 1.0, so dimming also keeps them from opening it.
void ClipBGComponent::dimLaneComponent (juce::Component& lane)
{
    if (lane.getAlpha() != 0.2f)
        lane.setAlpha (0.2f);

    lane.setEnabled (false);
    lane.toBack();
    lane.setInterceptsMouseClicks (false, false);
}

void ClipBGComponent::activateLaneComponent (juce::Component& lane)
{
    if (lane.getAlpha() != 1.0f)
        lane.setAlpha (1.0f);

    // The false keeps the lane from taking the keyboard focus as it comes to the front.
    lane.toFront (false);
    lane.setEnabled (true);
    lane.setInterceptsMouseClicks (false, true);
}

// Runs on changes of the transport and after each lane choice. Once nothing plays or records, the
// last added handle is forgotten and the lane opens again.
void ClipBGComponent::followTransport()
{
    auto* t = getTransport();

    if (t != nullptr && (t->isPlaying() || t->isRecording()))
    {
        lockActiveLane();
        return;
    }

    lastAddedHandle = nullptr;
    unlockActiveLane();
}

void ClipBGComponent::lockActiveLane()
{
    // A dimmed lane (lane choice 2 on an echoing address) stays deaf whatever the transport does.
    if (auto* lane = getActiveLaneComponent(); lane != nullptr && lane->getAlpha() == 1.0f)
    {
        // The lane stays enabled and bright; only the mouse is shut out, for its handles too.
        lane->setEnabled (true);
        lane->setInterceptsMouseClicks (false, false);
    }
}

void ClipBGComponent::unlockActiveLane()
{
    if (auto* lane = getActiveLaneComponent(); lane != nullptr && lane->getAlpha() == 1.0f)
    {
        lane->setEnabled (true);
        lane->setInterceptsMouseClicks (false, true);

        // addClipHandle disables all handles but the newest while recording, so each one is
        // enabled again here.
        for (int i = 0; i < lane->getNumHandles(); ++i)
            lane->getHandle (i)->setEnabled (true);
    }
}

//==============================================================================
ClipLaneComponent* ClipBGComponent::laneComponentFor (ClipKeyframe* keyframe) const
{
    // The lane component of the timeline lane that holds it: its selection and edits are that lane's.
    for (auto* lane : { keyLaneComponent.get(), interpolatedLaneComponent.get() })
        if (lane != nullptr && keyframe->getTimelineLane() == lane->getLane())
            return lane;

    // The keyframe sits on neither lane, or the lane components are not made yet.
    return nullptr;
}

// Adds one handle for a keyframe that arrived after the lane's first build. A null or removed
// keyframe, one that belongs to neither lane and one that already has a handle are ignored.
void ClipBGComponent::addClipHandle (ClipKeyframe* keyframe)
{
    auto* lane = keyframe != nullptr && ! keyframe->isRemoved() ? laneComponentFor (keyframe) : nullptr;

    // The first build makes the handles of every keyframe the lane holds then.
    if (lane == nullptr || lane->isInitialBuildPending() || lane->findHandleFor (keyframe) != nullptr)
        return;

    // The raw pointer outlives the move into addHandle, but it is only compared until
    // findHandleFor confirms that the lane kept this very handle.
    auto handle = lane->createHandle (keyframe);
    auto* made = handle.get();
    lane->addHandle (lane->getXForTime (keyframe->getTime(), lane->getWidth()), std::move (handle));

    if (lane->findHandleFor (keyframe) != made)
        return;

    lastAddedHandle = made;
    lane->postLayout();

    if (auto* t = getTransport(); t != nullptr && t->isRecording())
    {
        // Only the clip being recorded stays live.
        for (int i = 0; i < lane->getNumHandles(); ++i)
            lane->getHandle (i)->setEnabled (lane->getHandle (i) == made);

        // With three handles and the third just made, the first two are now disabled, and the lane
        // passes no clicks to any of them until unlockActiveLane runs.
        lane->setInterceptsMouseClicks (false, false);
    }
}

void ClipBGComponent::keyframeAdded (KeyframeBase* keyframe)
{
    // The posted callback may run after the keyframe or this component is gone, so both are held
    // weakly.
    juce::WeakReference<KeyframeBase> added (keyframe);
    ViewHop::post (*controller, juce::WeakReference<ClipBGComponent> (this), [added] (ClipBGComponent& self)
    {
        // Cleared first, so that getLastAddedHandle returns null and not the previous clip if
        // addClipHandle gives up early.
        self.lastAddedHandle = nullptr;

        if (auto* k = dynamic_cast<ClipKeyframe*> (added.get()))
            self.addClipHandle (k);
    });
}

void ClipBGComponent::totalDurationChanged (juce::int64 ms)
{
    TimelineBaseComponent::totalDurationChanged (ms);
    repaintOnDuration.set();
}

void ClipBGComponent::willBeDeleted (Comp::Component* component)
{
    // The null test matters: a cleared clipLane reads null too, and a null argument would then
    // count as the lane. Deletions of other components go on to the transport listener.
    if (component != nullptr && component == static_cast<Comp::Component*> (clipLane.get()))
    {
        stopListeningToLane();
        return;
    }

    GlobalTransport::Listener::willBeDeleted (component);
}

//==============================================================================
void ClipBGComponent::resized()
{
    // Sizing can happen before createLaneComponents, while both pointers are still null.
    for (auto* lane : { keyLaneComponent.get(), interpolatedLaneComponent.get() })
        if (lane != nullptr)
            lane->setBounds (margin, 0, getWidth() - 2 * margin, getHeight());
}

void ClipBGComponent::paint (juce::Graphics& g)
{
    TimelineBaseComponent::paint (g);
    auto* focused = windowController != nullptr ? windowController->getFocusedLane() : nullptr;

    // Without the null test, no focused lane would equal a lane component that is not made yet,
    // and the frame would be drawn.
    if (focused != nullptr && (focused == keyLaneComponent.get() || focused == interpolatedLaneComponent.get()))
    {
        g.setColour (juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x80));
        g.drawRect (margin + 1, 0, getWidth() - 2 * margin - 1, getHeight() - 1, 1);
    }
}

void ClipBGComponent::mouseDown (const juce::MouseEvent& event)
{
    auto* lane = getActiveLaneComponent();

    if (lane == nullptr)
        return;

    // Focus and selection are set before the lane sees the press, so its handling already finds
    // itself focused and its clip lane selected.
    if (windowController != nullptr)
        windowController->setFocusedLane (lane);

    controller->getSelector().selectClipLane (getClipLane());
    // The lane begins margin pixels in, so the event is converted: a press at x = margin + 30
    // reaches the lane as 30.
    lane->mouseDown (event.getEventRelativeTo (lane));
}

void ClipBGComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (auto* lane = getActiveLaneComponent())
        lane->mouseDrag (event.getEventRelativeTo (lane));
}

void ClipBGComponent::mouseUp (const juce::MouseEvent& event)
{
    if (auto* lane = getActiveLaneComponent())
        lane->mouseUp (event.getEventRelativeTo (lane));
}

void ClipBGComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Takes the place where the button went down, not where the pointer is now, and turns it into
    // a time in this component's own coordinates.
    openClipPicker (getTimeAtX (juce::roundToInt (event.getMouseDownPosition().x)));
}
