/*
 * Compares two ways of finding the address instance for a message: the checker's indexed lookup
 * and a plain walk of the model, which serves as the reference. Most tests go through lookUp,
 * which runs both on the same query and reports any difference. They edit the model between
 * queries, so an index that missed a change shows up as a wrong or differing answer. One test does
 * this with random edits, and a disabled one times the two ways separately.
 */
#include "support/ModelFixture.h"

#include <chrono>
#include <iostream>

namespace
{
    // hashCode64 multiplies by 101 and adds the next character: "Ab" gives 65 * 101 + 98 = 6663,
    // and "@Ç" gives 64 * 101 + 199 = 6663. A shared prefix such as "/x/" keeps the hashes equal.
    const juce::String collidingName = juce::CharPointer_UTF8 ("@\xc3\x87");  // "@Ç" hashes like "Ab"

    class ModelLookup : public ModelFixture
    {
    protected:
        /** Both ways of answering must agree; returns the answer. */
        AddressInstance* lookUp (const juce::String& addressPattern, const juce::String& types, int direction, Location* source)
        {
            auto* indexed = checker.findAddressInstance (addressPattern, types, direction, source);
            auto* walked = checker.findAddressInstanceByWalk (addressPattern, types, direction, source);
            EXPECT_EQ (indexed, walked) << addressPattern << " " << types << " " << direction;
            return indexed;
        }

        TestAddress* addAddress (const juce::String& name, Node* node, Location* on)
        {
            // The address enters the model first; its node and location are set afterwards, as
            // edits to an address already in place.
            auto* a = new TestAddress (name, &controller, Address::oscRootAddress, true);
            model->insertAddress (a, -1);
            a->setNode (node, false);
            a->setLocation (on, false);
            return a;
        }
    };
}

TEST_F (ModelLookup, HashesOnlySelectTheStringsDecide)
{
    // The collision is a precondition: if the hashes differed, the two false cases below would
    // pass without testing the string comparison.
    ASSERT_EQ (juce::String ("Ab").hashCode64(), collidingName.hashCode64());

    struct Case { const char* node; juce::String types; juce::String messageAddress; juce::String messageTypes; bool matches; };
    const Case cases[] = {
        { "Ab", "f",  "/x/Ab",               "f",  true },
        { "Ab", "f",  "/x/" + collidingName, "f",  false },  // same address hash, other address
        { "Ab", "Ab", "/x/Ab",               "Ab", true },
        { "Ab", "Ab", "/x/Ab",               collidingName, false },  // same type hash, other types
    };

    for (const auto& c : cases)
    {
        auto* node = new Node (c.node, Node::continuous, 3, &controller, true);
        controller.addNode (node, x, -1);
        auto* tts = new TypeTagString ("Sig", &controller, true);
        node->addTypeTagString (tts);

        // One tag per character, so "Ab" becomes two tags and the type string reads "Ab" again,
        // the text that collides.
        for (auto ch : c.types)
        {
            auto* tag = new TypeTag (0, "t", &controller);
            tag->setType (juce::String::charToString (ch));
            tts->addTypeTag (tag);
        }

        auto* ai = controller.findOrCreateAddressInstance (address, node, tts, nullptr, 2).instance;
        ASSERT_EQ (ai->getAddressString(), "/x/Ab");

        // For a false case any answer but this instance passes here; lookUp still demands that
        // index and walk agree.
        EXPECT_EQ (lookUp (c.messageAddress, c.messageTypes, 2, location) == ai, c.matches) << c.messageAddress << " " << c.messageTypes;
        // The instance was made for direction 2, so the same address and types asked for direction
        // 1 must find nothing.
        EXPECT_EQ (lookUp (c.messageAddress, c.messageTypes, 1, location), nullptr);

        // Each case builds its own "/x/Ab", so the node has to go before the next round, or an
        // earlier instance could answer for a later one. It leaves the model before it is deleted.
        controller.removeNode (node);
        delete node;
        commands().clear();
    }
}

TEST_F (ModelLookup, AMatchOnAnotherLocationPassesTheWholeTreeToTheNextAddress)
{
    auto* tts = makeSignature ("f");
    auto* elsewhere = new TestLocation ("", "Elsewhere", &controller);
    model->insertLocation (elsewhere, -1);

    // Dev (on Loc) comes first; its sub-address, answering from Elsewhere, is never reached.
    auto* sub = new TestAddress ("Sub", &controller);
    auto* tree = addAddress ("Tree", root, location);
    tree->insertSubAddress (sub, -1);
    sub->setNode (root, false);
    sub->setLocation (elsewhere, false);
    auto* onLoc = controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2).instance;
    // Tree and Sub now have instances with the same address string and types as onLoc, so location
    // and order alone decide which one is found.
    controller.findOrCreateAddressInstance (tree, y, tts, nullptr, 2);
    controller.findOrCreateAddressInstance (sub, y, tts, nullptr, 2);

    // Both the fixture's address and Tree fit here; the one that comes first in the model wins.
    EXPECT_EQ (lookUp ("/x/y", "f", 2, location), onLoc);
    EXPECT_EQ (lookUp ("/x/y", "f", 2, elsewhere), nullptr) << "the tree's first match decides for the tree";

    // Later is a root address of its own, so the match that ended the search inside Tree does not
    // hide it.
    auto* later = addAddress ("Later", root, elsewhere);
    auto* onElsewhere = controller.findOrCreateAddressInstance (later, y, tts, nullptr, 2).instance;
    EXPECT_EQ (lookUp ("/x/y", "f", 2, elsewhere), onElsewhere);
    // A null source does not mean any location: four instances fit by address and types, yet none
    // is returned.
    EXPECT_EQ (lookUp ("/x/y", "f", 2, nullptr), nullptr);
}

TEST_F (ModelLookup, TheIndexFollowsEditsOfAddressesStringsAndLocations)
{
    auto* tts = makeSignature ("f");
    auto* ai = controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2).instance;
    // This query comes before the edits, so the index has already answered once and must notice
    // each change that follows.
    EXPECT_EQ (lookUp ("/x/y", "f", 2, location), ai);

    // A rename has two sides: the old address must stop answering and the new one must start.
    y->setName ("w");
    EXPECT_EQ (lookUp ("/x/y", "f", 2, location), nullptr);
    EXPECT_EQ (lookUp ("/x/w", "f", 2, location), ai);

    location->setRootOscAddress ("dev");
    EXPECT_EQ (lookUp ("/dev/x/w", "f", 2, location), ai);

    tts->getTypeTag (0)->setType ("i");
    EXPECT_EQ (lookUp ("/dev/x/w", "i", 2, location), ai);

    // The path tokens come between the location's root and the node names, giving /dev, then /p,
    // then /x/w.
    address->setPathTokens ({ "p" });
    EXPECT_EQ (lookUp ("/dev/p/x/w", "i", 2, location), ai);

    // Moving y from x up to root takes "x" out of the address: /dev/p/x/w becomes /dev/p/w.
    controller.moveNode (y, root, -1);
    EXPECT_EQ (lookUp ("/dev/p/w", "i", 2, location), ai);

    ai->requestDeletion();
    EXPECT_EQ (lookUp ("/dev/p/w", "i", 2, location), nullptr);
}

TEST_F (ModelLookup, IndexAndWalkAgreeOverARandomModelUnderEdits)
{
    // The fixed seed repeats the same sequence of edits in every run, so a failure can be
    // reproduced. The short name and type lists make equal addresses and signatures likely, which
    // is where order and location matter.
    juce::Random random (20240611);
    const juce::StringArray names { "p", "q", "r", "Ab", "s" };
    const juce::StringArray typeStrings { "f", "i", "fi", "s" };

    juce::Array<Location*> locations { location };

    for (auto rootText : { "a", "" })
    {
        auto* l = new TestLocation (rootText, "L", &controller);
        model->insertLocation (l, -1);
        locations.add (l);
    }

    // root, x and y stay at indices 0 to 2; the edits below rely on this to leave root unrenamed
    // and all three unmoved.
    juce::Array<Node*> nodes { root, x, y };

    for (int i = 0; i < 14; ++i)
    {
        auto* node = new Node (names[random.nextInt (names.size())], Node::continuous, 3, &controller, true);
        // The parent is drawn before the new node joins the list, so a node can't become its own
        // parent.
        nodes[random.nextInt (nodes.size())]->insertSubNode (node, -1);
        nodes.add (node);
    }

    juce::Array<TypeTagString*> strings;

    // nextInt (3) gives 0 to 2, so some nodes get no signature and others two, possibly equal
    // ones.
    for (auto* node : nodes)
        for (int i = random.nextInt (3); --i >= 0;)
            strings.add (makeSignature (typeStrings[random.nextInt (typeStrings.size())], node));

    juce::Array<TestAddress*> addresses { address };

    for (int i = 0; i < 6; ++i)
    {
        auto* a = addAddress ("A" + juce::String (i), nodes[random.nextInt (nodes.size())], locations[random.nextInt (locations.size())]);
        addresses.add (a);

        for (int j = random.nextInt (3); --j >= 0;)
        {
            auto* sub = new TestAddress ("S", &controller, Address::oscAddress, true);
            a->insertSubAddress (sub, -1);
            sub->setNode (nodes[random.nextInt (nodes.size())], false);

            if (random.nextBool())
                sub->setLocation (locations[random.nextInt (locations.size())], false);

            addresses.add (sub);
        }
    }

    // Owns the addresses taken out of the model. The addresses array keeps raw pointers to them
    // and later steps still pick from it, so they must live until the test ends.
    std::vector<std::unique_ptr<Comp::Component>> removed;

    const auto addInstance = [&]
    {
        auto* a = addresses[random.nextInt (addresses.size())];
        auto* tts = strings[random.nextInt (strings.size())];

        // The lists are never pruned, so a pick may be deleted by now and is skipped. The node an
        // instance needs is two levels above its type-tag string, hence the double getParent.
        if (! a->isDeleted() && ! tts->isDeleted())
            controller.findOrCreateAddressInstance (a, dynamic_cast<Node*> (tts->getParent()->getParent()), tts, nullptr,
                                                    1 + random.nextInt (2));
    };

    for (int i = 0; i < 60; ++i)
        addInstance();

    int hits = 0;

    const auto checkAgreement = [&]
    {
        // The two arrays run in parallel: entry n of each describes one instance. The first pair
        // is a query meant to find nothing. Both are rebuilt at every check because edits change
        // the strings.
        juce::StringArray patterns { "/nothing" };
        juce::StringArray types { "f" };

        for (auto* a : addresses)
        {
            for (int i = 0; i < a->getNumAddressInstances(); ++i)
            {
                auto* ai = a->getAddressInstance (i);
                patterns.add (ai->getAddressString());
                types.add (ai->getTypeTagString() != nullptr ? ai->getTypeTagString()->getTypeString() : "f");
            }
        }

        // 12 picks, 2 directions and 4 sources make 96 lookups per check, or 24000 over the 250
        // steps.
        for (int k = 0; k < 12; ++k)
        {
            const int pick = random.nextInt (patterns.size());

            for (int direction : { 1, 2 })
            {
                for (auto* source : { locations[0], locations[1], locations[2], (Location*) nullptr })
                {
                    if (lookUp (patterns[pick], types[pick], direction, source) != nullptr)
                        ++hits;
                }
            }
        }
    };

    for (int step = 0; step < 250; ++step)
    {
        // nextInt (11) gives 0 to 10, so the default branch is the eleventh edit, removing an
        // address.
        switch (random.nextInt (11))
        {
            // The index starts at 1, which spares root.
            case 0:  nodes[1 + random.nextInt (nodes.size() - 1)]->setName (names[random.nextInt (names.size())]); break;
            case 1:  locations[random.nextInt (locations.size())]->setRootOscAddress (names[random.nextInt (names.size())]); break;
            case 2:  addresses[random.nextInt (addresses.size())]->setLocation (locations[random.nextInt (locations.size())], false); break;
            case 3:  addresses[random.nextInt (addresses.size())]->setPathTokens ({ names[random.nextInt (names.size())] }); break;
            case 4:  addInstance(); break;
            case 5:
            {
                auto* a = addresses[random.nextInt (addresses.size())];

                if (a->getNumAddressInstances() > 0)
                    a->getAddressInstance (random.nextInt (a->getNumAddressInstances()))->requestDeletion();

                break;
            }
            case 6:
            {
                // The guard leaves a lone address where it is, as it has no other position to go
                // to.
                if (model->getNumAddresses() > 1)
                    controller.moveAddress (model->getAddress (random.nextInt (model->getNumAddresses())), nullptr,
                                            random.nextInt (model->getNumAddresses()));
                break;
            }
            case 7:
            {
                auto* tts = strings[random.nextInt (strings.size())];

                // nextInt (2) picks from the first two entries, "f" and "i", because a single tag
                // takes one type and "fi" would be two.
                if (tts->getNumTypeTags() > 0)
                    tts->getTypeTag (0)->setType (typeStrings[random.nextInt (2)]);

                break;
            }
            case 8:
            {
                auto* tag = new TypeTag (0, "t", &controller);
                tag->setType ("s");
                controller.addTypeTag (tag, strings[random.nextInt (strings.size())]);
                break;
            }
            case 9:
            {
                // Starting at 3 skips root, x and y, so just the 14 random nodes are moved.
                auto* node = nodes[3 + random.nextInt (nodes.size() - 3)];
                auto* target = nodes[random.nextInt (nodes.size())];

                if (! node->isDeleted() && ! target->isDeleted())
                    controller.moveNode (node, target, -1);

                break;
            }
            default:
            {
                auto* a = model->getAddress (random.nextInt (model->getNumAddresses()));

                // The fixture's address stays, and removal needs more than 3 root addresses, so at
                // least 3 remain and the random picks never face an empty model.
                if (a != address && model->getNumAddresses() > 3)
                {
                    controller.removeAddress (a);
                    removed.emplace_back (a);
                }

                break;
            }
        }

        commands().commit();
        // Checked after every single edit, so a disagreement points to the step that caused it.
        checkAgreement();
    }

    EXPECT_GT (hits, 200) << "the queries must find instances, not only agree on null";
    // The model goes first, while the addresses in removed are still alive; those are freed when
    // the test returns.
    model.reset();
}

// The DISABLED_ prefix keeps GoogleTest from running this by default; it prints timings and sets
// no limit on them.
TEST_F (ModelLookup, DISABLED_MeasureLookupCost)
{
    constexpr int count = 1000;
    juce::StringArray patterns;

    for (int i = 0; i < count; ++i)
    {
        auto* node = new Node ("n" + juce::String (i), Node::continuous, 3, &controller, true);
        root->insertSubNode (node, -1);
        auto* tts = makeSignature ("f", node);
        auto* a = addAddress ("A" + juce::String (i), node, location);
        patterns.add (controller.findOrCreateAddressInstance (a, node, tts, nullptr, 2).instance->getAddressString());
    }

    const auto time = [&] (auto&& find)
    {
        const auto start = std::chrono::steady_clock::now();
        int found = 0;

        // 7919 shares no factor with 1000, so each run of 1000 steps visits every pattern once in
        // scattered order (0, 919, 838, ...), 20 times each in total.
        for (int i = 0; i < 20000; ++i)
            found += find (patterns[(i * 7919) % count]) != nullptr ? 1 : 0;

        // Every query must hit, so neither way gets to look fast by failing to find.
        EXPECT_EQ (found, 20000);
        return std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count() / 20000.0;
    };

    // The first query after the edits is timed alone, so that the cost of building the index does
    // not fall into the per-lookup average below.
    const auto rebuildStart = std::chrono::steady_clock::now();
    checker.findAddressInstance ("/none", "f", 2, location);
    const auto rebuild = std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - rebuildStart).count();

    const auto indexed = time ([&] (const juce::String& p) { return checker.findAddressInstance (p, "f", 2, location); });
    const auto walked = time ([&] (const juce::String& p) { return checker.findAddressInstanceByWalk (p, "f", 2, location); });

    std::cout << count << " addresses: index " << indexed << " us per lookup, walk " << walked
              << " us per lookup, index rebuild " << rebuild << " us" << std::endl;
}
