/*
 * Lists the type-tag strings of a chosen node when the root opens.
 */
#include "AIP_TTS_Root.h"
#include "AIP_TTS.h"

#include "Program/Controller.h"

AIP_TTS_Root::AIP_TTS_Root (Controller* c) : PickBase (c)
{
}

AIP_TTS_Root::~AIP_TTS_Root()
{
    clearSubItems();
}

void AIP_TTS_Root::setNode (Node* n, Address* a)
{
    // This stores the node without touching existing rows; the root must close and open again to
    // list the new node's strings.
    node = n;
    address = a;
}

void AIP_TTS_Root::itemOpennessChanged (bool isNowOpen)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* n = node.get();

    // A deleted or unset node clears the rows, as closing does.
    if (! isNowOpen || n == nullptr)
    {
        clearSubItems();
        return;
    }

    if (getNumSubItems() > 0)
        return;

    for (int i = 0; i < n->getNumTypeTagStrings(); ++i)
        if (auto* tts = n->getTypeTagString (i))
            addSubItem (new AIP_TTS (controller, tts, n));
}
