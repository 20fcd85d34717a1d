/*
 * Builds running pairs from recorded clips when playback starts and steps them on the transport's
 * ticks. startClipPairs() collects the pairs lane by lane, merges those that share a target and
 * sets the active flag, without which ticks and speed changes do nothing. Each tick steps the
 * unfinished pairs, a speed change rescales them, and a stop clears the flag and deletes them.
 * Start, step and rescale times come from the same clock, so they can be compared. Where both
 * locks are taken, the model lock comes before the interpolator's own.
 */
#include "TimelineInterpolator.h"
#include "ClipKeyframe.h"
#include "ClipLane.h"
#include "MessageClip.h"
#include "TimelineLane.h"
#include "../Model.h"
#include "../Presets/NodePreset.h"
#include "../Presets/PresetRunningPairBase.h"
#include "../../Patterns/Visitor/Visitor.h"
#include "../../Program/Clock.h"
#include "../../Program/ScopedModelLock.h"

#include <map>

TimelineInterpolator::TimelineInterpolator (const juce::String& name, Controller* c, GlobalTransport* transport,
                                            bool createCollections)
    : Comp::Composite (name, c),
      GlobalTransport::Listener (transport)
{
    if (createCollections)
        addComposite ("RunningPairs")->setFlag (false);
}

TimelineInterpolator::~TimelineInterpolator()
{
    notifyWillBeDeleted();

    // A playback thread uses the pairs under the model lock: it waits for this, and then
    // finds its model being destroyed.
    const ScopedModelLock modelLock (getController());
    // Waits for a tick in progress (the transport calls its listeners under its lock).
    detachFromTransport();
    deleteAllPairs();
}

juce::XmlElement* TimelineInterpolator::accept (Visitor& visitor) { return visitor.visit (*this); }

Comp::Component* TimelineInterpolator::getRunningPairs() const
{
    // The pair list is the first child. It is absent when the constructor was told not to create
    // collections, so callers check for null.
    return getNumChildren() > 0 ? getChild (0) : nullptr;
}

int TimelineInterpolator::getNumPairs() const
{
    const juce::ScopedLock sl (lock);
    auto* list = getRunningPairs();
    return list != nullptr ? list->getNumChildren() : 0;
}

PresetRunningPairBase* TimelineInterpolator::getPair (int index) const
{
    const juce::ScopedLock sl (lock);
    auto* list = getRunningPairs();
    return list != nullptr ? dynamic_cast<PresetRunningPairBase*> (list->getChild (index)) : nullptr;
}

juce::int64 TimelineInterpolator::now() const
{
    auto* c = getController();
    return (c != nullptr ? c->getClock() : Clock::getSystemClock()).getMilliseconds();
}

Model* TimelineInterpolator::findModel() const
{
    // The nearest enclosing model wins; the controller's model is used only when no parent is one.
    for (auto* parent = getParent(); parent != nullptr; parent = parent->getParent())
        if (auto* model = dynamic_cast<Model*> (parent))
            return model;

    auto* c = getController();
    return c != nullptr ? c->getModel() : nullptr;
}

void TimelineInterpolator::deleteAllPairs()
{
    const juce::ScopedLock sl (lock);

    if (auto* list = getRunningPairs())
        list->clearChildren (true);
}

//==============================================================================
void TimelineInterpolator::startClipPairs()
{
    auto* model = findModel();
    // Without a model the lane count is 0 and the loop is skipped.
    const int numLanes = model != nullptr ? model->getNumRecordingLanes() : 0;

    for (int i = 0; i < numLanes; ++i)
    {
        auto* clipLane = model->getRecordingLane (i);
        auto* lane = clipLane != nullptr ? clipLane->getInterpolatedLane() : nullptr;

        if (lane == nullptr)
            continue;

        // The first clip keyframe that still has its clip (the reference is weak).
        MessageClip* clip = nullptr;

        for (auto* keyframe : lane->getKeyframes())
            if (auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe))
                if ((clip = clipKeyframe->getMessageClip()) != nullptr)
                    break;

        auto* preset = clip != nullptr ? clip->getNodePreset() : nullptr;
        auto* address = clipLane->getAddress();

        // A lane without a usable clip, preset or address node adds no pairs, and the other lanes
        // go on.
        if (preset == nullptr || address == nullptr || address->getNode() == nullptr)
            continue;

        auto pairs = createNodePresetRunningPairs (address, preset, getController(), 1);
        // The pairs are started before they enter the list, so a tick cannot step one that has no
        // start time yet.
        const auto startTime = now();

        for (auto& pair : pairs)
            pair->start (startTime, 0, 0);

        const juce::ScopedLock sl (lock);
        auto* list = getRunningPairs();

        if (list == nullptr)
            continue;

        // Rebuilt for each lane, so it also holds the pairs that earlier lanes have just added. If
        // two lanes drive the same target, the second lane's pair finds the first one's here.
        std::map<const void*, PresetRunningPairBase*> byTarget;

        for (int j = 0; j < list->getNumChildren(); ++j)
            if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (j)))
                byTarget.emplace (pair->getTargetKey(), pair);

        while (! pairs.empty())
        {
            // Ownership moves to this local, so a pair that is taken over is destroyed at the end
            // of the pass, while an inserted one is released to the list.
            auto pair = std::move (pairs.back());
            pairs.pop_back();

            if (pair == nullptr)
                continue;

            // An equal key only narrows the search; hasSameTarget() decides.
            if (auto found = byTarget.find (pair->getTargetKey());
                found != byTarget.end() && found->second->hasSameTarget (*pair))
            {
                found->second->takeOver (*pair);
                continue;
            }

            // Pairs are never written or shown: their names need not be unique.
            byTarget[pair->getTargetKey()] = pair.get();
            list->insertChild (pair.release(), -1, false);
        }
    }

    // The reference speed is read only when the interpolator turns active. If it is active
    // already, existing pairs are still measured against the stored speed.
    if (! active.exchange (true))
        if (auto* transport = getTransport())
            referenceSpeed = transport->getPlaybackSpeed();
}

void TimelineInterpolator::playStateChanged (bool playing, bool)
{
    if (playing)
    {
        startClipPairs();
        return;
    }

    // Cleared before the pairs are deleted, so that a tick still trying the model lock gives up.
    active = false;
    deleteAllPairs();
}

void TimelineInterpolator::currentTimeChanged (juce::int64, juce::uint32)
{
    if (! active)
        return;

    // Under the transport lock: the model lock (taken before it elsewhere) is only tried,
    // for a few milliseconds; when the model stays busy the next tick steps the pairs.
    auto* c = getController();
    auto* modelLock = c != nullptr ? &c->getModelLock() : nullptr;

    for (int attempt = 0; modelLock != nullptr && ! modelLock->tryEnter(); ++attempt)
    {
        if (attempt >= maxLockAttempts || ! active)
            return;

        juce::Thread::sleep (1);
    }

    // Evaluated under the list lock and used after both locks are released.
    bool empty = false;

    {
        const juce::ScopedLock sl (lock);
        auto* list = getRunningPairs();
        // The clock itself, not the tick's 32-bit counter, which the pairs' start times do not wrap with.
        const auto stepTime = now();

        for (int i = 0; list != nullptr && i < list->getNumChildren(); ++i)
            if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i)); pair != nullptr && ! pair->isFinished())
                pair->step (stepTime, false);

        // Finished pairs stay in the list and keep the interpolator active; only an empty or
        // absent list turns the ticks off.
        empty = list == nullptr || list->getNumChildren() == 0;
    }

    // The lock was entered by hand with tryEnter(), so an early return added between there and
    // here would leave it held.
    if (modelLock != nullptr)
        modelLock->exit();

    if (empty)
        active = false;
}

void TimelineInterpolator::playbackSpeedChanged()
{
    auto* transport = getTransport();

    if (! active || transport == nullptr)
        return;

    const auto speed = transport->getPlaybackSpeed();
    // Clock durations shrink as speed grows: going from speed 1 to 2 gives a factor of 0.5, which
    // turns a duration of 4000 into 2000.
    const auto factor = referenceSpeed.load() / speed;
    const auto rescaleTime = now();

    {
        const juce::ScopedLock sl (lock);

        // Pairs whose duration and offset are both 0 are skipped, as they have no time to stretch.
        if (auto* list = getRunningPairs())
            for (int i = 0; i < list->getNumChildren(); ++i)
                if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i));
                    pair != nullptr && (pair->getDuration() > 0 || pair->getOffset() > 0))
                    pair->rescale (static_cast<juce::int64> (static_cast<double> (pair->getDuration()) * factor), rescaleTime);
    }

    // The next factor must cover only the next change: 1 to 2 gives 0.5, and then 2 to 4 gives 0.5
    // again, not 0.25.
    referenceSpeed = speed;
}
