/*
 * Gives the items of the type-tag tree their common machinery: matching drags by a kind string,
 * grouping edits for undo and querying the clipboard. The paste, drop, duplicate and delete
 * templates of the class pass their commands through inOneStep, and a paste first asks
 * clipboardHoldsOnly whether it applies at all.
 */
#include "TTBase.h"

#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTBase::TTBase (Controller* c, Node* shownNode) : EditTreeBase (c), node (shownNode)
{
}

TTBase* TTBase::findItemFor (Comp::Component* target)
{
    return dynamic_cast<TTBase*> (findItemShowing (target));
}

juce::var TTBase::getDragSourceDescription()
{
    // A void description keeps JUCE's TreeView from starting a drag.
    if (controller != nullptr && controller->isMouseTouchEnabled())
        return {};

    return getDragKind();
}

bool TTBase::acceptsDragOf (const juce::var& description, const char* kind) const
{
    return controller != nullptr && ! controller->isMouseTouchEnabled() && description.toString() == kind;
}

void TTBase::inOneStep (const std::function<void (CommandManager&)>& edit)
{
    if (controller == nullptr)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto& commands = controller->getCommandManager();
    // Without this, undoing the edit would also take back operations still pending from before it.
    commands.commit();
    edit (commands);
}

template <typename Kind>
bool TTBase::clipboardHoldsOnly() const
{
    if (controller == nullptr)
        return false;

    const auto clipboard = controller->getSelector().getClipboard();

    for (auto* c : clipboard)
        if (dynamic_cast<Kind*> (c) == nullptr)
            return false;

    // The loop finds no mismatch in an empty clipboard, so emptiness is ruled out here. Two
    // strings and one tag give false for either kind.
    return ! clipboard.isEmpty();
}

template <typename Kind>
juce::Array<Kind*> TTBase::liveClipboardObjects() const
{
    juce::Array<Kind*> live;

    // An object that a cut or a delete handed to the undo history is passed over.
    for (auto* c : controller->getSelector().getClipboard())
        if (auto* object = dynamic_cast<Kind*> (c); object != nullptr && isLiveInModel (object))
            live.add (object);

    return live;
}

void TTBase::clearClipboardAfterCut()
{
    // Once emptied, clipboardHoldsOnly returns false, so a second paste cannot move the same
    // objects again.
    controller->getSelector().setClipboard ({}, false);
}

// The template bodies are in this source file, so a further kind used elsewhere needs its own
// instantiation here or it fails to link.
template bool TTBase::clipboardHoldsOnly<TypeTagString>() const;
template bool TTBase::clipboardHoldsOnly<TypeTag>() const;
template juce::Array<TypeTagString*> TTBase::liveClipboardObjects<TypeTagString>() const;
template juce::Array<TypeTag*> TTBase::liveClipboardObjects<TypeTag>() const;
