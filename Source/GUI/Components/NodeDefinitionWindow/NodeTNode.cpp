/*
 * Represents one node as a tree row whose child rows exist while it is open: opening builds them
 * from the model, closing deletes them. The openness is also stored in an EditTreeVCO attached to
 * the node, and selecting the row passes its node to the Selector. Drops, pastes, duplicates and
 * deletions all follow one pattern: take the model lock, check the nodes, commit once, then
 * perform a command per node. accepts() holds the rules shared by drop and paste.
 */
#include "NodeTNode.h"
#include "NodeTNodeComponent.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Operations/Commands/MoveComponent.h"
#include "Operations/Commands/NodeOperation.h"
#include "Program/Selector.h"
#include "Program/ModelChecker.h"

NodeTNode::NodeTNode (Node* n, Controller* c, int d)
    : NodeTBase (c), node (n), depth (d), namespaceRoot (dynamic_cast<NodeRoot*> (n) != nullptr)
{
    // Runs before attachVCO(), which asks for the key when it has to create an EditTreeVCO.
    updateVCOKey();

    if (n != nullptr)
        n->addListener (static_cast<Comp::Component::Listener*> (this));

    attachVCO();
}

NodeTNode::~NodeTNode()
{
    // Nodes go only under the model lock: this one cannot go meanwhile.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}

Comp::Component* NodeTNode::getVCOHost() const
{
    return node.get();
}

Comp::Component* NodeTNode::getSelectionComponent()
{
    return node.get();
}

void NodeTNode::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // When the node is gone the key keeps the last name.
    if (auto* n = node.get())
        vcoKey = n->getName();
}

void NodeTNode::attachVCO()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A new EditTreeVCO, closed at first, is made when none is found and the node still exists.
    // One that is found is not replaced, so a rebuilt row does not lose the state kept there.
    if (findVCO() == nullptr && getVCOHost() != nullptr)
    {
        auto created = std::make_unique<EditTreeVCO> (getVCOKey() + suffix, controller);
        created->setOpen (false);
        registerVCO (std::move (created));
    }

    EditTreeBase::attachVCO();
}

//==============================================================================
void NodeTNode::itemOpennessChanged (bool isNowOpen)
{
    // Closing drops the child rows, so the next opening reads the model afresh. Rows that are
    // already there are left alone, and sub-items that are not Nodes get no row.
    if (! isNowOpen)
    {
        dropChildren();
    }
    else if (getNumSubItems() == 0)
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* n = node.get())
            for (int i = 0; i < n->getNumSubItems(); ++i)
                if (auto* sub = dynamic_cast<Node*> (n->getSubItem (i)))
                    addSubItem (new NodeTNode (sub, controller, depth + 1));
    }

    if (auto* v = vco.get())
        v->setOpen (isNowOpen);

    // A tree makes components for rows in view, so an open item may have none to tell.
    if (auto* r = row.getComponent())
        r->setOpenState (isNowOpen);
}

void NodeTNode::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Deselecting a row does not clear the Selector; just a newly selected row reports its node.
    if (isNowSelected)
        controller->getSelector().selectNode (node.get());
}

std::unique_ptr<juce::Component> NodeTNode::createItemComponent()
{
    auto made = std::make_unique<NodeTNodeComponent> (this, getVCOKey(), node.get(), depth, controller);
    // The tree becomes the owner of the component; the item keeps a reference for
    // itemOpennessChanged.
    row = made.get();
    return made;
}

//==============================================================================
juce::var NodeTNode::getDragSourceDescription()
{
    // An empty description tells the tree that this row cannot be dragged.
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* n = node.get();
    return n != nullptr ? describe (*n) : juce::String (nodeDescription);
}

juce::Array<Node*> NodeTNode::nodesOf (const juce::Array<EditTreeBase*>& items)
{
    juce::Array<Node*> nodes;

    // Rows of another kind or without a node are skipped, so the result can be shorter than the
    // list of items and its positions need not match.
    for (auto* item : items)
        if (auto* nodeItem = dynamic_cast<NodeTNode*> (item))
            if (auto* n = nodeItem->getNode())
                nodes.add (n);

    return nodes;
}

bool NodeTNode::accepts (const juce::Array<Node*>& nodes, bool moving) const
{
    auto* target = node.get();

    if (target == nullptr)
        return false;

    // Roots and nodes of another namespace type are refused, and one unfit node refuses the whole
    // list. An empty list passes, so canPaste and itemsDropped test for that themselves.
    for (auto* n : nodes)
    {
        if (isNamespaceRoot (*n) || n->getNamespaceType() != target->getNamespaceType())
            return false;

        // A node moved onto itself or below itself would cut its branch off from the tree. A copy
        // has no such problem, so this is checked for moves alone.
        if (moving && ModelChecker::isSameOrDescendantNode (target, n))
            return false;
    }

    return true;
}

bool NodeTNode::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    // A dragged namespace root is described as "RootNode", which differs from "Node", so it is
    // turned away here.
    if (controller->isMouseTouchEnabled() || details.description.toString() != nodeDescription)
        return false;

    juce::Array<EditTreeBase*> dragged;
    getAllEditTreeItems (details.sourceComponent.get(), dragged);

    const juce::ScopedLock modelLock (controller->getModelLock());
    // A row that is part of the drag is no target for it.
    return ! dragged.contains (this) && accepts (nodesOf (dragged), true);
}

void NodeTNode::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    const auto nodes = nodesOf (items);

    // The rules are checked again under the lock, as the model may have changed since the drag was
    // found acceptable.
    if (nodes.isEmpty() || ! accepts (nodes, true))
        return;

    auto& commands = controller->getCommandManager();
    commands.commit();

    // The positions are worked out for the whole list before the first move, because each move can
    // shift the places of the others.
    const auto indices = DropPlacement::indicesFor (*this, items, insertIndex);

    // The loop runs over the items, not over nodes, so that i picks the index belonging to the
    // same row even when some rows have no node.
    for (int i = 0; i < items.size(); ++i)
        if (auto* row = dynamic_cast<NodeTNode*> (items[i]); row != nullptr && row->getNode() != nullptr)
            commands.perform (std::make_unique<MoveComponent<Node, Node>> (controller, row->getNode(), node.get(),
                                                                           indices[i]));

    treeHasChanged();
}

//==============================================================================
bool NodeTNode::canPaste()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    const auto nodes = liveClipboardNodes();
    // Whether the clipboard was cut decides if the check against moving into an own descendant
    // applies.
    return ! nodes.isEmpty() && accepts (nodes, controller->getSelector().isClipboardCut());
}

void NodeTNode::pasteNodes (const juce::Array<Node*>& nodes, bool isCut)
{
    auto* target = node.get();
    auto& commands = controller->getCommandManager();

    for (auto* n : nodes)
    {
        // A cut moves the node itself, while a copy builds a new object of exactly the type named
        // in performDuplicate. The derived types are therefore tried first: a MidiNode copied as
        // Node would turn into a plain Node.
        if (isCut)
        {
            if (auto* midi = dynamic_cast<MidiNode*> (n))
                commands.perform (std::make_unique<MoveComponent<MidiNode, Node>> (controller, midi, target, -1));
            else
                commands.perform (std::make_unique<MoveComponent<Node, Node>> (controller, n, target, -1));
        }
        else if (auto* midi = dynamic_cast<MidiNode*> (n))
        {
            performDuplicate<MidiNode, Node> (*midi, target);
        }
        else if (auto* dmx = dynamic_cast<DmxNode*> (n))
        {
            performDuplicate<DmxNode, Node> (*dmx, target);
        }
        else
        {
            performDuplicate<Node, Node> (*n, target);
        }
    }
}

void NodeTNode::duplicateNode (Node& original)
{
    auto* parent = ModelChecker::getParentNode (&original);

    // Roots are tried before the null check on the parent, since they are inserted without one, as
    // a new namespace. Any other node needs its parent, and the copy is placed under it.
    if (auto* dmxRoot = dynamic_cast<DmxNodeRoot*> (&original))
        performDuplicate<DmxNodeRoot, Comp::Component> (*dmxRoot, nullptr);
    else if (dynamic_cast<MidiNodeRoot*> (&original) != nullptr)
        performDuplicate<MidiNodeRoot, Comp::Component> (static_cast<const Node&> (original), nullptr);
    else if (dynamic_cast<NodeRoot*> (&original) != nullptr)
        performDuplicate<NodeRoot, Comp::Component> (static_cast<const Node&> (original), nullptr);
    else if (parent == nullptr)
        return;
    else if (auto* dmx = dynamic_cast<DmxNode*> (&original))
        performDuplicate<DmxNode, Node> (*dmx, parent);
    else if (auto* midi = dynamic_cast<MidiNode*> (&original))
        performDuplicate<MidiNode, Node> (*midi, parent);
    else
        performDuplicate<Node, Node> (original, parent);
}

void NodeTNode::duplicate()
{
    juce::Array<EditTreeBase*> selectedItems;
    // The selection is gathered from the whole tree, so the action covers every selected row and
    // not just this item.
    getAllEditTreeItems (getOwnerView(), selectedItems);

    const juce::ScopedLock modelLock (controller->getModelLock());
    juce::Array<Node*> nodes;

    for (auto* n : nodesOf (selectedItems))
        if (isLiveInModel (n))
            nodes.add (n);

    // Leaves before the commit, so a selection without live nodes does not touch the undo history.
    if (nodes.isEmpty())
        return;

    controller->getCommandManager().commit();

    for (auto* n : nodes)
        duplicateNode (*n);

    treeHasChanged();
}

void NodeTNode::deleteSelectionSet()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& selector = controller->getSelector();
    auto& commands = controller->getCommandManager();
    commands.commit();

    // Works on the Selector's set rather than on tree rows; objects in it that are not Nodes are
    // left out.
    for (auto* c : selector.getSelectionSet())
    {
        auto* n = dynamic_cast<Node*> (c);

        // Checked anew for each object: once a parent is deleted, its child in the same set is no
        // longer live and is skipped.
        if (n == nullptr || ! isLiveInModel (n))
            continue;

        selector.selectNode (nullptr);
        commands.perform (std::make_unique<NodeOperation> (controller, NodeOperation::deleteNode, n));
    }
}
