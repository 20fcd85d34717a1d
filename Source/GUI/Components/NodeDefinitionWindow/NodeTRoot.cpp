/*
 * Holds the top level of the node tree and turns drops and pastes on it into commands on the
 * model's namespaces. Opening the item builds one child per namespace and closing it drops them,
 * so a rebuild is a close followed by an open. Model notices set a flag whose callback runs
 * rebuild later on the message thread. Drops and pastes change the model through the command
 * manager, and the rows follow from the notices.
 */
#include "NodeTRoot.h"
#include "NodeTNode.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/Model.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Operations/Commands/MoveComponent.h"
#include "Operations/Commands/NodeOperation.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

NodeTRoot::NodeTRoot (Controller* c)
    : NodeTBase (c), rebuildHop (*c, [this] { rebuild(); })
{
    vcoKey = "RootItem";
    controller->addListener (this);
}

NodeTRoot::~NodeTRoot()
{
    rebuildHop.cancel();
    controller->removeListener (this);
}

int NodeTRoot::getItemHeight() const
{
    return cellSizeOf (controller);
}

void NodeTRoot::buildNamespaces()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* model = controller->getModel();

    // The model is tested before its count is read, so without a model no child is added.
    for (int i = 0; model != nullptr && i < model->getNumNodes(); ++i)
        if (auto* root = model->getNode (i))
            addSubItem (new NodeTNode (root, controller, 0));
}

void NodeTRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        dropChildren();
        return;
    }

    // Children that are already there are kept; building again would add each namespace twice.
    if (getNumSubItems() > 0)
        return;

    buildNamespaces();

    // New rows start unselected, so the Selector's node is looked up among them. This item itself
    // is passed over, because selecting it would run itemSelectionChanged and clear the selected
    // node.
    if (auto* selectedNode = controller->getSelector().getSelectedNode())
        if (auto* item = findItemFor (selectedNode); item != nullptr && item != this)
            item->setSelected (true, true);
}

void NodeTRoot::rebuild()
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* tree = getOwnerView();

    if (tree == nullptr || ! isOpen())
    {
        // A closed root needs no rows now; the next opening builds them from the model as it is
        // then.
        clearSubItems();
        return;
    }

    // The state must be taken before the close, which drops the rows it describes. It includes the
    // scroll position, and the restore below brings back the selection too.
    std::unique_ptr<juce::XmlElement> state (tree->getOpennessState (true));
    setOpen (false);
    setOpen (true);

    if (state != nullptr)
        tree->restoreOpennessState (*state, true);
}

void NodeTRoot::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (isNowSelected)
        controller->getSelector().selectNode (nullptr);
}

//==============================================================================
juce::var NodeTRoot::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    return "NodeTRoot";
}

bool NodeTRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return ! controller->isMouseTouchEnabled() && details.description.toString() == rootNodeDescription;
}

void NodeTRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    juce::Array<Node*> roots;

    // Every row is checked before the first move, so one unfit row leaves the model untouched. It
    // also keeps roots and items the same length and order, which the pairing with indices below
    // relies on.
    for (auto* item : items)
    {
        auto* nodeItem = dynamic_cast<NodeTNode*> (item);
        auto* node = nodeItem != nullptr ? nodeItem->getNode() : nullptr;

        if (node == nullptr || ! isNamespaceRoot (*node))
            return;

        roots.add (node);
    }

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& commands = controller->getCommandManager();
    // One commit ahead of the loop puts all the moves into a single undo step.
    commands.commit();

    // All target indices are worked out before the first move shifts the namespaces.
    const auto indices = DropPlacement::indicesFor (*this, items, insertIndex);

    for (int i = 0; i < roots.size(); ++i)
        commands.perform (std::make_unique<MoveComponent<Node, Node>> (controller, roots[i], nullptr, indices[i]));

    treeHasChanged();
}

//==============================================================================
bool NodeTRoot::pastesAsNamespace (const Node& node)
{
    return isNamespaceRoot (node) || node.getNamespaceType() == Node::plainNamespace;
}

bool NodeTRoot::canPaste()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    const auto clipboard = controller->getSelector().getClipboard();

    // One unfit object refuses the whole clipboard. An empty clipboard passes this loop, so the
    // final test still has to find a live node.
    for (auto* c : clipboard)
        if (auto* node = dynamic_cast<Node*> (c); node == nullptr || ! pastesAsNamespace (*node))
            return false;

    return ! liveClipboardNodes().isEmpty();
}

void NodeTRoot::pasteNodes (const juce::Array<Node*>& nodes, bool isCut)
{
    for (auto* node : nodes)
    {
        // The specific roots are tried first; what remains, an OSC root or a plain node, is copied
        // as a NodeRoot.
        if (auto* dmx = dynamic_cast<DmxNodeRoot*> (node))
            performDuplicate<DmxNodeRoot, Comp::Component> (*dmx, nullptr);
        else if (dynamic_cast<MidiNodeRoot*> (node) != nullptr)
            performDuplicate<MidiNodeRoot, Comp::Component> (static_cast<const Node&> (*node), nullptr);
        else
            performDuplicate<NodeRoot, Comp::Component> (static_cast<const Node&> (*node), nullptr);
    }

    // Originals go only after every copy is made, since the copies read from them.
    if (isCut)
        for (int i = nodes.size(); --i >= 0;)
            controller->getCommandManager().perform (
                std::make_unique<NodeOperation> (controller, NodeOperation::deleteNode, nodes[i]));
}
