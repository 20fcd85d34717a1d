#pragma once

#include "EngineFixture.h"
#include "ModelDoubles.h"

#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"

/** An engine with a small document: the namespace root "Namespace" (empty address part)
    with the node x and below it y, whose type-tag string "Sig" has the tags of the
    signature given to makeSignature; an address "Dev" bound to the root and to an OSC
    location with an empty root. */
class ModelFixture : public EngineFixture
{
protected:
    explicit ModelFixture (Clock* otherClock = nullptr) : EngineFixture (otherClock)
    {
        root = new NodeRoot ("Namespace", Node::continuous, 3, &controller, true);
        model->insertNodeRoot (root, -1);
        x = new Node ("x", Node::continuous, 3, &controller, true);
        root->insertSubNode (x, -1);
        y = new Node ("y", Node::continuous, 3, &controller, true);
        x->insertSubNode (y, -1);

        location = new TestLocation ("", "Loc", &controller);
        model->insertLocation (location, -1);
        address = new TestAddress ("Dev", &controller);
        model->insertAddress (address, -1);
        address->setNode (root, false);
        address->setLocation (location, false);
    }

    /** A type-tag string on y with one tag per character, named after the character. */
    TypeTagString* makeSignature (const juce::String& types, Node* node = nullptr)
    {
        auto* tts = new TypeTagString ("Sig", &controller, true);
        (node != nullptr ? node : y)->addTypeTagString (tts);

        for (auto c : types)
        {
            auto* tag = new TypeTag (0, juce::String::charToString (c), &controller);
            tag->setType (juce::String::charToString (c));
            tts->addTypeTag (tag);
        }

        return tts;
    }

    AddressInstance* makeInstance (TypeTagString* tts, int direction, Node* node = nullptr, Address* on = nullptr)
    {
        auto* target = on != nullptr ? on : address;
        auto* ai = new AddressInstance (target, node != nullptr ? node : y, tts, "AI", &controller, direction);
        target->addAddressInstance (ai);
        return ai;
    }

    /** A second address bound to the root, on an OSC location of its own that records
        what it sends. */
    TestAddress* addAddressOnOwnLocation (const juce::String& name, const juce::String& locationName,
                                          TestLocation*& ownLocation)
    {
        ownLocation = new TestLocation ("", locationName, &controller);
        model->insertLocation (ownLocation, -1);
        auto* added = new TestAddress (name, &controller);
        model->insertAddress (added, -1);
        added->setNode (root, false);
        added->setLocation (ownLocation, false);
        return added;
    }

    CommandManager& commands() { return controller.getCommandManager(); }

    NodeRoot* root = nullptr;
    Node* x = nullptr;
    Node* y = nullptr;
    TestLocation* location = nullptr;
    TestAddress* address = nullptr;
};
