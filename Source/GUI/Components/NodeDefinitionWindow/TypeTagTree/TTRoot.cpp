#include "TTRoot.h"
#include "TTTS.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTRoot::TTRoot (Controller* c, Node* shownNode) : TTBase (c, shownNode)
{
    vcoKey = "RootItem";
}

TTRoot::~TTRoot()
{
    clearSubItems();
}

void TTRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        const bool hadRows = getNumSubItems() > 0;
        clearSubItems();

        if (hadRows)
            treeHasChanged();

        return;
    }

    if (getNumSubItems() > 0 || node == nullptr)
        return;

    addStringItems();

    if (auto* selectedString = controller->getSelector().getSelectedTypeTagString())
        if (auto* row = findItemFor (selectedString))
            row->setOpen (true);
}

void TTRoot::addStringItems()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = node.get();

    if (shown == nullptr)
        return;

    for (int i = 0; i < shown->getNumTypeTagStrings(); ++i)
    {
        auto* row = new TTTS (controller, shown, shown->getTypeTagString (i));
        row->setOpen (false);
        addSubItem (row);
    }
}

bool TTRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return acceptsDragOf (details.description, "TTTS");
}

void TTRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    juce::Array<TTTS*> rows;

    for (auto* i : items)
    {
        auto* row = dynamic_cast<TTTS*> (i);

        if (row == nullptr)
            return;

        rows.add (row);
    }

    inOneStep ([&] (CommandManager& commands)
    {
        for (auto* row : rows)
            commands.perform (std::make_unique<MoveComponent<TypeTagString, Node>> (controller, row->getTypeTagString(),
                                                                                   row->getNode(), insertIndex));
    });

    treeHasChanged();
}

bool TTRoot::canPaste()
{
    return clipboardHoldsOnly<TypeTagString>();
}

void TTRoot::paste()
{
    if (! canPaste())
        return;

    const bool isCut = controller->getSelector().isClipboardCut();

    inOneStep ([&] (CommandManager& commands)
    {
        auto* target = node.get();

        if (target == nullptr || ! isLiveInModel (target))
            return;

        for (auto* tts : liveClipboardObjects<TypeTagString>())
        {
            if (isCut)
                commands.perform (std::make_unique<MoveComponent<TypeTagString, Node>> (controller, tts, target, -1));
            else
                commands.perform (std::make_unique<DuplicateComponent<TypeTagString, Node>> (
                    controller, std::make_unique<TypeTagString> (*tts).release(), target, -1));   // the command owns it
        }
    });

    if (isCut)
        clearClipboardAfterCut();

    treeHasChanged();
}
