/*
 * Fills the hidden root with depth 0 node rows when it is first opened. The model is read under
 * its lock, and add() walks down through the sub-addresses, passing the direction, picker and
 * indicator on to the rows it makes.
 */
#include "AIPRoot.h"

#include "GUI/CellSize.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Model.h"
#include "Model/ZombieContainerInterface.h"
#include "Patterns/Composite/Collection.h"
#include "Program/Controller.h"
#include "QelFactory.h"

AIPRoot::AIPRoot (Controller* c, GuiFactory* g, Node_SelectionListener* p, int required, juce::Array<Address*> without,
                  Address* one, AIP_Node::Indicator i)
    : controller (c), guiFactory (g), picker (p), requiredDirection (required), excluded (std::move (without)),
      single (one), listsOne (one != nullptr), indicator (std::move (i))
{
}

AIPRoot::~AIPRoot()
{
    // Deletes the rows while this root's own members still exist.
    clearSubItems();
}

int AIPRoot::getItemHeight() const
{
    return cellSizeOf (controller);
}

void AIPRoot::itemOpennessChanged (bool isNowOpen)
{
    // Closing keeps the rows, so reopening does not read the model again. If the last opening
    // produced no rows, the next one tries again.
    if (! isNowOpen || getNumSubItems() > 0)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());

    // The flag remembers that a single address was asked for. Testing the weak reference instead
    // would list the whole model once that address had been deleted.
    if (listsOne)
    {
        if (auto* a = single.get(); a != nullptr && a->getNode() != nullptr)
            addSubItem (new AIP_Node (controller, guiFactory, picker, a, a->getNode(), requiredDirection, 0, indicator));

        return;
    }

    if (auto* model = controller->getModel())
        for (int i = 0; i < model->getNumAddresses(); ++i)
            add (model->getAddress (i));

    auto* zombies = controller->getFactory() != nullptr ? controller->getFactory()->getZombieContainer() : nullptr;

    if (zombies == nullptr)
        return;

    add (zombies->getModelAddress());
    add (zombies->getTransportAddress());

    // A child that is not an address becomes null in the cast, and add() ignores null.
    if (auto* expanders = zombies->getExpanderAddressCollection())
        for (int i = 0; i < expanders->getNumChildren(); ++i)
            add (dynamic_cast<Address*> (expanders->getChild (i)));
}

void AIPRoot::add (Address* address)
{
    if (address == nullptr)
        return;

    if (address->getNode() != nullptr && ! excluded.contains (address))
        addSubItem (new AIP_Node (controller, guiFactory, picker, address, address->getNode(), requiredDirection, 0,
                                  indicator));

    // Sub-addresses become rows of the root too, not children of their parent's row: an address
    // with two sub-addresses can give three rows side by side.
    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        add (address->getSubAddress (i));
}
