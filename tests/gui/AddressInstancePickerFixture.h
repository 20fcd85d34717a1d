/*
 * Sets up a small model with nodes of each direction and five addresses that use them, and makes
 * pickers over it which tests can open in a dialog and operate by selecting rows. The constructor
 * ends by storing the number of undo steps, so steps() counts only what a test adds. There is one
 * picker at a time: makePicker fills the member that rowOf reads, and the previous picker is
 * destroyed.
 */
#pragma once

#include "AddressInstancePickerSupport.h"
#include "SceneTreesFixture.h"

#include "GUI/Components/PickerComponents/AIP_Node.h"
#include "GUI/Components/PickerComponents/AIP_NodeComponent.h"
#include "GUI/Components/PickerComponents/AIP_TTS.h"
#include "GUI/Components/PickerComponents/AIP_TTSComponent.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AssignAI.h"

#include <functional>

/** A namespace "Ns" with a destination, a source and a bidirectional node (each with
    one string; "Empty" has none), used by an OSC root with a sub-address, an internal
    address without a location, and internal addresses on their own internal
    location, one made by the user and one built in. */
class AddressInstancePickerFixture : public SceneTreesFixture
{
protected:
    AddressInstancePickerFixture()
    {
        const juce::ScopedLock sl (controller.getModelLock());
        container->createBuiltInObjects();
        ns = new NodeRoot ("Ns", Node::continuous, 3, &controller, true);
        model->insertNodeRoot (ns, -1);
        /* Direction 1 is a destination, 2 a source and 3 both. The direction given to makePicker
           uses the same numbers. */
        dst = addNode ("Dst", 1);
        src = addNode ("Src", 2);
        both = addNode ("Both", 3);
        empty = new Node ("Empty", Node::continuous, 1, &controller, true);
        ns->insertSubNode (empty, -1);

        osc = addAddress (Address::oscAddress);
        osc->setNode (ns, false);
        child = addChild (osc, Address::oscAddress);
        child->setNode (ns, false);
        loose = addInternal ("Loose", false, Address::createdByUser);
        mine = addInternal ("Mine", true, Address::createdByUser);
        builtIn = addInternal ("BuiltIn", true, Address::createdBySystem);
        /* Committed before the count is taken, so the setup lies below stepsBefore and a test
           starts with steps() at 0. */
        controller.getCommandManager().commit();
        stepsBefore = undoSteps();
    }

    /* The picker holds pointers into the model and to the look and feel, so it goes before them. */
    ~AddressInstancePickerFixture() override { picker.reset(); }

    Node* addNode (const juce::String& name, int direction)
    {
        auto* node = new Node (name, Node::continuous, direction, &controller, true);
        ns->insertSubNode (node, -1);
        node->addTypeTagString (new TypeTagString ("Sig" + name, &controller, true));
        return node;
    }

    /* Changes the model, so the caller holds the model lock. Creator and node are set before the
       controller gets the address, which goes in without a parent. */
    Address* addInternal (const juce::String& name, bool ownLocation, int creator)
    {
        auto* address = new InternalAddress (name, &controller, ownLocation);
        address->setCreator (creator);
        address->setNode (ns, false);
        controller.addAddress (address, nullptr, -1);
        return address;
    }

    /* The direction goes both to the command and to the picker, so the two agree. The returned
       reference is valid until the next call; copy what is needed from one picker before making
       another. */
    AddressInstancePicker& makePicker (int direction, juce::Array<Address*> excluded = {})
    {
        picker = std::make_unique<AddressInstancePicker> (
            &controller, &gui, std::make_unique<AssignAI> (&controller, direction, nullptr, nullptr, nullptr, nullptr),
            direction, std::move (excluded));
        picker->setLookAndFeel (&lookAndFeel);
        return *picker;
    }

    juce::DialogWindow* openInDialog (juce::Component& p) { return RecordingDialogs::openKept ("Pick source", p); }
    bool endsAfterPump (size_t count) { return dialogs.waitUntilEnded (count); }

    /** Opens the address's top row and selects the row of the node under it. */
    AIP_Node* selectNode (AddressInstancePicker& p, Address* address, Node* node)
    {
        auto* root = p.getNodeTree().getRootItem();

        for (int i = 0; i < root->getNumSubItems(); ++i)
        {
            auto* top = dynamic_cast<AIP_Node*> (root->getSubItem (i));

            if (top->getAddress() != address)
                continue;

            top->setOpen (true);

            for (int k = 0; k < top->getNumSubItems(); ++k)
                if (auto* item = dynamic_cast<AIP_Node*> (top->getSubItem (k)); item->getNode() == node)
                {
                    /* The second argument deselects the other rows first, leaving this one as the
                       only selection. */
                    item->setSelected (true, true);
                    return item;
                }
        }

        return nullptr;
    }

    /* Counted from the end of the constructor: 0 means that the test has left no new step. */
    int steps() { return undoSteps() - stepsBefore; }

    /** The row of a node item, once the tree has made it. */
    AIP_NodeComponent* rowOf (AIP_Node* item)
    {
        return SceneTreesFixture::rowOf<AIP_NodeComponent> (picker->getNodeTree(), item);
    }

    /* Declared before picker, and so destroyed after it. */
    RecordingDialogs dialogs;
    NodeRoot* ns = nullptr;
    Node *dst = nullptr, *src = nullptr, *both = nullptr, *empty = nullptr;
    Address *osc = nullptr, *child = nullptr, *loose = nullptr, *mine = nullptr, *builtIn = nullptr;
    std::unique_ptr<AddressInstancePicker> picker;
    int stepsBefore = 0;
};
