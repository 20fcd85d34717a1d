/*
 * Holds what the root and the address items share: the tables from an address kind to its drag
 * text and to the kind it takes below it, the walk up the parents, the tests on rows, and the
 * paste. The static helpers that read addresses take no lock themselves, so the caller holds the
 * model lock around them.
 */
#include "ATBase.h"
#include "SceneTreeEdits.h"

#include "Model/Address.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelFactory.h"
#include "SettingsModel.h"

ATBase::ATBase (Controller* c) : EditTreeBase (c)
{
    // Without a controller or its settings, itemWidth keeps the value the base gave it.
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = 2 * settings->getTreeWidth();
}

ATBase* ATBase::findItemFor (Address* address)
{
    return address != nullptr ? dynamic_cast<ATBase*> (findItemShowing (address)) : nullptr;
}

//==============================================================================
juce::String ATBase::dragDescriptionFor (int addressType)
{
    switch (addressType)
    {
        case Address::oscAddress:      return "OSC_AT";
        case Address::midiAddress:     return "MIDI_AT";
        case Address::internalAddress: return "Internal_AT";
        case Address::oscRootAddress:  return "RootOSC_AT";
        case Address::oscQueryAddress: return "OSCQuery_AT";
        case Address::dmxAddress:      return "DMX_AT";
        case Address::dmxRootAddress:  return "RootDMX_AT";
        default:                       return {};
    }
}

int ATBase::subAddressKindFor (int addressType)
{
    // Callers read 0 as "takes nothing". No case returns a root kind, so a root address can't go
    // below another address by drop or paste.
    switch (addressType)
    {
        case Address::oscAddress:
        case Address::oscRootAddress:  return Address::oscAddress;
        case Address::dmxAddress:
        case Address::dmxRootAddress:  return Address::dmxAddress;
        default:                       return 0;
    }
}

bool ATBase::isTopLevelKind (int addressType)
{
    return addressType == Address::oscRootAddress || addressType == Address::midiAddress
        || addressType == Address::internalAddress || addressType == Address::oscQueryAddress
        || addressType == Address::dmxRootAddress;
}

Address* ATBase::parentAddressOf (const Address* address)
{
    // The way up takes two steps: an address's parent is the list that holds it, and that list's
    // parent is the owning address. If the list belongs to something else, the cast gives null.
    auto* list = address != nullptr ? address->getParent() : nullptr;
    return list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;
}

bool ATBase::isSameOrAbove (const Address* a, const Address* b)
{
    // The walk starts at b itself, so equal addresses count. With A above B above C, the pair (A,
    // C) visits C, B, A and gives true, while (C, A) visits only A and gives false. A null on
    // either side gives false.
    for (auto* walk = b; walk != nullptr; walk = parentAddressOf (walk))
        if (walk == a)
            return true;

    return false;
}

//==============================================================================
bool ATBase::allRowsFit (const juce::Array<EditTreeBase*>& rows, const std::function<bool (int)>& kindFits)
{
    // Without this test an empty selection would pass the loop below and count as fitting.
    if (rows.isEmpty())
        return false;

    for (auto* row : rows)
    {
        auto* item = dynamic_cast<ATBase*> (row);
        auto* address = item != nullptr ? item->getAddress() : nullptr;

        // The root item has no address, so a selection that includes it fails here.
        if (address == nullptr || ! kindFits (address->getAddressType()))
            return false;
    }

    return true;
}

bool ATBase::allDraggedRowsFit (const juce::DragAndDropTarget::SourceDetails& details,
                                const std::function<bool (int)>& kindFits)
{
    juce::Array<EditTreeBase*> rows;
    getAllEditTreeItems (details.sourceComponent.get(), rows);
    return allRowsFit (rows, kindFits);
}

void ATBase::pasteUnder (Address* parent, const std::function<bool (Address*)>& skip)
{
    auto& selector = controller->getSelector();
    // Read once, so that every entry and the clearing at the end follow the same answer.
    const bool isCut = selector.isClipboardCut();

    SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
    {
        for (auto* entry : SceneTreeEdits::liveClipboard (*controller))
        {
            auto* address = dynamic_cast<Address*> (entry);

            if (address == nullptr || skip (address))
                continue;

            // A cut moves the address itself; otherwise a copy is made and given up to the
            // command. An entry whose copy fails adds no command, and the rest still go on.
            if (isCut)
                commands.perform (std::make_unique<MoveComponent<Address, Address>> (controller, address, parent, -1));
            else if (auto copy = controller->getFactory()->duplicateAddress (*address))
                commands.perform (std::make_unique<DuplicateComponent<Address, Comp::Component>> (controller, copy.release(),
                                                                                                  parent, -1));
        }
    });

    // The cut entries have been moved, so a second paste must not move them again. After a copy
    // the clipboard stays and can be pasted repeatedly.
    if (isCut)
        selector.setClipboard ({}, false);

    treeHasChanged();
}
