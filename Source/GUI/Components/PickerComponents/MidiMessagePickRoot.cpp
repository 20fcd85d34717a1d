/*
 * Fills the picker's tree on demand from the factory's table of message kinds; without a
 * controller, factory or table it stays empty.
 */
#include "MidiMessagePickRoot.h"

#include "Midimessage_Pick.h"
#include "Model/ZombieContainerInterface.h"
#include "Program/Controller.h"
#include "QelFactory.h"

MidiMessagePickRoot::MidiMessagePickRoot (Controller* c) : PickBase (c) {}

void MidiMessagePickRoot::itemOpennessChanged (bool isNowOpen)
{
    // Closing deletes the rows, so pointers to them must not be kept across it.
    if (! isNowOpen)
        clearSubItems();
    else if (getNumSubItems() == 0)
        fill();
}

void MidiMessagePickRoot::fill()
{
    auto* factory = controller != nullptr ? controller->getFactory() : nullptr;
    auto* table = factory != nullptr ? factory->getZombieContainer() : nullptr;

    if (table == nullptr)
        return;

    const auto& names = table->getMidiMessageKindNames();
    const auto& codes = table->getMidiMessageKindNumbers();

    for (int i = 0; i < names.size(); ++i)
    {
        // Names and codes are matched by index, so both lists must run in parallel. The tree item
        // owns the new row.
        auto* row = new Midimessage_Pick (names[i], codes[i], controller);
        row->setOpen (false);
        addSubItem (row);
    }
}
