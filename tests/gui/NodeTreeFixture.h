/*
 * Gives the node tree tests a small model, a real TreeView over it, and helpers that act on both.
 * A test calls showTree() first, then openTo() to open the way to a node's item, and rowOf() when
 * it needs the component drawn for it. childNames() reads the tree while subNodeNames() and
 * namespaceNames() read the model, so a test can check either side. Changes made through commands
 * need drain() before the model is read.
 */
#pragma once

#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "DocumentOwner.h"
#include "GUI/Components/NodeDefinitionWindow/NodeTNode.h"
#include "GUI/Components/NodeDefinitionWindow/NodeTNodeComponent.h"
#include "GUI/Components/NodeDefinitionWindow/NodeTRoot.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Operations/Commands/NodeOperation.h"

/** A model of three namespaces, "Osc" (a/b/c and d under it), "Midi" (Note) and "Dmx"
    (Dimmer), and the node tree over it, the root open. */
class NodeTreeFixture : public PanelsFixture
{
protected:
    NodeTreeFixture()
    {
        {
            // The inner block holds the model lock while the nodes are built and releases it
            // before the palette and the tree are set up.
            const juce::ScopedLock modelLock (controller.getModelLock());
            osc = root (std::make_unique<NodeRoot> ("Osc", 1, 3, &controller, true));
            a = sub<Node> (osc, "a");
            b = sub<Node> (a, "b");
            c = sub<Node> (b, "c");
            d = sub<Node> (osc, "d");
            midi = root (std::make_unique<MidiNodeRoot> ("Midi", 1, &controller, true));
            note = sub<MidiNode> (midi, "Note");
            dmx = root (std::make_unique<DmxNodeRoot> ("Dmx", 3, &controller, true));
            dimmer = sub<DmxNode> (dmx, "Dimmer");
        }

        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        // As the namespace window sets its tree: the rows draw their own triangles.
        tree.setRootItemVisible (true);
        tree.setOpenCloseButtonsVisible (false);
        // Integer division: 50 / 6 gives an indent of 8 pixels.
        tree.setIndentSize (50 / 6);
        tree.setMultiSelectEnabled (true);
        // A TreeView makes components for the rows in view, so this height of 600 decides which
        // rows rowOf() can find without scrolling.
        tree.setBounds (0, 0, 400, 12 * 50);
    }

    // The tree does not own its root item, so it lets go of treeRoot before either member is
    // destroyed.
    ~NodeTreeFixture() override { tree.setRootItem (nullptr); }

    template <typename Root>
    Node* root (std::unique_ptr<Root> made)
    {
        auto* raw = made.release();
        model->insertNodeRoot (raw, -1);
        return raw;
    }

    // Callers hold the model lock, as the constructor does. Kind must be constructible from the
    // same five arguments as Node; index -1 appends, so sub-nodes keep the order of the calls.
    template <typename Kind>
    Node* sub (Node* parent, const juce::String& name)
    {
        auto* made = new Kind (name, Node::discrete, 3, &controller, true);
        parent->insertSubNode (made, -1);
        return made;
    }

    /** The tree shown, the root open. */
    void showTree()
    {
        tree.setRootItem (&treeRoot);
        treeRoot.setOpen (true);
        layOut();
    }

    void layOut()
    {
        // Row components are made asynchronously. The wait ends when the root has one, or after
        // 2000 ms, and the extra 20 ms lets the other rows follow.
        MessageLoop::pumpUntil ([this] { return tree.getViewport()->getViewedComponent() != nullptr
                                                && tree.getItemComponent (&treeRoot) != nullptr; }, 2000);
        MessageLoop::pumpFor (20);
    }

    /** The item of the node, found through the open items. */
    NodeTNode* itemOf (Node* node)
    {
        // A std::function, because the search calls itself. It goes depth first and does not look
        // below a child that is no NodeTNode.
        std::function<NodeTNode* (juce::TreeViewItem&)> find = [&] (juce::TreeViewItem& i) -> NodeTNode*
        {
            for (int k = 0; k < i.getNumSubItems(); ++k)
            {
                auto* child = dynamic_cast<NodeTNode*> (i.getSubItem (k));

                if (child != nullptr && child->getNode() == node)
                    return child;

                if (auto* found = child != nullptr ? find (*child) : nullptr)
                    return found;
            }

            return nullptr;
        };

        return find (treeRoot);
    }

    /** Opens the items down to the node. */
    NodeTNode* openTo (Node* node)
    {
        // Gives nullptr if no NodeTNode is found for the node; many tests use the result
        // unchecked, so they must ask for nodes that are in the tree.
        return dynamic_cast<NodeTNode*> (treeRoot.findItemFor (node));
    }

    // Lays out first, because a freshly opened item has no component yet. The result is nullptr if
    // the item, its wrapper or the wrapper's child is missing.
    NodeTNodeComponent* rowOf (Node* node)
    {
        layOut();
        auto* item = itemOf (node);
        auto* wrapper = item != nullptr ? tree.getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<NodeTNodeComponent*> (wrapper->getChildComponent (0)) : nullptr;
    }

    juce::StringArray childNames (juce::TreeViewItem& item)
    {
        juce::StringArray names;

        for (int i = 0; i < item.getNumSubItems(); ++i)
            if (auto* child = dynamic_cast<NodeTNode*> (item.getSubItem (i)); child != nullptr && child->getNode() != nullptr)
                names.add (child->getNode()->getName());

        return names;
    }

    // Takes the names from the model, so the result does not depend on which items are open.
    static juce::StringArray subNodeNames (Node* node)
    {
        juce::StringArray names;

        for (int i = 0; i < node->getNumSubItems(); ++i)
            names.add (node->getSubItem (i)->getName());

        return names;
    }

    juce::StringArray namespaceNames()
    {
        juce::StringArray names;

        for (int i = 0; i < model->getNumNodes(); ++i)
            names.add (model->getNode (i)->getName());

        return names;
    }

    /** Selects the nodes' rows alone, as clicks with the command key do, and waits for the
        selection set to follow. */
    void selectRows (const std::vector<Node*>& nodes)
    {
        tree.clearSelectedItems();

        // The second argument false keeps the rows selected so far, so the selection grows row by
        // row.
        for (auto* n : nodes)
            openTo (n)->setSelected (true, false);

        // The selector follows the tree with a delay. The sizes are compared, so the nodes must be
        // distinct: { d, d } would select one row and wait the full 2000 ms for two.
        MessageLoop::pumpUntil ([&] { return controller.getSelector().getSelectionSet().size() == (int) nodes.size(); }, 2000);
    }

    void setClipboard (const std::vector<Node*>& nodes, bool cut)
    {
        juce::Array<Comp::Component*> list;

        for (auto* n : nodes)
            list.add (n);

        controller.getSelector().setClipboard (list, cut);
    }

    /** The node deleted as the tree's Delete does, through the controller thread's work. */
    void deleteNode (Node* node)
    {
        auto& commands = controller.getCommandManager();
        // The commit before closes any open step and the one after closes this deletion, so it can
        // be undone by itself.
        commands.commit();
        commands.perform (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, node));
        commands.commit();
        drain();
    }

    Node *osc = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Node *midi = nullptr, *note = nullptr, *dmx = nullptr, *dimmer = nullptr;
    // Declared before the tree, so it is destroyed after it.
    NodeTRoot treeRoot { &controller };
    juce::TreeView tree;
};
