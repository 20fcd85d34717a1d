#include "TTTS.h"
#include "TTT.h"
#include "TTTSComponent.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteTTS.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTTS::TTTS (Controller* c, Node* shownNode, TypeTagString* shownString) : TTBase (c, shownNode), tts (shownString)
{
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
    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListeningToString();
}

void TTTS::stopListeningToString()
{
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
        if (getNumSubItems() == 0)
            addTagItems();
    }
    else if (getNumSubItems() > 0)
    {
        clearSubItems();
        treeHasChanged();
    }

    if (auto* v = vco.get())
        v->setOpen (isNowOpen);
}

void TTTS::addTagItems()
{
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
    return acceptsDragOf (details.description, "TTT");
}

void TTTS::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    juce::Array<TTT*> rows;

    for (auto* i : items)
    {
        auto* row = dynamic_cast<TTT*> (i);

        if (row == nullptr)
            return;

        rows.add (row);
    }

    inOneStep ([&] (CommandManager& commands)
    {
        for (auto* row : rows)
            commands.perform (std::make_unique<MoveComponent<TypeTag, TypeTagString>> (controller, row->getTypeTag(),
                                                                                      tts.get(), insertIndex));
    });

    treeHasChanged();
}

bool TTTS::canPaste()
{
    return clipboardHoldsOnly<TypeTag>();
}

void TTTS::paste()
{
    if (! canPaste())
        return;

    const bool isCut = controller->getSelector().isClipboardCut();

    inOneStep ([&] (CommandManager& commands)
    {
        auto* target = tts.get();

        if (target == nullptr || ! isLiveInModel (target))
            return;

        for (auto* tag : liveClipboardObjects<TypeTag>())
        {
            if (isCut)
                commands.perform (std::make_unique<MoveComponent<TypeTag, TypeTagString>> (controller, tag, target, -1));
            else
                commands.perform (std::make_unique<DuplicateComponent<TypeTag, TypeTagString>> (
                    controller, std::make_unique<TypeTag> (*tag).release(), target, -1));   // the command owns it
        }
    });

    if (isCut)
        clearClipboardAfterCut();

    treeHasChanged();
}

void TTTS::duplicate()
{
    inOneStep ([&] (CommandManager& commands)
    {
        auto* shown = tts.get();
        auto* owner = node.get();

        if (shown != nullptr && owner != nullptr && isLiveInModel (shown))
            commands.perform (std::make_unique<DuplicateComponent<TypeTagString, Node>> (
                controller, std::make_unique<TypeTagString> (*shown).release(), owner, -1));   // the command owns it
    });

    treeHasChanged();
}

void TTTS::deleteSelectionSet()
{
    auto& selector = controller->getSelector();

    inOneStep ([&] (CommandManager& commands)
    {
        for (auto* c : selector.getSelectionSet())
        {
            auto* chosen = dynamic_cast<TypeTagString*> (c);

            if (chosen == nullptr || ! isLiveInModel (chosen))
                continue;

            selector.selectTypeTagString (nullptr);
            commands.perform (std::make_unique<DeleteTTS> (controller, chosen));
        }
    });
}
