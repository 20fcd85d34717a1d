/*
 * Ties one tag to its row component, its view state and the Selector, as a leaf of the tree. The
 * tag and its string are held weakly, so either may have become null by the time it is used.
 */
#include "TTT.h"
#include "TTTComponent.h"

#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/DeleteTT.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTT::TTT (Controller* c, Node* shownNode, TypeTagString* owner, TypeTag* shownTag)
    : TTBase (c, shownNode), tts (owner), tag (shownTag)
{
    // The key comes first because the view state is kept under it.
    updateVCOKey();
    attachVCO();
}

TTT::~TTT() = default;

Comp::Component* TTT::getVCOHost() const      { return tag.get(); }
Comp::Component* TTT::getSelectionComponent() { return tag.get(); }

void TTT::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* s = tts.get();
    auto* t = tag.get();
    // String "S1" with tag "T2" gives "S1_T2". A missing object leaves its part empty, but the
    // underscore stays.
    vcoKey = (s != nullptr ? s->getName() : juce::String()) + "_" + (t != nullptr ? t->getName() : juce::String());
}

std::unique_ptr<juce::Component> TTT::createItemComponent()
{
    return std::make_unique<TTTComponent> (this, getVCOKey(), node.get(), tts.get(), tag.get(), controller);
}

void TTT::itemSelectionChanged (bool isNowSelected)
{
    TTBase::itemSelectionChanged (isNowSelected);

    // Losing the selection is not reported, so the Selector keeps its tag until something else
    // changes it.
    if (isNowSelected)
        controller->getSelector().selectTypeTag (tag.get());
}

void TTT::duplicate()
{
    duplicateInto (tag, tts);
}

void TTT::deleteSelectionSet()
{
    deleteSelectedOfKind<TypeTag, DeleteTT> (&Selector::selectTypeTag);
}
