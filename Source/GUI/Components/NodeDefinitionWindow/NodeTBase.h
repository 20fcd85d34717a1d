#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Program/Controller.h"

class Node;

/** The common base of the namespace node tree's items: rows take the tree's width, and
    the edit menu is always offered. Message thread. */
class NodeTBase : public EditTreeBase
{
public:
    explicit NodeTBase (Controller* controller);

    int getItemWidth() const override { return -1; }
    bool menuAllowed() override { return true; }

    /** The item in this subtree that selects the target, opening items on the way; items
        searched without a hit get their openness back. Null when there is none. */
    NodeTBase* findItemFor (Comp::Component* target);

    /** The drag descriptions: every namespace root (OSC, MIDI, DMX) is a "RootNode". */
    static juce::String describe (const Node& node);
    static bool isNamespaceRoot (const Node& node);

    /** Pastes the live nodes of the clipboard as one undo step when canPaste() allows it;
        after a cut the clipboard is emptied. */
    void paste() override;

    static constexpr const char* rootNodeDescription = "RootNode";
    static constexpr const char* nodeDescription = "Node";

protected:
    /** Performs the paste's commands, under the model lock, after the commit. */
    virtual void pasteNodes (const juce::Array<Node*>&, bool /*isCut*/) {}

    /** Deletes the children (closing); tells the tree when there were any. */
    void dropChildren();

    /** The nodes of the clipboard that are still in the model (other objects left out). */
    juce::Array<Node*> liveClipboardNodes() const;

    /** Performs the insertion of a T made from the original under the parent (none: a new
        namespace). Under the model lock, after the action's commit. */
    template <typename T, typename Parent, typename Original>
    void performDuplicate (const Original& original, Parent* parent)
    {
        auto copy = std::make_unique<T> (original);
        controller->getCommandManager().perform (
            std::make_unique<DuplicateComponent<T, Parent>> (controller, copy.release(), parent, -1));
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTBase)
};
