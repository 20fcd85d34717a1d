#pragma once

#include "NodeTBase.h"

class NodeTNodeComponent;

/** The item of one node: its children are the node's sub-nodes, built when it opens. Its
    view state (openness) is kept on the node under its name + "_EditTreeVCO_NodeTNode",
    so a rebuilt item opens as it was. Nodes of its namespace type are dropped and pasted
    under it; it duplicates the selected rows and deletes the selection set.

    Message thread. The node may go on any thread under the model lock: the item holds it
    by a weak reference and reads it under that lock. */
class NodeTNode : public NodeTBase
{
public:
    NodeTNode (Node* node, Controller* controller, int depth);
    ~NodeTNode() override;

    Node* getNode() const { return node.get(); }
    int getDepth() const noexcept { return depth; }
    bool isNamespaceRootItem() const noexcept { return namespaceRoot; }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return suffix; }
    void updateVCOKey() override;
    /** A missing view state is made closed: a new row shows its children when opened. */
    void attachVCO() override;
    Comp::Component* getSelectionComponent() override;

    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    /** "RootNode" for namespace roots, else "Node"; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    /** A "Node" drag of nodes of this namespace type, none of them this node or above it. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    /** Nodes of this namespace type and no namespace root; after a cut none of them is
        this node or above it. */
    bool canPaste() override;
    bool canCopy() override { return true; }
    void duplicate() override;
    void deleteSelectionSet() override;
    /** The menu's Delete: the same. */
    void deleteItems() override { deleteSelectionSet(); }

    static constexpr const char* suffix = "_EditTreeVCO_NodeTNode";

private:
    /** Moves (cut) or copies the nodes to the end of this node's sub-nodes. */
    void pasteNodes (const juce::Array<Node*>& nodes, bool isCut) override;

    /** Whether every node can go under this one: same namespace type, no namespace root,
        and (for a move) none is this node or one above it. */
    bool accepts (const juce::Array<Node*>& nodes, bool moving) const;
    static juce::Array<Node*> nodesOf (const juce::Array<EditTreeBase*>& items);
    void duplicateNode (Node& original);

    juce::WeakReference<Node> node;
    juce::Component::SafePointer<NodeTNodeComponent> row;
    int depth;
    bool namespaceRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTNode)
};
