/*
 * Carries MIDI both ways between devices and the router, and sends a transport's clock to the
 * output. An incoming message is decoded, then routed under the model lock once per matching node;
 * an outgoing one is encoded from its sender's node and sent at once. Device switching has one
 * path for input and one for output, where the closed and held flags override the properties.
 * followModelTransport decides which transport, if any, drives the follower, which shares the
 * output with ordinary sends. deviceLock is taken before outputLock, and the apply methods must be
 * called without deviceLock.
 */
#include "MidiLocation.h"
#include "MidiMessageCodec.h"
#include "../Addresses/MidiAddress.h"
#include "../AddressInstance.h"
#include "../Model.h"
#include "../Namespaces/MidiNodeRoot.h"
#include "../TimelineLanes/GlobalTransport.h"
#include "../../MidiClock/TransportClockFeed.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../OSC/OscTypes.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Platform/Midi/MidiPorts.h"
#include "../../Program/Threading/ModelLockAttempt.h"
#include "../../SettingsModel.h"

//==============================================================================
/** The location's listener of one transport: it renders the clock of each tick into the
    output and tells the device where playback starts and stops. Every callback runs
    under the transport lock, so the feed is used by one thread at a time. */
class MidiLocation::TransportFollower final : public GlobalTransport::Listener
{
public:
    /** Call with the transport lock held, so that no tick reaches a half-made follower. */
    TransportFollower (MidiLocation& l, GlobalTransport& t)
        : GlobalTransport::Listener (&t), location (l)
    {
        // A transport that already runs announces no start to a new follower, so the follower
        // begins here from the current time.
        if (t.isPlaying() || t.isRecording())
            begin (t, t.computeCurrentTime());
    }

    // Detaches here because the base destructor runs after feed is gone, and a callback in between
    // would use a destroyed member.
    ~TransportFollower() override { detachFromTransport(); }

    // The follower's own flag tells a start from a seek: playing reported while the flag is off
    // begins, while it is on only restarts the feed. Stopped reported while the flag is off does
    // nothing.
    void playStateChanged (bool isNowPlaying, bool) override
    {
        auto* t = getTransport();

        if (t == nullptr)
            return;

        if (isNowPlaying && ! playing)
            begin (*t, t->getPlaybackStartOffset());
        else if (isNowPlaying)
            feed.restartAt (t->getPlaybackStartOffset());   // a seek: the clock resynchronises
        else if (playing)
            end (*t, t->computeCurrentTime());
    }

    void playbackSpeedChanged() override
    {
        // Playback went on from where it was, at another tempo: the next block starts
        // there, and the clock points the device at the new position if it moved.
        if (auto* t = getTransport(); t != nullptr && playing)
            feed.restartAt (t->getPlaybackStartOffset());
    }

    void currentTimeChanged (juce::int64 positionMs, juce::uint32 counter) override
    {
        auto* t = getTransport();

        if (t == nullptr || ! playing)
            return;

        // The tick's counter is also the block's start time, so events are timed from the tick and
        // not from the moment this callback runs.
        juce::MidiBuffer block;
        feed.render (makeTick (*t, positionMs, counter), block);

        if (! block.isEmpty())
            location.sendBlock (block, static_cast<double> (counter));
    }

private:
    TransportClockFeed::Tick makeTick (GlobalTransport& t, juce::int64 positionMs, juce::uint32 counter) const
    {
        TransportClockFeed::Tick tick;
        tick.positionMs = positionMs;
        tick.counterMs = counter;
        tick.beatsPerMinute = t.getBeatsPerMinute();
        tick.playbackSpeed = t.getPlaybackSpeed();
        tick.denominator = static_cast<int> (t.getDenominatorValue().getValue());
        tick.playing = t.isPlaying();
        tick.recording = t.isRecording();
        tick.looping = t.isLoopEnabled();
        return tick;
    }

    /** Stops the clock at the position: Stop and the pointer there, a Continue armed. */
    void renderStopped (GlobalTransport& t, juce::int64 positionMs)
    {
        // Both flags are cleared on this copy because begin calls here when the transport may
        // already be running, and the feed must still see a stop. The counter can be 0 since the
        // result goes out at once, untimed.
        auto tick = makeTick (t, positionMs, 0);
        tick.playing = tick.recording = false;
        juce::MidiBuffer now;
        feed.render (tick, now);
        location.sendNow (now);
    }

    /** Start only from the beginning of the timeline (Start moves a device there);
        anywhere else the device gets the pointer now and Continue at the next sixteenth. */
    void begin (GlobalTransport& t, juce::int64 positionMs)
    {
        renderStopped (t, positionMs);
        playing = true;

        const auto quarterNotes = TransportClockFeed::toQuarterNotes (static_cast<double> (positionMs), t.getBeatsPerMinute(),
                                                                      static_cast<int> (t.getDenominatorValue().getValue()));

        // Position 0 rounds to 0 and gets Start; half a quarter note in, the value stays above 0,
        // Start is withheld and the armed Continue does the work.
        if (MidiClock::roundUpToQuarterBeat (quarterNotes) <= 0.0)
            location.sendNow (juce::MidiMessage::midiStart());

        // Comes after the stopped tick, which went through the same feed; the next tick then
        // renders from this position.
        feed.restartAt (positionMs);
    }

    void end (GlobalTransport& t, juce::int64 positionMs)
    {
        // From here on currentTimeChanged ignores ticks until the next begin.
        playing = false;
        renderStopped (t, positionMs);
    }

    MidiLocation& location;
    TransportClockFeed feed;
    bool playing = false;
};

//==============================================================================
MidiLocation::MidiLocation (const juce::String& root, const juce::String& name, Controller* c)
    : Location (root, name, c),
      inputDevice (ScopedLockingValueSource::makeValue (juce::String())),
      inputChannel (ScopedLockingValueSource::makeValue()),
      outputDevice (ScopedLockingValueSource::makeValue (juce::String())),
      outputChannel (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    // Attached once the values hold their initial contents, so construction triggers no device
    // switch.
    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

// Each property gets a value source of its own holding the other's current value, so later edits
// of one location do not reach the other. The MIDI address, the applied devices, the closed and
// held flags and the follower are not taken over.
MidiLocation::MidiLocation (const MidiLocation& other)
    : juce::Value::Listener(),
      Location (other),
      juce::MidiInputCallback(),
      inputDevice (ScopedLockingValueSource::makeValue (other.inputDevice.getValue())),
      inputChannel (ScopedLockingValueSource::makeValue (other.inputChannel.getValue())),
      outputDevice (ScopedLockingValueSource::makeValue (other.outputDevice.getValue())),
      outputChannel (ScopedLockingValueSource::makeValue (other.outputChannel.getValue()))
{
    masterReference.getSharedPointer (this);

    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

MidiLocation::~MidiLocation()
{
    // The input goes first so that no MIDI callback runs into the teardown; a clock tick that
    // arrives before the follower is gone finds no output and sends nothing.
    closeDevices();
    stopFollowingTransport();
    masterReference.clear();

    for (auto* v : getOwnValues())
        ValueListeners::detach (*v, this);
}

juce::XmlElement* MidiLocation::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* MidiLocation::clone() const              { return new MidiLocation (*this); }

juce::Array<juce::Value*> MidiLocation::getOwnValues()
{
    return { &inputDevice, &inputChannel, &outputDevice, &outputChannel };
}

MidiPorts* MidiLocation::getPorts() const
{
    auto* c = getController();
    return c != nullptr ? &c->getMidiPorts() : nullptr;
}

//==============================================================================
void MidiLocation::markDeleted()
{
    Location::markDeleted();
    // The properties keep their device identifiers, from which unmarkDeleted opens the devices
    // again.
    closeDevices();
    stopFollowingTransport();
}

void MidiLocation::unmarkDeleted()
{
    Location::unmarkDeleted();
    bool reopen = false;

    {
        const std::lock_guard<std::mutex> sl (deviceLock);
        auto* c = getController();

        // Only a closed location reopens, and none does while the controller shuts down, as
        // nothing would close the devices again after its shutdown call.
        if (closed && (c == nullptr || ! c->isShuttingDown()))
        {
            closed = false;
            reopen = true;
        }
    }

    // Runs after the block has released deviceLock: the apply methods lock that mutex themselves,
    // and it is not recursive.
    if (reopen)
    {
        applyInputDevice (inputDevice.toString());
        applyOutputDevice (outputDevice.toString());
    }

    followModelTransport();
}

// The follower may stay, since its sends find no output. The closed flag also stops later property
// changes from opening a device.
void MidiLocation::shutdown()
{
    closeDevices();
}

void MidiLocation::holdDevicesClosed()
{
    {
        const std::lock_guard<std::mutex> sl (deviceLock);
        held = true;
    }

    applyInputDevice ({});
    applyOutputDevice ({});
}

// Clears only the hold: a location that is also closed stays without devices until unmarkDeleted.
void MidiLocation::openDevices()
{
    {
        const std::lock_guard<std::mutex> sl (deviceLock);
        held = false;
    }

    applyInputDevice (inputDevice.toString());
    applyOutputDevice (outputDevice.toString());
}

void MidiLocation::closeDevices()
{
    {
        const std::lock_guard<std::mutex> sl (deviceLock);
        // Set before the devices are released, so a property change on another thread that gets
        // deviceLock afterwards cannot open one again.
        closed = true;
    }

    applyInputDevice ({});
    applyOutputDevice ({});
}

//==============================================================================
void MidiLocation::valueChanged (juce::Value& value)
{
    Location::valueChanged (value);

    // The channel properties need no branch, because route and sendMessage read them afresh for
    // each message.
    if (value.refersToSameSourceAs (inputDevice))
        applyInputDevice (inputDevice.toString());
    else if (value.refersToSameSourceAs (outputDevice))
        applyOutputDevice (outputDevice.toString());
}

void MidiLocation::applyInputDevice (const juce::String& identifier)
{
    auto* ports = getPorts();
    const std::lock_guard<std::mutex> sl (deviceLock);

    if (ports == nullptr)
        return;

    // An empty identifier means close only. With "A" applied and "B" asked for, A is disabled and
    // B enabled; with closed or held set, A is disabled and nothing follows.
    const auto wanted = closed || held ? juce::String() : identifier;

    // Applying the device already in use leaves its input running without a gap.
    if (wanted == appliedInput)
        return;

    // Raised before disableInput, which waits for a running callback: that callback may be trying
    // for the model lock this thread holds, and the flag makes it give up. Without it both threads
    // would wait for each other.
    inputClosing = true;
    ports->disableInput (appliedInput, this);
    appliedInput = {};

    if (wanted.isNotEmpty())
    {
        ports->enableInput (wanted, this);
        appliedInput = wanted;
    }

    // Messages that the new device delivers before this point are dropped by the handler's first
    // check.
    inputClosing = false;
}

void MidiLocation::applyOutputDevice (const juce::String& identifier)
{
    auto* ports = getPorts();
    const std::lock_guard<std::mutex> sl (deviceLock);
    std::shared_ptr<MidiOutputPort> old;

    {
        const std::lock_guard<std::mutex> ol (outputLock);
        // Only the pointer moves under outputLock, so senders do not wait while a port closes or
        // opens. Until the new port is stored they find null and drop their messages.
        old = std::move (output);
    }

    // The old device goes first (some systems open a device only once); a send that
    // still holds it finishes on it.
    old.reset();

    // Tested after the old port is released, so an empty identifier, closed or held also serves to
    // close the output.
    if (ports == nullptr || closed || held || identifier.isEmpty())
        return;

    std::shared_ptr<MidiOutputPort> opened = ports->openOutput (identifier);

    const std::lock_guard<std::mutex> ol (outputLock);
    output = std::move (opened);
}

juce::String MidiLocation::getAppliedInputDevice() const
{
    const std::lock_guard<std::mutex> sl (deviceLock);
    return appliedInput;
}

std::shared_ptr<MidiOutputPort> MidiLocation::getOutput() const
{
    const std::lock_guard<std::mutex> sl (outputLock);
    return output;
}

bool MidiLocation::hasOutput() const { return getOutput() != nullptr; }

//==============================================================================
void MidiLocation::setMidiAddress (MidiAddress* address) { midiAddress = address; }
// Null once the address is destroyed, as the reference is weak; callers must test it.
MidiAddress* MidiLocation::getMidiAddress() const       { return dynamic_cast<MidiAddress*> (midiAddress.get()); }

//==============================================================================
bool MidiLocation::shouldGiveUpInput() const
{
    // The controller is used untested, so call this only after finding it non-null, as
    // handleIncomingMidiMessage does.
    auto* c = getController();
    auto* ports = getPorts();
    return inputClosing || c->isShuttingDown() || c->isLoading() || (ports != nullptr && ports->isChangingInputs());
}

void MidiLocation::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    auto* c = getController();

    if (c == nullptr || c->isLoading() || c->isShuttingDown() || inputClosing)
        return;

    // Decoding needs nothing from the model, so it runs before the lock, and messages without a
    // decoded form never compete for it.
    const auto decoded = MidiMessageCodec::decode (message);

    if (! decoded.has_value())
        return;

    const ModelLockAttempt modelLock (&c->getModelLock(), [this] { return shouldGiveUpInput(); }, { .yieldsFirst = 64 });

    // A message whose attempt gave up is dropped, not queued. Otherwise the lock is held until
    // route returns.
    if (! modelLock)
        return;

    route (decoded->typeTags, decoded->values, decoded->kind, decoded->channel);
}

void MidiLocation::route (const juce::String& typeTags, const juce::Array<juce::var>& values, int kind, int channel)
{
    auto* address = getMidiAddress();
    auto* root = address != nullptr ? dynamic_cast<MidiNodeRoot*> (address->getNode()) : nullptr;

    // Checked under the model lock, since the address may have gone or the location been deleted
    // while the thread waited.
    if (root == nullptr || isDeleted())
        return;

    auto* c = getController();
    auto& router = c->getForwarderHandle();
    const auto nodes = root->findMatchingNodes (kind, channel, static_cast<int> (inputChannel.getValue()));

    for (auto* node : nodes)
    {
        // As the address instances build theirs: the root's parts, then the node's.
        juce::StringArray parts;
        // Splitting "/a/b" at the slashes gives an empty part, then "a" and "b".
        parts.addTokens (getRootOscAddress(), "/", "");
        parts.addTokens (node->getAddressString(), "/", "");
        const auto pattern = Controller::joinAddressPattern (parts, -1);

        router.forwardMessage (pattern, typeTags, values, this, 1, OscMessageForwarder::received,
                               OscMessageForwarder::input, OscMessageForwarder::sendOut);
    }
}

//==============================================================================
void MidiLocation::sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                const juce::Array<juce::var>& arguments, Location*, juce::uint64, AddressInstance* sender)
{
    auto* c = getController();

    // The sender is required because its node, not the address pattern, supplies the message type
    // and channel.
    if (c == nullptr || c->isShuttingDown() || sender == nullptr)
        return;

    auto* node = dynamic_cast<MidiNode*> (sender->getNode());

    if (node == nullptr)
        return;

    // Listed before the device is asked for, so also without an output device.
    if (auto* settings = c->getSettingsModel(); settings != nullptr && settings->isOutgoingLogOn())
        c->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                   addressPattern, typeTags, OscTypes::toText (arguments), getName() }),
                               outgoingMessage);

    // With the node's channel at 5 and the location's at 2, the message goes out on 5 when the
    // override is on and on 2 when it is off.
    const bool ownChannel = static_cast<bool> (node->getOutputOverrideValue().getValue());
    const int channel = static_cast<int> ((ownChannel ? node->getOutputChannelValue() : outputChannel).getValue());

    // Arguments that encode to no message send nothing, although the monitor has already listed
    // them.
    if (auto message = MidiMessageCodec::encode (node->getMessageType(), channel, arguments))
        sendNow (*message);
}

void MidiLocation::sendNow (const juce::MidiMessage& message)
{
    if (auto port = getOutput())
        port->sendMessageNow (message);
}

void MidiLocation::sendNow (const juce::MidiBuffer& buffer)
{
    if (buffer.isEmpty())
        return;

    // One copy of the pointer serves the whole buffer, so a device switch midway cannot split it
    // between two ports. The events' positions in the buffer are ignored.
    if (auto port = getOutput())
        for (const auto metadata : buffer)
            port->sendMessageNow (metadata.getMessage());
}

void MidiLocation::sendBlock (const juce::MidiBuffer& buffer, double startMs)
{
    // Positions count at clockSampleRate from startMs: an event at 480 is due 10 ms after it.
    if (auto port = getOutput())
        port->sendBlockOfMessages (buffer, startMs, clockSampleRate);
}

//==============================================================================
void MidiLocation::followModelTransport()
{
    auto* c = getController();
    GlobalTransport* wanted = nullptr;

    if (c != nullptr && ! isDeleted())
    {
        // Climbing to the top of the tree tells a location in the live model from one in a copy or
        // a detached branch, which must not send clock.
        Comp::Component* top = this;

        while (top->getParent() != nullptr)
            top = top->getParent();

        if (auto* model = c->getModel(); model != nullptr && top == model && ! model->isBeingDestroyed())
            wanted = model->getGlobalTransport();
    }

    // Keeps a follower that is already right; a new one made during playback would send the device
    // a stop and a new start.
    if (wanted == getFollowedTransport())
        return;

    // The old follower goes before the new one is made, so two never drive the same output.
    stopFollowingTransport();

    if (wanted != nullptr)
    {
        const juce::ScopedLock sl (wanted->getLock());
        follower = std::make_unique<TransportFollower> (*this, *wanted);
    }
}

void MidiLocation::stopFollowingTransport()
{
    follower.reset();
}

GlobalTransport* MidiLocation::getFollowedTransport() const
{
    return follower != nullptr ? follower->getTransport() : nullptr;
}

// Call with the model lock held, as followModelTransport needs it. The walk keeps its own stack of
// pending items instead of recursing.
void MidiLocation::followTransportOf (Model& model)
{
    juce::Array<Comp::Component*> pending;

    for (auto list : { Model::locationsList, Model::addressesList })
        if (auto* l = model.getList (list))
            pending.add (l);

    while (! pending.isEmpty())
    {
        auto* item = pending.removeAndReturn (pending.size() - 1);

        if (auto* location = dynamic_cast<MidiLocation*> (item))
            location->followModelTransport();

        // Instances are not descended into, which keeps the walk out of their subtrees.
        if (dynamic_cast<AddressInstance*> (item) != nullptr)
            continue;

        for (int i = 0; i < item->getNumChildren(); ++i)
            pending.add (item->getChild (i));
    }
}
