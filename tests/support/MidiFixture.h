#pragma once

#include "EngineFixture.h"
#include "RecordingMidiPorts.h"

#include "Model/AddressInstance.h"
#include "Model/Addresses/MidiAddress.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TypeTagInstance.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"

/** An engine with recorded MIDI devices and a MIDI namespace "Midi" (empty address part)
    holding the nodes Note (kind 0), Volume (controller 7) and Bend (pitch bend), each with
    the factory's type-tag string of its kind; the address "Keys" owns its location
    "Keys_Location" (root "MIDI", channels 1), is bound to the namespace and has its
    instances. */
class MidiFixture : public EngineFixture
{
protected:
    MidiFixture()
    {
        // A document made after the manual clock was set, so that its transport ticks on it.
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        controller.setMidiPorts (&ports);
        root = new MidiNodeRoot ("Midi", Node::discrete, &controller, true);
        model->insertNodeRoot (root, -1);
        note = addNode (root, "Note", MidiNode::note);
        volume = addNode (root, "Volume", MidiNode::firstControlChange + 7);
        bend = addNode (root, "Bend", MidiNode::pitchBend);

        address = new MidiAddress ("Keys", &controller, true);
        address->setNode (root, false);
        controller.addAddress (address, nullptr, -1);
        commands().commit();
        location = address->getOwnLocation();
    }

    ~MidiFixture() override
    {
        {
            const juce::ScopedLock sl (controller.getModelLock());
            model.reset();
        }

        controller.setModel (nullptr);
        controller.setMidiPorts (nullptr);
    }

    MidiNode* addNode (Node* parent, const juce::String& name, int kind)
    {
        auto* node = new MidiNode (name, Node::discrete, 3, &controller, true);
        parent->insertSubNode (node, -1);
        node->setMessageType (kind, false);
        node->resetTypeTagStrings();
        return node;
    }

    AddressInstance* instanceOf (Node* node, int direction, Address* on = nullptr) const
    {
        auto* a = on != nullptr ? on : address;

        for (int i = 0; i < a->getNumAddressInstances(); ++i)
            if (auto* ai = a->getAddressInstance (i); ai->getNode() == node && ai->getDirection() == direction)
                return ai;

        return nullptr;
    }

    static std::vector<int> messageValuesOf (AddressInstance* ai)
    {
        std::vector<int> values;

        for (int i = 0; ai != nullptr && i < ai->getNumTypeTagInstances(); ++i)
            values.push_back (static_cast<int> (ai->getTypeTagInstance (i)->getMessageValue()));

        return values;
    }

    /** Opens the recorded devices "keys in" and "synth out" on the location. */
    void openDevices (MidiLocation* on = nullptr)
    {
        auto* l = on != nullptr ? on : location;
        l->setInputDeviceName ("keys in");
        l->setOutputDeviceName ("synth out");
    }

    GlobalTransport& transport() const { return *model->getGlobalTransport(); }
    CommandManager& commands() { return controller.getCommandManager(); }

    RecordingMidiPorts ports;
    MidiNodeRoot* root = nullptr;
    MidiNode* note = nullptr;
    MidiNode* volume = nullptr;
    MidiNode* bend = nullptr;
    MidiAddress* address = nullptr;
    MidiLocation* location = nullptr;
};
