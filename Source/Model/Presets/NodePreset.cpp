/*
 * Captures the values of an address's instances on one side and, through the free function at the
 * end, turns them into running pairs. populateTuples first points the preset at the node of the
 * address, then replaces its tuples, all through the command manager. The node is the key between
 * capture and playback: pairs are made only for an address that has the same node as the preset.
 * The preset also listens to its node, so that a state in the model's list can be deleted along
 * with it.
 */
#include "NodePreset.h"
#include "AiPresetTuple.h"
#include "TtiPresetRunningPair.h"
#include "../Address.h"
#include "../AddressInstance.h"
#include "../Model.h"
#include "../Node.h"
#include "../../Operations/Commands/AddPresetTuple.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/DeletePreset.h"
#include "../../Program/Controller.h"

NodePreset::NodePreset (const juce::String& name, Controller* c, bool createCollections)
    : PresetBase (name, c, createCollections)
{
}

NodePreset::~NodePreset()
{
    notifyWillBeDeleted();

    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}

juce::XmlElement* NodePreset::accept (Visitor& visitor) { return visitor.visit (*this); }

void NodePreset::unmarkDeleted()
{
    PresetBase::unmarkDeleted();

    if (auto* n = node.get())
        n->addListener (static_cast<Comp::Component::Listener*> (this));
}

// Null is allowed and leaves the preset without a node; undoing a capture relies on this when
// there was none before.
void NodePreset::setNode (Node* newNode)
{
    if (auto* old = node.get())
        old->removeListener (static_cast<Comp::Component::Listener*> (this));

    node = newNode;

    if (newNode != nullptr)
        newNode->addListener (static_cast<Comp::Component::Listener*> (this));
}

Node* NodePreset::getNode() const { return node.get(); }

void NodePreset::populateTuples (Address* address, int includeAddressInstances, AiDirection direction, int selectedValue)
{
    auto* c = getController();

    if (c == nullptr || address == nullptr || isUndoRedoInProgress())
        return;

    auto& commands = c->getCommandManager();
    // The operation below can stay in the undo history longer than the preset, the address or the
    // former node live, so it holds all three weakly.
    juce::WeakReference<PresetBase> self (this);
    juce::WeakReference<Address> source (address);
    // Must be taken before the push, whose action replaces the node.
    juce::WeakReference<Node> formerNode (node);

    const auto pointAt = [self] (Node* n)
    {
        if (auto* preset = dynamic_cast<NodePreset*> (self.get()))
            preset->setNode (n);
    };

    // Undo gives the preset back the node it had, so that its old tuples fit it again.
    commands.push (std::make_unique<UndoableOperation> (
        c,
        [pointAt, source] { if (auto* a = source.get()) pointAt (a->getNode()); return true; },
        [pointAt, formerNode] { pointAt (formerNode.get()); return true; }));

    // Comes after the node change, so that undoing in reverse order restores the old tuples before
    // the old node.
    deleteAllTuples();

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);

        // Only one side is captured per call: with direction 1, an instance of direction 2 is
        // skipped.
        if (instance == nullptr || instance->getDirection() != direction)
            continue;

        auto tuple = AiPresetTuple::createFromAddressInstance (instance, c, selectedValue);

        if (tuple == nullptr)
            continue;

        // With any value but 1 the tuples stay unbound and belong to no particular instance.
        if (includeAddressInstances == 1)
            tuple->setAddressInstance (instance);

        commands.push (std::make_unique<AddPresetTuple> (c, std::move (tuple), this));
    }
}

void NodePreset::willBeDeleted (Comp::Component* component)
{
    auto* c = getController();

    // Only a removal of the node can be undone; a node destroyed outright takes nothing along.
    if (c == nullptr || component == nullptr || component != static_cast<Comp::Component*> (node.get())
        || ! component->isDeleted() || isUndoRedoInProgress())
        return;

    // Only a state of the model goes with its node: a node preset inside a controller
    // preset's tuple belongs to that tuple, which follows its address.
    auto* model = c->getModel();
    auto* states = model != nullptr ? model->getList (Model::statesList) : nullptr;

    // The parent is compared with the states list itself, so a preset held anywhere else, or
    // nowhere, stays.
    if (states == nullptr || getParent() != states)
        return;

    c->getCommandManager().push (std::make_unique<DeletePreset> (c, this, false));
}

//==============================================================================
PresetRunningPairBase::List createNodePresetRunningPairs (Address* address, NodePreset* preset, Controller* controller,
                                                          AiDirection direction)
{
    PresetRunningPairBase::List result;

    // Stored values fit only the node they were captured from, so an address that has since moved
    // to another node gives an empty list.
    if (address == nullptr || preset == nullptr || address->getNode() != preset->getNode()
        || address->getNumAddressInstances() == 0)
        return result;

    // Direction 1 selects the destination side and every other value, such as 2, the source side.
    const int side = direction == 1 ? AddressInstance::destinationSide : AddressInstance::sourceSide;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);

        if (instance == nullptr || instance->getDirection() != side)
            continue;

        // Found by instance and type tag, so the tuples need not be in the order of the instances.
        auto* tuple = findAiPresetTuple (instance, instance->getTypeTagString(), preset);
        auto pairs = createTtiRunningPairs (instance, tuple, controller, direction);
        PresetRunningPairBase::movePairs (pairs, result);
    }

    return result;
}
