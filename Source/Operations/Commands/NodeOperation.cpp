/*
 * Creates or deletes a namespace node in two stages: perform and undo only queue a job, and the
 * job then changes the model under the model lock. Both jobs work on one shared State, which
 * remembers the node, its parent, the addresses that used it and, while the node is out of the
 * model, its ownership. Creating is the undo of deleting and the reverse, so the jobs pass one
 * node back and forth between the state and the model, each relying on what the job before it left
 * there.
 */
#include "NodeOperation.h"
#include "../ActionMessageWrapper.h"
#include "../../ConsoleEntry.h"
#include "../../Model/Address.h"
#include "../../Model/Namespaces/DmxNodeRoot.h"
#include "../../Model/Namespaces/MidiNodeRoot.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"
#include "CommandManager.h"

namespace
{
    constexpr auto deletionNotice = "A node was deleted. All controllers where it was used have been updated to reflect this.";
    constexpr int continuity = Node::continuous;
    constexpr int bothDirections = 3;

    bool isMidi (Node* n) { return dynamic_cast<MidiNodeRoot*> (n) != nullptr || dynamic_cast<MidiNode*> (n) != nullptr; }
    bool isDmx (Node* n)  { return dynamic_cast<DmxNodeRoot*> (n) != nullptr || dynamic_cast<DmxNode*> (n) != nullptr; }

    // The child follows the namespace of its parent: under a MIDI root or MIDI node it is a
    // MidiNode, under a DMX one a DmxNode, otherwise a plain Node. The caller owns it until it is
    // added.
    std::unique_ptr<Node> makeChildFor (Node& parent, Controller* c)
    {
        if (isMidi (&parent))
        {
            auto node = std::make_unique<MidiNode> ("MidiNode", continuity, bothDirections, c, true);
            node->setName ("MidiAP");
            node->resetTypeTagStrings();
            return node;
        }

        if (isDmx (&parent))
        {
            auto node = std::make_unique<DmxNode> ("DmxNode", continuity, bothDirections, c, true);
            node->setName ("DmxAP");
            return node;
        }

        auto node = std::make_unique<Node> ("Node", continuity, bothDirections, c, true);
        node->setName ("AP");
        return node;
    }

    // Gives null for a kind outside 1 to 3, noNamespace included; create then leaves the model as
    // it is.
    std::unique_ptr<Node> makeRoot (int namespaceKind, Controller* c)
    {
        switch (namespaceKind)
        {
            case NodeOperation::oscNamespace:  return std::make_unique<NodeRoot> ("Namespace", continuity, bothDirections, c, true);
            case NodeOperation::midiNamespace: return std::make_unique<MidiNodeRoot> ("MidiNamespace", continuity, c, true);
            case NodeOperation::dmxNamespace:  return std::make_unique<DmxNodeRoot> ("DmxNamespace", bothDirections, c, true);
            default:                           return nullptr;
        }
    }

    /** Appends a root to "Nodes" by its class; false for a node that is no root. */
    bool addRoot (Controller& c, Node* node)
    {
        if (auto* midi = dynamic_cast<MidiNodeRoot*> (node))
            c.addMidiNodeRoot (midi, -1);
        else if (auto* dmx = dynamic_cast<DmxNodeRoot*> (node))
            c.addDmxNodeRoot (dmx, -1);
        else if (auto* plain = dynamic_cast<NodeRoot*> (node))
            c.addNodeRoot (plain, -1);
        else
            return false;

        return true;
    }
}

/** What the command and its posted work share; changed only on the controller thread. */
struct NodeOperation::State
{
    explicit State (Controller* c) : controller (c) {}

    ~State()
    {
        // A node out of the model dies under the model lock, like every deletion.
        if (held != nullptr && controller != nullptr)
        {
            const juce::ScopedLock ml (controller->getModelLock());
            held.reset();
        }
    }

    // Serves the first creation, its redo and the undo of a deletion. A new node is made only when
    // the weak reference is empty; otherwise the held one goes back, so a redo restores the same
    // object.
    bool create()
    {
        if (controller == nullptr)
            return true;

        const juce::ScopedLock ml (controller->getModelLock());
        auto* parentNode = parent.get();

        if (node.get() == nullptr)
        {
            held = parentNode != nullptr ? makeChildFor (*parentNode, controller) : makeRoot (namespaceKind, controller);
            node = held.get();
        }

        // A node that is not held is in the model already.
        auto* target = node.get();

        // Nothing was made, or the node is in the model already: adding it again would give it two
        // places.
        if (target == nullptr || held.get() != target)
            return true;

        if (parentNode != nullptr)
        {
            // A child is released before it is added, since the parent takes it over.
            held.release();
            controller->addNode (target, parentNode, -1);
            return true;
        }

        // The root is released only after it was accepted. A plain child whose parent has gone
        // also gets here; addRoot refuses it, and the state goes on owning it.
        if (! addRoot (*controller, target))
            return true;

        held.release();

        // Rebinds the addresses that the last removal recorded. After a first creation the list is
        // empty, and addresses deleted meanwhile are skipped.
        for (auto& a : addresses)
            if (auto* address = a.get())
                address->setNode (target, true);

        return true;
    }

    bool remove()
    {
        if (controller == nullptr)
            return true;

        const juce::ScopedLock ml (controller->getModelLock());
        auto* target = node.get();

        // Only a living node that hangs in the tree and is not held already can be taken out.
        if (target != nullptr && held.get() != target && target->getParent() != nullptr)
        {
            // Each removal records its users afresh, so an undo never rebinds addresses from an
            // earlier round.
            addresses.clear();

            for (auto* address : controller->removeNode (target))
                addresses.add (address);

            // The node has left the model undeleted, and the state is now its only owner.
            held.reset (target);

            // With no parent node the addresses are unbound here; create binds them again by the
            // same list.
            if (parent.get() == nullptr)
                for (auto& a : addresses)
                    if (auto* address = a.get())
                        address->setNode (nullptr, true);
        }

        controller->postConsoleEntry (ConsoleEntry::notification, deletionNotice);
        return true;
    }

    Controller* controller;
    int namespaceKind = noNamespace;
    int operationKind = 0;
    juce::Array<juce::WeakReference<Address>> addresses;
    juce::WeakReference<Node> node;
    juce::WeakReference<Node> parent;
    // Set while the node is out of the model. Comparing it with node tells both jobs on which side
    // the node is.
    std::unique_ptr<Node> held;
};

// Node and parent stay empty and operationKind stays 0, so perform creates and the first create
// makes a root.
NodeOperation::NodeOperation (Controller* c, int namespaceKind)
    : UndoableOperation (c),
      state (std::make_shared<State> (c))
{
    state->namespaceKind = namespaceKind;
    defineCreateLambda();
    defineDeleteLambda();
    installPosting();
}

// For a deletion the parent is noted now, because undo needs it once the node is detached. For a
// creation the given node is the parent; if it is null, the namespace kind is still noNamespace
// and nothing is made.
NodeOperation::NodeOperation (Controller* c, int operationKind, Node* target)
    : UndoableOperation (c),
      state (std::make_shared<State> (c))
{
    state->operationKind = operationKind;

    if (operationKind == deleteNode)
    {
        state->node = target;
        state->parent = target != nullptr ? ModelChecker::getParentNode (target) : nullptr;
    }
    else
    {
        state->parent = target;
    }

    defineCreateLambda();
    defineDeleteLambda();
    installPosting();
}

NodeOperation::~NodeOperation() = default;

void NodeOperation::defineCreateLambda()
{
    // Captures the shared state and not this, so a queued job stays valid after the command is
    // deleted.
    createFunction = [s = state] { return s->create(); };
}

void NodeOperation::defineDeleteLambda()
{
    deleteFunction = [s = state] { return s->remove(); };
}

void NodeOperation::post (const Function& work)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    // Replayed by an undo or redo, the work's reactions must see it in progress even when
    // the controller thread comes to it after the message thread has caught up.
    if (auto done = c->getCommandManager().holdUndoRedoUntilDone())
        c->postMessageAndNotify (new ActionMessageWrapper (c, [work, done]
        {
            // The hold on undo and redo ends only after the model has changed.
            work();
            done();
            return true;
        }));
    else
        c->postMessageAndNotify (new ActionMessageWrapper (c, work));
}

void NodeOperation::installPosting()
{
    // perform posts the function of the operation kind, undo the other one; the base's
    // done flag lets each run once per change of it.
    const bool deletes = state->operationKind == deleteNode;
    // Kind 2 performs with deleteFunction and undoes with createFunction; kind 1, or 0 from the
    // root constructor, does the reverse.
    setFunctions ([this, deletes] { post (deletes ? deleteFunction : createFunction); return true; },
                  [this, deletes] { post (deletes ? createFunction : deleteFunction); return true; });
}
