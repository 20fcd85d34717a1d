/*
 * Keeps the timeline's clock: position, speed, tempo, loop range, total duration and the playing
 * and recording states. While playing, the position is computed from a start stamp, a start offset
 * and the speed, and the periodic tick publishes it and handles the end of the range. Settings are
 * Values, whose changes pass through valueChanged to reactTo; commands such as play and stop run
 * through runLocked. Both routes take the model lock before the transport lock, and a spin lock
 * guards the small timing, tempo and musical position records.
 */
#include "GlobalTransport.h"
#include "ClipLane.h"
#include "MessageClip.h"
#include "TimelineLane.h"
#include "../Model.h"
#include "../../Operations/ActionMessageWrapper.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Clock.h"
#include "../../Program/ModelStateBroadcasterInterface.h"

#include <cmath>

namespace
{
    juce::Value makeValue (const juce::var& initial) { return ScopedLockingValueSource::makeValue (initial); }
    juce::var ms (juce::int64 value)                 { return juce::var (value); }

    // Speeds are used as divisors throughout, so zero, negative, infinite and NaN values are all
    // refused.
    bool isUsableSpeed (double s) { return std::isfinite (s) && s > 0.0; }

    /** The model lock when there is a controller, else a lock of the transport's own. */
    juce::CriticalSection& modelLockOf (Controller* controller, juce::CriticalSection& fallback)
    {
        return controller != nullptr ? controller->getModelLock() : fallback;
    }

    juce::CriticalSection& noModelLock()
    {
        // A single static lock, shared by all transports that have no controller.
        static juce::CriticalSection lock;
        return lock;
    }
}

//==============================================================================
GlobalTransport::Listener::Listener (GlobalTransport* t)
{
    if (t == nullptr)
        return;

    // Stored before joining the two lists, the transport's own and the general component one;
    // detachFromTransport has to leave both.
    transport = t;
    t->addListener (this);
    t->Comp::Component::addListener (this);
}

GlobalTransport::Listener::~Listener()
{
    detachFromTransport();
}

void GlobalTransport::Listener::detachFromTransport()
{
    const juce::ScopedLock sl (detachLock);

    // The exchange lets just one caller do the removal, so a detach from willBeDeleted followed by
    // the destructor's does nothing the second time.
    if (auto* t = transport.exchange (nullptr))
    {
        t->removeListener (this);
        t->Comp::Component::removeListener (this);
    }
}

void GlobalTransport::Listener::willBeDeleted (Comp::Component* component)
{
    auto* t = transport.load();

    if (t != nullptr && component == static_cast<Comp::Component*> (t))
        detachFromTransport();
}

//==============================================================================
GlobalTransport::GlobalTransport (const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      zoom (makeValue (8.0)),
      viewPosition (makeValue (0)),
      viewValue (makeValue (0)),
      totalDuration (makeValue (ms (defaultDuration))),
      currentTime (makeValue (ms (0))),
      loopStart (makeValue (ms (0))),
      loopEnd (makeValue ({})),
      playbackSpeed (makeValue (1.0)),
      playing (makeValue (false)),
      recording (makeValue (false)),
      loopSwitch (makeValue (true)),
      followScroll (makeValue (true)),
      snap (makeValue (true)),
      gridValue (makeValue (100)),
      timeFormat (makeValue (static_cast<int> (hoursMinutesSeconds))),
      numerator (makeValue (4)),
      denominator (makeValue (4)),
      laneChoice (makeValue (2))
{
    // JUCE creates the shared pointer behind weak references on first use and without a lock.
    // Creating it now means runLockedOrDefer, which can run on other threads, finds it in place.
    masterReference.getSharedPointer (this);

    // The value is copied, not linked, so a later change of the total duration leaves the loop end
    // where it is. This and the tempo are set before the listeners are attached and cause no
    // reaction.
    loopEnd.setValue (totalDuration.getValue());
    updateTempo();

    // The view value and the follow-scroll switch are the views'; the position and the
    // recording switch are written by the transport itself and need no reaction.
    for (auto* v : { &zoom, &viewPosition, &totalDuration, &loopStart, &loopEnd, &playbackSpeed, &playing,
                     &loopSwitch, &snap, &gridValue, &timeFormat, &numerator, &denominator, &laneChoice })
        ValueListeners::attach (*v, this);

    auto& clock = c != nullptr ? c->getClock() : Clock::getSystemClock();
    // Created here but not started; startPlayback does that, so no tick comes before playback
    // begins.
    timer = clock.createTickTimer ("GlobalTransport", [this] { tick(); });

    if (c != nullptr)
        c->addListener (this);
}

GlobalTransport::~GlobalTransport()
{
    // A tick waiting for the model lock gives up once it sees the closing flag, so the
    // timer can be joined even when the thread deleting us holds the model lock.
    closing = true;
    closingSignal.signal();
    timer->stop();
    timer.reset();

    // The timer is gone by now, which is why stopPlayback tests it for null. Value changes caused
    // here are ignored by valueChanged, since closing is set.
    runLocked ([this]
    {
        if (isRecording())
            stopRecording();

        if (isPlaying())
            stopPlayback (false, true);
    });

    if (auto* c = getController())
        c->removeListener (this);

    notifyWillBeDeleted();

    {
        // While the controller tears down, listeners are not told: leave none pointing here.
        const juce::ScopedLock sl (transportLock);
        listeners.call ([] (Listener& l) { l.transport = nullptr; });
        listeners.clear();
    }

    for (auto* v : { &zoom, &viewPosition, &totalDuration, &loopStart, &loopEnd, &playbackSpeed, &playing,
                     &loopSwitch, &snap, &gridValue, &timeFormat, &numerator, &denominator, &laneChoice })
        ValueListeners::detach (*v, this);

    masterReference.clear();
}

juce::XmlElement* GlobalTransport::accept (Visitor& visitor)
{
    return visitor.visit (*this);
}

//==============================================================================
void GlobalTransport::runLocked (const std::function<void()>& work)
{
    // The model lock comes first, as in tick and runLockedOrDefer; the opposite order in one place
    // could deadlock against them. Both locks are re-entrant, so a command may call another, as
    // startRecording calls play.
    const juce::ScopedLock model (modelLockOf (getController(), noModelLock()));
    const juce::ScopedLock transport (transportLock);
    work();
}

void GlobalTransport::runLockedOrDefer (std::function<void()> work)
{
    auto& modelLock = modelLockOf (getController(), noModelLock());

    // Neither lock is waited for here: a Value may change on a thread that must not block. If
    // either one is taken, the work moves to the message thread, where waiting is done by
    // runLocked.
    if (modelLock.tryEnter())
    {
        const bool entered = transportLock.tryEnter();

        if (entered)
        {
            work();
            transportLock.exit();
        }

        modelLock.exit();

        if (entered)
            return;
    }

    auto* c = getController();

    // Without a controller there is no message thread to post to through it, so this case does
    // wait.
    if (c == nullptr)
    {
        runLocked (work);
        return;
    }

    // The transport may be deleted before the message is handled; the weak reference then gives
    // null and the work is dropped.
    juce::WeakReference<GlobalTransport> self (this);
    c->postToMessageThread (new ActionMessageWrapper (c, [self, work]
    {
        if (auto* t = self.get())
            if (! t->closing)
                t->runLocked (work);

        return true;
    }));
}

void GlobalTransport::callListeners (const std::function<void (Listener&)>& callback)
{
    // Listeners are called with the transport lock held, so a callback that waits for another
    // thread needing this lock would never return.
    const juce::ScopedLock sl (transportLock);
    listeners.call (callback);
}

void GlobalTransport::tellBroadcasterPlayState (bool isNowPlaying)
{
    if (auto* c = getController())
        if (auto* b = c->getModelStateBroadcaster())
            b->transportPlayChanged (isNowPlaying);
}

void GlobalTransport::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock sl (transportLock);
    listeners.add (listener);
}

void GlobalTransport::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (transportLock);
    listeners.remove (listener);
}

//==============================================================================
void GlobalTransport::play()
{
    runLocked ([this]
    {
        if (! isPlaying())
            startPlayback (true, false);
    });
}

void GlobalTransport::stop()
{
    runLocked ([this]
    {
        // The timer and timing are reset even when nothing plays, but listeners hear of a stop
        // just when there was one.
        stopPlayback (true, isPlaying());

        if (isRecording())
            stopRecording();
    });
}

void GlobalTransport::startRecording()
{
    runLocked ([this]
    {
        recordingState = true;
        recording.setValue (true);
        // Stamped before playback may start below, so getRecordingLead can relate the two starts.
        recordStartStamp = now();

        if (! isPlaying())
            play();

        // Sent last, when playback has been started if it was not running, so listeners find the
        // transport already moving.
        callListeners ([] (Listener& l) { l.recordingStateChanged (true, true); });
    });
}

void GlobalTransport::stopRecording()
{
    runLocked ([this]
    {
        recordingState = false;
        recording.setValue (false);
        recordStartStamp = -1;
        callListeners ([] (Listener& l) { l.recordingStateChanged (false, true); });
    });
}

void GlobalTransport::setCurrentTime (juce::int64 t)
{
    runLocked ([this, t]
    {
        const bool looping = isLoopEnabled();
        const auto end = looping ? getLoopEnd() : getTotalDuration();
        // Published before the restart because startPlayback takes its starting point from the
        // current time.
        setPosition (t);

        if (isPlaying())
        {
            // Without a loop, a time at or past the end stops playback: with a duration of 60000,
            // seeking to 60000 leaves 0 ms. With the loop on, startPlayback moves such a time to
            // the loop start instead.
            if (end - t > 0 || looping)
                restartPlayback (true);
            else
                stopPlayback (true, true);
        }

        // Ends the pause in position reports that rewind and the loop jump in tick begin.
        seeking = false;
    });
}

void GlobalTransport::rewind()
{
    runLocked ([this]
    {
        // Set first, so a tick already on its way does not publish the old position over the new
        // one. If playback is on, setCurrentTime starts the timer again.
        seeking = true;
        timer->stop();
        setCurrentTime (isLoopEnabled() ? getLoopStart() : 0);
    });
}

void GlobalTransport::setLoopEnabled (bool enabled)
{
    if (auto* c = getController())
        c->markDocumentChanged();

    loopSwitch.setValue (enabled);
}

void GlobalTransport::setViewPosition (int position)   { viewPosition.setValue (position); }
void GlobalTransport::setViewValue (int value)         { viewValue.setValue (value); }
void GlobalTransport::setTimeFormat (int format)       { timeFormat.setValue (format); }
void GlobalTransport::setLaneChoice (int choice)       { laneChoice.setValue (choice); }
void GlobalTransport::setLoopEnd (juce::int64 t)       { loopEnd.setValue (ms (t)); }

//==============================================================================
void GlobalTransport::startPlayback (bool fromUser, bool wasPlaying)
{
    const auto stamp = now();
    const auto [start, end] = getPlayRange();
    auto d = getCurrentTimeMs();

    // A position at or outside the edges of the range goes to its start: with a loop from 2000 to
    // 8000, 9000 becomes 2000.
    if (d <= start || d >= end)
    {
        setPosition (start);
        d = start;
    }

    const double s = speed.load();

    // Less than 1 ms of real time is not worth starting: 1 ms of timeline at speed 2 lasts 0.5 ms.
    // The playing Value is still written, so a switch turned on from outside falls back to off.
    if (static_cast<double> (end - d) / s < 1.0)
    {
        setPlayingState (false);

        if (wasPlaying)
        {
            timer->stop();
            callListeners ([fromUser] (Listener& l) { l.playStateChanged (false, fromUser); });
            tellBroadcasterPlayState (false);
        }

        return;
    }

    // The timing must be in place before the playing state, whose change makes others ask for the
    // position.
    setTiming ({ true, stamp, d, s });
    setPlayingState (true);

    // On a restart the caller, restartPlayback, starts the timer and tells the listeners itself.
    if (! wasPlaying)
    {
        timer->start (timerIntervalMs);
        callListeners ([fromUser] (Listener& l) { l.playStateChanged (true, fromUser); });
        tellBroadcasterPlayState (true);
    }
}

void GlobalTransport::stopPlayback (bool fromUser, bool wasPlaying)
{
    if (timer != nullptr)
        timer->stop();

    // Offset and speed are kept; just the running flag and the stamp are cleared, so
    // computeCurrentTime falls back to the published position.
    auto t = getTiming();
    t.running = false;
    t.startStamp = -1;
    setTiming (t);
    loopCount = 0;
    setPlayingState (false);

    if (wasPlaying)
    {
        callListeners ([fromUser] (Listener& l) { l.playStateChanged (false, fromUser); });
        tellBroadcasterPlayState (false);
    }
}

void GlobalTransport::restartPlayback (bool fromUser)
{
    // Re-stamped here, before the next tick, so no tick reports a position from the old start.
    startPlayback (fromUser, true);

    // startPlayback may have refused because too little of the range was left. In that case it has
    // already stopped the timer and reported the stop.
    if (isPlaying())
    {
        timer->start (timerIntervalMs);
        callListeners ([fromUser] (Listener& l) { l.playStateChanged (true, fromUser); });
    }
}

void GlobalTransport::restartAt (juce::int64 t, double newSpeed)
{
    const auto end = isLoopEnabled() ? getLoopEnd() : getTotalDuration();
    setPosition (t);
    speed = newSpeed;

    if (isPlaying())
    {
        timer->stop();

        // Under 1 ms of timeline remains, so playback ends here and listeners hear the stop, as
        // they would at the end of the range.
        if (end - t < 1)
        {
            auto stopped = getTiming();
            stopped.running = false;
            stopped.speed = newSpeed;
            setTiming (stopped);
            setPlayingState (false);
            callListeners ([] (Listener& l) { l.playStateChanged (false, true); });
            tellBroadcasterPlayState (false);
        }
        else
        {
            timer->start (timerIntervalMs);
            const auto stamp = now();
            // The same range rule as in startPlayback, applied here without a play state
            // notification: to the listeners, playback simply goes on at the new speed.
            const auto start = isLoopEnabled() ? getLoopStart() : 0;
            auto d = getCurrentTimeMs();

            if (d <= start || d >= end)
            {
                setPosition (start);
                d = start;
            }

            setTiming ({ true, stamp, d, newSpeed });
        }
    }
    else
    {
        // While stopped, just the speed is stored; the next start writes a full timing anyway.
        auto t2 = getTiming();
        t2.speed = newSpeed;
        setTiming (t2);
    }

    seeking = false;
}

void GlobalTransport::loopSettingsChanged()
{
    if (isPlaying())
    {
        const auto b = getCurrentTimeMs();
        // The range is read with the new settings. If the loop end moves from 8000 to 4000 while
        // the position is 5000, the remainder is -1000 and playback stays stopped.
        const auto d = getPlayRange().second;
        stopPlayback (false, true);

        // Listeners heard the stop, so they hear the new start too.
        if (d - b > 0)
            startPlayback (false, false);
    }

    callListeners ([] (Listener& l) { l.loopChanged(); });
}

void GlobalTransport::playingValueChanged()
{
    const bool wanted = static_cast<bool> (playing.getValue());

    if (wanted == isPlaying())
        return; // the transport's own write, or one already carried out

    if (wanted)
        startPlayback (true, false);
    else
        stopPlayback (true, true);
}

void GlobalTransport::playbackSpeedValueChanged()
{
    const double requested = static_cast<double> (playbackSpeed.getValue());

    if (! isUsableSpeed (requested) || requested == speed.load())
        return;

    {
        // Computed outside the braces' spin lock, and before the branches below, because the
        // musical conversion needs the tempo of the new speed.
        const auto newTempo = computeTempo (requested);
        const juce::SpinLock::ScopedLockType sl (stateLock);
        tempo = newTempo;
    }

    if (getTimeFormat() == barsBeatsSixteenths)
    {
        // In this format the musical position is kept and the milliseconds change. In 4/4, bar 2
        // beat 1 lies at 2000 ms at speed 1; at speed 2 a bar lasts 1000 ms, so the position
        // becomes 1000.
        const auto m = getMusicalPosition();
        const auto h = static_cast<juce::int64> (std::llround (musicalToMilliseconds (m.bars, m.beats, m.sixteenths, m.ticks)));

        if (isPlaying())
        {
            seeking = true;
            timer->stop();
        }

        restartAt (h, requested);
    }
    else if (isPlaying())
    {
        // Here the milliseconds are kept. They are computed while the timing still holds the old
        // speed; afterwards the elapsed time would be scaled by the new one.
        const auto h = computeCurrentTime();
        seeking = true;
        timer->stop();
        restartAt (h, requested);
    }
    else
    {
        restartAt (getCurrentTimeMs(), requested);
    }

    callListeners ([] (Listener& l) { l.playbackSpeedChanged(); });

    if (auto* c = getController())
        if (auto* b = c->getModelStateBroadcaster())
            b->playbackSpeedChanged (static_cast<float> (requested));
}

//==============================================================================
void GlobalTransport::tick()
{
    if (closing)
        return;

    {
        // The periodic part needs only the transport lock, so a busy model never holds
        // the position back.
        const juce::ScopedLock sl (transportLock);

        if (closing || ! isPlaying())
            return; // a tick that raced a stop

        // During a seek the timing still describes the old start, so nothing is published.
        if (! seeking)
        {
            const auto position = computeCurrentTime();
            setPosition (position);
            const auto counter = static_cast<juce::uint32> (now());
            callListeners ([position, counter] (Listener& l) { l.currentTimeChanged (position, counter); });
        }

        // Recording may run past the end of the range: it neither stops nor loops there.
        if (! hasPassedEnd() || isRecording())
            return;
    }

    // The end of the range: stopping or looping tells listeners that may touch the model,
    // so the model lock comes first. Never block on it: the thread that deletes the
    // transport may hold it while it waits for this tick to end.
    auto& modelLock = modelLockOf (getController(), noModelLock());

    while (! modelLock.tryEnter())
    {
        if (closing)
            return;

        // Waits 1 ms between attempts, or less when the destructor signals that it is closing.
        closingSignal.wait (1);
    }

    // Declared before the transport lock, so it is destroyed after it and the locks are released
    // in reverse order.
    struct ExitAtEnd { juce::CriticalSection& lock; ~ExitAtEnd() { lock.exit(); } } exitModelLock { modelLock };
    const juce::ScopedLock sl (transportLock);

    // The transport lock was let go between the two parts, so a stop, seek or recording may have
    // changed what the first part saw.
    if (closing || ! isPlaying() || isRecording() || ! hasPassedEnd())
        return; // a command came first

    if (! isLoopEnabled())
    {
        stopPlayback (false, true);
        return;
    }

    const auto start = getLoopStart();
    setPosition (start);
    // Counts the rounds since playback last stopped: 1 on the first jump back, and 0 again after
    // stopPlayback.
    const int count = ++loopCount;
    callListeners ([count] (Listener& l) { l.loopRestarted (count); });
    // The same sequence as in rewind; setCurrentTime stamps a new start, restarts the timer and
    // clears the flag.
    seeking = true;
    timer->stop();
    setCurrentTime (start);
}

bool GlobalTransport::hasPassedEnd() const
{
    const auto end = getPlayRange().second;
    // Truncation asks for a full real millisecond beyond the end. With the end at 8000 and speed
    // 2, 8001 gives -0.5, which truncates to zero and does not count; 8002 gives -1 and does.
    return std::trunc (static_cast<double> (end - getCurrentTimeMs()) / speed.load()) < 0.0;
}

//==============================================================================
void GlobalTransport::valueChanged (juce::Value& value)
{
    Comp::Leaf::valueChanged (value);

    if (closing)
        return;

    juce::Value* member = nullptr;

    // The Value passed in need not be the member object itself, so the member is found by the
    // source they share.
    for (auto* v : { &zoom, &viewPosition, &totalDuration, &loopStart, &loopEnd, &playbackSpeed, &playing,
                     &loopSwitch, &snap, &gridValue, &timeFormat, &numerator, &denominator, &laneChoice })
        if (value.refersToSameSourceAs (*v))
            member = v;

    if (member == nullptr)
        return;

    if (member == &playbackSpeed && ! isUsableSpeed (static_cast<double> (playbackSpeed.getValue())))
    {
        // A speed of 0 or below (or not a number) is refused: the Value returns to the
        // speed in use, so nothing divides by it.
        playbackSpeed.setValue (speed.load());
        // The write above arrives here again as a change to the speed already in use, which
        // playbackSpeedValueChanged ignores.
        return;
    }

    // Just the member is captured, not its value: work that was deferred reads the setting as it
    // stands when it runs.
    runLockedOrDefer ([this, member] { reactTo (*member); });
}

void GlobalTransport::reactTo (juce::Value& v)
{
    if (&v == &zoom)
    {
        callListeners ([] (Listener& l) { l.zoomChanged(); });
        updateTempo();
    }
    else if (&v == &viewPosition)
    {
        const int position = getViewPosition();
        callListeners ([position] (Listener& l) { l.viewPositionChanged (position); });

        // Scrolling is when the duration is fitted to the content. Shrinking is tried just when
        // nothing had to grow.
        if (! growDurationToFitKeyframes())
            shrinkDurationToFitKeyframes();
    }
    else if (&v == &totalDuration)
    {
        const auto duration = getTotalDuration();
        callListeners ([duration] (Listener& l) { l.totalDurationChanged (duration); });
    }
    else if (&v == &loopStart || &v == &loopEnd)
    {
        // With the loop off, moving its ends affects nothing that plays, and loopChanged is not
        // sent.
        if (isLoopEnabled())
            loopSettingsChanged();
    }
    else if (&v == &loopSwitch)
    {
        loopSettingsChanged();
    }
    else if (&v == &playbackSpeed)
    {
        playbackSpeedValueChanged();
    }
    else if (&v == &playing)
    {
        playingValueChanged();
    }
    else if (&v == &snap)
    {
        const bool on = static_cast<bool> (snap.getValue());
        callListeners ([on] (Listener& l) { l.snapChanged (on); });
    }
    else if (&v == &gridValue)
    {
        const auto grid = static_cast<juce::int64> (gridValue.getValue());
        callListeners ([grid] (Listener& l) { l.gridValueChanged (grid); });
    }
    else if (&v == &timeFormat)
    {
        const int format = getTimeFormat();
        callListeners ([format] (Listener& l) { l.timeFormatChanged (format); });
        updateTempo();
    }
    else if (&v == &numerator || &v == &denominator)
    {
        callListeners ([] (Listener& l) { l.timeSignatureChanged(); });
        updateTempo();
    }
    else if (&v == &laneChoice)
    {
        const int choice = getLaneChoice();
        callListeners ([choice] (Listener& l) { l.laneChoiceChanged (choice); });
    }
}

void GlobalTransport::shutdownRequested()
{
    runLockedOrDefer ([this]
    {
        // Recording ends before playback, so its listeners hear of it while the transport is still
        // playing.
        if (isRecording())
            stopRecording();

        if (isPlaying())
            stopPlayback (false, true);
    });
}

//==============================================================================
void GlobalTransport::setPosition (juce::int64 t)
{
    currentTime.setValue (ms (t));
    // Worked out before the spin lock is taken: getMusicalTime reads the tempo under the same
    // lock, and a juce::SpinLock is not re-entrant, so the thread would wait for itself.
    const auto musical = getMusicalTime (static_cast<double> (t));
    const juce::SpinLock::ScopedLockType sl (stateLock);
    musicalPosition = musical;
}

void GlobalTransport::setPlayingState (bool isNowPlaying)
{
    if (! isNowPlaying)
    {
        // Clears the running flag first, so whoever reacts to the Value gets the published
        // position and not one that still advances.
        auto t = getTiming();
        t.running = false;
        setTiming (t);
    }

    // The atomic first: the Value's notification finds the state already in place.
    playingState = isNowPlaying;
    playing.setValue (isNowPlaying);
}

void GlobalTransport::setTiming (const Timing& newTiming)
{
    const juce::SpinLock::ScopedLockType sl (stateLock);
    timing = newTiming;
}

GlobalTransport::Timing GlobalTransport::getTiming() const
{
    const juce::SpinLock::ScopedLockType sl (stateLock);
    return timing;
}

GlobalTransport::Tempo GlobalTransport::getTempo() const
{
    const juce::SpinLock::ScopedLockType sl (stateLock);
    return tempo;
}

juce::int64 GlobalTransport::now() const
{
    auto* c = getController();
    return (c != nullptr ? c->getClock() : Clock::getSystemClock()).getMilliseconds();
}

std::pair<juce::int64, juce::int64> GlobalTransport::getPlayRange() const
{
    if (isLoopEnabled())
        return { getLoopStart(), getLoopEnd() };

    return { 0, getTotalDuration() };
}

juce::int64 GlobalTransport::getCurrentTimeMs() const
{
    return static_cast<juce::int64> (currentTime.getValue());
}

//==============================================================================
bool GlobalTransport::isLoopEnabled() const         { return static_cast<bool> (loopSwitch.getValue()); }
bool GlobalTransport::getFollowScroll() const       { return static_cast<bool> (followScroll.getValue()); }
int GlobalTransport::getTimeFormat() const          { return static_cast<int> (timeFormat.getValue()); }
int GlobalTransport::getLaneChoice() const          { return static_cast<int> (laneChoice.getValue()); }
int GlobalTransport::getViewPosition() const        { return static_cast<int> (viewPosition.getValue()); }
int GlobalTransport::getViewValue() const           { return static_cast<int> (viewValue.getValue()); }
juce::int64 GlobalTransport::getTotalDuration() const { return static_cast<juce::int64> (totalDuration.getValue()); }
juce::int64 GlobalTransport::getLoopStart() const   { return static_cast<juce::int64> (loopStart.getValue()); }
juce::int64 GlobalTransport::getLoopEnd() const     { return static_cast<juce::int64> (loopEnd.getValue()); }
juce::int64 GlobalTransport::getPlaybackStartOffset() const { return getTiming().startOffset; }
// The time from the start of playback to the start of recording: stamps of 10000 and 12500 give
// 2500. It is zero or slightly negative when recording itself started the playback.
juce::int64 GlobalTransport::getRecordingLead() const       { return recordStartStamp.load() - getTiming().startStamp; }

double GlobalTransport::getBeatsPerMinute() const          { return getTempo().beatsPerMinute; }
double GlobalTransport::getMillisecondsPerBeat() const     { return getTempo().msPerBeat; }
double GlobalTransport::getMillisecondsPerBar() const      { return getTempo().msPerBar; }
double GlobalTransport::getMillisecondsPerSixteenth() const { return getTempo().msPerSixteenth; }
double GlobalTransport::getMillisecondsPerTick() const     { return getTempo().msPerTick; }

GlobalTransport::MusicalTime GlobalTransport::getMusicalPosition() const
{
    const juce::SpinLock::ScopedLockType sl (stateLock);
    return musicalPosition;
}

//==============================================================================
juce::int64 GlobalTransport::computeCurrentTime()
{
    // Copied once, so stamp, speed and offset belong to the same start even if another thread
    // restarts playback meanwhile.
    const auto t = getTiming();

    if (! t.running)
        return getCurrentTimeMs();

    const juce::int64 elapsed = now() - t.startStamp;
    // Started at stamp 10000 from offset 4000 at speed 2, a clock reading of 10250 gives 250 * 2 +
    // 4000 = 4500. Computing from the stamp keeps late or missed ticks from adding up to drift.
    auto position = static_cast<juce::int64> (std::trunc (static_cast<double> (elapsed) * t.speed)) + t.startOffset;

    if (position < 2)
        position = 0;

    lastComputedPosition = position;
    return position;
}

GlobalTransport::MusicalTime GlobalTransport::getMusicalTime (double x) const
{
    const auto t = getTempo();
    // Each remainder is taken from the full time, and differences of neighbouring remainders give
    // the units. At speed 1 in 4/4, 2630 ms leaves 5 over a sixteenth of 125, 130 over a beat of
    // 500 and 630 over a bar of 2000: bar 2, beat 2, sixteenth 2, tick 11, since all four count
    // from 1.
    const double a = std::fmod (x, t.msPerSixteenth);
    const double ticks = std::round (a / t.msPerTick);
    const double c = std::fmod (x, t.msPerBeat);
    const double sixteenths = std::round ((c - a) / t.msPerSixteenth);
    const double e = std::fmod (x, t.msPerBar);
    const double beats = std::round ((e - c) / t.msPerBeat);
    const double bars = std::round ((x - e) / t.msPerBar);
    return { bars + 1.0, beats + 1.0, sixteenths + 1.0, ticks + 1.0 };
}

double GlobalTransport::musicalToMilliseconds (double bars, double beats, double sixteenths, double ticks) const
{
    const auto t = getTempo();
    // The inverse of getMusicalTime, with the 1 each unit starts from taken off first: 2, 2, 2, 11
    // gives 500 + 2000 + 125 + about 5.2 ms. Ticks were rounded there, so a round trip can differ
    // by a fraction of a tick.
    return (beats - 1.0) * t.msPerBeat + (bars - 1.0) * t.msPerBar
         + (sixteenths - 1.0) * t.msPerSixteenth + (ticks - 1.0) * t.msPerTick;
}

bool GlobalTransport::isWithinTick (double a, double b) const
{
    return std::abs (a - b) < getTempo().msPerTick;
}

GlobalTransport::Tempo GlobalTransport::computeTempo (double speedToUse) const
{
    Tempo t;
    // Speed 1 stands for 120 beats per minute, or 500 ms a beat; speed 1.5 gives 180 and about 333
    // ms.
    t.beatsPerMinute = 120.0 * speedToUse;
    t.msPerBeat = 60000.0 / t.beatsPerMinute;
    t.msPerBar = t.msPerBeat * static_cast<double> (numerator.getValue());
    // The denominator sets how many sixteenths share a beat: 4 gives 16 / 4 = 4 of them, 125 ms
    // each at speed 1, while 8 gives 2 of 250 ms. The beat's own length does not depend on it.
    t.msPerSixteenth = t.msPerBeat / (16.0 / static_cast<double> (denominator.getValue()));
    t.msPerTick = t.msPerSixteenth / 240.0;
    return t;
}

void GlobalTransport::updateTempo()
{
    // Computed first and stored under the spin lock, so readers get a complete set of tempo values
    // and never a mix of old and new.
    const auto t = computeTempo (speed.load());
    const juce::SpinLock::ScopedLockType sl (stateLock);
    tempo = t;
}

//==============================================================================
juce::int64 GlobalTransport::getLatestKeyframeTime() const
{
    auto* c = getController();
    auto* model = c != nullptr ? c->getModel() : nullptr;

    // A model being torn down is not walked; the result is then the same as for an empty timeline.
    if (model == nullptr || model->isBeingDestroyed())
        return 0;

    juce::int64 latest = 0;

    for (int i = 0; i < model->getNumTimelineLanes(); ++i)
        if (auto* lane = model->getTimelineLane (i))
            latest = juce::jmax (latest, lane->getLastKeyframeTime());

    // Clips end where their last keyframe's placement ends.
    for (int i = 0; i < model->getNumRecordingLanes(); ++i)
        if (auto* lane = model->getRecordingLane (i))
            for (auto choice : { MessageClip::keyLane, MessageClip::interpolatedLane })
                latest = juce::jmax (latest, lane->getLaneEndTime (choice));

    return latest;
}

bool GlobalTransport::growDurationToFitKeyframes()
{
    auto* c = getController();

    if (c == nullptr || c->getModel() == nullptr)
        return false;

    const auto latest = getLatestKeyframeTime();
    const auto duration = getTotalDuration();

    // Grows once the last keyframe enters the final 5 percent: with a duration of 60000 and a
    // keyframe at 58000, the limit of 57000 is passed and the duration becomes 72500.
    if (static_cast<double> (latest) > 0.95 * static_cast<double> (duration))
    {
        totalDuration.setValue (ms (static_cast<juce::int64> (static_cast<double> (static_cast<float> (latest)) * 1.25)));
        return true;
    }

    return false;
}

bool GlobalTransport::shrinkDurationToFitKeyframes()
{
    auto* c = getController();

    if (c == nullptr || c->getModel() == nullptr)
        return false;

    const auto latest = static_cast<double> (static_cast<float> (getLatestKeyframeTime()));
    const auto duration = getTotalDuration();

    // Shrinks just when the duration exceeds 1.5 times the last keyframe time, and then aims at
    // 1.25 times. That result lies between the two thresholds, so a fitted duration triggers
    // neither growing nor shrinking again.
    if (static_cast<double> (static_cast<float> (duration)) <= latest * 1.5)
        return false;

    auto fitted = static_cast<juce::int64> (latest * 1.25);

    // An active loop must stay inside the timeline, so its end is a lower bound here, as
    // defaultDuration is below.
    if (isLoopEnabled())
        fitted = juce::jmax (fitted, getLoopEnd());

    fitted = juce::jmax (fitted, defaultDuration);

    // When a lower bound decides the result, the test above keeps passing on later calls; this
    // avoids writing the same duration again.
    if (fitted == duration)
        return false;

    totalDuration.setValue (ms (fitted));
    return true;
}

void GlobalTransport::fitDurationToKeyframes()
{
    if (! growDurationToFitKeyframes())
        shrinkDurationToFitKeyframes();
}

void GlobalTransport::extendDurationWhileRecording (juce::int64 position)
{
    if (! isRecording())
        return;

    const auto duration = static_cast<double> (static_cast<float> (getTotalDuration()));

    // Extends by a quarter from 80 percent on, ahead of the recording position: at a duration of
    // 60000, position 48001 makes it 75000. Each call makes at most one such step.
    if (static_cast<double> (position) > duration * 0.8)
        totalDuration.setValue (ms (static_cast<juce::int64> (duration * 1.25)));
}
