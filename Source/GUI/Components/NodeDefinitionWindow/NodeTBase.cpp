/*
 * Holds what the items of the namespace tree share: finding a row, naming it for drags, and the
 * frame of a paste. paste() asks canPaste(), takes the model lock, commits and leaves the commands
 * themselves to pasteNodes() of the item's class.
 */
#include "NodeTBase.h"

#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "SettingsModel.h"

NodeTBase::NodeTBase (Controller* c) : EditTreeBase (c)
{
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = 2 * settings->getTreeWidth();
}

NodeTBase* NodeTBase::findItemFor (Comp::Component* target)
{
    return target != nullptr ? dynamic_cast<NodeTBase*> (findItemShowing (target)) : nullptr;
}

void NodeTBase::dropChildren()
{
    // Read before the clearing, since the count is zero afterwards; an item without children, or
    // not in a tree, causes no update.
    const bool had = getNumSubItems() > 0;
    clearSubItems();

    if (had && getOwnerView() != nullptr)
        treeHasChanged();
}

bool NodeTBase::isNamespaceRoot (const Node& node)
{
    return dynamic_cast<const NodeRoot*> (&node) != nullptr || dynamic_cast<const MidiNodeRoot*> (&node) != nullptr
           || dynamic_cast<const DmxNodeRoot*> (&node) != nullptr;
}

juce::String NodeTBase::describe (const Node& node)
{
    return isNamespaceRoot (node) ? rootNodeDescription : nodeDescription;
}

void NodeTBase::paste()
{
    if (! canPaste())
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& selector = controller->getSelector();
    // The flag is read once and steers both the paste and the clean-up. After a cut the clipboard
    // is emptied, so the same nodes are not moved again; after a copy it stays for further pastes.
    const bool cut = selector.isClipboardCut();
    controller->getCommandManager().commit();
    pasteNodes (liveClipboardNodes(), cut);

    if (cut)
        selector.setClipboard ({}, false);

    treeHasChanged();
}

juce::Array<Node*> NodeTBase::liveClipboardNodes() const
{
    juce::Array<Node*> nodes;

    // Keeps the clipboard's order; the result is empty when nothing usable is left.
    for (auto* c : controller->getSelector().getClipboard())
        if (auto* node = dynamic_cast<Node*> (c); node != nullptr && isLiveInModel (node))
            nodes.add (node);

    return nodes;
}
