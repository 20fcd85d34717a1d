/*
 * Checks that a DMX universe with its sub-address and location survives being written to project
 * text and read back, and that older or broken text is handled as expected. The fixture builds the
 * model once per test; a test turns it into text, or writes its own, and readBack passes that
 * through a temporary file to the reader. The results are compared as text, as objects found by
 * path, and as packets on the test network. Reading alone starts no network source: that waits for
 * the actions the reader hands out afterwards.
 */
#include "support/DmxFixture.h"
#include "support/ReaderSupport.h"

using namespace ReaderSupport;

namespace
{
    /** A DMX universe with settings away from the defaults: root "Stage" on universe 3,
        send only, offset 2, its location at priority 150 unicast-only to 127.0.0.1
        under "stage"; a sub-address "Fixture" with offset 10 bound to "rgb". */
    class DmxElementsTest : public DmxFixture
    {
    protected:
        DmxElementsTest()
        {
            // The namespaces come first because the root and the sub-address are bound to their
            // nodes further down.
            ns = addNamespace ("Dimmers", { { "dim", "i" } });
            fixtureNs = addNamespace ("Fixture", { { "rgb", "iii" } });

            root = addRoot ("Stage", 3);
            auto* location = root->getDmxLocation();
            location->setRootOscAddress ("stage");
            location->setDmxPriority (150);
            location->setUnicastAddress ("127.0.0.1");
            location->setEnableUnicast (true);
            location->setUnicastOnly (true);
            root->setAddressOffset (2);
            root->setEchoOnLoad (false);
            root->setNode (ns, false);

            {
                const juce::ScopedLock ml (controller.getModelLock());   // a direction change makes or takes instances
                root->setDirection (1);
            }


            sub = new DmxAddress ("Fixture", &controller, true);
            sub->setAddressOffset (10);
            controller.addAddress (sub, root, -1);
            sub->setNode (subNode (*fixtureNs, 0), true);
            // Takes and drops what the setup has sent, so that packets looked at later come from
            // the test itself.
            sent.takeSent();
        }

        // Returns null when the read fails, so callers check the result before using it. EXPECT is
        // used because gtest's ASSERT macros need a function returning void.
        std::unique_ptr<Model> readBack (const juce::String& text)
        {
            EXPECT_TRUE (file.getFile().replaceWithText (text));
            auto result = reader.readModelFile (file.getFile().getFullPathName());
            drain();
            return result;
        }

        // Gives null both for a path that leads nowhere and for a component of another type, so a
        // non-null check on the result covers both.
        template <typename Type>
        static Type* in (Model& m, const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (&m, path));
        }

        DmxNodeRoot* ns = nullptr;
        DmxNodeRoot* fixtureNs = nullptr;
        DmxAddressRoot* root = nullptr;
        DmxAddress* sub = nullptr;

        // Declared before the reader, which is given its address: members are built in this order
        // and destroyed in reverse.
        TestViewContextObjectCreator creator { &controller };
        ReadModel reader { &controller, &creator };
        juce::TemporaryFile file { ".qel" };
    };

    /** The element that starts with start, as one line. */
    juce::String elementLine (const juce::String& text, const juce::String& start)
    {
        const auto from = text.indexOf (start);

        if (from < 0)
            return {};

        // Cuts after the first ">" and turns line breaks into spaces, then halves runs of spaces
        // until single ones are left: a break "\\r\\n" followed by two spaces is four spaces, then
        // two, then one. Expected texts can so be written without regard to where the writer wraps
        // its lines.
        auto line = text.substring (from).upToFirstOccurrenceOf (">", true, false).replaceCharacters ("\r\n", "  ");

        while (line.contains ("  "))
            line = line.replace ("  ", " ");

        return line;
    }

    juce::String withoutColours (juce::String text)
    {
        // The 8 is the length of Colour=" up to the start of the value. For Colour="ff00" at
        // position 0 the closing quote is at 12, so 13 characters are replaced by an empty
        // attribute. The next search starts one further on, or it would find the same attribute
        // for ever. Names that merely end in "Colour" are emptied too.
        for (int at = text.indexOf ("Colour=\""); at >= 0; at = text.indexOf (at + 1, "Colour=\""))
            text = text.replaceSection (at, text.indexOf (at + 8, "\"") + 1 - at, "Colour=\"\"");

        return text;
    }
}

TEST_F (DmxElementsTest, RootSubAddressAndLocationAreWrittenInTheirLayout)
{
    const auto text = documentText (*model, &controller);

    const auto rootLine = elementLine (text, "<DmxAddressRoot");
    EXPECT_TRUE (rootLine.startsWith ("<DmxAddressRoot V=\"1\" ID=\"Stage\"")) << rootLine;
    for (auto* attribute : { "Node=\"/QEL/Nodes/Dimmers\"", "AddressOffset=\"2\"", "EchoOnLoad=\"0\"",
                             "Universe=\"3\"", "Direction=\"1\"", "Creator=\"2\"" })
        EXPECT_TRUE (rootLine.contains (attribute)) << attribute << " in " << rootLine;

    // The space after the tag name matters: without it the search would stop at "<DmxAddressRoot",
    // which comes first.
    const auto subLine = elementLine (text, "<DmxAddress ");
    EXPECT_TRUE (subLine.startsWith ("<DmxAddress V=\"2\" ID=\"Fixture\"")) << subLine;
    EXPECT_TRUE (subLine.contains ("Node=\"/QEL/Nodes/Fixture/SubNodes/rgb\" AddressOffset=\"10\"")) << subLine;

    EXPECT_EQ (elementLine (text, "<DmxLocation"),
               "<DmxLocation V=\"2\" ID=\"Stage_Location\" Root_OSC_Address=\"stage\" UnicastAddress=\"127.0.0.1\""
               " DmxPriority=\"150\" UnicastOnly=\"1\" EnableUnicast=\"1\"/>");

    // The sub-address lies in the root's "SubAddresses"; the location follows that list.
    const auto subAddresses = text.indexOf ("ID=\"SubAddresses\"");
    EXPECT_LT (subAddresses, text.indexOf ("<DmxAddress "));
    EXPECT_LT (text.indexOf ("<DmxAddress "), text.indexOf ("<DmxLocation"));
}

TEST_F (DmxElementsTest, WhatIsReadIsTheWrittenUniverseAndStartsOnlyOnceInstalled)
{
    const auto text = documentText (*model, &controller);
    // The universe built by the fixture is still alive, so sources are compared with this count
    // and not with zero.
    const int sourcesBefore = network->getNumSources();
    auto read = readBack (text);

    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;
    ASSERT_NE (read, nullptr);
    // Addresses of these element versions draw their colours afresh.
    EXPECT_EQ (withoutColours (documentText (*read, &controller)), withoutColours (text));

    auto* readRoot = in<DmxAddressRoot> (*read, "/QEL/Addresses/Stage");
    auto* readSub = in<DmxAddress> (*read, "/QEL/Addresses/Stage/SubAddresses/Fixture");
    auto* readRgb = in<Node> (*read, "/QEL/Nodes/Fixture/SubNodes/rgb");
    ASSERT_NE (readRoot, nullptr);
    ASSERT_NE (readSub, nullptr);
    ASSERT_NE (readRgb, nullptr);

    EXPECT_EQ (readRoot->getUniverse(), 3);
    EXPECT_EQ (readRoot->getDirection(), 1);
    EXPECT_FALSE (static_cast<bool> (readRoot->getEchoOnLoadValue().getValue()));
    EXPECT_EQ (readRoot->getNode(), in<Node> (*read, "/QEL/Nodes/Dimmers"));
    EXPECT_EQ (readSub->findRoot(), readRoot);
    EXPECT_EQ (readSub->getNode(), readRgb);

    auto* location = readRoot->getDmxLocation();
    ASSERT_NE (location, nullptr);
    EXPECT_EQ (location->getDmxAddressRoot(), readRoot);
    EXPECT_EQ (location->getEffectivePriority(), 150);
    EXPECT_EQ (readSub->getLocation(), location);

    // Channels are mapped at once: the root's "dim" at 3, "rgb" 10 free channels later.
    EXPECT_EQ (readRoot->channelOfTypeTag (0, readRgb), 14);

    // The universe starts when the read model is installed, with what the file says.
    EXPECT_EQ (network->getNumSources(), sourcesBefore);
    // The test runs these actions by hand in place of an installation. The count of sources before
    // and after shows that they, and not the read, start the universe.
    for (auto& action : reader.takeActionsAfterInstall())
        action();

    EXPECT_EQ (network->getNumSources(), sourcesBefore + 1);
    EXPECT_TRUE (location->hasSource());
    EXPECT_FALSE (location->hasReceiver());

    auto* instance = checker.findAddressInstanceOf (1, readSub, readRgb->getTypeTagString (0), readRgb);
    ASSERT_NE (instance, nullptr);
    location->sendMessage ("/stage/rgb", "iii", { 1, 2, 3 }, location, 1, instance);
    const auto packets = runFor (100);
    // The loop below checks nothing when there are no packets, so an empty result has to fail
    // here.
    ASSERT_FALSE (packets.empty());

    for (auto& s : packets)
    {
        EXPECT_FALSE (s.multicast) << "unicast only";
        EXPECT_EQ (s.destination.toString(), "127.0.0.1");
        EXPECT_EQ (s.packet.universe, 3);
        EXPECT_EQ (s.packet.priority, 150);
        // Slots count from 0 and channels from 1. The root's offset 2 puts "dim" on channel 3, the
        // sub-address's offset 10 skips channels 4 to 13, and "rgb" begins on 14, which is
        // slots[13] and carries the first of the values 1, 2, 3.
        EXPECT_EQ (s.packet.slots[13], 1);
    }

    read.reset();
}

TEST_F (DmxElementsTest, OlderDmxElementsAreReadInTheirOwnWay)
{
    // A "DmxAddress" of version 1 was the universe; "AddressNumber" was its offset; a
    // location without "DmxPriority" sent at the default.
    const auto text = project (modelWith ({
        { "Nodes", R"(<Node V="5" ID="Old" NamespaceType="DMX" AP="">)"
                   R"(<Node V="5" ID="dim"><TTS V="6" ID="dim_TTS"><TT V="4" ID="dim_TT_0" Tag="i"/></TTS></Node></Node>)" },
        { "Addresses", R"(<DmxAddress V="1" ID="Old Universe" Creator="1" Node="/QEL/Nodes/Old" AddressNumber="4" Universe="7">)"
                       R"(<Composite V="1" ID="AddressInstances"/>)"
                       R"(<DmxLocation V="2" ID="Old_Location" Root_OSC_Address="DMX" UnicastAddress=""/>)"
                       R"(</DmxAddress>)" } }));

    auto read = readBack (text);

    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;
    ASSERT_NE (read, nullptr);

    auto* old = in<DmxAddressRoot> (*read, "/QEL/Addresses/Old Universe");
    ASSERT_NE (old, nullptr);
    EXPECT_EQ (old->getCreator(), Address::createdByUser);
    // The old "AddressNumber" 4 is taken over unchanged as the offset, so channels 1 to 4 stay
    // free and "dim" lands on 5, as checked below.
    EXPECT_EQ (old->getAddressOffset(), 4);
    EXPECT_EQ (old->getUniverse(), 7);
    // The element has no "Direction", which reads as 0.
    EXPECT_EQ (old->getDirection(), 0);
    EXPECT_EQ (old->getNumSubAddresses(), 0);
    EXPECT_EQ (old->channelOfTypeTag (0, in<Node> (*read, "/QEL/Nodes/Old/SubNodes/dim")), 5);
    ASSERT_NE (old->getDmxLocation(), nullptr);
    EXPECT_EQ (old->getDmxLocation()->getEffectivePriority(), 100);

    // Sub-addresses go into the list that was added.
    auto* added = new DmxAddress ("New", &controller, true);
    old->insertSubAddress (added, -1);
    EXPECT_EQ (old->getNumSubAddresses(), 1);
    EXPECT_EQ (added->findRoot(), old);
}

TEST_F (DmxElementsTest, ADmxAddressWhoseNodeIsGoneFailsTheRead)
{
    // Changes the reference but not the node, so the path now leads nowhere. Unlike an editing
    // lane, which is read unbound in such a case, this address makes the whole read return null.
    const auto text = documentText (*model, &controller).replace ("Nodes/Fixture/SubNodes/rgb", "Nodes/Fixture/SubNodes/gone");
    EXPECT_EQ (readBack (text), nullptr);

    bool named = false;
    // One entry naming the lost path is enough; other messages may stand beside it.
    for (auto& entry : owner.consoleEntries)
        named = named || entry->message.contains ("/QEL/Nodes/Fixture/SubNodes/gone");

    EXPECT_TRUE (named);
}
