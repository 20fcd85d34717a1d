#pragma once

#include "GlobalTransport.h"
#include "../../Patterns/Composite/Composite.h"

#include <atomic>

class Model;
class PresetRunningPairBase;

/** Sets the values recorded in message clips when the transport starts to play: on play
    it makes running pairs from the state of the first clip of every clip lane's
    interpolated lane, for the destination side of the lane's address, and the
    transport's own ticks step them (a pair of duration 0 sets its target at the first
    tick). The output playback of the clip lanes restarts these pairs to glide between
    recorded values. Stopping drops the pairs; a speed change rescales what is left.

    Locks: the pair list changes and is walked under the model lock and then the
    interpolator's lock. Play, stop and speed changes arrive under both the model and the
    transport lock; a tick arrives under the transport lock alone, so it only tries the
    model lock (a few times) and leaves the step to the next tick when the model stays busy. */
class TimelineInterpolator final : public Comp::Composite,
                                   public GlobalTransport::Listener
{
public:
    /** The reader passes false and reads the pair list itself. */
    TimelineInterpolator (const juce::String& name, Controller* controller, GlobalTransport* transport,
                          bool createCollections);
    ~TimelineInterpolator() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override { return nullptr; }

    /** Adds pairs for the first clip of every clip lane; pairs for a target that already
        has one are taken over by it. */
    void startClipPairs();

    // GlobalTransport::Listener
    void playStateChanged (bool playing, bool fromUser) override;
    void playbackSpeedChanged() override;
    void currentTimeChanged (juce::int64 positionMs, juce::uint32 millisecondCounter) override;

    bool isActive() const noexcept          { return active.load(); }
    double getReferenceSpeed() const noexcept { return referenceSpeed.load(); }
    int getNumPairs() const;
    PresetRunningPairBase* getPair (int index) const;
    /** The owned pair list; changed and walked under getLock (after the model lock). */
    Comp::Component* getRunningPairs() const;
    const juce::CriticalSection& getLock() const noexcept { return lock; }

private:
    /** How long a tick tries the model lock before it leaves the step to the next tick. */
    static constexpr int lockPatienceMs = 5;

    Model* findModel() const;
    juce::int64 now() const;
    void deleteAllPairs();

    std::atomic<double> referenceSpeed { 1.0 };
    std::atomic<bool> active { false };
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (TimelineInterpolator)
};
