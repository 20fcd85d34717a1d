/*
 * Records the messages of one address as keyframes and answers questions about the resulting
 * lanes. startRecording sets the address and start time and pushes a command whose call-back
 * brings in a fresh node preset; recordMessage then finds the tuple for a message's instance and
 * adds a keyframe to its key lane, until stopRecording lets go of the address. The clip also
 * follows the preset's node, so that removing the node takes the clip with it. No command is
 * pushed while an undo or redo runs.
 */
#include "MessageClip.h"
#include "TimelineLane.h"
#include "ValuesKeyframe.h"
#include "../AddressInstance.h"
#include "../Model.h"
#include "../Node.h"
#include "../Presets/AiPresetTuple.h"
#include "../Presets/NodePreset.h"
#include "../../Operations/Commands/AddPresetTuple.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/CreatePreset.h"
#include "../../Operations/Commands/DeleteClip.h"
#include "../../Patterns/ScopedLockingValueSource.h"
#include "../../Patterns/Visitor/Visitor.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"

MessageClip::MessageClip (const juce::String& name, Controller* c, LaneChoice choice, bool createCollections)
    : Comp::Composite (name, c),
      recording (ScopedLockingValueSource::makeValue (false)),
      current (ScopedLockingValueSource::makeValue (0)),
      laneChoice (choice)
{
    // getStatesList takes child 0 whatever its name, so this collection has to be the first child.
    // Without it getNodePreset returns null and addNodePreset does nothing.
    if (createCollections)
        addComposite ("States")->setFlag (false);
}

// The Values get sources of their own, because copying a juce::Value would make both clips share
// one. The followed node is not copied: the new clip follows none until followState or followNode
// runs.
MessageClip::MessageClip (const MessageClip& other)
    : Comp::Composite (other),
      Comp::Component::Listener(),
      Address::Listener(),
      recording (ScopedLockingValueSource::makeValue (other.recording.getValue())),
      current (ScopedLockingValueSource::makeValue (other.current.getValue())),
      startTime (other.startTime),
      timeOfRecording (other.timeOfRecording),
      laneChoice (other.laneChoice.load()),
      recordedAddress (other.recordedAddress)
{
}

MessageClip::~MessageClip()
{
    notifyWillBeDeleted();
    stopFollowingNode();

    const juce::ScopedLock sl (clipLock);

    if (auto* a = recordedAddress.get())
        a->removeListener (static_cast<Address::Listener*> (this));

    masterReference.clear();
}

juce::XmlElement* MessageClip::accept (Visitor& visitor) { return visitor.visit (*this); }

Comp::Component* MessageClip::clone() const { return new MessageClip (*this); }

Comp::Component* MessageClip::getStatesList() const { return getNumChildren() > 0 ? getChild (0) : nullptr; }

bool MessageClip::isUndoRedoInProgress() const
{
    auto* c = getController();
    return c != nullptr && c->getCommandManager().isUndoRedoInProgress();
}

//==============================================================================
void MessageClip::startRecording (Address* address, AiDirection direction)
{
    const juce::ScopedLock sl (clipLock);
    auto* c = getController();

    recording = true;

    if (auto* old = recordedAddress.get(); old != nullptr && old != address)
        old->removeListener (static_cast<Address::Listener*> (this));

    recordedAddress = address;

    if (address != nullptr)
        address->addListener (static_cast<Address::Listener*> (this));

    timeOfRecording = juce::Time::getCurrentTime().formatted ("%d/%m/%Y %H:%M");
    // recordMessage must read the same clock, since a keyframe's time is the difference between
    // the two readings.
    startTime = c != nullptr ? c->getClock().getMilliseconds() : juce::Time::currentTimeMillis();

    // During an undo or redo the address and start time are set, but the preset stays as it is.
    if (c == nullptr || isUndoRedoInProgress())
        return;

    juce::WeakReference<MessageClip> self (this);

    // getNodePreset reads child 0 and addNodePreset appends, so the new state becomes the current
    // one only when the old one has left.
    if (auto* old = getNodePreset())
        old->requestDeletion ({}, [self] { if (auto* clip = self.get()) clip->followState(); });

    // The command can stay in the undo history after the clip is gone, hence the weak reference in
    // the call-backs.
    auto created = [self] (PresetBase* preset, Comp::Component*, PresetScope, bool)
    {
        if (auto* clip = self.get())
            clip->addNodePreset (dynamic_cast<NodePreset*> (preset));
    };

    auto removed = [self] (PresetBase* preset, Comp::Component*, PresetScope)
    {
        if (auto* clip = self.get())
            clip->removeNodePreset (dynamic_cast<NodePreset*> (preset));
    };

    c->getCommandManager().push (std::make_unique<CreatePreset> (c, 1, address, created, removed, direction, 1));
}

void MessageClip::stopRecording()
{
    const juce::ScopedLock sl (clipLock);
    recording = false;

    if (auto* a = recordedAddress.get())
        a->removeListener (static_cast<Address::Listener*> (this));

    // A recordMessage that passed its isRecording check before the stop now finds no address and
    // drops its message. The start time and its text stay readable.
    recordedAddress = nullptr;
}

bool MessageClip::isRecording() const { return static_cast<bool> (recording.getValue()); }

void MessageClip::recordMessage (const juce::Array<juce::var>& values, AddressInstance* instance)
{
    if (! isRecording())
        return;

    auto* c = getController();
    // Read before taking the lock, so that a wait for it does not shift the keyframe's time.
    const auto now = c != nullptr ? c->getClock().getMilliseconds() : juce::Time::currentTimeMillis();

    const juce::ScopedLock sl (clipLock);
    auto* preset = getNodePreset();

    if (preset == nullptr || instance == nullptr || recordedAddress.get() == nullptr
        || instance->getAddress() != recordedAddress.get())
        return;

    // No tuple is made here: a message whose instance has none is dropped.
    auto* tuple = findAiPresetTuple (instance, instance->getTypeTagString(), preset);
    auto* lane = tuple != nullptr ? tuple->getKeyLane() : nullptr;

    if (lane == nullptr)
        return;

    // With a start at 10000 and a message at 12500, the keyframe lands at 2500 ms.
    const auto at = now - startTime;
    auto keyframe = std::make_unique<ValuesKeyframe> (juce::String (at), c);

    for (const auto& value : values)
        keyframe->addValue (value);

    // Values and time are set before listenToTime and the insertion, so the lane receives a
    // complete keyframe and its first time posts no move. release then hands the keyframe to the
    // lane.
    keyframe->getTimeValue() = juce::var (at);
    keyframe->listenToTime();
    lane->addKeyframe (keyframe.release(), -1, false);
}

//==============================================================================
NodePreset* MessageClip::getNodePreset() const
{
    const juce::ScopedLock sl (clipLock);
    auto* states = getStatesList();
    return states != nullptr && states->getNumChildren() > 0 ? dynamic_cast<NodePreset*> (states->getChild (0))
                                                              : nullptr;
}

void MessageClip::addNodePreset (NodePreset* preset)
{
    const juce::ScopedLock sl (clipLock);
    auto* states = getStatesList();

    if (preset == nullptr || states == nullptr)
        return;

    states->insertChild (preset, -1, true);
    followState();
}

void MessageClip::removeNodePreset (NodePreset* preset)
{
    const juce::ScopedLock sl (clipLock);
    auto* states = getStatesList();

    if (preset == nullptr || states == nullptr || states->indexOfChild (preset) < 0)
        return;

    states->removeChild (preset, false, true);
    followState();
}

void MessageClip::followState()
{
    auto* preset = getNodePreset();
    followNode (preset != nullptr ? preset->getNode() : nullptr);
}

void MessageClip::followNode (Node* node)
{
    if (node == followedNode.get())
        return;

    stopFollowingNode();
    followedNode = node;

    if (node != nullptr)
        node->addListener (static_cast<Comp::Component::Listener*> (this));
}

void MessageClip::stopFollowingNode()
{
    // The weak reference is null once the node is destroyed, and then there is no listener list to
    // leave.
    if (auto* n = followedNode.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));

    followedNode = nullptr;
}

// Type tags are compared by pointer, so the caller passes the same TypeTagString object that the
// instance holds. Instances of either side count, and the search goes on past an instance that has
// no tuple in the preset.
TimelineLane* MessageClip::findLane (TypeTagString* tts, Address* address, LaneChoice choice) const
{
    const juce::ScopedLock sl (clipLock);
    auto* preset = getNodePreset();

    if (preset == nullptr || address == nullptr)
        return nullptr;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
        if (auto* instance = address->getAddressInstance (i); instance != nullptr && instance->getTypeTagString() == tts)
            if (auto* tuple = findAiPresetTuple (instance, tts, preset))
                return tuple->getLane (choice);

    return nullptr;
}

TimelineLane* MessageClip::getOrCreateLane (TypeTagString* tts, Address* address, LaneChoice choice)
{
    const juce::ScopedLock sl (clipLock);
    auto* preset = getNodePreset();
    auto* c = getController();

    if (preset == nullptr || address == nullptr || c == nullptr)
        return nullptr;

    if (auto* found = findLane (tts, address, choice))
        return found;

    // A new tuple enters through a pushed command, which an undo or redo cannot push:
    // then there is no lane to hand back.
    if (isUndoRedoInProgress())
        return nullptr;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);

        if (instance == nullptr || instance->getDirection() != AddressInstance::sourceSide
            || instance->getTypeTagString() != tts)
            continue;

        auto tuple = AiPresetTuple::createFromAddressInstance (instance, c, 1);

        if (tuple == nullptr)
            return nullptr;

        // Taken before the move, which leaves the unique_ptr empty; from then on the command holds
        // the tuple.
        auto* made = tuple.get();
        c->getCommandManager().push (std::make_unique<AddPresetTuple> (c, std::move (tuple), preset));
        return made->getLane (choice);
    }

    return nullptr;
}

// Runs the visitor with the clip's lock held. Tuples of another type and missing lanes are
// skipped, and without a preset nothing is visited, so the callers' starting values are their
// results for an empty clip.
template <typename Visit>
void MessageClip::forEachTupleLane (LaneChoice choice, Visit&& visit) const
{
    const juce::ScopedLock sl (clipLock);

    if (auto* preset = getNodePreset())
        for (int i = 0; i < preset->getNumTuples(); ++i)
            if (auto* tuple = dynamic_cast<AiPresetTuple*> (preset->getTuple (i)))
                if (auto* lane = tuple->getLane (choice))
                    visit (*lane);
}

// Returns the largest int64 when no lane has a keyframe; callers have to treat that as no start.
juce::int64 MessageClip::getStartTime (LaneChoice choice) const
{
    auto result = std::numeric_limits<juce::int64>::max();

    forEachTupleLane (choice, [&result] (TimelineLane& lane)
    {
        if (lane.getNumKeyframes() > 0)
            result = std::min (result, lane.getFirstKeyframeTime());
    });

    return result;
}

juce::int64 MessageClip::getEndTime (LaneChoice choice) const
{
    juce::int64 result = 0;

    forEachTupleLane (choice, [&result] (TimelineLane& lane)
    {
        if (lane.getNumKeyframes() > 0)
            result = std::max (result, lane.getLastKeyframeTime());
    });

    return result;
}

juce::int64 MessageClip::getDuration (LaneChoice choice) const
{
    if (getNodePreset() == nullptr)
        return 0;

    // Lanes covering 200 to 900 and 500 to 1500 give 1500 - 200 = 1300. With no keyframes, 0 minus
    // the largest int64 is negative without overflowing, and the clamp makes it 0.
    return std::max<juce::int64> (0, getEndTime (choice) - getStartTime (choice));
}

int MessageClip::getNumKeyframes (LaneChoice choice) const
{
    int count = 0;
    forEachTupleLane (choice, [&count] (TimelineLane& lane) { count += lane.getNumKeyframes(); });
    return count;
}

juce::String MessageClip::getTimeOfRecording() const
{
    const juce::ScopedLock sl (clipLock);
    return timeOfRecording;
}

void MessageClip::setTimeOfRecording (const juce::String& text)
{
    const juce::ScopedLock sl (clipLock);
    timeOfRecording = text;
}

juce::int64 MessageClip::getRecordingStartTime() const
{
    const juce::ScopedLock sl (clipLock);
    return startTime;
}

// Null before a recording, after stopRecording and once the address is destroyed.
Address* MessageClip::getRecordedAddress() const
{
    const juce::ScopedLock sl (clipLock);
    return recordedAddress.get();
}

//==============================================================================
void MessageClip::addressInstanceAdded (AddressInstance* instance)
{
    // The clip listens to its address from start to stop, so a source-side instance that appears
    // while recording gets its tuple here and recordMessage can find it.
    const juce::ScopedLock sl (clipLock);
    auto* c = getController();
    auto* preset = getNodePreset();

    if (c == nullptr || preset == nullptr || instance == nullptr || isUndoRedoInProgress()
        || instance->getDirection() != AddressInstance::sourceSide)
        return;

    if (auto tuple = AiPresetTuple::createFromAddressInstance (instance, c, 1))
        c->getCommandManager().push (std::make_unique<AddPresetTuple> (c, std::move (tuple), preset));
}

// Removing the followed node deletes the clip through a command, so that an undo can bring it
// back. Notices about other components are ignored.
void MessageClip::willBeDeleted (Comp::Component* component)
{
    auto* c = getController();

    // Only a removal of the node can be undone; a node destroyed outright takes nothing along.
    if (c == nullptr || component == nullptr || component != static_cast<Comp::Component*> (followedNode.get())
        || ! component->isDeleted() || isUndoRedoInProgress())
        return;

    c->getCommandManager().push (std::make_unique<DeleteClip> (c, this, getLaneChoice()));
}
