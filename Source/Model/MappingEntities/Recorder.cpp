/*
 * Captures incoming messages into the current take with their time since the start of recording,
 * and replays them at the same distances from its own thread. Atomic flags steer capture and
 * playback, while the matching values and listeners tell the rest of the program. The recorder
 * lock guards the current take, the position and the next index; work that calls out is queued
 * under it and runs once the thread has let go. The thread alternates between playback steps and
 * interruptible sleeps, so a change that it must notice is made first and the thread woken
 * afterwards. Where both are needed, the model lock is taken before the recorder lock.
 */
#include "Recorder.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveAddressInstance.h"
#include "../../Patterns/ScopedLockingValueSource.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Patterns/Visitor/Visitor.h"
#include "../../Program/Threading/ModelLockAttempt.h"

#include <limits>

namespace
{
    // The take list is the third child: the constructor adds it after the collections of the base
    // class. Adding a collection before it would make getTakeList return the wrong child.
    constexpr int takeListIndex = 2;
    // Replayed messages carry this time tag instead of the one they were recorded with.
    constexpr juce::uint64 replayTimeTag = 1;
    // Received again, on the internal road of recorders and instances, sending.
    constexpr auto replayOrigin = OscMessageForwarder::received;
    constexpr auto replayMode = OscMessageForwarder::passOn;
    constexpr auto replaySendFlag = OscMessageForwarder::sendOut;

    Clock& clockOf (Controller* c) { return c != nullptr ? c->getClock() : Clock::getSystemClock(); }
}

/** The recorder lock, with the owner bookkeeping that lets work queued under it run
    once the outermost scope of the thread has let go. */
class Recorder::ScopedRecorderLock
{
public:
    explicit ScopedRecorderLock (Recorder& r) : recorder (r)
    {
        recorder.recorderLock.enter();

        // The lock can be entered again by its owner, so only the outermost entry records the
        // thread. The depth is changed only while the lock is held and needs no protection of its
        // own.
        if (recorder.recorderLockDepth++ == 0)
            recorder.recorderLockOwner = juce::Thread::getCurrentThreadId();
    }

    ~ScopedRecorderLock()
    {
        const bool outermost = --recorder.recorderLockDepth == 0;

        // The owner is cleared before the lock is released. Done afterwards, it could wipe out the
        // id of the next thread that got in.
        if (outermost)
            recorder.recorderLockOwner = nullptr;

        recorder.recorderLock.exit();

        // Runs after the release, so the queued actions may call listeners or take the lock again.
        if (outermost)
            recorder.runPendingActions();
    }

private:
    Recorder& recorder;
    JUCE_DECLARE_NON_COPYABLE (ScopedRecorderLock)
};

//==============================================================================
Recorder::Recorder (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections),
      juce::Thread ("Recorder Thread"),
      recording (ScopedLockingValueSource::makeValue (false)),
      playing (ScopedLockingValueSource::makeValue (false)),
      looping (ScopedLockingValueSource::makeValue (false)),
      echo (ScopedLockingValueSource::makeValue (false)),
      clock (clockOf (c)),
      sleeper (clock)
{
    // JUCE creates the shared pointer behind weak references on first use and without locking.
    // Creating it here keeps two threads from racing to do so.
    masterReference.getSharedPointer (this);

    if (createCollections)
        addComposite ("RecordedTakes");

    if (c != nullptr)
        c->addListener (this);

    // Until this is set, setPlaybackPosition does nothing, so calls during construction cannot
    // seek.
    constructed = true;
}

// A copy starts idle, with looping and echo off whatever the other recorder had set. It registers
// with the controller for itself.
Recorder::Recorder (const Recorder& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      Controller::Listener(),
      Location::Listener(),
      juce::Thread ("Recorder Thread"),
      recording (ScopedLockingValueSource::makeValue (false)),
      playing (ScopedLockingValueSource::makeValue (false)),
      looping (ScopedLockingValueSource::makeValue (false)),
      echo (ScopedLockingValueSource::makeValue (false)),
      clock (clockOf (other.getController())),
      sleeper (clock)
{
    masterReference.getSharedPointer (this);

    if (auto* c = getController())
        c->addListener (this);

    constructed = true;
}

Recorder::~Recorder()
{
    // Weak references to the recorder answer null from here on. The thread is joined next, before
    // the listeners and members it uses are taken down.
    masterReference.clear();
    stopThreadPromptly();

    if (auto* source = sourceLocation.get())
    {
        source->removeListener (static_cast<Location::Listener*> (this));
        source->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    stopListeningToTake (currentTake.get());

    if (auto* c = getController())
        c->removeListener (this);

    removeAllInstances();
    recorderListeners.clear();
}

juce::XmlElement* Recorder::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* Recorder::clone() const              { return new Recorder (*this); }

//==============================================================================
void Recorder::removeSource (AddressInstance* instance)
{
    auto* c = getController();

    // The removal goes through an undoable command. While an undo or redo runs nothing is pushed,
    // since that would add a new command in the middle of it.
    if (c != nullptr && hasSourceInstance (instance) && ! c->getCommandManager().isUndoRedoInProgress())
        c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this, AddressInstance::sourceSide));
}

void Recorder::removeDestination (AddressInstance* instance)
{
    auto* c = getController();

    if (c != nullptr && hasDestinationInstance (instance) && ! c->getCommandManager().isUndoRedoInProgress())
        c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this, AddressInstance::destinationSide));
}

bool Recorder::handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                              const juce::Array<juce::var>& values, Location* source,
                              AddressInstance*, juce::uint64 timeTag)
{
    // A cheap test without the lock for the usual case of not recording. It is repeated under the
    // lock because recording may stop in between.
    if (! recordingFlag)
        return false;

    const ScopedRecorderLock sl (*this);
    auto* take = currentTake.get();

    if (! recordingFlag || take == nullptr)
        return false;

    // With a source location set, only its messages are captured; without one, messages from every
    // location are.
    if (auto* only = sourceLocation.get(); only != nullptr && source != only)
        return false;

    const juce::Array<juce::var> copied (values);
    const auto now = clock.getMilliseconds();

    auto& table = take->getAddressTable();
    int addressIndex = table.indexOf (addressPattern);

    // Messages store an index into the take's address table instead of the text. With two
    // addresses in the table, a new one gets index 2, and its later messages find that same index.
    if (addressIndex < 0)
    {
        table.add (addressPattern);
        addressIndex = table.size() - 1;
    }

    if (source != nullptr && ! take->hasLocation (source))
        take->addLocation (source);

    auto message = std::make_unique<RecorderMessage> ("msg_" + juce::String (take->getNumChildren()), getController());
    // The recording time is relative to the start: started at 10000 and received at 10250, the
    // message is stored at 250 ms.
    message->setMessage (typeTags, copied, (juce::int64) timeTag, now - recordingStart, addressIndex, source);
    take->addMessage (message.release());
    // Capturing does not count as handling the message: the answer is false here as on the early
    // returns.
    return false;
}

void Recorder::markDeleted()
{
    MappingEntity::markDeleted();
    stopListeningToTake (getCurrentTake());
}

void Recorder::unmarkDeleted()
{
    MappingEntity::unmarkDeleted();
    listenToTake (getCurrentTake());
}

//==============================================================================
void Recorder::captureMarker (const juce::String& suffix, juce::uint64 timeTag)
{
    // The marker takes the normal capture path, so it is stored only while recording is on and a
    // take is set. Passing the recorder's own source location gets it past the location filter.
    handleMessage ("/QEL" + updatePath().toString() + suffix, {}, {}, sourceLocation.get(), nullptr, timeTag);
}

void Recorder::startRecording()
{
    {
        // The start is stamped before anything can be captured against it.
        const ScopedRecorderLock sl (*this);
        recordingStart = clock.getMilliseconds();
        playingFlag = false;
        recordingFlag = true;
    }

    // The values are set after the lock is released, so whatever reacts to them does not run under
    // it. The flags are already in place by then.
    recording = true;
    playing = false;
    captureMarker ("/Start", 0);

    auto* take = getCurrentTake();
    callListeners ([take] (Listener& l) { l.takeChanged (take, 0); });
    callListeners ([] (Listener& l) { l.recordingStateChanged (true); });

    if (auto* c = getController())
        c->markDocumentChanged();

    wakeThread();
}

void Recorder::stopRecording()
{
    if (auto* c = getController())
        c->markDocumentChanged();

    // The end marker must be captured before recordingFlag is cleared, or handleMessage would drop
    // it. It also has to precede the reading of the duration below.
    captureMarker ("/End", (juce::uint64) clock.getMilliseconds());

    if (auto* take = getCurrentTake())
    {
        juce::int64 duration = 0;

        {
            const ScopedRecorderLock sl (*this);
            duration = take->getDuration();
        }

        // A finished recording is given its full length as playback range. These writes can come
        // back through valueChanged, so they are made outside the lock.
        take->getStartValue() = juce::var (juce::int64 (0));
        take->getEndValue() = juce::var (duration);
    }

    {
        const ScopedRecorderLock sl (*this);
        recordingFlag = false;
        playingFlag = false;
    }

    recording = false;
    playing = false;

    auto* take = getCurrentTake();
    const auto duration = getCurrentTakeDuration();
    callListeners ([take, duration] (Listener& l) { l.takeChanged (take, duration); });
    callListeners ([] (Listener& l) { l.recordingStateChanged (false); });
    wakeThread();
}

void Recorder::startPlayback()
{
    auto* take = getCurrentTake();

    // Without a take or with an empty one, playback does not start and no listener is told.
    if (take == nullptr || take->getNumMessages() == 0)
        return;

    const auto start = take->getStart(), current = take->getCurrent(), end = take->getEnd();
    // Playback resumes from the current position when that lies in the range, and otherwise begins
    // at its start. In a range of 1000 to 5000, a current position of 3000 stays, while 6000
    // becomes 1000. The seek comes before the flag is set, so that the thread starts with a
    // matching index.
    setPlaybackPosition (start <= current && current <= end ? current : start);

    {
        const ScopedRecorderLock sl (*this);
        playbackStart = clock.getMilliseconds();
        playingFlag = true;
    }

    playing = true;
    callListeners ([] (Listener& l) { l.playbackStateChanged (true); });

    // The thread is started by the first playback and then sleeps between playbacks, as run
    // returns only on an exit request. Later starts just wake it.
    if (isThreadRunning())
        wakeThread();
    else
        startThread (juce::Thread::Priority::highest);
}

void Recorder::stopPlayback()
{
    bool wasPlaying = false;

    {
        const ScopedRecorderLock sl (*this);
        playbackStart = -1;
        // The exchange tells whether this call ended the playback, so listeners are not told of a
        // stop when nothing was playing.
        wasPlaying = playingFlag.exchange (false);
        loopCount = 0;

        if (auto* take = currentTake.get())
            seekLocked (*take, position);
    }

    playing = false;

    if (wasPlaying)
        callListeners ([] (Listener& l) { l.playbackStateChanged (false); });

    wakeThread();
}

void Recorder::shutdownRequested()
{
    // Called under the controller's listener lock: flags only, no recorder lock.
    recordingFlag = false;
    playingFlag = false;
    recording = false;
    playing = false;
    // Ends a wait of the playback thread, which then sees the cleared flag.
    wakeThread();
}

void Recorder::setPlaybackPosition (juce::int64 positionMs)
{
    // A recorder without its take list, for instance one still being read in, has nothing to seek
    // in.
    if (! constructed || getNumChildren() <= takeListIndex)
        return;

    const ScopedRecorderLock sl (*this);

    if (auto* take = currentTake.get())
        seekLocked (*take, positionMs);
}

// The caller holds the recorder lock. The next index becomes the first message at or after the
// position: with messages at 0, 100 and 250, position 120 gives index 2, and so does 250. Position
// 300 is past them all and also gives 2, the last one. An empty take gives 0.
void Recorder::seekLocked (RecorderTake& take, juce::int64 positionMs)
{
    const int n = take.getNumMessages();
    int index = 0;

    // A child of the list that is no message (getMessage answers null) is passed over.
    for (; index < n; ++index)
        if (auto* message = take.getMessage (index); message != nullptr && message->getRecordingTime() >= positionMs)
            break;

    if (index < n || n == 0)
    {
        nextIndex = index;
        lastPlayedTime = positionMs;
    }
    else
    {
        // Nothing that late: a following start plays the last message once.
        nextIndex = n - 1;
    }

    position = positionMs;

    const juce::WeakReference<RecorderTake> weakTake (&take);
    // Writing the take's value calls back into valueChanged, so it waits until the lock is
    // released. The take may be deleted by then, hence the weak reference.
    afterUnlock ([weakTake, positionMs]
    {
        if (auto* t = weakTake.get())
            t->getCurrentValue() = juce::var (positionMs);
    });
    notifyListeners ([positionMs] (Listener& l) { l.playbackPositionSet (juce::var (positionMs), positionMs); });
}

int Recorder::getNextIndex() const
{
    const juce::ScopedLock sl (recorderLock);
    return nextIndex;
}

//==============================================================================
void Recorder::setCurrentTake (RecorderTake* take)
{
    RecorderTake* old = nullptr;

    {
        const ScopedRecorderLock sl (*this);
        // Only the switch itself is made under the lock. Listeners are moved and told afterwards,
        // outside it.
        old = currentTake.get();
        currentTake = take;
    }

    if (old != take)
    {
        stopListeningToTake (old);
        listenToTake (take);
    }

    // Each take remembers its own current position, so the next index is worked out again for the
    // new take.
    if (take != nullptr)
        setPlaybackPosition (take->getCurrent());

    const auto duration = take != nullptr ? getCurrentTakeDuration() : juce::int64 (0);
    callListeners ([take, duration] (Listener& l) { l.takeChanged (take, duration); });
}

void Recorder::removeTake (RecorderTake* take)
{
    auto* list = getTakeList();

    if (take == nullptr || list == nullptr)
        return;

    // The recorder lets go of its current take before the list changes, so it no longer listens to
    // or plays the one being removed.
    setCurrentTake (nullptr);

    if (list->indexOfChild (take) >= 0)
        list->removeChild (take, false, true);

    // The last take left in the list becomes current; with none left the recorder stays without
    // one.
    if (getNumTakes() > 0)
        setCurrentTake (getTake (getNumTakes() - 1));
}

void Recorder::addTake (RecorderTake* take)
{
    // The take is only put in the list. Making it current is up to the caller, through
    // setCurrentTake.
    if (auto* list = getTakeList(); list != nullptr && take != nullptr)
        list->insertChild (take, -1, true);
}

Comp::Component* Recorder::getTakeList() const
{
    return getNumChildren() > takeListIndex ? getChild (takeListIndex) : nullptr;
}

int Recorder::getNumTakes() const
{
    auto* list = getTakeList();
    return list != nullptr ? list->getNumChildren() : 0;
}

RecorderTake* Recorder::getTake (int index) const
{
    auto* list = getTakeList();
    return list != nullptr && juce::isPositiveAndBelow (index, list->getNumChildren())
               ? dynamic_cast<RecorderTake*> (list->getChild (index)) : nullptr;
}

RecorderTake* Recorder::getCurrentTake() const
{
    // The getters use a plain lock instead of ScopedRecorderLock, as they queue no work that would
    // have to run after it.
    const juce::ScopedLock sl (recorderLock);
    return currentTake.get();
}

void Recorder::listenToTake (RecorderTake* take)
{
    if (take == nullptr)
        return;

    take->addListener (static_cast<Comp::Component::Listener*> (this));

    // The list of values must match the one in stopListeningToTake, or a listener would stay
    // attached to a take that is no longer current.
    for (auto* v : { &take->getCurrentValue(), &take->getStartValue(), &take->getEndValue() })
        ValueListeners::attach (*v, this);
}

void Recorder::stopListeningToTake (RecorderTake* take)
{
    if (take == nullptr)
        return;

    take->removeListener (static_cast<Comp::Component::Listener*> (this));

    for (auto* v : { &take->getCurrentValue(), &take->getStartValue(), &take->getEndValue() })
        ValueListeners::detach (*v, this);
}

//==============================================================================
bool Recorder::isRecording() const { return (bool) recording.getValue(); }
// These answers come from the values, which are set after the flags. Capture and the playback
// thread test the flags, so the two may differ for a moment.
bool Recorder::isPlaying() const   { return (bool) playing.getValue(); }
bool Recorder::isLooping() const   { return (bool) looping.getValue(); }
bool Recorder::isEcho() const      { return (bool) echo.getValue(); }

void Recorder::setLooping (bool shouldLoop)
{
    if (auto* c = getController())
        c->markDocumentChanged();

    looping = shouldLoop;

    if (shouldLoop)
        wakeThread();
}

void Recorder::setEcho (bool shouldEcho) { echo = shouldEcho; }

juce::int64 Recorder::getCurrentTakeDuration() const
{
    const juce::ScopedLock sl (recorderLock);
    auto* take = currentTake.get();
    return take != nullptr ? take->getDuration() : 0;
}

//==============================================================================
void Recorder::setLocation (Location* location, bool)
{
    // The recorder listens to a location under two interfaces, and each registration is removed
    // separately. The casts choose which one is meant.
    if (auto* old = sourceLocation.get())
    {
        old->removeListener (static_cast<Location::Listener*> (this));
        old->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    {
        const ScopedRecorderLock sl (*this);
        sourceLocation = location;
    }

    if (location != nullptr)
    {
        location->addListener (static_cast<Location::Listener*> (this));
        location->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // Null is a valid location: recording then accepts every source, and playback uses the
    // location stored with each message.
    callListeners ([location] (Listener& l) { l.sourceLocationChanged (location); });
    wakeThread();
}

Location* Recorder::getLocation() const
{
    const juce::ScopedLock sl (recorderLock);
    return sourceLocation.get();
}

void Recorder::willBeDeleted (Comp::Component* component)
{
    // Address instances are not dealt with here; the recorder reacts only to its location and its
    // current take.
    if (component == nullptr || dynamic_cast<AddressInstance*> (component) != nullptr)
        return;

    if (auto* location = dynamic_cast<Location*> (component))
    {
        locationToBeDeleted (location);
        return;
    }

    if (component == getCurrentTake())
        stopListeningToTake (static_cast<RecorderTake*> (component));
}

void Recorder::locationToBeDeleted (Location* location)
{
    auto* c = getController();

    // Only the location the recorder currently uses matters; the deletion of another one changes
    // nothing here.
    if (location == nullptr || c == nullptr || location != getLocation())
        return;

    auto& commands = c->getCommandManager();

    if (commands.isUndoRedoInProgress())
        return;

    // The operation can outlive both the recorder and the location while it sits in the undo
    // history, so it holds weak references. The first function clears the location and the second
    // puts it back, or sets null when it is gone.
    const juce::WeakReference<Recorder> self (this);
    const juce::WeakReference<Location> weakLocation (location);

    commands.push (std::make_unique<UndoableOperation> (c,
        [self]
        {
            if (auto* r = self.get())
                r->setLocation (nullptr, true);

            return true;
        },
        [self, weakLocation]
        {
            if (auto* r = self.get())
                r->setLocation (weakLocation.get(), true);

            return true;
        }));
}

void Recorder::valueChanged (juce::Value& value)
{
    auto* take = getCurrentTake();

    // Without a take the value cannot be one of its three, so the base class gets it. The same
    // goes below for a value that is none of them.
    if (take == nullptr)
    {
        Comp::Composite::valueChanged (value);
        return;
    }

    const bool currentChanged = value.refersToSameSourceAs (take->getCurrentValue());
    const bool startChanged = value.refersToSameSourceAs (take->getStartValue());
    const bool endChanged = value.refersToSameSourceAs (take->getEndValue());

    if (! (currentChanged || startChanged || endChanged))
    {
        Comp::Composite::valueChanged (value);
        return;
    }

    const auto current = take->getCurrent(), start = take->getStart(), end = take->getEnd();

    if (startChanged)
    {
        if (end < start || start < 0)
            take->getStartValue() = juce::var (juce::int64 (0));

        if (current < start)
            setPlaybackPosition (start);
    }

    if (endChanged)
    {
        const auto duration = getCurrentTakeDuration();

        // An end beyond the take is cut to its duration: with 5000 ms recorded, 7000 becomes 5000.
        // An end before the start is likewise replaced by the duration.
        if (end < start || duration < end)
            take->getEndValue() = juce::var (duration);

        if (end < current)
            setPlaybackPosition (start);
    }

    // A new current position is only reported, not turned into a seek. Seeks and playback steps
    // write this value themselves, so seeking here would feed back into them.
    if (currentChanged)
        callListeners ([take] (Listener& l) { l.currentPositionChanged (take); });
    else
    {
        const auto duration = getCurrentTakeDuration();
        callListeners ([take, duration] (Listener& l) { l.takeChanged (take, duration); });
    }
}

//==============================================================================
void Recorder::addListener (Listener* listener)
{
    recorderListeners.add (listener);
}

void Recorder::removeListener (Listener* listener)
{
    recorderListeners.remove (listener);
}

bool Recorder::thisThreadHoldsRecorderLock() const noexcept
{
    // Readable without the lock: only the calling thread ever stores its own id, so a match cannot
    // come from another thread.
    return recorderLockOwner.load() == juce::Thread::getCurrentThreadId();
}

void Recorder::afterUnlock (std::function<void()> action)
{
    // Without the lock the action runs at once, before this method returns. With it, the action
    // waits for the thread's outermost ScopedRecorderLock to end.
    if (! thisThreadHoldsRecorderLock())
    {
        action();
        return;
    }

    const juce::ScopedLock sl (pendingLock);
    // The entry carries the thread's id because another thread can take the recorder lock and
    // queue its own work before this thread has run its pending actions.
    pendingActions.emplace_back (juce::Thread::getCurrentThreadId(), std::move (action));
}

void Recorder::runPendingActions()
{
    const auto me = juce::Thread::getCurrentThreadId();

    for (;;)
    {
        std::function<void()> action;

        {
            const juce::ScopedLock sl (pendingLock);
            // Takes the oldest entry of this thread only. Those of another thread may have been
            // queued under a lock which that thread still holds.
            auto it = std::find_if (pendingActions.begin(), pendingActions.end(),
                                    [me] (const auto& entry) { return entry.first == me; });

            if (it == pendingActions.end())
                return;

            action = std::move (it->second);
            // The entry is removed and pendingLock released before the action runs, so the action
            // can queue more work or take the recorder lock without meeting itself again.
            pendingActions.erase (it);
        }

        action();
    }
}

void Recorder::callListeners (const std::function<void (Listener&)>& callback)
{
    // Never under the recorder lock: a listener may ask the recorder for its state.
    if (thisThreadHoldsRecorderLock())
    {
        // Called under the lock, the callback is queued and comes back through this method once
        // the lock is free.
        notifyListeners (callback);
        return;
    }

    recorderListeners.call (callback);
}

void Recorder::notifyListeners (std::function<void (Listener&)> callback)
{
    afterUnlock ([this, callback = std::move (callback)] { callListeners (callback); });
}

//==============================================================================
void Recorder::wakeThread()
{
    sleeper.interrupt();
}

void Recorder::stopThreadPromptly()
{
    signalThreadShouldExit();
    // The cleared flag also ends a pending try for the model lock in playbackStep, so the thread
    // gets out even when the caller holds that lock.
    playingFlag = false;
    sleeper.interrupt();

    // Every wait of the thread ends on the interrupt, so it is joined, never killed.
    while (! waitForThreadToExit (100))
        sleeper.interrupt();
}

void Recorder::run()
{
    while (! threadShouldExit())
    {
        juce::int64 dueTime = 0;
        const auto step = playingFlag ? playbackStep (dueTime) : Step::idle;

        if (step == Step::idle)
        {
            // The flag is tested again because playback may have been started anew since the step.
            // Only a recorder that is still idle sleeps, with no due time, until it is
            // interrupted.
            if (! playingFlag && ! threadShouldExit())
                sleeper.sleepUntil (std::numeric_limits<juce::int64>::max());
        }
        else if (step == Step::waitUntil)
        {
            // An interrupt that neither stops playback nor ends the thread, such as one from
            // setLooping or setLocation, goes back to waiting for the same due time. The timing of
            // the replay is thus kept.
            while (! sleeper.sleepUntil (dueTime))
                if (threadShouldExit() || ! playingFlag)
                    break;
        }
    }
}

Recorder::Step Recorder::playbackStep (juce::int64& dueTime)
{
    // Only tried: whoever deletes the recorder may hold the model lock while joining this thread.
    auto* c = getController();
    const ModelLockAttempt modelLock (c != nullptr ? &c->getModelLock() : nullptr,
                                      [this] { return threadShouldExit() || ! playingFlag; });

    // No lock means the thread is to exit or playback has stopped. run tests both again, so
    // nothing more is done here.
    if (! modelLock)
        return Step::next;

    const ScopedRecorderLock sl (*this);

    // Playback may have been stopped while this thread waited for the locks.
    if (! playingFlag)
        return Step::next;

    auto* take = currentTake.get();
    const int n = take != nullptr ? take->getNumMessages() : 0;

    if (take == nullptr || n == 0)
    {
        // An emptied or removed take stops playback.
        if (take != nullptr)
            finishPlayback (*take);
        else
            announceStop();

        return Step::idle;
    }

    const auto start = take->getStart(), end = take->getEnd();
    bool endReached = false;
    juce::int64 wait = -1;

    if (auto* message = take->getMessage (nextIndex))
    {
        if (message->getRecordingTime() > end)
        {
            endReached = true;
        }
        else
        {
            // Position is the time the replay has reached. Starting at 0 with a first message at
            // 50 gives a wait of 50; the position then moves to 50 before the sleep, so the next
            // step finds a wait of 0 and plays the message.
            wait = message->getRecordingTime() - position;

            if (wait <= 0)
            {
                playMessage (*take, *message);
                lastPlayedTime = message->getRecordingTime();
                ++nextIndex;
                // Marks the message as played, so that the wait is chosen below from the gap to
                // the next one.
                wait = -1;
            }
        }
    }

    // Playing may have changed the take (a deleted location, a capture).
    const int remaining = take->getNumMessages();
    // Read again by index, as the message used above may be gone after playing.
    auto* next = take->getMessage (nextIndex);

    if (next != nullptr)
    {
        nextTime = next->getRecordingTime();

        // A next message at or past the end shortens the wait to what is left of the range. With
        // end 200, position 100 and the next message at 250, the wait is 100 and not 150. The
        // following step then sees 250 > 200 and ends the pass without playing it.
        if (end - position > 0 && nextTime >= end)
            wait = end - position;

        position = nextTime;

        const juce::WeakReference<RecorderTake> weakTake (take);
        const auto newPosition = nextTime;
        // Queued like the write in seekLocked, because the value's listeners must not run under
        // the lock.
        afterUnlock ([weakTake, newPosition]
        {
            if (auto* t = weakTake.get())
                t->getCurrentValue() = juce::var (newPosition);
        });
    }

    if (next == nullptr || (endReached && wait <= 0))
    {
        // A range of no length would loop without ever waiting.
        if (isLooping() && end > start && remaining > 0)
        {
            // Going back to the start sets the next index and the position together, and the
            // following step carries on from there without stopping.
            seekLocked (*take, start);
            ++loopCount;
            return Step::next;
        }

        finishPlayback (*take);
        return Step::idle;
    }

    if (wait > 0)
    {
        // The due time is an absolute time on the recorder's clock, so an interrupted sleep can be
        // resumed without working out the remainder.
        dueTime = clock.getMilliseconds() + wait;
        return Step::waitUntil;
    }

    // The first message has no message before it: no gap.
    auto* previous = nextIndex > 0 ? take->getMessage (nextIndex - 1) : nullptr;
    // After a message at 100 has been played and with the next at 250, the thread waits 150 ms.
    // Messages recorded in the same millisecond have a gap of 0 and follow each other without a
    // sleep.
    const auto gap = previous != nullptr ? next->getRecordingTime() - previous->getRecordingTime() : 0;

    if (gap > 0)
    {
        dueTime = clock.getMilliseconds() + gap;
        return Step::waitUntil;
    }

    return Step::next;
}

void Recorder::finishPlayback (RecorderTake& take)
{
    playingFlag = false;
    // A position at or past the end goes back to the start, so the next playback begins anew; an
    // earlier one is kept. With a range of 0 to 5000, 5200 becomes 0 and 3000 stays.
    seekLocked (take, position >= take.getEnd() ? take.getStart() : position);
    announceStop();
}

void Recorder::announceStop()
{
    playingFlag = false;
    loopCount = 0;

    // The flag stops the thread at once, while the value and the listeners wait until the lock is
    // released.
    afterUnlock ([this]
    {
        playing = false;
        callListeners ([] (Listener& l) { l.playbackStateChanged (false); });
    });
}

void Recorder::playMessage (RecorderTake& take, const RecorderMessage& message)
{
    auto* location = sourceLocation.get();

    // The recorder's own location takes precedence; the one stored with the message is used only
    // when none is set.
    if (location == nullptr)
        location = message.getLocation();

    const auto& table = take.getAddressTable();

    // A message without a location, or whose address index is not in the table, is skipped
    // silently. The playback step still moves past it.
    if (location == nullptr || ! juce::isPositiveAndBelow (message.getAddressIndex(), table.size()))
        return;

    const auto address = table[message.getAddressIndex()];

    // Forwarding happens with the recorder lock held. If the message comes back to handleMessage
    // on this thread while recording, the lock can be entered again and the take may grow, which
    // is why playbackStep reads it afresh afterwards.
    if (auto* c = getController())
        c->getForwarderHandle().forwardMessage (address, message.getTypeTags(), message.getValues(), location,
                                                replayTimeTag, replayOrigin, replayMode, replaySendFlag);

    // Echo is an addition to the forwarding above: the location itself also sends the message.
    if (isEcho())
        location->sendMessage (address, message.getTypeTags(), message.getValues(), location, replayTimeTag, nullptr);
}
