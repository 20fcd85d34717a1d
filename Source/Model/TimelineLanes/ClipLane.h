#pragma once

#include "GlobalTransport.h"
#include "TimelineLane.h"
#include "../Address.h"
#include "../ModelCodes.h"
#include "../../Patterns/Composite/Composite.h"
#include "../../Patterns/LockedListenerList.h"
#include "../../Program/Controller.h"

class ClipKeyframe;
class ClipLaneInputPlayback;
class ClipLaneOutputPlayback;
class ClipLanePlaybackBase;
class EditingLane;
class MessageClip;

/** The timeline row of one address: message clips placed with clip keyframes on a key
    lane (replayed on the address's input side) and an interpolated lane (its output
    side), and the address's editing lanes. Edits run on the message thread; the
    playback threads look clips up under the lane's lock. */
class ClipLane final : public Comp::Composite,
                       public Address::Listener,
                       public TimelineLane::Listener,
                       public GlobalTransport::Listener,
                       public Controller::Listener
{
public:
    enum Lists { editingLanesList, timelineLanesList };

    /** Told about the lane's editing lanes; no lock of the lane is held. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void editingLaneAdded (EditingLane*) {}
        virtual void editingLaneWillBeRemoved (EditingLane*) {}
        virtual void editingLaneRemoved (const juce::String& /*laneId*/) {}
        virtual void watchedValueChanged (bool) {}
    };

    ClipLane (const juce::String& name, Controller* controller, GlobalTransport* transport, Address* address,
              bool createCollections);
    ~ClipLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override { return nullptr; }

    //==============================================================================
    TimelineLane* getKeyLane() const;
    TimelineLane* getInterpolatedLane() const;
    /** The interpolated lane for 2, else the key lane. */
    TimelineLane* getLane (LaneChoice laneChoice) const;

    Address* getAddress() const;
    Address* getTargetAddress() const override { return getAddress(); }
    void setAddress (Address* address) override;
    void setArmed (bool armed);
    juce::Value& getArmedValue() noexcept { return arm; }

    int getNumEditingLanes() const;
    EditingLane* getEditingLane (int index) const;
    /** Inserts at index (appends outside the list) with a unique name. */
    void addEditingLane (EditingLane* lane, int index);
    /** Takes the lane out without deleting it, marked deleted. */
    void removeEditingLane (EditingLane* lane);
    /** A lane put back brings its editing lanes back into use. */
    void unmarkDeleted() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Comp::Component::addListener;
    using Comp::Component::removeListener;

    /** The clip keyframe whose recorded content still plays at t, else the first one at or
        after t. Keyframes without a clip are passed over. */
    ClipKeyframe* getClipKeyframeAt (juce::int64 t, LaneChoice laneChoice) const;
    /** End of the last clip keyframe of the lane; 0 when there is none. */
    juce::int64 getLaneEndTime (LaneChoice laneChoice) const;

    //==============================================================================
    /** Cuts [regionStart, regionStart + regionLength) out of the keyframe: it ends at the
        region and a new keyframe plays the rest. Only a region strictly inside the keyframe
        (a split point for length 0) is cut. Pushes its steps into the caller's action. */
    bool splitKeframe (ClipKeyframe* keyframe, juce::int64 regionStart, juce::int64 regionLength, TimelineLane* lane);
    bool splitClipsContaining (ClipKeyframe* keyframe);
    void removeClipsCoveredBy (ClipKeyframe* keyframe);
    /** Clips into which the keyframe's end falls start at its end. */
    void clipKeyframeStartsToThis (ClipKeyframe* keyframe);
    /** Clips into which the keyframe's start falls end at its start. */
    void clipKeyframeEndsToThis (ClipKeyframe* keyframe);

    //==============================================================================
    void willBeDeleted (Comp::Component* component) override;
    void messageClipWillBeRemoved (MessageClip* clip, LaneChoice laneChoice) override;

    /** The key lane plays and both playback threads run while the transport plays. */
    void startPlayback();
    void stopPlayback();
    void playStateChanged (bool playing, bool fromUser) override;
    void loopRestarted (int loopCount) override;
    void playbackSpeedChanged() override;
    ClipLanePlaybackBase* getInputPlayback() const noexcept;
    ClipLanePlaybackBase* getOutputPlayback() const noexcept;

    //==============================================================================
    // Recording. The recording keyframe is the clip keyframe last placed on either lane
    // while no clip of the lane records; while the transport records and the lane is
    // armed, its duration follows the transport for as long as its clip records.

    /** Takes the transport's position as the start of the lane's recording. */
    void markRecordingStart();
    /** Stops the recording keyframe's clip and forgets the keyframe. */
    void stopClipRecording();
    ClipKeyframe* getRecordingKeyframe() const;
    /** Forgets the keyframe when it is the recording keyframe; its clip is left alone. */
    void releaseRecordingKeyframe (ClipKeyframe* keyframe);

    void keyframeAdded (KeyframeBase* keyframe) override;
    void recordingStateChanged (bool recording, bool fromUser) override;
    void currentTimeChanged (juce::int64 positionMs, juce::uint32 millisecondCounter) override;
    void valueChanged (juce::Value& value) override;

private:
    TimelineLane* laneOfClip (ClipKeyframe* keyframe) const;
    juce::Array<ClipKeyframe*> clipKeyframesOf (TimelineLane* lane) const;
    bool isUndoRedoInProgress() const;
    void listenToAddress();
    void stopListeningToAddress();
    void armChanged();
    void growRecordingKeyframe();

    void callClipLaneListeners (const std::function<void (Listener&)>& callback);

    juce::CriticalSection laneLock;
    LockedListenerList<Listener> clipLaneListeners;
    juce::WeakReference<Address> address;
    juce::Value arm;
    std::unique_ptr<ClipLaneInputPlayback> inputPlayback;
    std::unique_ptr<ClipLaneOutputPlayback> outputPlayback;
    juce::WeakReference<KeyframeBase> recordingKeyframe;   // under laneLock
    juce::int64 recordingBase = 0;                         // under laneLock

    JUCE_DECLARE_WEAK_REFERENCEABLE (ClipLane)
};
