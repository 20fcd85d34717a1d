/*
 * Draws the state lane's grid and turns user input and model changes into state handles. Mouse
 * events on the empty lane are passed down to the lane component, while a double-click opens a
 * picker whose answer pushes an undoable command. A keyframe that reaches the model lane comes
 * back through keyframeAdded, hops to this component and gets its handle in addHandleFor. The lane
 * is held weakly, so the code that uses it copes with null.
 */
#include "StateTimelineBGComponent.h"

#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PickerComponents/StatePicker.h"
#include "GUI/Components/TimelineWindow/HandleComponents/KeyframeHandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/StateLaneComponent.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateStateKeyframe.h"
#include "Program/Controller.h"

StateTimelineBGComponent::StateTimelineBGComponent (Controller* c, GlobalTransport* t, GuiFactory* f,
                                                    StateTimelineLane* l, TimelineWindowController* wc)
    : TimelineBaseComponent (c, t, wc),
      lane (l),
      guiFactory (f),
      laneComponent (std::make_unique<StateLaneComponent> (c, l, wc)),
      repaintOnDuration (*c, [this] { repaint(); })
{
    addAndMakeVisible (*laneComponent);
    // The lane itself lets clicks through to this component, but its child handles still take
    // theirs. That is why the mouse methods below forward events to the lane by hand.
    laneComponent->setInterceptsMouseClicks (false, true);

    if (l != nullptr)
    {
        // Two registrations on one lane: component deletion through the transport listener base,
        // keyframes through the lane listener base. Removal must pass the same casts, since the
        // pointer registered is that of the base subobject.
        l->Comp::Component::addListener (static_cast<GlobalTransport::Listener*> (this));
        l->addListener (static_cast<TimelineLane::Listener*> (this));
    }
}

StateTimelineBGComponent::~StateTimelineBGComponent()
{
    if (auto* l = getLane())
    {
        l->removeListener (static_cast<TimelineLane::Listener*> (this));
        l->Comp::Component::removeListener (static_cast<GlobalTransport::Listener*> (this));
    }

    // The lane component goes while the other members still exist. Clearing the master reference
    // then turns outstanding weak references null, so a posted keyframe hop can no longer reach
    // this object.
    laneComponent.reset();
    masterReference.clear();
}

TimelineLane* StateTimelineBGComponent::getLane() const
{
    // Null when there was no lane or it has been deleted.
    return dynamic_cast<TimelineLane*> (lane.get());
}

void StateTimelineBGComponent::resized()
{
    laneComponent->setBounds (margin, 0, getWidth() - 2 * margin, getHeight());
}

void StateTimelineBGComponent::paint (juce::Graphics& g)
{
    TimelineBaseComponent::paint (g);

    if (windowController != nullptr && windowController->getFocusedLane() == laneComponent.get())
    {
        g.setColour (juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x80));
        g.drawRect (margin + 1, 0, getWidth() - 2 * margin - 1, getHeight() - 1, 1);
    }
}

void StateTimelineBGComponent::mouseDown (const juce::MouseEvent& event)
{
    if (windowController != nullptr)
        windowController->setFocusedLane (laneComponent.get());

    laneComponent->mouseDown (event.getEventRelativeTo (laneComponent.get()));
}

void StateTimelineBGComponent::mouseDrag (const juce::MouseEvent& event)
{
    laneComponent->mouseDrag (event.getEventRelativeTo (laneComponent.get()));
}

void StateTimelineBGComponent::mouseUp (const juce::MouseEvent& event)
{
    laneComponent->mouseUp (event.getEventRelativeTo (laneComponent.get()));
}

void StateTimelineBGComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Uses the position of the press, so a small movement before the release doesn't shift the
    // keyframe's time.
    createKeyframeAt (getTimeAtX (juce::roundToInt (event.getMouseDownPosition().x)));
}

void StateTimelineBGComponent::createKeyframeAt (juce::int64 time)
{
    // The dialog outlives nothing it holds strongly: a lane gone by the answer makes nothing.
    auto* c = controller;
    juce::WeakReference<Comp::Component> laneReference (lane);
    auto onPicked = [c, laneReference, time] (PresetBase* preset, Comp::Component* target, PresetScope scope,
                                              bool isNew)
    {
        // A newly made preset is added before the lane is checked, so it stays in the controller
        // even when no keyframe follows.
        if (isNew && preset != nullptr)
            c->addPreset (preset, -1);

        auto* l = dynamic_cast<TimelineLane*> (laneReference.get());

        if (l == nullptr || c->getCommandManager().isUndoRedoInProgress())
            return;

        c->getCommandManager().push (std::make_unique<CreateStateKeyframe> (c, time, scope, preset, target,
                                                                            StateKeyframe::noAction, l));
    };

    PickerDialog::open ("Pick State", std::make_unique<StatePicker> (controller, guiFactory, onPicked),
                        PickerDialog::Style::modalAsync);
}

void StateTimelineBGComponent::keyframeAdded (KeyframeBase* keyframe)
{
    // The keyframe may be deleted before the hop runs; the weak reference then reads null and no
    // handle is made.
    juce::WeakReference<KeyframeBase> added (keyframe);
    ViewHop::post (*controller, juce::WeakReference<StateTimelineBGComponent> (this),
                   [added] (StateTimelineBGComponent& self)
                   {
                       if (auto* k = added.get())
                           self.addHandleFor (k);
                   });
}

void StateTimelineBGComponent::addHandleFor (KeyframeBase* keyframe)
{
    auto& l = *laneComponent;

    // The first build makes the handles of every keyframe the lane holds then.
    if (l.isInitialBuildPending() || keyframe->isRemoved() || keyframe->getTimelineLane() != getLane()
        || l.findHandleFor (keyframe) != nullptr)
        return;

    // The position comes from the lane component's own width, without the margins, so it needs no
    // margin correction.
    l.addHandle (l.getXForTime (keyframe->getTime(), l.getWidth()), l.createHandle (keyframe));
    l.postLayout();
}

void StateTimelineBGComponent::totalDurationChanged (juce::int64 ms)
{
    TimelineBaseComponent::totalDurationChanged (ms);
    // The component's width is view width times zoom and doesn't depend on the duration. A new
    // duration changes the time under each pixel without a resize, so the repaint has to be asked
    // for.
    repaintOnDuration.set();
}

void StateTimelineBGComponent::willBeDeleted (Comp::Component* component)
{
    // Both registrations are dropped while the lane can still be reached. The deletion of another
    // component is left to the transport listener.
    if (component != nullptr && component == lane.get())
    {
        if (auto* l = getLane())
        {
            l->removeListener (static_cast<TimelineLane::Listener*> (this));
            l->Comp::Component::removeListener (static_cast<GlobalTransport::Listener*> (this));
        }

        return;
    }

    GlobalTransport::Listener::willBeDeleted (component);
}
