#pragma once

#include "AddressLookupChanges.h"
#include "MessageQueue.h"
#include "MonitorRecordRing.h"
#include "../Model/ModelCodes.h"
#include "../Operations/ConsoleMessage.h"

#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <memory>

namespace juce { class AudioDeviceManager; }
namespace Comp { class Component; }

class Address;
class AddressInstance;
class ClipLane;
class CommandManager;
class Clock;
class ControllerME;
class ExpanderBucket;
class ExpanderTypaTagTuple;
class DmxNodeRoot;
class Location;
class MappingEntity;
class MessageThreadHop;
class MessageClip;
class MidiNodeRoot;
class MidiPorts;
class Model;
class ModelChecker;
class ModelStateBroadcasterInterface;
class OscMessageForwarder;
class Node;
class NodeTreeBuilder;
class NodeRoot;
class PresetBase;
class PresetRunner;
class QelFactory;
class QelOwner;
class Selector;
class SettingsModel;
class TypeTag;
class TypeTagString;

/** The hub of the engine: the controller thread "Xandrel Thread" with its two inbox
    queues, the queue back to the message thread and its 16 ms timer, the model lock,
    the listener hub and the services every model object reaches through it. */
class Controller : public juce::Thread,
                   private juce::MultiTimer,
                   private juce::Value::Listener
{
public:
    /** Observers of structural model edits and engine events; every callback is empty
        by default. Called under the listener lock on the thread of the operation. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void mappingEntityAdded (MappingEntity*) {}
        virtual void mappingEntityChanged (MappingEntity*) {}
        virtual void mappingEntityWillBeRemoved (MappingEntity*) {}
        virtual void mappingEntityMoved (MappingEntity*, int /*index*/) {}
        virtual void mappingEntityRemoved() {}
        virtual void nodeAdded (Node*, const juce::Array<Address*>& /*addresses*/) {}
        virtual void nodeWillBeRemoved (Node*) {}
        virtual void nodeMoved (Node*, Node* /*newParent*/) {}
        virtual void nodeChanged (Comp::Component*, int /*oldDirection*/, int /*newDirection*/) {}
        virtual void nodeRemoved (const juce::String& /*name*/) {}
        virtual void typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) {}
        virtual void typeTagStringMoved (TypeTagString*, int /*index*/) {}
        virtual void typeTagStringWillBeRemoved (TypeTagString*, const juce::Array<AddressInstance*>&) {}
        virtual void typeTagStringRemoved (const juce::String& /*name*/, const juce::Array<AddressInstance*>&) {}
        virtual void typeTagAdded (TypeTag*, const juce::Array<AddressInstance*>&) {}
        virtual void typeTagMoved (TypeTag*, int /*index*/) {}
        virtual void typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&) {}
        virtual void typeTagRemoved (const juce::String& /*name*/, const juce::Array<AddressInstance*>&) {}
        virtual void locationAdded (Location*) {}
        virtual void locationWillBeRemoved() {}
        virtual void locationMoved (Location*, int /*index*/) {}
        virtual void addressAdded (Address*) {}
        virtual void addressWillBeRemoved (Address*) {}
        virtual void addressRemoved (const juce::String& /*name*/) {}
        virtual void addressMoved (Address*, Address* /*newParent*/, int /*index*/) {}
        virtual void presetAdded (PresetBase*) {}
        virtual void presetWillBeRemoved (PresetBase*) {}
        virtual void presetRemoved (const juce::String& /*name*/) {}
        virtual void presetMoved (PresetBase*, int /*index*/) {}
        virtual void clipLaneAdded (ClipLane*) {}
        virtual void clipLaneWillBeRemoved (ClipLane*) {}
        virtual void clipLaneRemoved (const juce::String& /*name*/) {}
        virtual void clipLaneMoved (ClipLane*, int /*index*/) {}
        virtual void messageClipAdded (MessageClip*, LaneChoice) {}
        virtual void messageClipWillBeRemoved (MessageClip*, LaneChoice) {}
        virtual void messageClipMoved (MessageClip*, int /*index*/, LaneChoice) {}
        virtual void expanderBucketAdded (ExpanderBucket*) {}
        virtual void shutdownRequested() {}
    };

    /** Tests build a controller whose queues they drain themselves. */
    enum class Threading { automatic, manual };

    Controller (QelFactory* factory, ModelChecker* checker, ModelStateBroadcasterInterface* broadcaster,
                Threading threading = Threading::automatic);
    ~Controller() override;

    //==============================================================================
    // Posting; any thread. Every message is created with new and belongs to the queue.

    /** Appends to the controller queue; the caller wakes the thread with notify(). A
        message that routes several inputs (an OSC datagram's) counts as that many; an
        input may say how much memory the message holds (numBytes). */
    void postMessage (QelMessage* message, int numInputMessages = 1, int numBytes = 0);
    /** Appends to the notified controller queue and wakes the thread. */
    void postMessageAndNotify (QelMessage* message);
    /** Appends to the queue that the message thread drains every 16 ms. */
    void postToMessageThread (QelMessage* message);
    /** Keeps a monitor record for the message monitor in a bounded ring (the oldest
        waiting is dropped, and counted, when it is full) and queues at most one message
        that hands what waits to the owner (QelOwner::postConsoleMessage, in order). */
    void postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType kind);
    void postConsoleEntry (std::unique_ptr<ConsoleEntry> entry);
    /** Posts an event-console line stamped with the current time. */
    void postConsoleEntry (int kind, const juce::String& text);

    //==============================================================================
    // Queue maintenance; message thread.
    void clearQueues();
    QelMessage::Ptr popGuiMessage();
    int getGuiQueueSize() const;

    /** Executes the messages that were waiting when the call began, stopping early when
        the time budget (on the controller's clock) is spent; the rest wait for the next
        tick, so a tick leaves the rest of its frame to input and painting. Returns the
        number run. */
    int processGuiQueue (double budgetMs = guiQueueBudgetMs);
    /** Half of the message thread's 16 ms tick. */
    static constexpr double guiQueueBudgetMs = 8.0;

    /** Serves both controller queues alternately until they are empty, then runs the
        address re-check when due: the body of one wake-up of the controller thread.
        Only a controller built with Threading::manual may be drained by another thread. */
    void drainControllerQueues();

    /** The most messages the controller queue holds before inputs drop what they read:
        about 50 ms of the road at its fastest, 250 ms over a thousand addresses. An input
        that finds it full drops the message and counts it (OscListener). */
    static constexpr int maxQueuedInputMessages = 16384;
    /** The most memory the messages in the controller queue hold before inputs drop what
        they read: about 120 messages of the largest datagrams, far above what the
        message bound lets ordinary messages take. */
    static constexpr int maxQueuedInputBytes = 32 * 1024 * 1024;
    /** Whether the controller queue, with alsoWaiting input messages of alsoWaitingBytes
        more, holds maxQueuedInputMessages or maxQueuedInputBytes or more; takes no lock. */
    bool isInputQueueFull (int alsoWaiting = 0, int alsoWaitingBytes = 0) const noexcept
    {
        return controllerQueue.size() + alsoWaiting >= maxQueuedInputMessages
            || controllerQueue.bytes() + alsoWaitingBytes >= maxQueuedInputBytes;
    }

    int getControllerQueueSize() const;
    int getNotifiedQueueSize() const;
    /** Whether either controller queue holds a message, or the message being executed
        has input messages of its own still to route; takes no lock. */
    bool hasWaitingMessages() const noexcept
    {
        return controllerQueue.size() > 0 || notifiedQueue.size() > 0
            || inputStillToRoute.load (std::memory_order_relaxed) > 0;
    }
    /** Told by a message that routes several inputs, before each one: how many follow
        it (0 for the last). Controller thread. */
    void setInputStillToRoute (int count) noexcept { inputStillToRoute.store (count, std::memory_order_relaxed); }

    /** The most monitor records that wait for the message thread (the newest are kept):
        what one tick hands to the monitor. */
    static constexpr int defaultMaxPendingMonitorRecords = 512;
    int getMaxPendingMonitorRecords() const { return monitorRecords.getCapacity(); }
    void setMaxPendingMonitorRecords (int max) { monitorRecords.setCapacity (max); }
    int getPendingMonitorRecordCount() const { return monitorRecords.size(); }
    /** Monitor records dropped since the last call. */
    int takeDroppedMonitorRecordCount() { return monitorRecords.takeDroppedCount(); }

    //==============================================================================
    // Flags
    /** Sets the shutdown flag and tells every listener (shutdownRequested), under the
        model lock and then the listener lock. Message thread. */
    void requestShutdown();
    bool isShuttingDown() const noexcept { return shuttingDown; }
    void setLoading (bool loading);
    bool isLoading() const noexcept { return loading; }
    /** The instance's address string must be built again (any thread); without one, any
        instance's may have to be. */
    void markAddressesChanged (const Comp::Component& instance) { addressesChanged = true; lookupChanges.noteInstance (instance); }
    void markAddressesChanged() { addressesChanged = true; markModelStructureChanged(); }
    bool areAddressesChanged() const noexcept { return addressesChanged; }
    void setSuppressNodeNotifications (bool suppress) noexcept { suppressNodeNotifications = suppress; }
    bool areNodeNotificationsSuppressed() const noexcept { return suppressNodeNotifications; }
    bool isMouseTouchEnabled() const noexcept { return mouseTouch; }
    /** Sets the mouse-touch flag for now; the "mouseTouchSwitch" setting sets it again when
        it changes. */
    void setMouseTouchEnabled (bool enabled) noexcept { mouseTouch = enabled; }

    //==============================================================================
    /** The recursive lock that guards the model's structure. Lock order: model lock,
        then a value source's lock, then a component's lock, then the listener lock. */
    juce::CriticalSection& getModelLock() noexcept { return modelLock; }

    //==============================================================================
    // Listener hub
    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    /** Calls every listener under the listener lock. */
    void callListeners (const std::function<void (Listener&)>& callback);
    const juce::CriticalSection& getListenerLock() const noexcept;

    void notifyNodeChanged (Comp::Component* component, int oldDirection, int newDirection);
    void markDocumentChanged();

    //==============================================================================
    // Model edits. Every operation takes the model lock first; it marks the document
    // changed and tells the listeners in a fixed order around the change, holding the
    // listener lock from its first notice to its last. Removed components are detached
    // and marked deleted, not deleted: the command that removed them holds them. While
    // an undo or redo runs, the operations push no follow-up commands.

    void addLocation (Location* location, int index);
    /** Returns the former index. */
    int removeLocation (Location* location);
    void moveLocation (Location* location, int index);

    /** Appends to "Nodes" (index -1) or inserts at the index. */
    void addNodeRoot (NodeRoot* root, int index);
    void addMidiNodeRoot (MidiNodeRoot* root, int index);
    void addDmxNodeRoot (DmxNodeRoot* root, int index);
    /** Inserts under the parent (when given) and creates the instances of every address
        that uses the parent; nodeAdded unless node notifications are suppressed. */
    void addNode (Node* node, Node* parent, int index);
    /** Returns the addresses that used the node. */
    juce::Array<Address*> removeNode (Node* node);
    /** Moves within a namespace or into another one (a new parent of null means the
        top level "Nodes"); pushes a MoveNodePost unless the move stays in "Nodes". */
    void moveNode (Node* node, Node* newParent, int index);
    /** The follow-up of a node move: instances of addresses that no longer use the node
        are deleted; nodeAdded with the addresses that use it now. */
    void refreshNodeAfterMove (Node* node, const juce::Array<Address*>& formerAddresses);
    void notifyNodeAdded (Node* node);

    /** Appends to the node's strings (index -1) or inserts at the index. */
    void addTypeTagString (TypeTagString* tts, Node* node, int index = -1);
    /** Lets go of every instance that uses the string, then removes it. Returns the
        former index. */
    int removeTypeTagString (TypeTagString* tts, bool deleteIt);
    void moveTypeTagString (TypeTagString* tts, Node* targetNode, int index);

    /** Appends to the string's tags (index -1) or inserts at the index. Inserting is for
        undo, which restores the instances' and presets' values itself; outside undo their
        reactions append. */
    void addTypeTag (TypeTag* tag, TypeTagString* tts, int index = -1);
    int removeTypeTag (TypeTag* tag, bool deleteIt);
    void moveTypeTag (TypeTag* tag, TypeTagString* targetString, int index);

    /** Inserts under an OSC or DMX parent address, else into "Addresses"; creates the
        instances for the address's node, then announces and echoes it. */
    void addAddress (Address* address, Address* parent, int index);
    int removeAddress (Address* address);
    void moveAddress (Address* address, Address* newParent, int index);

    /** Inserts into "Controllers", or below the parent entity when one is given. */
    void addMappingEntity (MappingEntity* entity, int index, MappingEntity* parent = nullptr);
    int removeMappingEntity (MappingEntity* entity);
    void moveMappingEntity (MappingEntity* entity, MappingEntity* newParent, int index);

    /** Inserts into "States" (index -1 appends) with a unique name. */
    void addPreset (PresetBase* preset, int index);
    /** Takes the preset out of "States" (marked deleted, not deleted); returns its former
        index, -1 when "States" does not hold it. */
    int removePreset (PresetBase* preset);
    /** Appends to "RecordingLanes" (index -1) or inserts at the index, with a unique
        name; clipLaneAdded. */
    void addClipLane (ClipLane* lane, int index = -1);
    /** clipLaneWillBeRemoved, takes the lane out (marked deleted, not deleted), then
        clipLaneRemoved. Returns its former index, or -1 when it was not there. */
    int removeClipLane (ClipLane* lane);
    /** Inserts into "Recordings" (-1 appends) with a unique name; messageClipAdded. */
    void addMessageClip (MessageClip* clip, LaneChoice laneChoice, int index);
    /** messageClipWillBeRemoved, then takes the clip out of "Recordings", marked deleted,
        not deleted. Returns its former index, or -1 when it was not there. */
    int removeMessageClip (MessageClip* clip, LaneChoice laneChoice);
    void removeInstanceFromEntity (AddressInstance* instance, MappingEntity* entity);
    void moveInstanceInEntity (AddressInstance* instance, MappingEntity* entity, int index, AiDirection direction);
    void moveSourceInstance (AddressInstance* instance, MappingEntity* entity, int index);
    /** Moves the address within the controller entity's address list; its listeners are
        told (addressMoved). */
    void moveControllerAddress (Address* address, ControllerME* entity, int index);

    /** A new bucket "EB" at the end of the expander tuple, its node below the tuple's
        node, its type tags those of the tuple's source; expanderBucketAdded. */
    ExpanderBucket* addExpanderBucket (ExpanderTypaTagTuple* tuple);
    /** Takes the bucket and its node out of the tuple and deletes them. */
    void removeExpanderBucket (ExpanderTypaTagTuple* tuple, ExpanderBucket* bucket);

    struct FoundInstance
    {
        AddressInstance* instance = nullptr;
        bool created = false;
    };

    /** The address's own instance for the node, string and direction, made as "AI"
        when there is none, and put into the entity's list of that direction unless it
        is there already. An address without an instance list gets none. */
    FoundInstance findOrCreateAddressInstance (Address* address, Node* node, TypeTagString* tts,
                                               MappingEntity* entity, AiDirection direction);
    /** Pushes an AssignAI for every type-tag string of the node and its sub-nodes whose
        message direction suits, and does the same for the node of every OSC sub-address. */
    void createAddressInstancesForNode (Address* address, MappingEntity* entity, AiDirection direction, Node* node);

    /** After a load, when "queryModelOnLoad" is on: resets the broadcaster, asks the
        OSC roots for their state and announces the addresses. */
    void queryModelAfterLoad();

    /** Bumped by every change that can change what an address lookup answers: an
        address instance's address or a type string going stale, and every insertion,
        removal or move of addresses, instances, nodes and type-tag strings. The changes
        are recorded in getLookupChanges(), which the lookup index replays; this one
        records a change that only a full rebuild of the index follows. */
    void markModelStructureChanged() { lookupChanges.noteUnclassified(); }
    juce::uint64 getModelStructureGeneration() const noexcept { return lookupChanges.getGeneration(); }
    AddressLookupChanges& getLookupChanges() noexcept { return lookupChanges; }
    /** Moves on with every change of what an address lookup answers and with every edit
        that alters what address instances keep of themselves for routing (InstanceRoute):
        the sum of two counters that only grow. */
    void markRoutesChanged() noexcept { routeGeneration.fetch_add (1, std::memory_order_acq_rel); }
    juce::uint64 getRouteGeneration() const noexcept
    {
        return routeGeneration.load (std::memory_order_acquire) + lookupChanges.getGeneration();
    }

    /** "/" and the parts that are neither empty nor white space, joined with "/": the first
        count of them, or all when count is -1 or larger. */
    static juce::String joinAddressPattern (const juce::StringArray& parts, int count);

    //==============================================================================
    // Set-up
    void setOwner (QelOwner* newOwner) noexcept { owner = newOwner; }  // read by the controller thread
    void setModel (Model* model);
    void setSettingsModel (SettingsModel* settings);
    void setAudioDeviceManager (juce::AudioDeviceManager* manager) noexcept { audioDeviceManager = manager; }
    /** Replaces the computer's MIDI devices (tests); null restores them. Set before any
        MIDI location opens a device. */
    void setMidiPorts (MidiPorts* ports) noexcept { midiPorts = ports; }
    void setPresetScope (PresetScope scope) noexcept { presetScope = scope; }
    PresetScope getPresetScope() const noexcept { return presetScope; }
    /** Replaces the system clock (tests). */
    void setClock (Clock* clock) noexcept;
    /** What the controller thread does when it ends at shutdown; by default it stops the
        framework's message loop, which quits the application. */
    void setQuitHandler (std::function<void()> handler) { quitHandler = std::move (handler); }

    //==============================================================================
    // Accessors
    QelOwner* getOwner() const noexcept { return owner.load(); }
    Model* getModel() const;
    SettingsModel* getSettingsModel() const noexcept { return settings; }
    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept { return audioDeviceManager; }
    /** The MIDI devices that MIDI locations open: the framework's (inputs through the
        audio device manager) unless replaced. */
    MidiPorts& getMidiPorts() const noexcept;
    CommandManager& getCommandManager() noexcept { return *commandManager; }
    QelFactory* getFactory() const noexcept { return factory; }
    ModelChecker* getModelChecker() const noexcept { return modelChecker; }
    ModelStateBroadcasterInterface* getModelStateBroadcaster() const noexcept { return broadcaster; }
    PresetRunner* getPresetRunner() const noexcept { return presetRunner.get(); }
    /** The message router; every input reaches it through this one instance. */
    OscMessageForwarder& getForwarderHandle() noexcept { return *forwarder; }
    /** Address learning; the router's learner for messages that match nothing. */
    NodeTreeBuilder& getNodeTreeBuilder() noexcept { return *nodeTreeBuilder; }
    Selector& getSelector() noexcept { return *selector; }
    Clock& getClock() const noexcept { return *clock; }

private:
    void run() override;
    /** True as soon as a queue holds work within a short look-ahead before sleeping. */
    bool awaitMoreWork() const;
    static constexpr int spinBeforeSleepMicros = 100;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value& value) override;

    void executeNext (MessageQueue& queue);
    void handOverMonitorRecords();
    void shutdownLocations();
    /** While the owner shuts down: stops the locations (before every pass) and answers
        whether the time for what is still queued is up. */
    bool isShutdownDrainOver();

    bool isCommandManagerBusy() const;
    void createInstancesBelow (Address* address, MappingEntity* entity, AiDirection direction, Node* node);
    void letGoOfInstance (AddressInstance* instance);
    int detachAddress (Address* address);
    int detachMappingEntity (MappingEntity* entity);
    /** Inserts into the model's list (-1 appends, with a unique name), then the notice. */
    void addToModelList (int listIndex, Comp::Component* item, int index, const std::function<void (Listener&)>& added);
    /** The notice, then the item out of the model's list (marked deleted, not deleted), then
        the "removed" notice with its name when there is one; the former index, or -1 when
        the list does not hold it. */
    int removeFromModelList (int listIndex, Comp::Component* item, const std::function<void (Listener&)>& willBeRemoved,
                             const std::function<void (Listener&, const juce::String&)>& removed);
    void insertNamespaceRoot (Node* root, int index);

    // Declared first so that it outlives everything that takes it while being destroyed.
    juce::CriticalSection modelLock;

    MessageQueue controllerQueue, notifiedQueue, guiQueue;
    std::atomic<QelOwner*> owner { nullptr };
    juce::WeakReference<Comp::Component> model;
    std::atomic<Model*> modelPointer { nullptr };   // the model as set; answered only while it exists
    SettingsModel* settings = nullptr;
    juce::AudioDeviceManager* audioDeviceManager = nullptr;
    std::unique_ptr<MidiPorts> systemMidiPorts;
    MidiPorts* midiPorts = nullptr;
    PresetScope presetScope = 2;
    QelFactory* factory;
    ModelChecker* modelChecker;
    ModelStateBroadcasterInterface* broadcaster;
    Clock* clock;

    struct ListenerHub;
    std::unique_ptr<ListenerHub> listeners;

    std::atomic<bool> shuttingDown { false };
    std::atomic<bool> loading { false };
    std::atomic<bool> addressesChanged { false };
    std::atomic<bool> suppressNodeNotifications { false };
    std::atomic<bool> mouseTouch { true };
    AddressLookupChanges lookupChanges;
    std::atomic<juce::uint64> routeGeneration { 1 };
    juce::Value mouseTouchValue;

    std::atomic<int> inputStillToRoute { 0 };
    MonitorRecordRing monitorRecords { defaultMaxPendingMonitorRecords };
    std::unique_ptr<MessageThreadHop> monitorRecordsWaiting;

    /** How long the controller thread goes on executing what is queued once the owner
        shuts down; what is left then is dropped. */
    static constexpr double shutdownDrainBudgetMs = 500.0;
    double shutdownDrainDeadline = 0.0;   // controller thread (the draining thread) only

    std::function<void()> quitHandler;
    std::unique_ptr<Selector> selector;
    std::unique_ptr<PresetRunner> presetRunner;
    std::unique_ptr<NodeTreeBuilder> nodeTreeBuilder;
    std::unique_ptr<OscMessageForwarder> forwarder;
    std::unique_ptr<CommandManager> commandManager;

    JUCE_DECLARE_NON_COPYABLE (Controller)
};
