#pragma once

#include "NodeTBase.h"

#include "GUI/ViewHop.h"
#include "Program/Controller.h"

/** The root item of the namespace node tree: one child per namespace of the model, built
    when it opens. Namespace roots are dropped and pasted here; a plain node pasted here
    becomes a new OSC namespace.

    Message thread. Nodes added, removed or moved on any thread (the controller thread's
    node operations) only set a flag; the tree is rebuilt on the message thread, keeping
    its openness. */
class NodeTRoot : public NodeTBase,
                  private Controller::Listener
{
public:
    explicit NodeTRoot (Controller* controller);
    ~NodeTRoot() override;

    int getItemHeight() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;

    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    /** Moves namespace roots to the index among the namespaces; a drop that holds any
        other row does nothing. */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    /** Only nodes, and among MIDI and DMX nodes only roots, so a paste is all or nothing. */
    bool canPaste() override;

    /** Rebuilds the namespaces' items from the model, keeping the tree's openness. */
    void rebuild();

private:
    /** Roots are copied as namespaces of their kind, plain nodes become OSC namespaces;
        after a cut the originals are deleted, the last first. */
    void pasteNodes (const juce::Array<Node*>& nodes, bool isCut) override;

    void nodeAdded (Node*, const juce::Array<Address*>&) override { rebuildHop.set(); }
    void nodeWillBeRemoved (Node*) override                      { rebuildHop.set(); }
    void nodeMoved (Node*, Node*) override                       { rebuildHop.set(); }

    void buildNamespaces();
    static bool pastesAsNamespace (const Node& node);

    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTRoot)
};
