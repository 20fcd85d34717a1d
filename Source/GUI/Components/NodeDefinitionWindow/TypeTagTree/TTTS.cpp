/*
 * Runs the branch of one type-tag string: its tag rows, its stored openness and its registration
 * as the string's listener. Opening builds the rows from the model, closing drops them, and both
 * write the new state to the view state that the constructor reads. Tags are dropped and pasted
 * into the string, while a duplicate of the string itself goes to the node.
 */
#include "TTTS.h"
#include "TTT.h"
#include "TTTSComponent.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/DeleteTTS.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTTS::TTTS (Controller* c, Node* shownNode, TypeTagString* shownString) : TTBase (c, shownNode), tts (shownString)
{
    // Held to the end of the constructor, so the string's deletion notice, which comes under the
    // same lock, cannot fall between registering and attaching the view state. updateVCOKey takes
    // the lock again, which JUCE's re-entrant CriticalSection allows.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shownString != nullptr)
    {
        static_cast<Comp::Component*> (shownString)->addListener (static_cast<Comp::Component::Listener*> (this));
        listening = true;
    }

    updateVCOKey();
    attachVCO();

    // A view state made just now says open: the item follows it, so that closing the new
    // item files the closed state.
    if (auto* v = vco.get(); v != nullptr && v->isOpen() != isOpen())
        setOpen (v->isOpen());
}

TTTS::~TTTS()
{
    clearSubItems();
    // The string may be announcing its deletion on another thread; the lock lets one side finish
    // before the other looks at the flag.
    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListeningToString();
}

void TTTS::stopListeningToString()
{
    // The callers hold the model lock, so only the first of them removes the listener.
    if (std::exchange (listening, false))
        if (auto* s = tts.get())
            static_cast<Comp::Component*> (s)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void TTTS::willBeDeleted (Comp::Component* component)
{
    if (component == tts.get())
        stopListeningToString();
}

//==============================================================================
Comp::Component* TTTS::getVCOHost() const          { return tts.get(); }
Comp::Component* TTTS::getSelectionComponent()     { return tts.get(); }

void TTTS::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // When the string has gone, the last key stays as it was.
    if (auto* s = tts.get())
        vcoKey = s->getName();
}

std::unique_ptr<juce::Component> TTTS::createItemComponent()
{
    return std::make_unique<TTTSComponent> (this, getVCOKey(), node.get(), tts.get(), controller);
}

//==============================================================================
void TTTS::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
    {
        // Rows already in place are kept, or each tag would show twice.
        if (getNumSubItems() == 0)
            addTagItems();
    }
    else if (getNumSubItems() > 0)
    {
        clearSubItems();
        treeHasChanged();
    }

    // Also runs for a string without tags, so its openness is stored too. For a new row whose view
    // state says open, the constructor's setOpen builds the rows and writes open; TTRoot's setOpen
    // (false) then drops them and writes closed.
    if (auto* v = vco.get())
        v->setOpen (isNowOpen);
}

void TTTS::addTagItems()
{
    // One lock covers the count and the reads, so the index stays valid throughout the loop.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = tts.get();

    if (shown == nullptr)
        return;

    for (int i = 0; i < shown->getNumTypeTags(); ++i)
    {
        auto* row = new TTT (controller, node.get(), shown, shown->getTypeTag (i));
        row->setOpen (false);
        addSubItem (row);
    }
}

void TTTS::itemSelectionChanged (bool isNowSelected)
{
    TTBase::itemSelectionChanged (isNowSelected);

    if (isNowSelected)
        controller->getSelector().selectTypeTagString (tts.get());
}

//==============================================================================
bool TTTS::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    // The whole word is compared, so a dragged string row, which carries "TTTS", is refused here
    // and left to TTRoot.
    return acceptsDragOf (details.description, "TTT");
}

void TTTS::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    moveDroppedRows<TTT, TypeTag> (items, tts, insertIndex, [] (TTT& row) { return row.getTypeTag(); });
}

bool TTTS::canPaste()
{
    return clipboardHoldsOnly<TypeTag>();
}

void TTTS::paste()
{
    pasteInto<TypeTag> (tts);
}

void TTTS::duplicate()
{
    // The node is the parent here, so the copy becomes a sibling at the end of the node's strings,
    // not a child of this one.
    duplicateInto (tts, node);
}

void TTTS::deleteSelectionSet()
{
    deleteSelectedOfKind<TypeTagString, DeleteTTS> (&Selector::selectTypeTagString);
}
