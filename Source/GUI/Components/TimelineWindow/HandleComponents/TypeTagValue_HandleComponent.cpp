/*
 * Binds one value of a keyframe to a handle with a number editor and a text editor, and follows
 * the type tag that decides what the value is. updateFromTypeTag turns the tag's type into a kind,
 * an editor choice and a range, then calls bindValue, which finds the value by the tag's index in
 * the type-tag string. Tag callbacks do no work themselves: they set typeTagHop, whose function
 * runs updateFromTypeTag. The clip keyframe, tag and lanes are weak references, so they are looked
 * up and checked at each use, and two flags record which listener registrations are still open.
 */
#include "TypeTagValue_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/KeyframeLaneComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/CellSize.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Model/TypeTagString.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/ValueChanger.h"

TypeTagValue_HandleComponent::TypeTagValue_HandleComponent (Controller* c, GuiFactory* f, ValuesKeyframe* k,
                                                            ClipKeyframe* clip, TimelineLane* lane,
                                                            TypeTagEditingLane* editing, TimelinesDragger* d,
                                                            TimelineWindowController* wc, juce::Colour colour)
    : KeyframeHandleComponent (c, k, d, wc),
      clipKeyframe (clip),
      valueLane (lane),
      editingLane (editing),
      guiFactory (f),
      valueEditor (c, colour),
      textEditor (c),
      fixedWidth (touchSwitchOn (c) ? cellSizeOf (c) : cellSizeOf (c) / 4),
      touch (touchSwitchOn (c)),
      typeTagHop (*c, [this] { updateFromTypeTag(); })
{
    constrainer.setMode (KeyframeComponentConstrainer::inValue);
    // With a cell size of 40, fixedWidth is 40 when the touch switch is on and 10 otherwise.
    maxWidth = currentWidth = fixedWidth;
    valueEditor.setTopLeftPosition (0, 0);
    textEditor.setTopLeftPosition (0, 0);
    textEditor.addListener (this);
    addChildComponent (valueEditor);
    addChildComponent (textEditor);
    setInterceptsMouseClicks (false, true);

    if (editing != nullptr)
        typeTag = editing->getTypeTag();

    if (auto* tag = getTypeTag())
    {
        // The qualified call is needed because TypeTag has an addListener of its own. This
        // registration reports the tag's deletion, the next one its type and range changes.
        tag->Comp::Component::addListener (&tagWatch);
        tag->addListener (static_cast<TypeTag::Listener*> (this));
        listeningToTag = true;
    }

    // A virtual call in a constructor stops at this class, so this runs the override below, which
    // calls the base version itself.
    startListening();
    updateFromTypeTag();
}

TypeTagValue_HandleComponent::~TypeTagValue_HandleComponent()
{
    // The watch goes first, as its callback uses this handle. The listeners must be removed here
    // and not left to the base destructor, which can no longer reach this class's members.
    boundWatch.reset();
    textEditor.removeListener (this);
    forgetTypeTag();
    stopListening();
}

// Reached from both the destructor and TagWatch. Clearing listeningToTag makes a second call do
// nothing, and a tag that is already gone reads as null.
void TypeTagValue_HandleComponent::forgetTypeTag()
{
    if (auto* tag = getTypeTag(); tag != nullptr && listeningToTag)
    {
        tag->removeListener (static_cast<TypeTag::Listener*> (this));
        tag->Comp::Component::removeListener (&tagWatch);
    }

    listeningToTag = false;
}

void TypeTagValue_HandleComponent::TagWatch::willBeDeleted (Comp::Component* component)
{
    if (component == owner.typeTag.get())
        owner.forgetTypeTag();
}

void TypeTagValue_HandleComponent::startListening()
{
    KeyframeHandleComponent::startListening();

    // The flag keeps a repeated call from registering twice with the clip keyframe.
    if (auto* clip = clipKeyframe.get(); clip != nullptr && ! listeningToClip)
    {
        clip->addListener (this);
        listeningToClip = true;
    }
}

void TypeTagValue_HandleComponent::stopListening()
{
    KeyframeHandleComponent::stopListening();

    if (auto* clip = clipKeyframe.get(); clip != nullptr && listeningToClip)
        clip->removeListener (this);

    listeningToClip = false;
}

void TypeTagValue_HandleComponent::keyframeWillBeDeleted (KeyframeBase* dying)
{
    // With the flag down, a later stopListening skips removeListener on the dying clip. Other
    // keyframes, null included, are the base class's business.
    if (dying != nullptr && dying == clipKeyframe.get())
        listeningToClip = false;   // the clip forgets its listeners after this call
    else
        KeyframeHandleComponent::keyframeWillBeDeleted (dying);
}

juce::Value* TypeTagValue_HandleComponent::getBoundValue() const
{
    auto* values = dynamic_cast<ValuesKeyframe*> (keyframe.get());

    // valueIndex may be -1 or left over from an earlier kind, so both the kind and the range are
    // tested. Index 2 on a keyframe with two values gives null.
    if (values == nullptr || valueKind == 1 || ! juce::isPositiveAndBelow (valueIndex, values->getNumValues()))
        return nullptr;

    return values->getValue (valueIndex);
}

//==============================================================================
void TypeTagValue_HandleComponent::updateFromTypeTag()
{
    auto* tag = getTypeTag();
    const auto type = tag != nullptr ? tag->getType() : juce::String();
    valueKind = ModelChecker::getValueKindForTypeTag (type);

    if (valueKind == 1 || valueKind == 7)
    {
        showTextEditor = showValueEditor = false;
        fixedValueFlag = 1;
    }
    else if (valueKind == 4)
    {
        showTextEditor = true;
        showValueEditor = false;
    }
    else
    {
        showTextEditor = false;
        showValueEditor = true;
        fixedValueFlag = 0;
    }

    // A range counts for types f and i with the tag's ranges switched on. An f tag from 0.5 to 2
    // gives 0.5 and 2; without a range both bounds are 0, and getDragSettings passes them on like
    // that.
    const bool numeric = type == "f" || type == "i";
    const bool ranged = numeric && tag != nullptr && tag->usesRanges();
    rangeStart = ranged ? (float) tag->getRangeFrom() : 0.0f;
    rangeEnd = ranged ? (float) tag->getRangeTo() : 0.0f;

    auto& changer = valueEditor.getValueChanger();

    if (valueKind == 1 || valueKind == 7)
    {
        valueEditor.setBarHidden (1);
    }
    else if (valueKind != 4)
    {
        valueEditor.setBarHidden (0);
        valueEditor.updateLabelJustification();
    }

    if (ranged)
    {
        // Without a range the changer keeps its former limits, and turning clamping off below is
        // what stops them from applying.
        changer.setMinimum (rangeStart);
        changer.setMaximum (rangeEnd);
    }

    changer.enableClamping (ranged);
    changer.setValueKind (valueKind);
    // Must follow the kind, since bindValue and getBoundValue both read it, and precede the label
    // update, so that the text comes from the new binding.
    bindValue();
    valueEditor.updateLabelText();
    valueEditor.repaint();
}

void TypeTagValue_HandleComponent::bindValue()
{
    // Dropped before the lookup, so a return without a bound value leaves no watch on the previous
    // one.
    boundWatch.reset();
    auto* tts = [this]() -> TypeTagString*
    {
        auto* editing = dynamic_cast<TypeTagEditingLane*> (editingLane.get());
        return editing != nullptr ? editing->getTypeTagString() : nullptr;
    }();

    // The tag's place in the string is the value's place in the keyframe: the third tag gives
    // index 2. No string gives -1, which getBoundValue turns into null.
    if (valueKind != 1)
        valueIndex = tts != nullptr ? tts->indexOfTypeTag (getTypeTag()) : -1;

    setValueIndex (valueIndex);
    auto* bound = getBoundValue();

    if (bound == nullptr)
        return;

    // The lambda may capture this because the handle owns the watch. It asks for the lane at call
    // time, as the lane may have gone by then.
    boundWatch = std::make_unique<ModelValueWatch> (*controller, [this]
    {
        if (auto* lane = getLane())
            lane->repaint();
    });
    boundWatch->watch (*bound);
    valueEditor.getValueChanger().referTo (*bound);
    textEditor.getValueObject().referTo (*bound);
    textEditor.setModelValue (*bound);
}

//==============================================================================
KeyframeLaneComponent* TypeTagValue_HandleComponent::getOuterLane() const
{
    auto* lane = getLane();
    return lane != nullptr ? lane->getLaneComponent() : nullptr;
}

// Times and positions are converted by the outer lane, not by this handle's own lane; without one
// the result is 0.
juce::int64 TypeTagValue_HandleComponent::getTimeForX (int x, int width)
{
    auto* outer = getOuterLane();
    return outer != nullptr ? outer->getTimeForX (x, width) : 0;
}

int TypeTagValue_HandleComponent::getXForTime (juce::int64 time)
{
    auto* outer = getOuterLane();
    // The outer lane's full width is used, so the x is in that lane's coordinates.
    return outer != nullptr ? outer->getXForTime (time, outer->getWidth()) : 0;
}

TimelinesDragSettings TypeTagValue_HandleComponent::getDragSettings()
{
    TimelinesDragSettings settings;

    // The left limit is the x of the clip's start in the recording. If the clip keyframe is gone,
    // the setting keeps its default.
    if (auto* clip = dynamic_cast<ClipKeyframe*> (clipKeyframe.get()))
        settings.leftLimit = getXForTime (clip->getStartInRecording());

    settings.kind4Flag = fixedValueFlag;
    settings.valueKind = valueKind;
    settings.minimum = rangeStart;
    settings.maximum = rangeEnd;
    return settings;
}

void TypeTagValue_HandleComponent::setNarrowWidth (int)
{
    applyWidth (fixedWidth);
}

void TypeTagValue_HandleComponent::setHandleWidth (int)
{
    applyWidth (touch ? minWidth / 2 : fixedWidth);
}

void TypeTagValue_HandleComponent::applyWidth (int w)
{
    if (w == getWidth())
        return;

    // JUCE calls resized from inside setSize, so the flag has to be up before the call and down
    // right after it.
    layoutInProgress = true;
    setSize (w, getHeight());
    layoutInProgress = false;
}

void TypeTagValue_HandleComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (valueKind == 1 || valueKind == 7 || getBoundValue() == nullptr)
        return;

    // Kind 8 is toggled in place, so no editor opens and the handle keeps its size.
    if (valueKind == 8)
    {
        valueEditor.getValueChanger().toggleValue();
        return;
    }

    // With a minWidth of 20 the text editor becomes 60 wide, the number editor 20 and the handle
    // 80.
    textEditor.setBounds (textEditor.getX(), textEditor.getY(), 3 * minWidth, getHeight());
    valueEditor.setBounds (valueEditor.getX(), valueEditor.getY(), minWidth, getHeight());
    layoutInProgress = true;
    setBounds (getX(), getY(), 4 * minWidth, getHeight());
    layoutInProgress = false;
    textEditor.setVisible (showTextEditor);
    valueEditor.setVisible (showValueEditor);

    // The event is converted to the editor's own coordinates before it is passed on, as its
    // position is relative to this handle.
    if (showValueEditor)
        valueEditor.mouseDoubleClick (event.getEventRelativeTo (&valueEditor));
    else if (showTextEditor)
        textEditor.mouseDoubleClick (event.getEventRelativeTo (&textEditor));
}
