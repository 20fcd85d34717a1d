/*
 * Runs a recall as a list of pairs that a timer thread steps until the list is empty.
 * startRunningPairs starts the batch, merges pairs that share a target, hands the rest to the
 * child list and starts the timer; each callback then goes through tick, which steps the pairs and
 * deletes the finished ones. stop and completeAll end a run early, the latter after setting the
 * end values. The model lock is taken before the runner's own lock, and both are re-entrant, so
 * these methods can call one another while holding them.
 */
#include "PresetRunner.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"
#include "../../Program/Threading/ModelLockAttempt.h"

#include <map>
#include <optional>

PresetRunner::PresetRunner (const juce::String& name, Controller* c)
    : Comp::Composite (name, c)
{
    addComposite ("RunningPairs");
}

PresetRunner::~PresetRunner()
{
    notifyWillBeDeleted();

    // A callback waiting for the model lock gives up once it sees the flag, so the
    // timer's thread can be joined whoever holds that lock.
    closing = true;
    // The flag is set before the signal, so a callback woken by it finds closing already true and
    // gives up instead of waiting on.
    closingSignal.signal();

    std::unique_ptr<TickTimer> ending;

    {
        const juce::ScopedLock sl (lock);
        // The timer is moved out under the lock but destroyed after the lock is released. The
        // callback takes the same lock, so joining its thread while holding it could deadlock.
        ending = std::move (timer);
    }

    ending.reset();
}

juce::CriticalSection* PresetRunner::getModelLock() const
{
    auto* c = getController();
    return c != nullptr ? &c->getModelLock() : nullptr;
}

juce::int64 PresetRunner::now() const
{
    auto* c = getController();
    return c != nullptr ? c->getClock().getMilliseconds() : static_cast<juce::int64> (juce::Time::getMillisecondCounter());
}

TickTimer& PresetRunner::getTimer()
{
    const juce::ScopedLock sl (lock);

    if (timer == nullptr)
    {
        auto& clock = getController() != nullptr ? getController()->getClock() : Clock::getSystemClock();
        timer = clock.createTickTimer ("PresetRunner", [this] { hiResTimerCallback(); });
    }

    return *timer;
}

bool PresetRunner::isTimerRunning() const
{
    const juce::ScopedLock sl (lock);
    return timer != nullptr && timer->isRunning();
}

int PresetRunner::getNumRunningPairs() const
{
    // Optional because without a controller there is no model lock. It is declared before the
    // runner's lock, so it is taken first and released last.
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    const juce::ScopedLock sl (lock);
    auto* list = getRunningPairs();
    return list != nullptr ? list->getNumChildren() : 0;
}

PresetRunningPairBase* PresetRunner::getRunningPair (int index) const
{
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    const juce::ScopedLock sl (lock);
    auto* list = getRunningPairs();
    return list != nullptr ? dynamic_cast<PresetRunningPairBase*> (list->getChild (index)) : nullptr;
}

void PresetRunner::deleteAllPairs()
{
    const juce::ScopedLock sl (lock);

    if (auto* list = getRunningPairs())
        list->clearChildren (true);
}

//==============================================================================
void PresetRunner::startRunningPairs (juce::int64 duration, double speed, PresetRunningPairBase::List& pairs,
                                      juce::int64 offset, bool flag)
{
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    // A timed run still under way is ended before the new pairs start, so they read their start
    // values from wherever the old pairs left the model.
    if (running)
        stop();

    auto& runTimer = getTimer();
    const juce::ScopedLock sl (lock);
    stepFlag = flag;
    const auto startTime = now();

    // Every pair gets the same start time, and is started before the merging below, because
    // takeOver copies the timing of the other pair.
    for (auto& pair : pairs)
        pair->start (startTime, duration, offset);

    auto* list = getRunningPairs();
    // Maps a target to its listed pair, so that finding a duplicate needs no search through the
    // whole list.
    std::map<const void*, PresetRunningPairBase*> byTarget;

    for (int i = 0; list != nullptr && i < list->getNumChildren(); ++i)
        if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i)))
            byTarget.emplace (pair->getTargetKey(), pair);

    // From the end of the batch: a pair earlier in the batch takes a later one over.
    while (! pairs.empty() && list != nullptr)
    {
        auto pair = std::move (pairs.back());
        pairs.pop_back();

        if (pair == nullptr)
            continue;

        const auto found = byTarget.find (pair->getTargetKey());

        // The key finds a candidate and hasSameTarget confirms it. If it does not confirm, both
        // pairs stay in the list and the map entry moves on to the newer one.
        if (found != byTarget.end() && found->second->hasSameTarget (*pair))
        {
            // The pair already listed survives with the target of this one, which is destroyed at
            // the end of the pass. If a batch holds 0.2 and then 0.8 for one target, the 0.8 pair
            // is listed first and then changed to 0.2.
            found->second->takeOver (*pair);
            continue;
        }

        // Pairs are never written or shown: their names need not be unique.
        byTarget[pair->getTargetKey()] = pair.get();
        // The list owns the pair from here on. The map entry is written first because release
        // leaves the pointer empty.
        list->insertChild (pair.release(), -1, false);
    }

    pairs.clear();

    if (auto* c = getController())
        c->markDocumentChanged();

    // With a duration of 0 the elapsed time is never below it, so this one tick finishes the
    // pairs. On this path the stored run start, duration, speed and running flag stay as they
    // were.
    if (runTimer.isRunning() || duration < 1)
    {
        tick();
        return;
    }

    runStartTime = startTime;
    runDuration = duration;
    runSpeed = speed;
    running = true;
    runTimer.start (tickIntervalMs);
}

void PresetRunner::tick()
{
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    const juce::ScopedLock sl (lock);
    auto* list = getRunningPairs();

    if (list == nullptr)
        return;

    const auto stepTime = now();
    const bool flag = stepFlag;
    // Finished pairs are removed after the loop; removing one inside it would make the loop skip
    // the next pair.
    juce::Array<Comp::Component*> finished;

    for (int i = 0; i < list->getNumChildren(); ++i)
        if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i)))
            if (pair->step (stepTime, flag))
                finished.add (pair);

    for (auto* pair : finished)
        list->removeChild (pair, true, true);
}

void PresetRunner::hiResTimerCallback()
{
    // Never block: the thread that destroys the runner may hold the model lock while it
    // waits for this callback to end.
    const ModelLockAttempt modelLock (getModelLock(), [this] { return closing.load(); },
                                      { .wakeUp = &closingSignal });

    if (! modelLock || closing)
        return;

    const juce::ScopedLock sl (lock);
    // Both locks are already held here and are taken again inside tick and getNumRunningPairs,
    // which a re-entrant lock allows.
    tick();

    if (getNumRunningPairs() == 0)
    {
        if (timer != nullptr)
            timer->stop();

        running = false;
    }
}

void PresetRunner::stopTimer()
{
    TickTimer* current = nullptr;

    {
        const juce::ScopedLock sl (lock);
        // The plain pointer stays valid after the lock is released, because once made the timer is
        // given up only in the destructor.
        current = timer.get();
    }

    // Outside the runner's lock, which the callback takes (stopping never waits for it).
    if (current != nullptr)
        current->stop();
}

// Stopping the timer does not wait, so a callback may still be under way. The locks put its tick
// either before the deletion or after it, when the list has nothing left to step.
void PresetRunner::stop()
{
    stopTimer();
    running = false;

    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    deleteAllPairs();
}

void PresetRunner::completeAll()
{
    stopTimer();
    running = false;

    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    const juce::ScopedLock sl (lock);

    if (auto* list = getRunningPairs())
    {
        const bool flag = stepFlag;

        for (int i = 0; i < list->getNumChildren(); ++i)
        {
            if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i)))
            {
                pair->setElapsedTime (0);
                pair->setAnimationPoint (1.0, flag, true);
            }
        }
    }

    deleteAllPairs();
}

void PresetRunner::rescaleForSpeed (double newSpeed)
{
    // Written as a negation so that NaN is turned away along with zero and negative speeds.
    if (! (newSpeed > 0.0))
        return;

    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    const juce::ScopedLock sl (lock);
    // The stored duration and speed are not overwritten, so repeated changes do not add up
    // rounding errors. A run of 4000 ms started at speed 1 becomes 2000 ms at speed 2, and 8000 ms
    // if the speed then drops to 0.5.
    const auto rescaled = static_cast<juce::int64> (static_cast<double> (runDuration.load()) * (runSpeed.load() / newSpeed));
    const auto rescaleTime = now();

    if (auto* list = getRunningPairs())
        for (int i = 0; i < list->getNumChildren(); ++i)
            if (auto* pair = dynamic_cast<PresetRunningPairBase*> (list->getChild (i)))
                pair->rescale (rescaled, rescaleTime);
}
