/*
 * Builds the list of namespaces an address can be given. Opening the empty root runs fill, which
 * holds the model lock while it adds a built-in namespace, if there is one, and then the model's
 * roots of the matching type. Last, it selects the row of the node currently selected in the
 * Selector.
 */
#include "NodePickRoot.h"

#include "Model/Address.h"
#include "Model/Addresses/DmxAddress.h"
#include "Model/Model.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/ZombieContainerInterface.h"
#include "NodePickNode.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelFactory.h"

namespace
{
    /** The namespace type an address of the kind takes. */
    int namespaceTypeFor (int addressKind)
    {
        // Both DMX kinds share one namespace type, and a kind that is neither MIDI nor DMX falls
        // to the plain one.
        switch (addressKind)
        {
            case Address::midiAddress:     return Node::midiNamespace;
            case Address::dmxAddress:
            case Address::dmxRootAddress:  return Node::dmxNamespace;
            default:                       return Node::plainNamespace;
        }
    }

    /** The built-in namespace listed first for the address, if any. */
    Node* builtInNamespaceFor (Address& address, ZombieContainerInterface* table)
    {
        if (table == nullptr)
            return nullptr;

        if (address.getAddressType() == Address::midiAddress)
            return table->getDefaultMidiNamespace();

        // The object's class decides here, not its type code, because the direction is needed to
        // choose between the DMX defaults.
        if (auto* dmx = dynamic_cast<DmxAddress*> (&address))
            return table->getDefaultDmxNamespace (dmx->getDirection());

        return nullptr;
    }
}

NodePickRoot::NodePickRoot (Controller* c, Address* a) : PickBase (c), address (a) {}

void NodePickRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
        clearSubItems();
    else if (getNumSubItems() == 0)
        fill();
}

void NodePickRoot::fill()
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* target = address.get();
    auto* model = controller->getModel();

    // With the address gone there is no kind to match, so the list stays empty.
    if (target == nullptr)
        return;

    auto* factory = controller->getFactory();

    if (auto* builtIn = builtInNamespaceFor (*target, factory != nullptr ? factory->getZombieContainer() : nullptr))
        addSubItem (new NodePickNode (builtIn, controller));

    const auto type = namespaceTypeFor (target->getAddressType());

    if (model != nullptr)
        for (int i = 0; i < model->getNumNodes(); ++i)
            if (auto* root = model->getNode (i); root != nullptr && root->getNamespaceType() == type)
                addSubItem (new NodePickNode (root, controller));

    auto* selected = controller->getSelector().getSelectedNode();

    // The null test on selected matters: a row whose node is gone also returns null and would
    // otherwise match an empty selection.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<NodePickNode*> (getSubItem (i)); selected != nullptr && row->getNode() == selected)
            row->setSelected (true, true);
}
