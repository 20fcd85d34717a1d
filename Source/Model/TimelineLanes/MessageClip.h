#pragma once

#include "../Address.h"
#include "../ModelCodes.h"
#include "../../Patterns/Composite/Composite.h"

#include <juce_data_structures/juce_data_structures.h>

class AddressInstance;
class NodePreset;
class TimelineLane;
class TypeTagString;

/** A recording of the values that arrive at one address, held as a node preset in
    "States": each tuple's key lane gets one keyframe per recorded message, at the time
    since the recording started. The router feeds recordMessage on the delivering thread;
    start, stop and the lane queries run on the message thread and the playback threads.
    The clip's lock guards the preset, the recorded address and the keyframe insertion. */
class MessageClip final : public Comp::Composite,
                          public Comp::Component::Listener,
                          public Address::Listener
{
public:
    enum Lane { keyLane = 1, interpolatedLane = 2 };

    MessageClip (const juce::String& name, Controller* controller, LaneChoice laneChoice, bool createCollections);
    MessageClip (const MessageClip& other);
    ~MessageClip() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    /** Starts recording the address's instances of the direction: a new state replaces
        the old one, undoably. */
    void startRecording (Address* address, AiDirection direction);
    void stopRecording();
    bool isRecording() const;
    /** A keyframe on the key lane of the matching tuple, when the instance is one of the
        recorded address's. */
    void recordMessage (const juce::Array<juce::var>& values, AddressInstance* instance);

    NodePreset* getNodePreset() const;
    /** Appends a state (the reader, the create call-back) and follows its node. */
    void addNodePreset (NodePreset* preset);
    /** Takes the state out of "States", marked deleted, not deleted. */
    void removeNodePreset (NodePreset* preset);

    /** The lane of the choice of the tuple for the string's instance; makes the tuple
        (undoably) from the first source-side instance when there is none, except while
        an undo or redo runs (null then). */
    TimelineLane* getOrCreateLane (TypeTagString* tts, Address* address, LaneChoice laneChoice);
    /** The same lane when the tuple exists; changes nothing (for views). */
    TimelineLane* findLane (TypeTagString* tts, Address* address, LaneChoice laneChoice) const;

    juce::int64 getStartTime (LaneChoice laneChoice) const;
    juce::int64 getEndTime (LaneChoice laneChoice) const;
    juce::int64 getDuration (LaneChoice laneChoice) const;
    int getNumKeyframes (LaneChoice laneChoice) const;

    LaneChoice getLaneChoice() const noexcept { return laneChoice.load(); }
    void setLaneChoice (int choice) noexcept  { laneChoice = choice; }
    juce::Value& getCurrentValue() noexcept   { return current; }
    juce::String getTimeOfRecording() const;
    void setTimeOfRecording (const juce::String& text);
    juce::int64 getRecordingStartTime() const;
    Address* getRecordedAddress() const;

    const juce::CriticalSection& getClipLock() const noexcept { return clipLock; }

    //==============================================================================
    void addressInstanceAdded (AddressInstance* instance) override;
    void willBeDeleted (Comp::Component* component) override;

    /** Follows the node of the current state (none without one). */
    void followState();
    void followNode (Node* node);
    void stopFollowingNode();

private:
    Comp::Component* getStatesList() const;
    bool isUndoRedoInProgress() const;
    template <typename Visit> void forEachTupleLane (LaneChoice choice, Visit&& visit) const;

    juce::CriticalSection clipLock;
    juce::Value recording, current;
    juce::int64 startTime = 0;
    juce::String timeOfRecording;
    std::atomic<LaneChoice> laneChoice;
    juce::WeakReference<Address> recordedAddress;
    juce::WeakReference<Node> followedNode;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageClip)
    MessageClip& operator= (const MessageClip&) = delete;
};
