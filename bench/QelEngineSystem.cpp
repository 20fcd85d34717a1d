/*
 * Runs the program's engine inside the bench, without its user interface, and builds in code the
 * document that each road needs: matched addresses, a matrix, a router or DMX universes. The
 * Engine struct holds the whole set of objects, and start() creates it, wires it and fills the
 * model; OSC roads then wait for the port to be bound. Messages flow through the engine's own
 * threads, while BenchOwner collects its console entries for the take methods. Calls that change
 * or walk the finished model hold the model lock, and stop() takes everything down in a fixed
 * order.
 */
#include "QelEngineSystem.h"

#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/AddressInstance.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/MappingEntities/RouterME.h"
#include "Model/Model.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AssignLocation.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateIndexPoint.h"
#include "Operations/ShutdownMessage.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/MockModelStateBroadcaster.h"
#include "QelFactory.h"
#include "QelOwner.h"
#include "SettingsModel.h"

#include <chrono>
#include <thread>

namespace
{
    /** The document owner of the bench: it drains the message-thread queue and keeps
        count of the event-console entries, remembering the feedback warnings. */
    class BenchOwner final : public QelOwner
    {
    public:
        // The controller keeps a plain pointer to this owner, which is withdrawn in the
        // destructor; the controller must therefore outlive it.
        explicit BenchOwner (Controller& c) : controller (c) { controller.setOwner (this); }
        ~BenchOwner() override { controller.setOwner (nullptr); }

        void processMessageThreadQueue() override { controller.processGuiQueue(); }
        bool isShuttingDown() const override      { return controller.isShuttingDown(); }
        void postConsoleMessage (std::unique_ptr<OSCMessageStrings>, ConsoleMessageType) override {}

        void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) override
        {
            if (entry == nullptr)
                return;

            // The order sorts each entry into one kind only: a drop report is added to the drop
            // counts and returns, so it is not counted as an error as well.
            if (entry->message == AddressInstance::feedbackToDiscreetText || entry->message == AddressInstance::feedbackMutingText)
                ++feedbackWarnings;
            else if (noteDrops (entry->message))
                return;
            else if (entry->kind == ConsoleEntry::error)
                lastError = entry->message, ++errors;
        }

        /** "OSC input dropped on location "Name": N messages ..." */
        bool noteDrops (const juce::String& text)
        {
            // From OSC input dropped on location "Bench": 120 messages, the name is what stands
            // before the next quote, and the number is read from the digits after the colon, here
            // 120. A text with another start is left to the caller.
            const juce::String start ("OSC input dropped on location \"");

            if (! text.startsWith (start))
                return false;

            const auto rest = text.substring (start.length());
            const auto name = rest.upToFirstOccurrenceOf ("\"", false, false);
            const auto count = rest.fromFirstOccurrenceOf ("\": ", false, false).getLargeIntValue();
            const juce::ScopedLock sl (dropLock);
            // Reports for one location add up until takeDroppedInput() takes them.
            droppedInput[name.toStdString()] += count;
            return true;
        }

        Controller& controller;
        int feedbackWarnings = 0, errors = 0;
        juce::String lastError;
        juce::CriticalSection dropLock;
        std::map<std::string, std::int64_t> droppedInput;
    };
}

// Members are destroyed from last to first, so the broadcaster, checker, factory and settings, to
// which the controller holds pointers, outlive it. stop() normally releases the model, owner and
// controller before that.
struct QelEngineSystem::Engine
{
    MockModelStateBroadcaster broadcaster;   // model events go nowhere: nobody listens
    ModelChecker checker;
    QelFactory factory;
    SettingsModel settings;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<BenchOwner> owner;
    std::unique_ptr<Model> model;
    // These three only point at objects handed to the controller and are not deleted here. They
    // stay null on roads that do not build them.
    OscLocation* location = nullptr;
    OscAddressRoot* address = nullptr;
    NodeRoot* namespaceRoot = nullptr;

    struct Universe
    {
        DmxLocation* location = nullptr;
        AddressInstance* instance = nullptr;
        juce::String path;
        // One value, overwritten for each send, so that setLevel() does not build a new array
        // every time.
        juce::Array<juce::var> values { 0 };
    };

    std::vector<Universe> universes;
};

QelEngineSystem::QelEngineSystem (int n, bool guard, BenchRoad r) : numAddresses (n), feedbackDetection (guard), road (r) {}

QelEngineSystem::~QelEngineSystem()
{
    stop();
}

bool QelEngineSystem::start (int inPort, int outPort, std::string& problem)
{
    engine = std::make_unique<Engine>();
    auto& e = *engine;

    e.settings.switchOffIncomingLog();
    e.settings.switchOffOutgoingLog();
    e.settings.getEnableFeedbackDetectionValue().setValue (feedbackDetection);
    // Learning is an editing aid: with it on, every message that no address matches (all
    // of the router's) is surveyed for new nodes again, at about 11 allocations each.
    e.settings.getBuildNamespacesValue().setValue (learning);

    // Controller and factory need each other: the controller takes the factory when it is made,
    // and the factory learns the controller afterwards. The settings and the owner are in place
    // before the model is attached.
    e.controller = std::make_unique<Controller> (&e.factory, &e.checker, &e.broadcaster);
    e.factory.setController (e.controller.get());
    e.controller->setSettingsModel (&e.settings);
    e.owner = std::make_unique<BenchOwner> (*e.controller);
    e.model = std::make_unique<Model> ("QEL", e.controller.get(), true);
    e.controller->setModel (e.model.get());

    buildModel (inPort, outPort);

    // This road has no OSC location, so the pointer used below is null.
    if (road == BenchRoad::sacn)
        return true;

    const int bound = e.location->waitUntilListening (5000);

    // Listening on some other port counts as a failure too, since the generator sends to this one.
    // The engine stays up after a failure until stop() is called.
    if (bound != inPort)
    {
        problem = "the OSC location did not bind port " + std::to_string (inPort);
        return false;
    }

    return true;
}

void QelEngineSystem::buildModel (int inPort, int outPort)
{
    auto& e = *engine;
    auto* c = e.controller.get();

    if (road == BenchRoad::router)
    {
        buildRouter (inPort, outPort);
        return;
    }

    if (road == BenchRoad::sacn)
    {
        buildUniverses();
        return;
    }

    // The matrix computes numbers of "i" and "f": the stamp rides as 32 bits there.
    const auto stampType = road == BenchRoad::matrix ? "i" : "h";

    // The tree Faders, fader, 1 to N gives the addresses "/fader/N" that the generator sends. Each
    // object is handed to the controller right after it is made.
    auto* root = new NodeRoot ("Faders", Node::continuous, 3, c, true);
    c->addNodeRoot (root, -1);
    auto* faders = new Node ("fader", Node::continuous, 3, c, true);
    c->addNode (faders, root, -1);

    for (int i = 1; i <= numAddresses; ++i)
    {
        auto* node = new Node (juce::String (i), Node::continuous, 3, c, true);
        c->addNode (node, faders, -1);

        // The tags must follow the order in the messages: the value first, then the stamp, which
        // makes "fh" or, for the matrix, "fi". buildMatrix() relies on the stamp having index 1.
        auto* signature = new TypeTagString ("Fader", c, true);
        auto* value = new TypeTag (juce::var (0.0), "Value", c);
        value->setType ("f");
        signature->addTypeTag (value);
        auto* stamp = new TypeTag (juce::var (juce::int64 (0)), "Stamp", c);
        stamp->setType (stampType);
        signature->addTypeTag (stamp);
        c->addTypeTagString (signature, node);
    }

    // One location does both directions: it listens on inPort and sends to outPort on the same
    // machine.
    e.location = new OscLocation ("", "127.0.0.1", outPort, inPort, false, "Bench", c);
    c->addLocation (e.location, -1);

    auto* address = new OscAddressRoot ("Faders", c, true);
    address->setLocation (e.location, false);
    address->setNode (root, false);
    c->addAddress (address, nullptr, -1);
    c->getCommandManager().commit();
    // Stored before buildMatrix() runs, which starts from both pointers.
    e.address = address;
    e.namespaceRoot = root;

    if (road == BenchRoad::matrix)
        buildMatrix();
}

// Maps every fader onto itself: source and destination are instances of the same node, and each
// tag gets a cell of 1.0, so the value and the stamp leave as they came.
void QelEngineSystem::buildMatrix()
{
    auto& e = *engine;
    auto* c = e.controller.get();
    auto* matrix = new MatrixME ("Matrix", c, true);
    c->addMappingEntity (matrix, -1);

    // The root has a single child, "fader"; its children are the numbered nodes, so index 0 is
    // "/fader/1".
    auto* faders = dynamic_cast<Node*> (e.namespaceRoot->getSubNodeList()->getChild (0));
    auto& commands = c->getCommandManager();

    for (int i = 0; i < faders->getSubNodeList()->getNumChildren(); ++i)
    {
        auto* node = dynamic_cast<Node*> (faders->getSubNodeList()->getChild (i));
        auto* signature = node->getTypeTagString (0);
        auto* source = c->findOrCreateAddressInstance (e.address, node, signature, matrix, AddressInstance::sourceSide).instance;
        auto* destination = c->findOrCreateAddressInstance (e.address, node, signature, matrix, AddressInstance::destinationSide).instance;

        for (int t = 0; t < source->getNumTypeTagInstances(); ++t)
        {
            auto op = std::make_unique<CreateIndexPoint> (c, source, source->getTypeTagInstance (t), destination,
                                                          destination->getTypeTagInstance (t), matrix);
            // The plain pointer is taken before the command is moved away, and it relies on the
            // command manager keeping the command after perform().
            auto* made = op.get();
            commands.perform (std::move (op));

            // The lock is taken only after the command has run, and covers the change of the cell.
            // It is released at the end of each turn.
            const juce::ScopedLock ml (c->getModelLock());

            if (auto* cell = made->getIndexPoint())
                cell->setCellValue (1.0);
        }

        // The value's cell sends the twin; the stamp's (computed first) only sets it.
        const juce::ScopedLock ml (c->getModelLock());
        destination->getTypeTagInstance (1)->setTrigger (false);
    }

    commands.commit();
}

// Needs no nodes or addresses, as whole locations are joined. The second location has receive port
// 0 and serves only as the destination, so what arrives on inPort leaves through it to outPort.
void QelEngineSystem::buildRouter (int inPort, int outPort)
{
    auto& e = *engine;
    auto* c = e.controller.get();

    e.location = new OscLocation ("", "127.0.0.1", outPort, inPort, false, "Bench", c);
    c->addLocation (e.location, -1);
    auto* out = new OscLocation ("", "127.0.0.1", outPort, 0, false, "BenchOut", c);
    c->addLocation (out, -1);

    auto* router = new RouterME ("Router", c, true);
    c->addMappingEntity (router, -1);
    auto& commands = c->getCommandManager();
    commands.perform (std::make_unique<AssignLocation> (c, AssignLocation::source, e.location, router));
    commands.perform (std::make_unique<AssignLocation> (c, AssignLocation::destination, out, router));
    commands.commit();
}

// Builds one namespace with a single "level" of type "i" and one address root for each universe,
// numbered from 1.
void QelEngineSystem::buildUniverses()
{
    auto& e = *engine;
    auto* c = e.controller.get();

    for (int u = 1; u <= numAddresses; ++u)
    {
        auto* ns = new DmxNodeRoot ("Universe" + juce::String (u), 3, c, true);
        auto* node = new DmxNode ("level", Node::continuous, 3, c, true);
        ns->insertSubNode (node, -1);
        // release() hands the new signature over to the node.
        node->addTypeTagString (e.factory.createTypeTagString ("level", "i", {}).release());
        c->addDmxNodeRoot (ns, -1);

        auto* root = new DmxAddressRoot (juce::Value (u), "Universe" + juce::String (u), c, true);
        c->addAddress (root, nullptr, -1);

        const juce::ScopedLock ml (c->getModelLock());
        root->setNode (ns, false);

        // The direction must be applied in either case before the location is asked for below. If
        // it is 1 already, it is applied directly instead of being set.
        if (static_cast<int> (root->getDirectionValue().getValue()) != 1)
            root->setDirection (1);   // applies it
        else
            root->applyDirection();

        Engine::Universe universe;
        universe.location = root->getDmxLocation();
        // Either pointer may be null; setLevel() then skips that universe.
        universe.instance = e.checker.findAddressInstanceOf (AddressInstance::destinationSide, root,
                                                             node->getTypeTagString (0), node);
        universe.path = "/DMX/level";
        e.universes.push_back (std::move (universe));
    }

    c->getCommandManager().commit();
}

// The index is 0-based, so 0 is universe 1. It is not checked, and the list is filled only on the
// sACN road, so start() must have run there first.
void QelEngineSystem::setLevel (int universeIndex, int level)
{
    auto& u = engine->universes[static_cast<size_t> (universeIndex)];

    if (u.location == nullptr || u.instance == nullptr)
        return;

    static const juce::String typeTags ("i");
    // The lock covers both the shared value array and the send that reads it.
    const juce::ScopedLock ml (engine->controller->getModelLock());
    u.values.getReference (0) = level;
    u.location->sendMessage (u.path, typeTags, u.values, u.location, 1, u.instance);
}

void QelEngineSystem::stop()
{
    // Makes a second call harmless, as the destructor calls stop() again after an explicit one.
    if (engine == nullptr)
        return;

    auto& e = *engine;
    auto& controller = *e.controller;

    // The shutdown of the program: the controller thread stops the locations and ends.
    controller.setQuitHandler ([] {});
    controller.requestShutdown();
    controller.postMessageAndNotify (new ShutdownMessage());

    // Waits at most about 3 s (300 times 10 ms) for the controller thread to end before its
    // objects are taken apart.
    for (int i = 0; i < 300 && controller.isThreadRunning(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    {
        // The model goes under its lock, so that no holder of the lock is still reading it.
        const juce::ScopedLock sl (controller.getModelLock());
        e.model.reset();
    }

    controller.setModel (nullptr);
    // The owner goes before the controller, because its destructor still calls it; the factory,
    // checker and settings go last, with the engine.
    e.owner.reset();
    e.controller.reset();
    engine.reset();
}

// Null before start() and after stop(); the pointer must not be kept beyond stop().
Controller* QelEngineSystem::getController() const
{
    return engine != nullptr ? engine->controller.get() : nullptr;
}

std::map<std::string, std::int64_t> QelEngineSystem::takeDroppedInput()
{
    std::map<std::string, std::int64_t> taken;

    if (engine != nullptr && engine->owner != nullptr)
    {
        const juce::ScopedLock sl (engine->owner->dropLock);
        // The swap empties the counts under the lock that noteDrops() takes, so each report
        // appears in one result only, and a call returns what came since the last one.
        taken.swap (engine->owner->droppedInput);
    }

    return taken;
}

ForwardingSystem::OwnDrops QelEngineSystem::countOwnDrops() const
{
    OwnDrops drops;

    if (engine == nullptr || engine->model == nullptr)
        return drops;

    const juce::ScopedLock sl (engine->controller->getModelLock());
    // Zeros are set only once there is a model to count in; without one the result stays as
    // constructed.
    drops = { 0, 0 };

    for (int i = 0; i < engine->model->getNumLocations(); ++i)
    {
        if (auto* osc = dynamic_cast<OscLocation*> (engine->model->getLocation (i)))
        {
            const auto counts = osc->getDroppedCounts();
            // A negative count adds nothing instead of lowering the sum: -1 and 5 from two
            // locations give 5.
            drops.input += std::max<std::int64_t> (0, counts.input);
            drops.output += std::max<std::int64_t> (0, counts.output);
        }
    }

    return drops;
}

std::string QelEngineSystem::takeRemarks()
{
    if (engine == nullptr || engine->owner == nullptr)
        return {};

    auto& owner = *engine->owner;
    std::string text;

    if (owner.feedbackWarnings > 0)
        text += std::to_string (owner.feedbackWarnings) + " feedback warnings";

    if (owner.errors > 0)
        text += (text.empty() ? "" : "; ") + std::to_string (owner.errors) + " console errors (last: "
              + owner.lastError.toStdString() + ")";

    // Cleared so that the next call tells only what is new. The last error text may stay, as it is
    // shown only when errors is above zero.
    owner.feedbackWarnings = 0;
    owner.errors = 0;
    return text;
}
