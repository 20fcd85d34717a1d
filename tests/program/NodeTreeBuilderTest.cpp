/*
 * Feeds OSC messages to the node tree builder and checks what it adds to the model: namespace
 * roots, nodes, signatures with their tags and ranges, and addresses. Most tests go through
 * receive, which looks for a match first and lets the builder learn when there is none; some call
 * the builder directly to hand it ranges or a null source, and the last two send real datagrams.
 * Model, controller, settings, clock and builder are shared fixture state, so a test that swaps
 * the model also hands it to the controller and adds a new location to it. The limits on learning
 * depend on the clock, which moves only when a test advances it.
 */
#include "support/LearningFixture.h"

#include "support/MessageLoop.h"
#include "support/OscPackets.h"
#include "support/TypeTagRanges.h"
#include "support/UdpPeer.h"

#include "Model/Locations/OscLocation.h"
#include "OSC/OscSender.h"

namespace
{
    // Gives each test an OSC location named "Loc" as the source of its messages, with no address
    // on it yet. A test has to add and bind an address itself if it wants messages delivered and
    // not just learnt.
    class NodeTreeBuilderTest : public LearningFixture
    {
    protected:
        NodeTreeBuilderTest()
        {
            device = addLocation ("Loc", Location::osc);
        }

        // Starts from the metadata of an ordinary received message and then puts ranges on it.
        // Minimums and maximums are matched to the tags by index, so arrays shorter than the type
        // string leave the later tags without a range.
        NewNodeMetadata rangedMetadata (const juce::String& types, juce::Array<juce::var> minimums,
                                        juce::Array<juce::var> maximums)
        {
            auto metadata = NewNodeMetadata::forReceivedMessage ({}, types);
            metadata.useRanges = true;
            metadata.rangeMinimums = std::move (minimums);
            metadata.rangeMaximums = std::move (maximums);
            return metadata;
        }

        // Belongs to the model the fixture starts with. Tests that replace the model add a
        // location of their own and send from that one instead.
        TestLocation* device = nullptr;
    };
}

//==============================================================================
// Namespace learning

TEST_F (NodeTreeBuilderTest, AMessageFromALocationWithoutAddressesLearnsANewRootNamedAfterIt)
{
    // The result is false even though the message is learnt: with no address on the location there
    // is nothing that could take it, before or after learning.
    EXPECT_FALSE (receive ("/a/b", "f", { 0.5 }, device));

    ASSERT_EQ (model->getNumNodes(), 1);
    auto* root = namespaceAt (0);
    ASSERT_NE (root, nullptr);
    // The name is that of the source location with "_auto" added.
    EXPECT_EQ (root->getName(), "Loc_auto");

    auto* a = subNode (root, 0);
    auto* b = subNode (a, 0);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (a->getName(), "a");
    EXPECT_EQ (b->getName(), "b");

    for (auto* n : { a, b })
    {
        EXPECT_EQ (n->getContinuity(), Node::continuous);
        EXPECT_EQ (n->getMessageDirection(), 3);
    }

    ASSERT_EQ (b->getNumTypeTagStrings(), 1);
    auto* tts = b->getTypeTagString (0);
    EXPECT_EQ (tts->getName(), "TTS");
    ASSERT_EQ (tts->getNumTypeTags(), 1);

    auto* tag = tts->getTypeTag (0);
    EXPECT_EQ (tag->getName(), "TT");
    EXPECT_EQ (tag->getType(), "f");
    // The tag gets the range 0 to 1, in use but not clipping. The received 0.5 plays no part in
    // it, since ranges from messages count only while the builder applies them.
    EXPECT_EQ (static_cast<double> (tag->getRangeFromValue().getValue()), 0.0);
    EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 1.0);
    EXPECT_TRUE (static_cast<bool> (tag->getUseRangesValue().getValue()));
    EXPECT_FALSE (static_cast<bool> (tag->getClipValue().getValue()));

    // No address is made, so the message still finds nothing.
    EXPECT_EQ (model->getNumAddresses(), 0);
    EXPECT_EQ (findInstance ("/a/b", "f", device), nullptr);
}

TEST_F (NodeTreeBuilderTest, TheSameMessageAgainFollowsTheFreeRootAndAddsNothing)
{
    receive ("/a/b", "f", { 0.5 }, device);
    // Five objects so far: the root, the nodes a and b, one signature and its tag. The repeat must
    // leave this number as it is.
    const int learnt = builder().getNumLearntObjects();

    receive ("/a/b", "f", { 0.5 }, device);

    EXPECT_EQ (model->getNumNodes(), 1);
    // The root counts as a node here, so root, a and b make 3.
    EXPECT_EQ (countNodes (namespaceAt (0)), 3);
    EXPECT_EQ (signaturesOf (firstDescendant (namespaceAt (0), 2)), "f");
    EXPECT_EQ (builder().getNumLearntObjects(), learnt);
}

// A bound address stands for the front of the message: "/one/x" loses "one", and only "x" is built
// below the root.
TEST_F (NodeTreeBuilderTest, AnAddressWithItsOwnPartTakesTheRestAndTheSecondPassDelivers)
{
    auto* root = addNamespace ("Device");
    addRootAddress ("One", device, "one")->setNode (root, true);

    // The first call still reports no match, although the second pass hands the value 7 to the new
    // instance. Only the repeat, which finds that instance at once, returns true.
    EXPECT_TRUE (! receive ("/one/x", "i", { 7 }, device));

    auto* x = subNode (root, 0);
    ASSERT_NE (x, nullptr);
    EXPECT_EQ (x->getName(), "x");
    EXPECT_EQ (signaturesOf (x), "i");

    // The instances made for the bound address took the message on the second pass.
    auto* instance = findInstance ("/one/x", "i", device);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getTypeTagInstance (0)->getMessageValue(), juce::var (7));
    EXPECT_TRUE (receive ("/one/x", "i", { 8 }, device));
}

TEST_F (NodeTreeBuilderTest, EveryPartOfTheAddressIsTakenOutOfTheMessage)
{
    auto* root = addNamespace ("Device");
    addRootAddress ("One", device, "one")->setNode (root, true);

    // Both parts named "one" are dropped, not just the leading one, so "/one/x/one/y" is built as
    // x with y below it.
    receive ("/one/x/one/y", "f", {}, device);

    auto* x = subNode (root, 0);
    ASSERT_NE (x, nullptr);
    EXPECT_EQ (x->getName(), "x");
    EXPECT_EQ (root->getNumSubItems(), 1);
    ASSERT_NE (subNode (x, 0), nullptr);
    EXPECT_EQ (subNode (x, 0)->getName(), "y");
    EXPECT_EQ (signaturesOf (subNode (x, 0)), "f");
}

// Once the address has taken its part, nothing is left to make a node from, so the signature goes
// on the root itself.
TEST_F (NodeTreeBuilderTest, AMessageEndingAtTheAddressGivesTheRootItsSignature)
{
    auto* root = addNamespace ("Device");
    addRootAddress ("One", device, "one")->setNode (root, true);

    receive ("/one", "f", {}, device);

    EXPECT_EQ (root->getNumSubItems(), 0);
    EXPECT_EQ (signaturesOf (root), "f");
}

TEST_F (NodeTreeBuilderTest, ScoresChooseTheRoot)
{
    // Each row sets up two roots, tells which of them already has a node "a" to match the first
    // part of "/a/b", and names the index of the root that should grow.
    struct Case
    {
        const char* name;
        const char* rootParts[2];
        bool hasNodeA[2];
        int expectedRoot;
    };

    // Two addresses on the location, bound to two roots. Equal best scores: the first
    // address listed wins. All scores 0: the first root with an empty address part
    // wins, else the first.
    const Case cases[] = {
        { "tie of best scores",       { "", ""   }, { true,  true  }, 0 },
        { "the higher score",         { "", ""   }, { false, true  }, 1 },
        { "all 0, second empty part", { "R", ""  }, { false, false }, 1 },
        { "all 0, no empty part",     { "R", "S" }, { false, false }, 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every row needs an empty model, as roots and addresses from the row before would take
        // part in the choice. The controller has to be given the new model before anything is
        // added.
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        auto* from = addLocation ("Dev", Location::osc);
        NodeRoot* roots[2] = { addNamespace ("First"), addNamespace ("Second") };
        int sizes[2];

        for (int i = 0; i < 2; ++i)
        {
            roots[i]->getIDValue() = c.rootParts[i];

            // This node is what gives a root a score above 0 for "/a/b". In the second row only
            // root 1 has it and so wins, although root 0 is listed first.
            if (c.hasNodeA[i])
                addNode ("a", roots[i]);

            addRootAddress (roots[i]->getName(), from)->setNode (roots[i], true);
            // Measured after the prepared node is in place, so that only growth caused by the
            // message counts.
            sizes[i] = countNodes (roots[i]);
        }

        receive ("/a/b", "f", {}, from);

        // Compares growth with expectation for both roots, which also catches a message that is
        // built into both or into neither.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (countNodes (roots[i]) > sizes[i], i == c.expectedRoot) << "root " << i;
    }
}

// The refusal is final: the builder neither adds to the bound root nor falls back to making a new
// one, so the model keeps its single root.
TEST_F (NodeTreeBuilderTest, ARootThatDoesNotBuildItsNamespaceGetsNothing)
{
    auto* root = addNamespace ("Device");
    root->setBuildNamespace (false);
    addRootAddress ("One", device, "one")->setNode (root, true);

    receive ("/one/x", "f", {}, device);

    EXPECT_EQ (countNodes (root), 1);
    EXPECT_EQ (root->getNumTypeTagStrings(), 0);
    EXPECT_EQ (model->getNumNodes(), 1);
}

TEST_F (NodeTreeBuilderTest, NodesAndSignaturesToBuildOnAreFoundIgnoringCase)
{
    auto* root = addNamespace ("Free");
    auto* synth = addNode ("synth", root);
    auto* level = addNode ("level", synth);
    // The existing signature is an upper case "I" and the message brings "i". They count as the
    // same signature, so no second string appears beside it.
    addSignature (level, "I");

    receive ("/synth/level", "i", {}, device);
    EXPECT_EQ (signaturesOf (level), "I");

    // Scoring is exact (score 0 here), but building follows "synth".
    receive ("/Synth/a", "f", {}, device);
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (root->getNumSubItems(), 1);
    // The two children are level and the new a. A case-sensitive search would have put a second
    // branch "Synth" next to synth instead.
    ASSERT_EQ (synth->getNumSubItems(), 2);
    EXPECT_EQ (subNode (synth, 1)->getName(), "a");
}

// The free root is there to be followed, so a wrong result would show as a signature on it. Unlike
// a message that ends at a bound address, these have no address that accounts for the missing
// parts.
TEST_F (NodeTreeBuilderTest, AddressesWithoutPartsLearnNothingWhereNoAddressEndsThere)
{
    addNamespace ("Free");

    for (auto* text : { "//", "", "/ /" })
    {
        SCOPED_TRACE (text);
        receive (text, "f", {}, device);
        EXPECT_EQ (model->getNumNodes(), 1);
        EXPECT_EQ (countNodes (namespaceAt (0)), 1);
        EXPECT_EQ (namespaceAt (0)->getNumTypeTagStrings(), 0);
    }
}

TEST_F (NodeTreeBuilderTest, AMessageWithoutASourceLearnsNothing)
{
    // Goes to the builder directly so that the null source reaches it, and expects it to return
    // without making even a root.
    builder().buildForMessage ("/a/b", NewNodeMetadata::forReceivedMessage ({}, "f"), nullptr);
    EXPECT_EQ (model->getNumNodes(), 0);
}

TEST_F (NodeTreeBuilderTest, NothingIsLearntWhileBuildNamespacesIsOff)
{
    settings.getBuildNamespacesValue() = false;
    receive ("/a/b", "f", {}, device);
    EXPECT_EQ (model->getNumNodes(), 0);
}

// With the hierarchy switched on, a message of type "N" is mirrored as addresses. Switched off, it
// is learnt like any other: nodes p and q, with "N" stored as an ordinary tag on q and no address
// made.
TEST_F (NodeTreeBuilderTest, WithoutTheHierarchyANoArgumentMessageLearnsAnNSignature)
{
    settings.getBuildAddressHierarchyValue() = false;
    receive ("/p/q", "N", {}, device);

    auto* q = firstDescendant (namespaceAt (0), 2);
    ASSERT_NE (q, nullptr);
    ASSERT_EQ (q->getNumTypeTagStrings(), 1);
    ASSERT_EQ (q->getTypeTagString (0)->getNumTypeTags(), 1);
    EXPECT_EQ (q->getTypeTagString (0)->getTypeTag (0)->getType(), "N");
    EXPECT_EQ (model->getNumAddresses(), 0);
}

// A new numeric tag takes the given range as it is, so f becomes 0.25 to 0.75 and is not merged
// with the default 0 to 1. An existing tag is only widened: 0.25 to 0.75 lies inside 0 to 1 and
// changes nothing. Tags of type s and B do not take the range at all, and for s the lower end
// stays above the upper one.
TEST_F (NodeTreeBuilderTest, RangesAreWidenedOnlyWhileTheBuilderAppliesThem)
{
    struct Case
    {
        const char* name;
        const char* types;
        bool applyRanges;
        bool existing;
        double from, to;
    };

    const Case cases[] = {
        { "new f",                "f", true,  false, 0.25,         0.75 },
        { "existing f keeps 0 1", "f", true,  true,  0.0,          1.0 },
        { "new s stays open",     "s", true,  false, 2147483647.0, -2147483648.0 },
        { "new B",                "B", true,  false, 0.0,          1.0 },
        { "new i",                "i", true,  false, 0.25,         0.75 },
        { "flag off",             "f", false, false, 0.0,          1.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        auto* from = addLocation ("Dev", Location::osc);

        // A namespace without an address is free, so the message "/a" follows it and meets the
        // prepared tag. In the other rows the builder makes the root, node and tag itself.
        if (c.existing)
        {
            auto* tts = addSignature (addNode ("a", addNamespace ("Free")), c.types);
            tts->getTypeTag (0)->setRangeFrom (0.0);
            tts->getTypeTag (0)->setRangeTo (1.0);
        }

        // The flag is state of the builder and outlasts a call, so it is set for the one build and
        // cleared again before the next row.
        builder().setApplyRanges (c.applyRanges);
        builder().buildForMessage ("/a", rangedMetadata (c.types, { 0.25 }, { 0.75 }), from);
        builder().setApplyRanges (false);

        auto* a = subNode (namespaceAt (0), 0);
        ASSERT_NE (a, nullptr);
        ASSERT_EQ (a->getNumTypeTagStrings(), 1);
        auto* tag = a->getTypeTagString (0)->getTypeTag (0);
        EXPECT_EQ (static_cast<double> (tag->getRangeFromValue().getValue()), c.from);
        EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), c.to);
    }
}

TEST_F (NodeTreeBuilderTest, EachTagTakesItsOwnRangeAndATagWithoutOneIsLeftUnranged)
{
    // Three ranges for four floats: the fourth float has none.
    builder().setApplyRanges (true);
    builder().buildForMessage ("/v", rangedMetadata ("ffff", { 0.0, -1.0, 0.25 }, { 1.0, 1.0, 10.0 }), device);

    auto* v = subNode (namespaceAt (0), 0);
    ASSERT_NE (v, nullptr);
    // The first three tags take their ranges by position. The fourth keeps 0 to 1 but is marked
    // "off", which tells it apart from a tag whose real range is 0 to 1.
    EXPECT_EQ (describeRanges (v->getTypeTagString (0)), "0.0..1.0, -1.0..1.0, 0.25..10.0, 0.0..1.0 off");

    // An existing string is widened where ranges are given and left alone elsewhere.
    builder().buildForMessage ("/v", rangedMetadata ("ffff", { -5.0 }, { 0.5 }), device);
    builder().setApplyRanges (false);
    // In the first tag the lower end moves from 0.0 to -5.0, while the upper end stays at 1.0
    // because the given 0.5 is already inside. The other tags had no range in this message and
    // keep theirs, including the "off".
    EXPECT_EQ (describeRanges (v->getTypeTagString (0)), "-5.0..1.0, -1.0..1.0, 0.25..10.0, 0.0..1.0 off");
}

// Posting only puts the build on the controller's queue. Nothing may change in the model until the
// queue is drained, and the range flag has to travel with the posted build because the builder's
// own flag can differ by then.
TEST_F (NodeTreeBuilderTest, APostedBuildRunsOnTheControllerThreadWithItsRangeFlag)
{
    builder().postBuildForMessage ("/a", rangedMetadata ("f", { -2.0 }, { 3.0 }), device, true);
    EXPECT_EQ (model->getNumNodes(), 0);
    EXPECT_EQ (controller.getNotifiedQueueSize(), 1);

    drain();

    auto* a = subNode (namespaceAt (0), 0);
    ASSERT_NE (a, nullptr);
    auto* tag = a->getTypeTagString (0)->getTypeTag (0);
    EXPECT_EQ (static_cast<double> (tag->getRangeFromValue().getValue()), -2.0);
    EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 3.0);
    // The posted flag was true, yet the builder does not keep it: it holds for that one build
    // only.
    EXPECT_FALSE (builder().isApplyingRanges());

    // A location that went before the build ran learns nothing.
    auto* gone = addLocation ("Gone", Location::osc);
    builder().postBuildForMessage ("/b", rangedMetadata ("f", {}, {}), gone, false);
    // The build for "/b" is already queued and refers to this location. When it runs it has to
    // notice that the location is gone and add nothing, so the root still has only the node a.
    model->removeLocation (gone, true, true);
    drain();
    EXPECT_EQ (namespaceAt (0)->getNumSubItems(), 1);
    EXPECT_EQ (model->getNumNodes(), 1);
}

//==============================================================================
// Address hierarchy

TEST_F (NodeTreeBuilderTest, ANoArgumentMessageMirrorsItsPathAsAddressesBoundToANewRoot)
{
    // Each part of the path becomes an address below the one before, and only the last one, r, is
    // bound. Its new root is named after that part and stays empty: no node and no signature.
    receive ("/p/q/r", "N", {}, device);

    ASSERT_EQ (model->getNumNodes(), 1);
    auto* root = namespaceAt (0);
    EXPECT_EQ (root->getName(), "r");
    EXPECT_EQ (root->getNumSubItems(), 0);
    EXPECT_EQ (root->getNumTypeTagStrings(), 0);

    ASSERT_EQ (model->getNumAddresses(), 1);
    auto* p = dynamic_cast<OscAddressRoot*> (model->getAddress (0));
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getAddressPart(), "p");
    EXPECT_EQ (p->getLocation(), device);
    EXPECT_EQ (p->getNode(), nullptr);

    auto* q = dynamic_cast<OscAddress*> (p->getSubAddress (0));
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getAddressPart(), "q");
    EXPECT_EQ (q->getNode(), nullptr);

    auto* r = dynamic_cast<OscAddress*> (q->getSubAddress (0));
    ASSERT_NE (r, nullptr);
    EXPECT_EQ (r->getAddressPart(), "r");
    EXPECT_EQ (r->getNode(), root);
    EXPECT_EQ (r->getNumAddressInstances(), 0);
}

TEST_F (NodeTreeBuilderTest, TheHierarchyGrowsBelowAnExistingTopAddress)
{
    // An address with the part "p" already stands on the same location, so it is reused and only q
    // and r are added below it.
    auto* p = addRootAddress ("p", device, "p");
    receive ("/p/q/r", "N", {}, device);

    ASSERT_EQ (model->getNumAddresses(), 1);
    auto* q = p->getSubAddress (0);
    ASSERT_NE (q, nullptr);
    ASSERT_NE (q->getSubAddress (0), nullptr);
    EXPECT_EQ (q->getSubAddress (0)->getNode(), namespaceAt (0));
}

TEST_F (NodeTreeBuilderTest, RepeatsOfANoArgumentMessageMakeNoFurtherRoots)
{
    // After the first message the path exists and is bound, so the other four find it complete.
    // Without that check every repeat would leave one more root behind.
    for (int i = 0; i < 5; ++i)
        receive ("/p/q/r", "N", {}, device);

    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (model->getNumAddresses(), 1);
}

TEST_F (NodeTreeBuilderTest, AnExistingUnboundPathIsBoundToAFreeRootOfItsName)
{
    auto* p = addRootAddress ("p", device, "p");
    auto* q = addSubAddress ("q", p, "q");
    auto* r = addSubAddress ("r", q, "r");

    // All three addresses exist, so none is added. Only the missing binding of r is made, which
    // here needs a new root named "r".
    receive ("/p/q/r", "N", {}, device);
    ASSERT_EQ (model->getNumNodes(), 1);
    auto* root = namespaceAt (0);
    EXPECT_EQ (r->getNode(), root);

    // Taken off again, the path finds the same root, which nothing else uses.
    r->setNode (nullptr, false);
    receive ("/p/q/r", "N", {}, device);
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (r->getNode(), root);
    EXPECT_EQ (model->getNumAddresses(), 1);
}

// An address with the right part is not enough to build on; it has to be on the location the
// message came from. Otherwise traffic from one device would change the tree of another.
TEST_F (NodeTreeBuilderTest, TheHierarchyNeverGrowsATreeOfAnotherLocation)
{
    auto* other = addLocation ("Other", Location::osc);
    auto* theirs = addRootAddress ("p", other, "p");

    receive ("/p/q", "N", {}, device);
    EXPECT_EQ (theirs->getNumSubAddresses(), 0);
    ASSERT_EQ (model->getNumAddresses(), 2);

    // The new top address is renamed beside the other one but keeps the part "p", so
    // repeats find it.
    auto* ours = dynamic_cast<OscAddress*> (model->getAddress (1));
    EXPECT_EQ (ours->getLocation(), device);
    EXPECT_EQ (ours->getAddressPart(), "p");
    EXPECT_NE (ours->getName(), "p");

    // The repeat must find our address by its part and location, since its name is no longer "p".
    // A search by name would add another top address each time.
    receive ("/p/q", "N", {}, device);
    EXPECT_EQ (model->getNumAddresses(), 2);
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (ours->getNumSubAddresses(), 1);
}

//==============================================================================
// Bounds

TEST_F (NodeTreeBuilderTest, AddressesBeyondThePartBoundsLearnNothingWithOneWarning)
{
    // Builds an address of count parts, each of length letters: partsOf (2, 3) gives "/aaa/aaa".
    auto partsOf = [] (int count, int length)
    {
        juce::String text;

        for (int i = 0; i < count; ++i)
            text << "/" << juce::String::repeatedString ("a", length);

        return text;
    };

    struct Case
    {
        const char* name;
        // Held as a juce::String because most are computed, and because text beyond ASCII has to
        // come in through fromUTF8: the constructor from a plain char pointer expects ASCII.
        juce::String address;
        bool learnt;
    };

    // The rows sit on both sides of each bound: 64 parts and 255 characters are learnt, 65 and 256
    // are not. Control characters, 0x7f included, rule out the whole address, while quotes, blanks
    // and well-formed text beyond ASCII do not.
    const Case cases[] = {
        { "64 parts",            partsOf (64, 1),     true  },
        { "65 parts",            partsOf (65, 1),     false },
        { "32000 parts",         partsOf (32000, 1),  false },
        { "a part of 255",       partsOf (1, 255),    true  },
        { "a part of 256",       partsOf (2, 256),    false },
        { "a tab in a part",     "/fader/1\t",        false },
        { "a newline in a part", "/fa\nder/1",        false },
        { "a unit separator",    "/fader/1\x1e",      false },
        { "a delete",            "/fader/\x7f",       false },
        { "text beyond ASCII",   juce::String::fromUTF8 ("/fader/\xc2\xbe/\xe2\x82\xac"), true },
        { "quotes and blanks",   "/fader/\"a b\"",    true  },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        model = std::make_unique<Model> ("QEL", &controller, true);
        controller.setModel (model.get());
        auto* from = addLocation ("Dev", Location::osc);
        // Warnings are held back for a time after one was given. Moving the clock on keeps the
        // warning of one row from silencing that of the next.
        clock.advance (60000);

        // Three tries must give one warning, not three, and where the address is learnt the
        // repeats must not add a second root.
        for (int i = 0; i < 3; ++i)
            receive (c.address, "f", {}, from);

        EXPECT_EQ (model->getNumNodes(), c.learnt ? 1 : 0);
        EXPECT_EQ (takeWarnings().size(), c.learnt ? 0 : 1);
    }

    // The deepest learnt tree is 64 nodes below its root.
    model = std::make_unique<Model> ("QEL", &controller, true);
    controller.setModel (model.get());
    receive (partsOf (64, 1), "f", {}, addLocation ("Dev", Location::osc));
    // 64 nodes, one for each part, and the root itself.
    EXPECT_EQ (countNodes (namespaceAt (0)), 65);
}

TEST_F (NodeTreeBuilderTest, NewObjectsPerSecondAreBoundedAndMessagesPastItLearnNothing)
{
    // The limits are, in order: parts in an address, characters in a part, new objects in a second
    // and new objects in a document. Here only the third is low enough to matter.
    builder().setLimits ({ 64, 255, 10, 10000 });

    receive ("/a/b/c", "ff", {}, device);          // root, 3 nodes, a string of 2 tags: 7
    EXPECT_EQ (builder().getNumLearntObjects(), 7);

    receive ("/x/y", "f", {}, device);             // 4 more would pass 10: nothing at all
    EXPECT_EQ (namespaceAt (0)->getNumSubItems(), 1);
    // Refused like the message before it, and the two share one warning.
    receive ("/x/z", "f", {}, device);
    EXPECT_EQ (takeWarnings().size(), 1);

    clock.advance (1000);
    receive ("/x/y", "f", {}, device);
    EXPECT_EQ (namespaceAt (0)->getNumSubItems(), 2);
    // A second later the 4 objects fit again. The total runs on across seconds, 7 + 4 = 11; only
    // the allowance for the second starts anew.
    EXPECT_EQ (builder().getNumLearntObjects(), 11);

    // A message whose signature alone is past the bound never learns, whatever its wait.
    clock.advance (60000);
    receive ("/a/b/c", juce::String::repeatedString ("f", 20), {}, device);
    // The longer signature would need a string and 20 tags, 21 objects against 10 in a second, so
    // waiting cannot help. The node c keeps just its first signature.
    EXPECT_EQ (signaturesOf (firstDescendant (namespaceAt (0), 3)), "ff");
    EXPECT_EQ (takeWarnings().size(), 1);
}

TEST_F (NodeTreeBuilderTest, NewObjectsPerDocumentAreBoundedUntilAnotherDocumentIsOpen)
{
    // With 6 objects for the document, the first message takes 5: root, a, b, string and tag. The
    // next needs a node, a string and a tag, which would make 8, and is refused as a whole.
    builder().setLimits ({ 64, 255, 1000, 6 });

    receive ("/a/b", "f", {}, device);             // 5
    receive ("/a/c", "f", {}, device);             // 3 more: refused
    receive ("/a/d", "f", {}, device);
    // Time brings back the allowance for a second but not the one for the document. The message
    // after this wait is refused too, without a second warning.
    clock.advance (60000);
    receive ("/a/e", "f", {}, device);

    EXPECT_EQ (countNodes (namespaceAt (0)), 3);
    EXPECT_EQ (takeWarnings().size(), 1);

    // The count belongs to the open document, so a new model starts from 0 and "/a/c", refused
    // before, is now learnt with 5 objects.
    model = std::make_unique<Model> ("QEL", &controller, true);
    controller.setModel (model.get());
    receive ("/a/c", "f", {}, addLocation ("Dev", Location::osc));
    EXPECT_EQ (countNodes (namespaceAt (0)), 3);
    EXPECT_EQ (builder().getNumLearntObjects(), 5);
}

TEST_F (NodeTreeBuilderTest, AMessageTooLargeToLearnSaysSoAndLeavesTheFullDocumentWarningForLater)
{
    builder().setLimits ({ 64, 255, 100000, 19 });

    // 13 000 floats: no document could take them, and none has been learnt yet.
    receive ("/big", juce::String::repeatedString ("f", 13000), {}, device);
    // This message alone is over the limit, so the text speaks of its size and not of a full
    // document. That must not use up the other warning, which is due further down.
    auto warnings = takeWarnings();
    ASSERT_EQ (warnings.size(), 1);
    EXPECT_TRUE (warnings[0].contains ("new objects, more than the 19 learnt into a document")) << warnings[0];
    EXPECT_EQ (builder().getNumLearntObjects(), 0);

    // A root and three nodes of one float each, then three more of them: 4 + 5 x 3.
    for (int i = 0; i < 6; ++i)
        receive ("/n" + juce::String (i), "f", {}, device);

    // Exactly at the limit, which is still allowed. The next message is the first one refused
    // because the document is full.
    ASSERT_EQ (builder().getNumLearntObjects(), 19);
    receive ("/a/b/c", "ff", {}, device);
    warnings = takeWarnings();
    ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString ("\n");
    EXPECT_TRUE (warnings[0].contains ("19 of the 19 objects a document may learn have been learnt")) << warnings[0];
}

TEST_F (NodeTreeBuilderTest, WhatIsLearntIsToldOnceASecondPerLocation)
{
    // Returns only the learning reports and then empties the console, so each call sees just what
    // was told since the last one.
    const auto notices = [this]
    {
        controller.processGuiQueue (1.0e9);
        juce::StringArray texts;

        for (auto& e : owner.consoleEntries)
            if (e->kind == ConsoleEntry::notification && e->message.startsWith ("Address learning:"))
                texts.add (e->message);

        owner.consoleEntries.clear();
        return texts;
    };

    auto* other = addLocation ("Other", Location::osc);
    receive ("/a", "f", {}, device);              // told at once: root, node, string, tag
    EXPECT_EQ (notices(), juce::StringArray ("Address learning: 4 objects learnt from location \"Loc\" since the last report"));

    receive ("/b", "f", {}, device);
    receive ("/c", "f", {}, other);           // into the same free namespace: 3
    controller.drainControllerQueues();
    EXPECT_TRUE (notices().isEmpty()) << "within the second";

    clock.advance (1000);
    // The held back reports come from draining the queues once the second is over; no further
    // message is needed to bring them out. Each location has its own count and its own line.
    controller.drainControllerQueues();
    EXPECT_EQ (notices(), juce::StringArray ({ "Address learning: 3 objects learnt from location \"Loc\" since the last report",
                                              "Address learning: 3 objects learnt from location \"Other\" since the last report" }));
}

TEST_F (NodeTreeBuilderTest, TheHierarchyIsBoundedLikeNamespaces)
{
    // With 3 objects a second, "/p/q/r" is one too many and leaves nothing behind, not even a part
    // of its path. It uses up none of the allowance either: "/p/q" needs a root and two addresses,
    // exactly 3, and is learnt within the same second.
    builder().setLimits ({ 64, 255, 3, 10000 });

    receive ("/p/q/r", "N", {}, device);           // root and three addresses: 4
    EXPECT_EQ (model->getNumAddresses(), 0);
    EXPECT_EQ (model->getNumNodes(), 0);
    EXPECT_EQ (takeWarnings().size(), 1);

    receive ("/p/q", "N", {}, device);
    EXPECT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (model->getNumNodes(), 1);
}

//==============================================================================
TEST_F (NodeTreeBuilderTest, DatagramsThatMatchNothingAreLearntWhereTheControllerQueueRuns)
{
    // The clock stands still during the flood, so all 30 messages share one allowance of 20. The
    // first takes 5 (root, fader, node, string, tag) and five more take 3 each, which is exactly
    // 20; the other 24 are refused.
    builder().setLimits ({ 64, 255, 20, 10000 });
    settings.switchOffIncomingLog();

    auto* osc = new OscLocation ("", "127.0.0.1", 9, 0, false, "Desk", &controller);
    controller.addLocation (osc, -1);
    // The port to send to is known only once the location is listening, so nothing may be sent
    // before this returns.
    const int port = osc->waitUntilListening (5000);
    ASSERT_GT (port, 0);

    auto datagram = [] (const juce::String& address)
    {
        char buffer[OscSender::maxPacketSize];
        const int size = OscSender::encode (buffer, OscSender::maxPacketSize, false, address, "f", { 0.5 }, 1);
        return juce::MemoryBlock (buffer, static_cast<size_t> (size));
    };

    // A flood of new addresses: each costs a node and a string of one tag.
    UdpPeer peer;

    for (int i = 0; i < 30; ++i)
        peer.send (port, datagram ("/fader/" + juce::String (i)));

    // Waits for all 30 to be queued, as a drain that started too early would learn from only some
    // of them.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= 30; }, 5000));
    EXPECT_EQ (model->getNumNodes(), 0); // nothing is learnt before the controller runs them

    drain();

    ASSERT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (namespaceAt (0)->getName(), "Desk_auto");
    auto* fader = subNode (namespaceAt (0), 0);
    ASSERT_NE (fader, nullptr);
    EXPECT_EQ (fader->getNumSubItems(), 6); // 5 for the first, then 3 a message, up to 20
    EXPECT_EQ (takeWarnings().size(), 1);
}

TEST_F (NodeTreeBuilderTest, CorruptedAddressesFromTheNetworkAreNotLearntButReportedAndCounted)
{
    settings.switchOffIncomingLog();

    auto* osc = new OscLocation ("", "127.0.0.1", 9, 0, false, "Desk", &controller);
    controller.addLocation (osc, -1);
    const int port = osc->waitUntilListening (5000);
    ASSERT_GT (port, 0);

    // Takes a plain char pointer and writes the packet from it, so that bytes which are not valid
    // UTF-8 reach the socket unchanged.
    auto datagram = [] (const char* address)
    {
        return OscPackets::write (OscPackets::message (address, [] (auto& s) { s << 0.5f; }));
    };

    // Garbage as a damaged link delivers it, then real addresses, UTF-8 beyond ASCII included.
    const char* garbage[] = { "/fader/1\r", "/fader/1\x1e", "/fader/\xbe", "/fa\tder/1", "/\"x\n", "/fader/\x7f",
                              "/fader/2\r", "/fader/3\r" };
    UdpPeer peer;

    for (auto* address : garbage)
        peer.send (port, datagram (address));

    peer.send (port, datagram ("/fader/1"));
    peer.send (port, datagram ("/fader/\xc2\xbe"));

    // Ten in all: eight damaged addresses and two real ones. The damaged ones reach the queue as
    // well and are turned down only when it runs.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= 10; }, 5000));
    drain();

    ASSERT_EQ (model->getNumNodes(), 1);
    auto* fader = subNode (namespaceAt (0), 0);
    ASSERT_NE (fader, nullptr);
    // Just the two real addresses became nodes. "/fader/1\r" must not show up as a second node
    // that looks like "1".
    ASSERT_EQ (fader->getNumSubItems(), 2);
    EXPECT_EQ (subNode (fader, 0)->getName(), "1");
    EXPECT_EQ (subNode (fader, 1)->getName(), juce::String::fromUTF8 ("\xc2\xbe"));

    // A few in full, the rest counted and summed up a second on, as other faults of the input.
    clock.advance (2000);
    juce::StringArray errors;
    // Six lines account for the eight damaged addresses: five in full, then one that sums up the
    // remaining 3. Taking the console texts removes them, so the matching ones are gathered across
    // the rounds of the loop.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&]
    {
        for (auto& text : owner.takeConsoleTexts())
            if (text.startsWith ("2 "))
                errors.add (text);

        return errors.size() == 6;
    }, 5000)) << errors.joinIntoString ("\n");

    EXPECT_EQ (errors[0], "2 Unlearnable incoming address pattern: \"/fader/1\\x0d\" - it holds control characters "
                          "or bytes that are not UTF-8, so QEL will not learn it.");
    // The byte 0xbe on its own is no UTF-8 character, so the report shows it as an escape. The
    // same byte after 0xc2 is well formed and was learnt above.
    EXPECT_TRUE (errors[2].contains ("\"/fader/\\xbe\"")) << errors[2];
    // The literal is split before the 3 because a hex escape takes in every hex digit that follows
    // it; written together, the 3 would become part of the escape.
    EXPECT_TRUE (errors[5].startsWith (juce::String::fromUTF8 ("2 Unlearnable incoming address pattern \xc3\x97" "3 "))) << errors[5];
}
