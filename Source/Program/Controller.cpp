/*
 * Runs the engine's message traffic and its edits to the model. Posted messages wait in three
 * queues: the controller thread drains two of them, executing each message under the model lock,
 * while a timer asks the owner to work off what waits for the message thread. An edit takes the
 * model lock, changes the model, marks the document changed and, where listeners follow that kind
 * of edit, notifies them; if it also holds the listener lock, it takes that one second. Adding
 * nodes, addresses or type-tag strings makes address instances through the command manager, but
 * not during undo or redo.
 */
#include "Controller.h"
#include "Clock.h"
#include "ModelChecker.h"
#include "ModelStateBroadcasterInterface.h"
#include "NodeTreeBuilder.h"
#include "Selector.h"
#include "Threading/MessageThreadHop.h"
#include "Threading/ThreadChecks.h"
#include "../Model/Address.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Location.h"
#include "../Model/Locations/MidiLocation.h"
#include "../Model/MappingEntity.h"
#include "../Model/MappingEntities/ControllerME.h"
#include "../Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "../Model/Model.h"
#include "../Model/Namespaces/DmxNodeRoot.h"
#include "../Model/Namespaces/MidiNodeRoot.h"
#include "../Model/Node.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/Presets/PresetBase.h"
#include "../Model/Presets/PresetRunner.h"
#include "../Operations/Commands/AssignAI.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Operations/Commands/MoveNodePost.h"
#include "../OSC/OscMessageForwarder.h"
#include "../Patterns/LookAhead.h"
#include "../Patterns/ValueListeners.h"
#include "../Platform/Midi/JuceMidiPorts.h"
#include "../QelOwner.h"
#include "../SettingsModel.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
    constexpr int guiTimerId = 1;
    // At 16 ms the owner is asked to work off its queue about 62 times a second.
    constexpr int guiTimerPeriodMs = 16;
    constexpr int threadStopTimeoutMs = 2000;
}

// The array's lock is a CriticalSection, which the same thread may enter again. An operation can
// therefore hold it through getListenerLock() and still use callListeners() inside.
struct Controller::ListenerHub
{
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> list;
};

Controller::Controller (QelFactory* f, ModelChecker* checker, ModelStateBroadcasterInterface* b, Threading threading)
    : juce::Thread ("Xandrel Thread"),
      systemMidiPorts (std::make_unique<JuceMidiPorts> ([this] { return audioDeviceManager; })),
      factory (f),
      modelChecker (checker),
      broadcaster (b),
      clock (&Clock::getSystemClock()),
      listeners (std::make_unique<ListenerHub>()),
      selector (std::make_unique<Selector> (this))
{
    if (modelChecker != nullptr)
    {
        modelChecker->setController (this);
        modelChecker->setFactory (factory);
    }

    nodeTreeBuilder = std::make_unique<NodeTreeBuilder> (this);
    forwarder = std::make_unique<OscMessageForwarder> (this);
    // The learner calls into nodeTreeBuilder, so the builder has to outlive the forwarder; the
    // destructor resets the two in that order.
    forwarder->setLearner ([this] (const juce::String& addressPattern, const juce::String& typeTags,
                                   const juce::Array<juce::var>& values, Location* source)
    {
        nodeTreeBuilder->buildForMessage (addressPattern, NewNodeMetadata::forReceivedMessage (values, typeTags), source);
    });
    presetRunner = std::make_unique<PresetRunner> ("PresetRunner", this);
    monitorRecordsWaiting = std::make_unique<MessageThreadHop> (*this, [this] { handOverMonitorRecords(); });
    commandManager = std::make_unique<CommandManager> (this);

    // Comes last because the timer and the controller thread use the members built above. In
    // another threading mode neither starts, so nothing here empties the queues by itself.
    if (threading == Threading::automatic)
    {
        startTimer (guiTimerId, guiTimerPeriodMs);
        startThread (juce::Thread::Priority::highest);
    }
}

// The thread and the timer stop before anything is torn down, as both reach into the members reset
// below. stopThread() also wakes the thread from its endless wait; if it has not ended after 2000
// ms, JUCE ends it by force.
Controller::~Controller()
{
    stopThread (threadStopTimeoutMs);
    stopTimer (guiTimerId);

    ValueListeners::detach (mouseTouchValue, this);

    // The checker may outlive us; it must not lock a lock that is gone.
    if (modelChecker != nullptr && modelChecker->getController() == this)
        modelChecker->setController (nullptr);

    monitorRecordsWaiting.reset();
    commandManager.reset();
    presetRunner.reset();
    forwarder.reset();
    nodeTreeBuilder.reset();
    selector.reset();

    notifiedQueue.clear();
    guiQueue.clear();
    controllerQueue.clear();
}

//==============================================================================
void Controller::postMessage (QelMessage* message, int numInputMessages, int numBytes)
{
    // Queues without waking the controller thread. The entry is worked off in the drain now
    // running, in the short spin after it, or at the next notify(), so a sender can post several
    // messages and wake the thread once.
    controllerQueue.push (message, numInputMessages, numBytes);
}

void Controller::postMessageAndNotify (QelMessage* message)
{
    notifiedQueue.push (message);
    // The message is pushed before the wake-up, so the thread finds it when wait() returns.
    notify();
}

void Controller::postToMessageThread (QelMessage* message)
{
    guiQueue.push (message);
}

void Controller::postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType kind)
{
    if (record == nullptr)
        return;

    // The record is stored before the hop is triggered, so the handover that follows finds it. One
    // handover takes whatever has collected by then, which may be several records.
    monitorRecords.push (std::move (record), kind);
    monitorRecordsWaiting->trigger();
}

void Controller::handOverMonitorRecords()
{
    // Records are taken out before the owner is looked at: without an owner they are dropped
    // instead of piling up.
    auto waiting = monitorRecords.take();

    if (auto* o = owner.load())
        for (auto& record : waiting)
            o->postConsoleMessage (std::move (record.strings), record.direction);
}

void Controller::postConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    // Console entries travel in the message-thread queue with the other messages there, unlike the
    // monitor records, which have a store and a hop of their own.
    if (entry != nullptr)
        guiQueue.push (new ConsoleMessage (std::move (entry), this));
}

void Controller::postConsoleEntry (int kind, const juce::String& text)
{
    postConsoleEntry (std::make_unique<ConsoleEntry> (ConsoleEntry::now (kind, text)));
}

//==============================================================================
void Controller::clearQueues()
{
    QEL_ASSERT_MESSAGE_THREAD();
    notifiedQueue.clear();
    guiQueue.clear();
    controllerQueue.clear();
    monitorRecords.clear();
}

QelMessage::Ptr Controller::popGuiMessage()
{
    QEL_ASSERT_MESSAGE_THREAD();
    return guiQueue.pop();
}


int Controller::getGuiQueueSize() const          { return guiQueue.size(); }
int Controller::getControllerQueueSize() const   { return controllerQueue.size(); }
int Controller::getNotifiedQueueSize() const     { return notifiedQueue.size(); }

// Runs at most as many messages as were waiting on entry, so messages that post new ones cannot
// hold the message thread here. The budget is checked after each message, so one runs even with a
// budget of 0. With a budget of 5 ms and messages of 3 ms each, the first ends at 3 and the loop
// goes on, the second ends at 6 and it returns 2.
int Controller::processGuiQueue (double budgetMs)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const auto start = clock->getMilliseconds();
    const int waiting = guiQueue.size();
    int executed = 0;

    while (executed < waiting)
    {
        auto message = guiQueue.pop();

        if (message == nullptr)
            break;

        // Unlike in executeNext(), the model lock is not taken around these calls; a message that
        // reads or changes the model here has to lock it for itself.
        message->prepare();
        message->execute();
        ++executed;

        if ((double) (clock->getMilliseconds() - start) >= budgetMs)
            break;
    }

    return executed;
}

void Controller::executeNext (MessageQueue& queue)
{
    // The next entry is looked at only when the model is large enough to read ahead.
    QelMessage::Ptr following;
    // Asked before the pop, since the answer decides which form of pop() is used; without
    // read-ahead, following stays null and both prefetches are skipped.
    const bool readAhead = modelChecker != nullptr && modelChecker->mayReadAhead();

    if (auto message = readAhead ? queue.pop (following) : queue.pop())
    {
        // prepare() runs outside the model lock and execute() inside it. Work moved into prepare()
        // shortens the time other threads wait for the model, but it must not count on the model
        // standing still.
        message->prepare();
        const juce::ScopedLock sl (modelLock);

        // The next one's lookup line is on its way while this one is routed.
        if (following != nullptr)
            following->prefetchLookup();

        if (readAhead)
            message->prefetchRoad();

        message->execute();
    }
}

// Tells drainControllerQueues() whether to give up on its backlog. The first call that sees the
// owner shutting down sets the deadline to now plus the budget, with 0.0 standing for "not set
// yet"; later calls compare against it. The locations are shut down on every call made during
// shutdown, so Location::shutdown() has to bear being repeated.
bool Controller::isShutdownDrainOver()
{
    auto* o = owner.load();

    if (o == nullptr || ! o->isShuttingDown())
        return false;

    shutdownLocations();

    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (shutdownDrainDeadline == 0.0)
        shutdownDrainDeadline = now + shutdownDrainBudgetMs;

    return now >= shutdownDrainDeadline;
}

// Takes one message from each queue in turn, so a flood in one cannot starve the other. The sizes
// are read again after each turn, and the loop ends when both were last seen empty. A notified
// message that arrives while b is 0 is picked up in the next round, because b is refreshed at the
// end of this one.
void Controller::drainControllerQueues()
{
    int a = controllerQueue.size();
    int b = notifiedQueue.size();

    while (a > 0 || b > 0)
    {
        // A backlog left at shutdown is dropped once its time is up: quitting never waits
        // for minutes of queued input.
        if (isShutdownDrainOver())
        {
            controllerQueue.clear();
            notifiedQueue.clear();
            break;
        }

        if (a > 0)
            executeNext (controllerQueue);

        a = controllerQueue.size();

        if (b > 0)
            executeNext (notifiedQueue);

        b = notifiedQueue.size();
    }

    // exchange() reads and clears the flag in one step, so a change flagged during the recheck is
    // kept for the next drain. The model is tested first, which leaves the flag set while there is
    // none.
    if (getModel() != nullptr && addressesChanged.exchange (false))
    {
        const juce::ScopedLock sl (modelLock);

        if (modelChecker != nullptr)
            modelChecker->recheckAllAddresses();
    }

    // Runs after each drain, also after one cut short by shutdown, and outside the model lock.
    nodeTreeBuilder->reportLearntIfDue();
}

void Controller::shutdownLocations()
{
    const juce::ScopedLock sl (modelLock);
    auto* current = getModel();

    // A model already being destroyed is left alone, since its locations may be going away with
    // it.
    if (current == nullptr || current->isBeingDestroyed())
        return;

    for (int i = 0; i < current->getNumLocations(); ++i)
        if (auto* location = current->getLocation (i))
            location->shutdown();
}

// Spins for a short while before the thread goes back to sleep, so that messages in quick
// succession are handled without a sleep and wake-up between them. The queues are asked once more
// after the spin, so the result is false both when the time ran out and when the thread was told
// to exit with nothing queued.
bool Controller::awaitMoreWork() const
{
    auto hasWork = [this] { return controllerQueue.size() > 0 || notifiedQueue.size() > 0; };
    lookAheadFor (spinBeforeSleepMicros, [&] { return hasWork() || threadShouldExit(); });
    return hasWork();
}

void Controller::run()
{
    for (;;)
    {
        if (threadShouldExit())
            return;

        // Sleeps without a time limit, so a shutdown too is noticed only after something notifies
        // the thread. A notify() sent while the thread was draining is not lost: the event stays
        // signalled and this wait returns at once.
        wait (-1);

        if (threadShouldExit())
            return;

        drainControllerQueues();

        while (awaitMoreWork())
            drainControllerQueues();

        // Reached once the queues are worked off or dropped. The quit handler, or the call that
        // stops the dispatch loop, runs on the controller thread, and the thread ends right after
        // it.
        if (auto* o = owner.load(); o != nullptr && o->isShuttingDown())
        {
            if (quitHandler != nullptr)
                quitHandler();
            else if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
                mm->stopDispatchLoop();

            return;
        }
    }
}

void Controller::timerCallback (int timerId)
{
    // Once shutting down, what waits for the windows is dropped with the queue: drained
    // under a flood, it would keep the message loop from ending.
    if (auto* o = owner.load(); timerId == guiTimerId && o != nullptr && ! shuttingDown)
        o->processMessageThreadQueue();
}

//==============================================================================
void Controller::requestShutdown()
{
    // The model lock before the listener lock, as every operation takes them: listeners
    // (a state lane stopping) take the model lock, and the controller thread may hold it
    // while it waits for the listener lock (learning an address).
    const juce::ScopedLock ml (modelLock);
    shuttingDown = true;
    callListeners ([] (Listener& l) { l.shutdownRequested(); });
}

void Controller::setLoading (bool isNowLoading)
{
    loading = isNowLoading;

    // Unmuting comes before queryModelAfterLoad(), which sends its queries and announcements
    // through the same broadcaster.
    if (broadcaster != nullptr)
        broadcaster->setMuted (isNowLoading);

    if (! isNowLoading)
        queryModelAfterLoad();

    if (isNowLoading && audioDeviceManager != nullptr)
        audioDeviceManager->removeAllChangeListeners();
}

//==============================================================================
void Controller::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners->list.add (listener);
}

void Controller::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners->list.remove (listener);
}

void Controller::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners->list.call (callback);
}

// Hands out the lock that the list itself takes while it calls. An operation that holds it across
// several notices keeps other threads from adding or removing listeners in between, so a listener
// told that something will be removed is still there to be told that it was.
const juce::CriticalSection& Controller::getListenerLock() const noexcept
{
    return listeners->list.getListeners().getLock();
}

void Controller::notifyNodeChanged (Comp::Component* component, int oldDirection, int newDirection)
{
    callListeners ([&] (Listener& l) { l.nodeChanged (component, oldDirection, newDirection); });
}

void Controller::markDocumentChanged()
{
    if (auto* o = owner.load())
        o->changed();
}

// Blank parts are dropped before counting, so count refers to the parts that are kept. The parts
// "a", " ", "b" and "c" with a count of 2 give "/a/b". A negative or too large count takes them
// all, and with no parts left the result is "/". Kept parts are joined as they are, not trimmed.
juce::String Controller::joinAddressPattern (const juce::StringArray& parts, int count)
{
    juce::StringArray kept;

    for (auto& part : parts)
        if (part.trim().isNotEmpty())
            kept.add (part);

    const int n = (count < 0 || count > kept.size()) ? kept.size() : count;
    return "/" + kept.joinIntoString ("/", 0, n);
}

//==============================================================================
void Controller::setModel (Model* newModel)
{
    const juce::ScopedLock sl (modelLock);
    model = newModel;
    // The typed pointer is set together with the model reference: getModel() returns it only while
    // that reference still yields an object.
    modelPointer.store (newModel, std::memory_order_relaxed);
    markModelStructureChanged();

    if (modelChecker != nullptr)
        modelChecker->setModel (newModel);

    // MIDI locations send clock from the transport of the model they belong to.
    if (newModel != nullptr)
        MidiLocation::followTransportOf (*newModel);
}

MidiPorts& Controller::getMidiPorts() const noexcept
{
    // The system ports are made in the constructor, so there is always something to refer to when
    // no other ports are set.
    return midiPorts != nullptr ? *midiPorts : *systemMidiPorts;
}

Model* Controller::getModel() const
{
    // The cast was made once, when the model was set.
    return model.get() != nullptr ? modelPointer.load (std::memory_order_relaxed) : nullptr;
}

void Controller::setSettingsModel (SettingsModel* newSettings)
{
    settings = newSettings;

    if (settings == nullptr)
        return;

    // The value is tied to the settings' source before the listener is attached, and is then read
    // once by hand: a listener hears of later changes, not of the value already there.
    ValueListeners::referTo (mouseTouchValue, settings->getMouseTouchSwitchValue());
    ValueListeners::attach (mouseTouchValue, this);

    mouseTouch = static_cast<bool> (mouseTouchValue.getValue());
}

void Controller::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (mouseTouchValue))
        mouseTouch = static_cast<bool> (value.getValue());
}

void Controller::setClock (Clock* newClock) noexcept
{
    // Null brings back the system clock, so the pointer can be used without a check.
    clock = newClock != nullptr ? newClock : &Clock::getSystemClock();
}

//==============================================================================
// Model edits
namespace
{
    bool isOscKind (const Address* a)
    {
        const int type = a->getAddressType();
        return type == Address::oscAddress || type == Address::oscRootAddress || type == Address::oscQueryAddress;
    }

    bool isDmxKind (const Address* a)
    {
        const int type = a->getAddressType();
        return type == Address::dmxAddress || type == Address::dmxRootAddress;
    }

    /** The object that owns the list holding a component: its parent's parent. */
    template <typename Type>
    Type* ownerOf (const Comp::Component* c)
    {
        // Two steps up, because a child sits in a list and the list in its owner. The result is
        // null when the component is null, is in no list, or has an owner of another type; a
        // top-level address therefore has no owning Address, and callers use that to tell the
        // levels apart.
        auto* list = c != nullptr ? c->getParent() : nullptr;
        return list != nullptr ? dynamic_cast<Type*> (list->getParent()) : nullptr;
    }

    /** Whether candidate is the root address or lies anywhere below it. */
    bool isWithinAddress (const Address* candidate, const Address* root)
    {
        // Climbs owner by owner and stops only at the root asked for or at the top, so a cycle of
        // parents would keep it here forever. The moves below refuse or untangle any step that
        // would make one.
        for (auto* a = candidate; a != nullptr; a = ownerOf<Address> (a))
            if (a == root)
                return true;

        return false;
    }

    bool isWithinEntity (const MappingEntity* candidate, const MappingEntity* root)
    {
        for (auto* e = candidate; e != nullptr; e = ownerOf<MappingEntity> (e))
            if (e == root)
                return true;

        return false;
    }

    // What an OSC root address asks for after a load: its query text and whether it is
    // announced.
    juce::String queryTextAfterLoad (Address* address)
    {
        auto* root = dynamic_cast<OscAddressRoot*> (address);
        return root != nullptr ? root->getQueryPattern() : juce::String();
    }

    bool isAnnouncedAfterLoad (Address* address)
    {
        auto* root = dynamic_cast<OscAddressRoot*> (address);
        // An address that is no OSC root counts as announced; only an OSC root can opt out.
        return root == nullptr || root->isEchoOnLoad();
    }
}

// True while an undo or redo is running. Edits ask this before they push follow-up commands, so
// that replaying an edit does not record them a second time.
bool Controller::isCommandManagerBusy() const
{
    return commandManager != nullptr && commandManager->isUndoRedoInProgress();
}

//==============================================================================
void Controller::addLocation (Location* location, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (current == nullptr || location == nullptr)
        return;

    current->insertLocation (location, index);
    markDocumentChanged();
    callListeners ([location] (Listener& l) { l.locationAdded (location); });
}

int Controller::removeLocation (Location* location)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (current == nullptr || location == nullptr)
        return -1;

    markDocumentChanged();

    // Held from the notice until the location is out, so that no other thread's notification runs
    // in between.
    const juce::ScopedLock ll (getListenerLock());
    callListeners ([] (Listener& l) { l.locationWillBeRemoved(); });
    return current->removeLocation (location, false, true);
}

void Controller::moveLocation (Location* location, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (location == nullptr || location->getParent() == nullptr)
        return;

    location->getParent()->moveChild (location, index);
    markDocumentChanged();
    callListeners ([location, index] (Listener& l) { l.locationMoved (location, index); });
}

//==============================================================================
void Controller::addNodeRoot (NodeRoot* root, int index)         { insertNamespaceRoot (root, index); }
void Controller::addMidiNodeRoot (MidiNodeRoot* root, int index) { insertNamespaceRoot (root, index); }
void Controller::addDmxNodeRoot (DmxNodeRoot* root, int index)   { insertNamespaceRoot (root, index); }

void Controller::insertNamespaceRoot (Node* root, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (current == nullptr || root == nullptr)
        return;

    current->insertNodeRoot (root, index);
    markDocumentChanged();

    // Addresses are not looked up for a root; listeners get an empty list with it.
    const juce::Array<Address*> none;
    callListeners ([root, &none] (Listener& l) { l.nodeAdded (root, none); });
}

// Puts a node below a parent and gives the addresses that use the parent instances for it. Without
// a parent nothing is inserted and no instance is made, yet the document is marked and listeners
// are told, with an empty address list.
void Controller::addNode (Node* node, Node* parent, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (node == nullptr)
        return;

    if (parent != nullptr)
        parent->insertSubNode (node, index);

    markDocumentChanged();

    juce::Array<Address*> addresses;

    if (parent != nullptr && modelChecker != nullptr)
        modelChecker->findAddressesUsingNode (parent, addresses);

    // Both sides are tried for each address; createInstancesBelow() goes by each node's message
    // direction and passes over the side that does not fit.
    for (auto* address : addresses)
    {
        createAddressInstancesForNode (address, nullptr, AddressInstance::destinationSide, node);
        createAddressInstancesForNode (address, nullptr, AddressInstance::sourceSide, node);
    }

    if (! suppressNodeNotifications)
        callListeners ([node, &addresses] (Listener& l) { l.nodeAdded (node, addresses); });
}

juce::Array<Address*> Controller::removeNode (Node* node)
{
    const juce::ScopedLock ml (modelLock);
    juce::Array<Address*> addresses;

    if (node == nullptr)
        return addresses;

    // The name and the addresses are read while the node is still in its tree. After the removal
    // listeners get only the name, and the addresses go back to the caller.
    const auto name = node->getName();
    markDocumentChanged();

    if (modelChecker != nullptr)
        modelChecker->findAddressesUsingNode (node, addresses);

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([node] (Listener& l) { l.nodeWillBeRemoved (node); });

    // The second argument is the one removeTypeTagString() passes as deleteIt. It is false here,
    // so the node lives on after leaving the list and its owner must be settled by the caller.
    if (auto* list = node->getParent())
        list->removeChild (node, false, true);

    callListeners ([&name] (Listener& l) { l.nodeRemoved (name); });
    return addresses;
}

// Covers four cases: a node becoming a root, a root changing its place, a node changing its place
// below the same parent, and a node going to another parent. The index counts only where the owner
// stays the same; a node that changes owner is inserted with -1. The only descendant accepted as
// new parent is a direct sub-node, which is the case of the pair swapping places.
void Controller::moveNode (Node* node, Node* newParent, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (node == nullptr || current == nullptr || modelChecker == nullptr)
        return;

    // A node never goes below itself: that would cut its subtree off in a cycle.
    if (newParent != nullptr && modelChecker->isSameOrDescendantNode (newParent, node))
        if (newParent == node || ownerOf<Node> (newParent) != node)
            return;

    auto* list = node->getParent();
    auto* ownerNode = ownerOf<Node> (node);

    if (newParent == nullptr)
    {
        if (current->indexOfNodeRoot (node) < 0)
        {
            juce::Array<Address*> formerAddresses;
            modelChecker->findAddressesUsingNode (node, formerAddresses);

            if (list != nullptr)
                list->removeChild (node, false, true);

            current->insertNodeRoot (node, -1);

            // The addresses of the namespace it left let go of it too.
            if (! isCommandManagerBusy())
                commandManager->push (std::make_unique<MoveNodePost> (this, node, formerAddresses));
        }
        else
        {
            current->moveNodeRoot (node, index);
        }
    }
    else
    {
        juce::Array<Address*> formerAddresses;
        // Read before the move, since afterwards the lookup would answer for the new place.
        // refreshNodeAfterMove() takes such a list to tell which addresses the node has left.
        modelChecker->findAddressesUsingNode (node, formerAddresses);

        if (ownerOf<Node> (node) == newParent)
        {
            newParent->moveSubNode (node, index);
        }
        else
        {
            // Compares the roots above both nodes. A node without an owning node gives no root
            // here and so counts as coming from another tree.
            auto* rootAbove = ownerNode != nullptr ? modelChecker->findRootNode (ownerNode) : nullptr;
            const bool sameTree = rootAbove != nullptr && rootAbove == modelChecker->findRootNode (newParent);
            const bool parentIsDirectSubNode = ownerOf<Node> (newParent) == node;

            if (sameTree && ! parentIsDirectSubNode)
            {
                // Within one tree the node is only relinked, with no new instances and no
                // nodeAdded notice at this point. A move into another tree goes through addNode(),
                // which makes instances for the addresses in use there.
                list->removeChild (node, false, false);
                newParent->insertSubNode (node, -1);
            }
            else if (sameTree)
            {
                // The pair swaps places: the sub-node takes the node's place above it.
                list->removeChild (node, false, true);
                // With P holding A and A holding B, moving A into B takes A out of P, then B out
                // of A, and puts A below B and B below P. Clearing B's parent in between keeps the
                // two from pointing at each other once A hangs below B.
                node->removeSubNode (newParent, false);
                newParent->setParent (nullptr);
                addNode (node, newParent, -1);
                addNode (newParent, ownerNode, -1);
            }
            else if (! parentIsDirectSubNode)
            {
                if (list != nullptr)
                    list->removeChild (node, false, true);

                addNode (node, newParent, -1);
            }
        }

        // The follow-up goes in as a command so that it is undone together with the move; during
        // an undo or redo none is pushed.
        if (! isCommandManagerBusy())
            commandManager->push (std::make_unique<MoveNodePost> (this, node, formerAddresses));
    }

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([node, newParent] (Listener& l) { l.nodeMoved (node, newParent); });
    markDocumentChanged();
    node->notifyMoved();
}

// Settles the addresses after a move. For each former address that no longer uses the node, the
// instances made for exactly this node ask for their deletion; addresses found both before and
// after keep theirs. During undo or redo the deletions are skipped, while the notices are still
// sent.
void Controller::refreshNodeAfterMove (Node* node, const juce::Array<Address*>& formerAddresses)
{
    const juce::ScopedLock ml (modelLock);

    if (node == nullptr || modelChecker == nullptr)
        return;

    juce::Array<Address*> addresses;
    modelChecker->findAddressesUsingNode (node, addresses);

    if (! isCommandManagerBusy())
    {
        for (auto* former : formerAddresses)
        {
            if (former == nullptr || addresses.contains (former))
                continue;

            // Walks from the last instance to the first, so that one leaving the list during the
            // loop does not shift those still to be visited.
            for (int i = former->getNumAddressInstances(); --i >= 0;)
                if (auto* instance = former->getAddressInstance (i); instance != nullptr && instance->getNode() == node)
                    instance->requestDeletion();
        }
    }

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([node, &addresses] (Listener& l) { l.nodeAdded (node, addresses); });
    markDocumentChanged();
    node->notifyMoved();
}

void Controller::notifyNodeAdded (Node* node)
{
    const juce::ScopedLock ml (modelLock);
    juce::Array<Address*> addresses;

    if (modelChecker != nullptr)
        modelChecker->findAddressesUsingNode (node, addresses);

    callListeners ([node, &addresses] (Listener& l) { l.nodeAdded (node, addresses); });
}

//==============================================================================
void Controller::addTypeTagString (TypeTagString* tts, Node* node, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (tts == nullptr || node == nullptr)
        return;

    node->addTypeTagString (tts, index);
    markDocumentChanged();

    juce::Array<Address*> addresses;

    if (modelChecker != nullptr)
        modelChecker->findAddressesUsingNode (node, addresses);

    // One command per address and side: two addresses using the node give four. None are pushed
    // during undo or redo.
    if (! isCommandManagerBusy())
    {
        for (auto* address : addresses)
        {
            for (auto direction : { AddressInstance::destinationSide, AddressInstance::sourceSide })
                commandManager->push (std::make_unique<AssignAI> (this, direction, nullptr, address, tts, node));
        }
    }

    callListeners ([node, tts, &addresses] (Listener& l) { l.typeTagStringAdded (node, tts, addresses); });
}

// Works from the outside in: the instances using the string are found, listeners are told, the
// instances are let go of, and only then does the string leave its node. Returns the index it had,
// or -1 when it is null or in no list.
int Controller::removeTypeTagString (TypeTagString* tts, bool deleteIt)
{
    const juce::ScopedLock ml (modelLock);

    if (tts == nullptr)
        return -1;

    markDocumentChanged();

    juce::Array<AddressInstance*> instances;

    if (modelChecker != nullptr)
        modelChecker->findInstancesUsingTypeTagString (tts, instances);

    // Copied now because the last notice needs it, and with deleteIt set the string is gone by
    // then.
    const auto name = tts->getName();
    auto* list = tts->getParent();
    const int index = list != nullptr ? list->indexOfChild (tts) : -1;

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([tts, &instances] (Listener& l) { l.typeTagStringWillBeRemoved (tts, instances); });

    for (auto* instance : instances)
        letGoOfInstance (instance);

    if (list != nullptr)
        list->removeChild (tts, deleteIt, true);

    callListeners ([&name, &instances] (Listener& l) { l.typeTagStringRemoved (name, instances); });
    return index;
}

// Takes an instance out of every mapping entity and then asks for its deletion, unless an entity
// still holds it or a built-in component is found under its name. Without a model or a checker it
// does nothing.
void Controller::letGoOfInstance (AddressInstance* instance)
{
    auto* current = getModel();

    if (instance == nullptr || current == nullptr || modelChecker == nullptr)
        return;

    const bool isSource = instance->getDirection() == AddressInstance::sourceSide;

    // A std::function, since the lambda calls itself to go down through the sub-entities. Each
    // entity is asked to drop the instance, whether it holds it or not, on the side given by the
    // instance's own direction.
    std::function<void (MappingEntity*)> release = [&] (MappingEntity* entity)
    {
        if (entity == nullptr)
            return;

        markDocumentChanged();

        if (isSource)
            entity->removeSource (instance);
        else
            entity->removeDestination (instance);

        for (int i = 0; i < entity->getNumSubEntities(); ++i)
            release (entity->getSubEntity (i));
    };

    for (int i = 0; i < current->getNumMappingEntities(); ++i)
        release (current->getMappingEntity (i));

    const bool builtInNamesake = Comp::findComponentById (modelChecker->getBuiltInContainer(), instance->getName()) != nullptr;

    // Asked after the walk above, so a holder found now is one that did not let go, and it keeps
    // the instance from being deleted.
    juce::Array<MappingEntity*> holders;
    modelChecker->findMappingEntitiesUsingInstance (instance, holders);

    // The instance leaves through an undoable deletion that holds it, so that undoing
    // the string's removal brings the same instance back.
    if (holders.isEmpty() && ! builtInNamesake)
        instance->requestDeletion();
}

// Within its node the string only changes places. For another node it is cloned, the original is
// removed and deleted, and the copy is added, so that the old instances are let go of and the
// target's addresses get their own. The pointer passed in must not be used after such a move;
// listeners get the copy.
void Controller::moveTypeTagString (TypeTagString* tts, Node* targetNode, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (tts == nullptr || targetNode == nullptr)
        return;

    auto* moved = tts;

    if (ownerOf<Node> (tts) == targetNode)
    {
        if (auto* list = targetNode->getTypeTagStringList())
            list->moveChild (tts, index);
    }
    else
    {
        // Cloned before anything is removed, so a failed copy leaves the original where it was.
        std::unique_ptr<TypeTagString> copy (dynamic_cast<TypeTagString*> (tts->clone()));

        if (copy == nullptr)
            return;

        removeTypeTagString (tts, true);
        moved = copy.get();
        addTypeTagString (copy.release(), targetNode);
    }

    const juce::ScopedLock ll (getListenerLock());
    markDocumentChanged();
    callListeners ([moved, index] (Listener& l) { l.typeTagStringMoved (moved, index); });
}

//==============================================================================
void Controller::addTypeTag (TypeTag* tag, TypeTagString* tts, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (tag == nullptr || tts == nullptr)
        return;

    tts->addTypeTag (tag, index);
    markDocumentChanged();

    juce::Array<AddressInstance*> instances;

    if (modelChecker != nullptr)
        modelChecker->findInstancesUsingTypeTagString (tts, instances);

    callListeners ([tag, &instances] (Listener& l) { l.typeTagAdded (tag, instances); });
}

int Controller::removeTypeTag (TypeTag* tag, bool deleteIt)
{
    const juce::ScopedLock ml (modelLock);
    // ownerOf() accepts null, so it may run before the check on the tag. A tag that is in no
    // string is refused along with a null one.
    auto* tts = ownerOf<TypeTagString> (tag);

    if (tag == nullptr || tts == nullptr)
        return -1;

    markDocumentChanged();

    juce::Array<AddressInstance*> instances;

    if (modelChecker != nullptr)
        modelChecker->findInstancesUsingTypeTagString (tts, instances);

    // Needed by the notice after the removal, when the tag may already be deleted.
    const auto name = tag->getName();

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([tag, &instances] (Listener& l) { l.typeTagWillBeRemoved (tag, instances); });
    const int index = tts->removeTypeTag (tag, deleteIt);
    callListeners ([&name, &instances] (Listener& l) { l.typeTagRemoved (name, instances); });
    return index;
}

void Controller::moveTypeTag (TypeTag* tag, TypeTagString* targetString, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (tag == nullptr || targetString == nullptr)
        return;

    auto* moved = tag;

    if (ownerOf<TypeTagString> (tag) == targetString)
    {
        targetString->moveTypeTag (tag, index);
    }
    else
    {
        // As with a string moved to another node, a copy takes the tag's place and the original is
        // deleted. Until release() the copy belongs to this scope; after it, the target string has
        // it.
        std::unique_ptr<TypeTag> copy (dynamic_cast<TypeTag*> (tag->clone()));

        if (copy == nullptr)
            return;

        removeTypeTag (tag, true);
        moved = copy.get();
        addTypeTag (copy.release(), targetString);
    }

    markDocumentChanged();
    callListeners ([moved, index] (Listener& l) { l.typeTagMoved (moved, index); });
}

//==============================================================================
void Controller::addAddress (Address* address, Address* parent, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (address == nullptr || current == nullptr)
        return;

    // Only OSC and DMX addresses take sub-addresses here. With a parent of another kind, or with
    // none, the address goes to the top level of the model.
    if (parent != nullptr && (isOscKind (parent) || isDmxKind (parent)))
        parent->insertSubAddress (address, index);
    else
        current->insertAddress (address, index);

    // Instances are asked for before listeners and the broadcaster hear of the address, and
    // echoInstances() comes last, when both know it.
    if (auto* node = address->getNode())
    {
        createAddressInstancesForNode (address, nullptr, AddressInstance::destinationSide, node);
        createAddressInstancesForNode (address, nullptr, AddressInstance::sourceSide, node);
    }

    markDocumentChanged();

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([address] (Listener& l) { l.addressAdded (address); });

    if (broadcaster != nullptr)
        broadcaster->addressAdded (address);

    address->echoInstances();
}

// Takes an address out of wherever it is, below another address, at the top level or in some other
// list, without deleting it. Returns the index it had there, or -1 when it had no parent.
int Controller::detachAddress (Address* address)
{
    if (auto* parentAddress = ownerOf<Address> (address))
    {
        const int index = parentAddress->indexOfSubAddress (address);
        parentAddress->removeSubAddress (address, false);
        return index;
    }

    if (auto* current = getModel(); current != nullptr && current->indexOfAddress (address) >= 0)
        return current->removeAddress (address, false, true);

    if (auto* list = address->getParent())
    {
        const int index = list->indexOfChild (address);
        list->removeChild (address, false, true);
        return index;
    }

    return -1;
}

int Controller::removeAddress (Address* address)
{
    const juce::ScopedLock ml (modelLock);

    if (address == nullptr)
        return -1;

    markDocumentChanged();
    const auto name = address->getName();

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([address] (Listener& l) { l.addressWillBeRemoved (address); });

    // Told before the address is detached, so that its location is asked for while it still has
    // its place in the tree.
    if (broadcaster != nullptr)
        broadcaster->addressRemoved (address, address->getLocation());

    const int index = detachAddress (address);
    callListeners ([&name] (Listener& l) { l.addressRemoved (name); });
    return index;
}

// Moves an address below a new parent or, when that is null, to the top level. The index is used
// only when the owner stays the same; otherwise the address is inserted with -1. Nothing is marked
// or announced when the move is refused.
void Controller::moveAddress (Address* address, Address* newParent, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (address == nullptr || current == nullptr)
        return;

    // An address never goes below itself; its direct sub-address swaps places with it.
    if (newParent != nullptr && isWithinAddress (newParent, address)
        && (newParent == address || ownerOf<Address> (newParent) != address))
        return;

    markDocumentChanged();
    // Both strings are taken before the move, as the broadcaster is to be told where the address
    // was. In a swap the new parent changes its place as well, so its string has to be read early
    // too.
    const auto oldAddressString = address->getAddressString();
    const auto newParentAddressString = newParent != nullptr ? newParent->getAddressString() : juce::String();

    if (newParent != nullptr)
    {
        if (newParent->indexOfSubAddress (address) < 0)
        {
            if (address->indexOfSubAddress (newParent) < 0)
            {
                detachAddress (address);
                newParent->insertSubAddress (address, -1);
            }
            else
            {
                // The owner is read before detaching, after which it could no longer be found.
                // With a holding b, moving a into b takes a out of its owner and b out of a, puts
                // a below b, and gives b a place in the former owner, or at the top level when
                // there was none.
                auto* formerOwner = ownerOf<Address> (address);
                detachAddress (address);
                address->removeSubAddress (newParent, false);
                newParent->setParent (nullptr);  // no path may climb through the address now below it
                newParent->insertSubAddress (address, -1);

                if (formerOwner != nullptr)
                    formerOwner->insertSubAddress (newParent, -1);
                else
                    current->insertAddress (newParent, -1);
            }
        }
        else
        {
            newParent->moveSubAddress (address, index);
        }
    }
    else if (current->indexOfAddress (address) < 0)
    {
        detachAddress (address);
        current->insertAddress (address, -1);
    }
    else if (auto* list = current->getList (Model::addressesList))
    {
        list->moveChild (address, index);
    }

    const juce::ScopedLock ll (getListenerLock());
    address->notifyMoved();
    callListeners ([address, newParent, index] (Listener& l) { l.addressMoved (address, newParent, index); });

    if (broadcaster != nullptr)
        broadcaster->addressMoved (address, oldAddressString, newParentAddressString, index);
}

//==============================================================================
void Controller::addMappingEntity (MappingEntity* entity, int index, MappingEntity* parent)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (entity == nullptr || current == nullptr)
        return;

    if (parent != nullptr)
    {
        // addSubEntity() takes no position, so a wanted index is reached by a move right after. A
        // negative index leaves the entity where it was added.
        parent->addSubEntity (entity);

        if (index >= 0)
            parent->moveSubEntity (entity, index);
    }
    else
    {
        current->insertMappingEntity (entity, index);
    }

    markDocumentChanged();
    callListeners ([entity] (Listener& l) { l.mappingEntityAdded (entity); });
}

// Returns the former index, or -1 when the entity was in no list. A top-level entity has no owning
// entity and leaves through the second branch. It is not deleted, so moveMappingEntity() can put
// it in elsewhere.
int Controller::detachMappingEntity (MappingEntity* entity)
{
    if (auto* parentEntity = ownerOf<MappingEntity> (entity))
    {
        const int index = parentEntity->indexOfSubEntity (entity);
        parentEntity->removeSubEntity (entity, false);
        return index;
    }

    if (auto* list = entity->getParent())
    {
        const int index = list->indexOfChild (entity);
        list->removeChild (entity, false, true);
        return index;
    }

    return -1;
}

int Controller::removeMappingEntity (MappingEntity* entity)
{
    const juce::ScopedLock ml (modelLock);

    if (entity == nullptr)
        return -1;

    markDocumentChanged();

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([entity] (Listener& l) { l.mappingEntityWillBeRemoved (entity); });
    // The entity gives up its instances between the first notice and its removal: listeners told
    // that it will go can still see what it held, and once out it refers to none of them.
    entity->removeAllInstances();
    const int index = detachMappingEntity (entity);
    callListeners ([] (Listener& l) { l.mappingEntityRemoved(); });
    return index;
}

// The common path for presets, clip lanes and message clips; the kinds differ in their list and in
// the notice passed as added. Without a model, a list or an item nothing changes and no notice is
// sent.
void Controller::addToModelList (int listIndex, Comp::Component* item, int index,
                                 const std::function<void (Listener&)>& added)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();
    auto* list = current != nullptr ? current->getList (static_cast<Model::ListIndex> (listIndex)) : nullptr;

    if (item == nullptr || list == nullptr)
        return;

    list->insertChild (item, index, true);
    markDocumentChanged();
    callListeners (added);
}

// Counterpart of addToModelList(). Returns the index the item had, or -1 with nothing marked or
// announced when the item is not in the list. The item is not deleted.
int Controller::removeFromModelList (int listIndex, Comp::Component* item,
                                     const std::function<void (Listener&)>& willBeRemoved,
                                     const std::function<void (Listener&, const juce::String&)>& removed)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();
    auto* list = current != nullptr ? current->getList (static_cast<Model::ListIndex> (listIndex)) : nullptr;
    const int index = list != nullptr && item != nullptr ? list->indexOfChild (item) : -1;

    if (index < 0)
        return -1;

    markDocumentChanged();

    {
        // Held from the first notice to the last: a kind without a "removed" notice (message
        // clips) lets go of the listener lock before the item leaves.
        const juce::ScopedLock ll (getListenerLock());
        callListeners (willBeRemoved);

        // The name is copied before the item leaves, because the second notice carries the name
        // and not the item.
        if (removed != nullptr)
        {
            const auto name = item->getName();
            list->removeChild (item, false, true);
            callListeners ([&] (Listener& l) { removed (l, name); });
            return index;
        }
    }

    list->removeChild (item, false, true);
    return index;
}

void Controller::addPreset (PresetBase* preset, int index)
{
    addToModelList (Model::statesList, preset, index, [preset] (Listener& l) { l.presetAdded (preset); });
}

int Controller::removePreset (PresetBase* preset)
{
    return removeFromModelList (Model::statesList, preset,
                                [preset] (Listener& l) { l.presetWillBeRemoved (preset); },
                                [] (Listener& l, const juce::String& name) { l.presetRemoved (name); });
}

void Controller::addClipLane (ClipLane* lane, int index)
{
    addToModelList (Model::recordingLanesList, lane, index, [lane] (Listener& l) { l.clipLaneAdded (lane); });
}

int Controller::removeClipLane (ClipLane* lane)
{
    return removeFromModelList (Model::recordingLanesList, lane,
                                [lane] (Listener& l) { l.clipLaneWillBeRemoved (lane); },
                                [] (Listener& l, const juce::String& name) { l.clipLaneRemoved (name); });
}

void Controller::addMessageClip (MessageClip* clip, LaneChoice laneChoice, int index)
{
    addToModelList (Model::recordingsList, clip, index,
                    [clip, laneChoice] (Listener& l) { l.messageClipAdded (clip, laneChoice); });
}

int Controller::removeMessageClip (MessageClip* clip, LaneChoice laneChoice)
{
    return removeFromModelList (Model::recordingsList, clip,
                                [clip, laneChoice] (Listener& l) { l.messageClipWillBeRemoved (clip, laneChoice); },
                                {});
}

// Follows the same pattern as moveAddress(): reorder where the owner stays, relink where it
// changes, swap where the new parent is a direct sub-entity. Only reordering uses the index.
void Controller::moveMappingEntity (MappingEntity* entity, MappingEntity* newParent, int index)
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (entity == nullptr || current == nullptr)
        return;

    // An entity never goes below itself; its direct sub-entity swaps places with it.
    if (newParent != nullptr && isWithinEntity (newParent, entity)
        && (newParent == entity || ownerOf<MappingEntity> (newParent) != entity))
        return;

    auto* controllers = current->getList (Model::controllersList);

    if (newParent != nullptr)
    {
        if (ownerOf<MappingEntity> (entity) != newParent)
        {
            if (entity->indexOfSubEntity (newParent) >= 0)
            {
                // With E holding S, moving E into S takes S out of E first and then E out of its
                // owner. E goes below S, and S takes E's former level. The owner is read up front,
                // since detaching E breaks the link to it.
                auto* formerOwner = ownerOf<MappingEntity> (entity);
                entity->removeSubEntity (newParent, false);
                newParent->setParent (nullptr);  // no path may climb through the entity now below it
                detachMappingEntity (entity);
                newParent->addSubEntity (entity);

                if (formerOwner != nullptr)
                    formerOwner->addSubEntity (newParent);
                else
                    current->insertMappingEntity (newParent, -1);
            }
            else
            {
                detachMappingEntity (entity);
                newParent->addSubEntity (entity);
            }
        }
        else
        {
            newParent->moveSubEntity (entity, index);
        }
    }
    else if (controllers != nullptr && controllers->indexOfChild (entity) >= 0)
    {
        controllers->moveChild (entity, index);
    }
    else
    {
        detachMappingEntity (entity);
        current->insertMappingEntity (entity, -1);
    }

    const juce::ScopedLock ll (getListenerLock());
    callListeners ([entity, index] (Listener& l) { l.mappingEntityMoved (entity, index); });
    markDocumentChanged();
    entity->notifyMoved();
}

void Controller::removeInstanceFromEntity (AddressInstance* instance, MappingEntity* entity)
{
    const juce::ScopedLock ml (modelLock);

    if (instance == nullptr || entity == nullptr)
        return;

    markDocumentChanged();

    // The instance's own direction chooses the side, whereas moveInstanceInEntity() takes the side
    // from its caller.
    if (instance->getDirection() == AddressInstance::sourceSide)
        entity->removeSource (instance);
    else
        entity->removeDestination (instance);
}

void Controller::moveInstanceInEntity (AddressInstance* instance, MappingEntity* entity, int index, AiDirection direction)
{
    const juce::ScopedLock ml (modelLock);

    if (instance == nullptr || entity == nullptr)
        return;

    markDocumentChanged();

    if (direction == AddressInstance::sourceSide)
        entity->moveSourceInstance (instance, index);
    else if (direction == AddressInstance::destinationSide)
        entity->moveDestinationInstance (instance, index);
}

void Controller::moveSourceInstance (AddressInstance* instance, MappingEntity* entity, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (instance == nullptr || entity == nullptr)
        return;

    entity->moveSourceInstance (instance, index);
    markDocumentChanged();
}

void Controller::moveControllerAddress (Address* address, ControllerME* entity, int index)
{
    const juce::ScopedLock ml (modelLock);

    if (address == nullptr || entity == nullptr)
        return;

    entity->moveAddress (address, index);
    markDocumentChanged();
}

// Returns null when the tuple is null or makes no bucket; in both cases the document stays
// unmarked and listeners hear nothing.
ExpanderBucket* Controller::addExpanderBucket (ExpanderTypaTagTuple* tuple)
{
    const juce::ScopedLock ml (modelLock);

    if (tuple == nullptr)
        return nullptr;

    auto* bucket = tuple->addBucket();

    if (bucket == nullptr)
        return nullptr;

    markDocumentChanged();
    callListeners ([bucket] (Listener& l) { l.expanderBucketAdded (bucket); });
    return bucket;
}

void Controller::removeExpanderBucket (ExpanderTypaTagTuple* tuple, ExpanderBucket* bucket)
{
    const juce::ScopedLock ml (modelLock);

    if (tuple == nullptr || bucket == nullptr)
        return;

    tuple->removeBucket (bucket);
    markDocumentChanged();
}

//==============================================================================
Controller::FoundInstance Controller::findOrCreateAddressInstance (Address* address, Node* node, TypeTagString* tts,
                                                                   MappingEntity* entity, AiDirection direction)
{
    const juce::ScopedLock ml (modelLock);
    FoundInstance found;

    // An address built without its instance list (a read one whose document had none)
    // has nowhere to keep an instance: one made for it would belong to nobody.
    if (address == nullptr || address->getAddressInstanceList() == nullptr)
        return found;

    markDocumentChanged();

    // An instance for the same address, node, string and side is used again, so asking twice gives
    // the same one. The created flag tells the caller whether this call made it.
    if (modelChecker != nullptr)
        found.instance = modelChecker->findAddressInstanceOf (direction, address, tts, node);

    if (found.instance == nullptr)
    {
        auto instance = std::make_unique<AddressInstance> (address, node, tts, "AI", this, direction);
        // The plain pointer is kept before release() passes the instance to the address, which
        // holds it from then on.
        found.instance = instance.get();
        address->addAddressInstance (instance.release());
        found.created = true;
    }

    // The entity gets the instance only if it does not hold it on that side yet, so repeated calls
    // add no duplicates.
    if (entity != nullptr)
    {
        if (direction == AddressInstance::sourceSide && ! entity->hasSourceInstance (found.instance))
            entity->insertSourceInstance (found.instance, -1);
        else if (direction == AddressInstance::destinationSide && ! entity->hasDestinationInstance (found.instance))
            entity->insertDestinationInstance (found.instance, -1);
    }

    return found;
}

// Makes the instances of one address for a node and all nodes below it. For an OSC address it then
// calls itself for each sub-address with that sub-address's own node, which covers the whole
// address tree; for other kinds it stops at the address.
void Controller::createAddressInstancesForNode (Address* address, MappingEntity* entity, AiDirection direction, Node* node)
{
    const juce::ScopedLock ml (modelLock);
    markDocumentChanged();

    // During undo or redo nothing is made, so the commands being replayed are not joined by new
    // ones.
    if (address == nullptr || node == nullptr || isCommandManagerBusy())
        return;

    createInstancesBelow (address, entity, direction, node);

    // The sub-addresses once per call: their instances do not depend on the node walked.
    if (isOscKind (address))
        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            if (auto* sub = address->getSubAddress (i); sub != nullptr && sub->getNode() != nullptr)
                createAddressInstancesForNode (sub, entity, direction, sub->getNode());
}

void Controller::createInstancesBelow (Address* address, MappingEntity* entity, AiDirection direction, Node* node)
{
    const int nodeDirection = node->getMessageDirection();

    // A node direction of 3 fits either side; any other has to equal the side asked for. A node of
    // direction 3 with two strings, asked for both sides as addNode() does, gives four commands
    // per address. The test covers this node's own strings only: sub-nodes are walked either way
    // and tested for themselves.
    if (nodeDirection == direction || nodeDirection == 3)
        for (int i = 0; i < node->getNumTypeTagStrings(); ++i)
            if (auto* tts = node->getTypeTagString (i))
                commandManager->push (std::make_unique<AssignAI> (this, direction, entity, address, tts, node));

    if (auto* subNodes = node->getSubNodeList())
        for (int i = 0; i < subNodes->getNumChildren(); ++i)
            if (auto* sub = dynamic_cast<Node*> (subNodes->getChild (i)))
                createInstancesBelow (address, entity, direction, sub);
}

//==============================================================================
void Controller::queryModelAfterLoad()
{
    const juce::ScopedLock ml (modelLock);
    auto* current = getModel();

    if (current == nullptr || settings == nullptr || broadcaster == nullptr
        || ! static_cast<bool> (settings->getQueryModelOnLoadValue().getValue()))
        return;

    broadcaster->reset();

    // The queries go out in a first pass, before any address is announced. Only top-level OSC
    // roots with a non-empty query text send one.
    for (int i = 0; i < current->getNumAddresses(); ++i)
        if (auto* address = current->getAddress (i); address != nullptr && address->getAddressType() == Address::oscRootAddress)
            if (const auto text = queryTextAfterLoad (address); text.isNotEmpty())
                broadcaster->queryAddress (address, text);

    for (int i = 0; i < current->getNumAddresses(); ++i)
    {
        auto* address = current->getAddress (i);

        // Leaves out the OSC roots that do not echo on load; the other top-level addresses are all
        // announced.
        if (address == nullptr || (address->getAddressType() == Address::oscRootAddress && ! isAnnouncedAfterLoad (address)))
            continue;

        broadcaster->addressAdded (address);
    }
}
