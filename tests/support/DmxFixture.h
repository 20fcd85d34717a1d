#pragma once

#include "EngineFixture.h"
#include "ModelDoubles.h"
#include "RecordingSacnTransport.h"

#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/ZombieContainer.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Platform/Sacn/SacnOfflineNetwork.h"

#include <array>

/** The engine with DMX roots on an offline sACN network: sources send into a recorder,
    receivers are fed by the test, all on the manual clock. The built-in objects exist
    once a test makes them (createBuiltIns). */
class DmxFixture : public EngineFixture
{
protected:
    /** The container of built-in objects, with the model OSC objects off. */
    void createBuiltIns()
    {
        settings.getModelEventsSwitchValue().setValue (false);
        container = std::make_unique<ZombieContainer> ("ZombieContainer", &controller);
        factory.setZombieContainer (container.get());
        container->createBuiltInObjects();
    }

    ~DmxFixture() override
    {
        // Sources terminate into the recorder as they go: before it and the network.
        model.reset();
        controller.getCommandManager().clear();
        container.reset();
        factory.setZombieContainer (nullptr);
        network.reset();
    }

    /** A namespace root with one DMX node per (name, type string) below it; an empty
        type string gives a node without a signature. Not yet in the model. */
    std::unique_ptr<DmxNodeRoot> makeNamespace (const juce::String& name,
                                                std::initializer_list<std::pair<const char*, const char*>> nodes)
    {
        auto root = std::make_unique<DmxNodeRoot> (name, 3, &controller, true);

        for (auto& [id, types] : nodes)
            addNode (*root, id, types);

        return root;
    }

    DmxNode* addNode (Node& parent, const juce::String& id, const juce::String& types)
    {
        auto* node = new DmxNode (id, Node::continuous, 3, &controller, true);
        parent.insertSubNode (node, -1);

        if (types.isNotEmpty())
            node->addTypeTagString (factory.createTypeTagString (id, types, {}).release());

        return node;
    }

    DmxNodeRoot* addNamespace (const juce::String& name, std::initializer_list<std::pair<const char*, const char*>> nodes)
    {
        auto* root = makeNamespace (name, nodes).release();
        controller.addDmxNodeRoot (root, -1);
        return root;
    }

    static Node* subNode (Node& parent, int index)
    {
        return dynamic_cast<Node*> (parent.getSubNodeList()->getChild (index));
    }

    /** A root with its own location, in the model, its direction not yet applied. */
    DmxAddressRoot* addRoot (const juce::String& name = "DmxAddressRoot", int universe = 1)
    {
        auto* root = new DmxAddressRoot (juce::Value (universe), name, &controller, true);
        controller.addAddress (root, nullptr, -1);
        return root;
    }

    /** A root bound to the namespace with its direction applied. */
    DmxAddressRoot* addRunningRoot (Node* ns, int direction = 3, int universe = 1, const juce::String& name = "DmxAddressRoot")
    {
        auto* root = addRoot (name, universe);
        const juce::ScopedLock ml (controller.getModelLock());
        root->setNode (ns, false);

        if (direction != root->getDirection())
            root->setDirection (direction);   // applies it
        else
            root->applyDirection();

        return root;
    }

    AddressInstance* instanceOf (Address& address, Node& node, int direction)
    {
        return checker.findAddressInstanceOf (direction, &address, node.getTypeTagString (0), &node);
    }

    /** A spy entity in the model that takes every message an instance passes on. */
    OfferedEntity& addSpy()
    {
        auto* spy = new OfferedEntity ("Spy", &controller);
        spy->takes = true;
        controller.addMappingEntity (spy, -1);
        return *spy;
    }

    /** A CID of another source: first byte 1, the rest 0. */
    static juce::Uuid otherCid()
    {
        std::array<juce::uint8, 16> raw {};
        raw[0] = 1;
        return juce::Uuid (raw.data());
    }

    /** Hands the location one universe packet, as the receive thread would. */
    static void feed (DmxLocation& location, const std::vector<int>& levels, int slotCount = 512,
                      juce::uint8 startCode = 0, const juce::Uuid& cid = otherCid())
    {
        std::array<juce::uint8, 512> buffer {};

        for (size_t i = 0; i < levels.size() && i < buffer.size(); ++i)
            buffer[i] = (juce::uint8) levels[i];

        SacnReceiver::UniverseData data;
        data.universe = (juce::uint16) location.getCurrentUniverse();
        data.startCode = startCode;
        data.slotCount = slotCount;
        data.values = buffer.data();
        location.HandleUniverseData (nullptr, {}, { cid, "peer" }, data);
    }

    /** Levels 1 to count of the location's outgoing universe. */
    static std::vector<int> sendLevels (const DmxLocation& location, int count)
    {
        std::vector<int> levels;

        for (int channel = 1; channel <= count; ++channel)
            levels.push_back (location.getSendLevel (channel));

        return levels;
    }

    std::vector<RecordingSacnTransport::Sent> runFor (juce::int64 ms)
    {
        clock.advance (ms);
        return sent.takeSent();
    }

    juce::StringArray consoleTexts()
    {
        drain();
        juce::StringArray texts;

        for (auto& entry : owner.consoleEntries)
            texts.add (entry->message);

        return texts;
    }

    RecordingSacnTransport sent;
    std::unique_ptr<SacnOfflineNetwork> network = std::make_unique<SacnOfflineNetwork> (sent);
    std::unique_ptr<ZombieContainer> container;
};
