// Where learning builds what an unmatched message needs: new namespaces, namespaces
// bound at other addresses, several bound namespaces, sub-addresses with and without
// their own parts, and repeats that must build nothing again.

#include "support/LearningFixture.h"

namespace
{
    class NamespaceLearning : public LearningFixture
    {
    protected:
        /** The section's root address "Address" on the internal location. */
        OscAddressRoot* addSectionRoot (const juce::String& part = {})
        {
            // Each call replaces sectionRoot; tests that hang sub-addresses on it must call this
            // first.
            sectionRoot = addRootAddress ("Address", loc, part);
            return sectionRoot;
        }

        /** The node's sub-node count, its type-tag string count and its first string's tag count. */
        static std::tuple<int, int, int> shapeOf (Comp::Component* node)
        {
            // A missing node gives a shape no real node has, so the comparison fails with readable
            // numbers instead of dereferencing null.
            if (node == nullptr)
                return { -1, -1, -1 };

            auto* tts = node->getNumTypeTagStrings() > 0 ? node->getTypeTagString (0) : nullptr;
            // A leaf with one signature of one tag is (0, 1, 1), the shape the tests expect of a
            // freshly learned last part; a bare node is (0, 0, 0).
            return { node->getNumSubItems(), node->getNumTypeTagStrings(), tts != nullptr ? tts->getNumTypeTags() : 0 };
        }

        OscAddressRoot* sectionRoot = nullptr;
    };

    using Shape = std::tuple<int, int, int>;
}

TEST_F (NamespaceLearning, RepeatedIntermediatePartsBuildDistinctNodesOnce)
{
    addSectionRoot();

    EXPECT_EQ (model->getNumNodes(), 0);
    // Five parts make five levels. The two "qel" parts sit at levels 2 and 4 and must not be
    // merged, so "three" is found at level 3 and "last" at level 5.
    receive ("/one/qel/three/qel/last");
    ASSERT_EQ (model->getNumNodes(), 1);

    auto* ns = namespaceAt (0);
    EXPECT_EQ (subNode (ns, 0)->getName(), "one");
    auto* three = firstDescendant (ns, 3);
    ASSERT_NE (three, nullptr);
    EXPECT_EQ (three->getName(), "three");
    EXPECT_EQ (three->getNumSubItems(), 1);

    receive ("/one/qel/three/qel/last");
    // Comparing pointers shows that the repeat found the same node; a rebuilt one of equal name
    // would fail.
    EXPECT_EQ (firstDescendant (ns, 3), three);
    EXPECT_EQ (three->getNumSubItems(), 1);
    EXPECT_EQ (model->getNumNodes(), 1);

    auto* last = firstDescendant (ns, 5);
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->getName(), "last");
    EXPECT_EQ (shapeOf (last), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, ANamespaceBoundOnAnotherLocationIsNotReused)
{
    auto* matching = addRootAddress ("AddressAlreadyMatching", loc);
    auto* second = addLocation (factory.createLocation (Location::internal));
    addRootAddress ("AddressToMatchWith", second);

    EXPECT_EQ (model->getNumNodes(), 0);
    receive ("/one/qel");
    ASSERT_EQ (model->getNumNodes(), 1);

    // Binds the namespace just learned to the address on the first location, which sets up the
    // case: it now belongs to a location other than the next message's source.
    matching->setNode (namespaceAt (0), true);
    EXPECT_NE (matching->getNode(), nullptr);

    auto* one = subNode (namespaceAt (0), 0);
    EXPECT_EQ (one->getName(), "one");
    EXPECT_EQ (subNode (one, 0)->getName(), "qel");
    EXPECT_EQ (shapeOf (subNode (one, 0)), Shape (0, 1, 1));

    // The first namespace already has a node "one", but the source is now the second location, so
    // a second namespace is expected.
    receive ("/one", "f", {}, second);
    ASSERT_EQ (model->getNumNodes(), 2);

    auto* other = subNode (namespaceAt (1), 0);
    ASSERT_NE (other, nullptr);
    EXPECT_EQ (other->getName(), "one");
    EXPECT_EQ (shapeOf (other), Shape (0, 1, 1));
    // The new "one" has no "qel" below it, so nothing was copied from the first namespace.
    EXPECT_EQ (subNode (other, 0), nullptr);
}

TEST_F (NamespaceLearning, ALocationWithoutAddressesLearnsOnceIntoANewNamespace)
{
    EXPECT_EQ (model->getNumNodes(), 0);
    // No address was added to the location here, so the namespace has to come from the message
    // alone.
    receive ("/one/qel");
    ASSERT_EQ (model->getNumNodes(), 1);

    auto* one = subNode (namespaceAt (0), 0);
    auto* qel = subNode (one, 0);
    EXPECT_EQ (one->getName(), "one");
    EXPECT_EQ (qel->getName(), "qel");
    EXPECT_EQ (shapeOf (qel), Shape (0, 1, 1));

    receive ("/one/qel");
    EXPECT_EQ (model->getNumNodes(), 1);
    // The counts alone could hide a replaced node, so the repeat is also checked by pointer and by
    // the unchanged shape.
    EXPECT_EQ (subNode (namespaceAt (0), 0), one);
    EXPECT_EQ (subNode (one, 0), qel);
    EXPECT_EQ (shapeOf (qel), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, PartsOfUnboundSubAddressesAreBuiltUnderTheBoundNamespaceAbove)
{
    auto* resolume = addNamespace ("ResolumeRoot");
    auto* layer = addNamespace ("LayerRoot");
    auto* clip = addNamespace ("ClipRoot");
    // The chain is composition, layers, 1, clips, 1. Three points are bound: the root to resolume,
    // the first "1" to layer and the second to clip.
    addSectionRoot()->setNode (resolume, true);

    auto* composition = addSubAddress ("composition", sectionRoot, "composition");
    auto* layers = addSubAddress ("layers", composition, "layers");
    auto* layer1 = addSubAddress ("layer1", layers, "1");
    auto* clips = addSubAddress ("clips", layer1, "clips");
    auto* clip1 = addSubAddress ("clip1", clips, "1");
    layer1->setNode (layer, true);
    clip1->setNode (clip, true);

    EXPECT_EQ (resolume->getNumSubItems(), 0);
    EXPECT_EQ (clip->getNumSubItems(), 0);
    // "composition" fits a sub-address but "dashboard" fits none below it, so the nearest binding
    // above is the root's and resolume grows. Clip lies on a branch the message never enters.
    receive ("/composition/dashboard/link1");
    EXPECT_EQ (resolume->getNumSubItems(), 1);
    EXPECT_EQ (clip->getNumSubItems(), 0);
}

TEST_F (NamespaceLearning, RepeatsUnderAReboundSubAddressBuildNothingNew)
{
    auto* thing = addNamespace ("Thing");
    addSignature (addNode ("Sub", thing), "f");
    auto* fixture = addNamespace ("Fixture");
    EXPECT_EQ (fixture->getIDValue().toString(), "");
    addSignature (addNode ("Int", fixture), "f");

    auto* stage = addRootAddress ("Stage", loc);
    auto* left = addSubAddress ("Left", stage, "Left");
    left->setNode (thing, true);
    // The second setNode replaces the first binding, so learning must go to fixture and leave
    // thing as it was.
    left->setNode (fixture, true);
    // This sub-address has a part but no node of its own, so what the message needs below it goes
    // to the namespace bound at Left.
    addSubAddress ("1", left, "1");

    EXPECT_EQ (thing->getNumSubItems(), 1);
    EXPECT_EQ (fixture->getNumSubItems(), 1);
    receive ("/Left/1/Int", "f", { 1.0 });
    EXPECT_EQ (thing->getNumSubItems(), 1);
    // Fixture's existing "Int" answers for /Left/Int, not for /Left/1/Int, so one more sub-node is
    // built.
    EXPECT_EQ (fixture->getNumSubItems(), 2);
    receive ("/Left/1/Int", "f", { 1.0 });
    EXPECT_EQ (thing->getNumSubItems(), 1);
    // Still 2: the second message must find what the first one built.
    EXPECT_EQ (fixture->getNumSubItems(), 2);
}

TEST_F (NamespaceLearning, AnEmptyAddressGivesTheBoundRootItsSignature)
{
    auto* rootOne = addNamespace ("rootOne");
    rootOne->setName ("one");
    EXPECT_EQ (rootOne->getIDValue().toString(), "");
    addSectionRoot()->setNode (rootOne, true);

    EXPECT_EQ (shapeOf (rootOne), Shape (0, 0, 0));
    // With no parts in the address there is no node to build, so the signature goes to the
    // namespace root itself: its shape changes from (0, 0, 0) to (0, 1, 1) and it gets no
    // sub-nodes.
    receive ("", "i", { "1" });
    EXPECT_EQ (shapeOf (rootOne), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, TheDeepestBoundSubAddressTakesTheRest)
{
    auto* resolume = addNamespace ("ResolumeRoot");
    auto* layer = addNamespace ("LayerRoot");
    addSectionRoot()->setNode (resolume, true);

    auto* composition = addSubAddress ("composition", sectionRoot, "composition");
    auto* layers = addSubAddress ("layers", composition, "layers");
    addSubAddress ("layer1", layers, "1")->setNode (layer, true);

    EXPECT_EQ (layer->getNumSubItems(), 0);
    // The sub-addresses use up composition, layers and 1, which leaves "test" for layer. The
    // root's binding to resolume also covers the message but lies higher up.
    receive ("/composition/layers/1/test");
    EXPECT_EQ (layer->getNumSubItems(), 1);
    // No sub-nodes and one signature: "test" is the last part, and the parts before it were not
    // built again inside layer.
    EXPECT_EQ (shapeOf (subNode (layer, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, AKnownNodeGetsAFurtherSignature)
{
    auto* ns = addNamespace ("NodeRoot");
    addSectionRoot ("one")->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 0);
    receive ("/one/qel", "f");
    ASSERT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (signaturesOf (subNode (ns, 0)), "f");

    // Same address, other type: the node is kept and "i" is added after "f", which is why the new
    // string is read at index 1.
    receive ("/one/qel", "i");
    EXPECT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (signaturesOf (subNode (ns, 0)), "f,i");
    EXPECT_EQ (subNode (ns, 0)->getTypeTagString (1)->getNumTypeTags(), 1);
}

TEST_F (NamespaceLearning, ASubAddressWithItsOwnPartUnderARootWithOne)
{
    auto* ns = addNamespace ("NodeRoot");
    addSectionRoot();
    // A second root address without a part on the same location, added directly so that
    // sectionRoot keeps pointing to the first.
    addRootAddress ("Address", loc);
    sectionRoot->setAddressPart ("notThisOne");
    // The later part replaces the earlier one, so the root must match "one" and no longer
    // "notThisOne".
    sectionRoot->setAddressPart ("one");
    addSubAddress ("SubAddress", sectionRoot, "qel")->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 0);
    // The root takes "one" and the sub-address "qel", leaving "three" as the single node to build.
    receive ("/one/qel/three");
    EXPECT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (shapeOf (subNode (ns, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, ExistingNodesAreFollowedBelowAnAddressWithItsOwnPart)
{
    auto* ns = addNamespace ("NodeRoot");
    // The namespace's name is not a part of the message address: the message below goes from "one"
    // straight to "three".
    ns->setName ("qel");
    EXPECT_EQ (ns->getIDValue().toString(), "");
    auto* three = addNode ("three", ns);
    addSectionRoot ("one")->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (three->getNumSubItems(), 0);
    receive ("/one/three/four");
    // Still 1: the existing "three" was followed, not doubled, and just "four" is new beneath it.
    EXPECT_EQ (ns->getNumSubItems(), 1);
    ASSERT_EQ (three->getNumSubItems(), 1);
    EXPECT_EQ (shapeOf (subNode (three, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, ExistingNodesAreFollowedBelowASubAddressWithItsOwnPart)
{
    auto* ns = addNamespace ("NodeRoot");
    ns->setName ("three");
    EXPECT_EQ (ns->getIDValue().toString(), "");
    auto* four = addNode ("four", ns);
    addSectionRoot ("one");
    addSubAddress ("SubAddress", sectionRoot, "qel")->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (four->getNumSubItems(), 0);
    // Root and sub-address consume "one" and "qel"; "four" exists already, so "five" is the one
    // node to build.
    receive ("/one/qel/four/five");
    ASSERT_EQ (four->getNumSubItems(), 1);
    EXPECT_EQ (shapeOf (subNode (four, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, ARootAddressWithoutItsOwnPartConsumesNothing)
{
    addSectionRoot();
    auto* ns = new NodeRoot ("NodeRoot", Node::continuous, 3, &controller, true);
    ns->setName ("one");
    EXPECT_EQ (ns->getIDValue().toString(), "");
    model->insertNodeRoot (ns, -1);
    sectionRoot->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 0);
    // The root has no part, so "qel" is still unconsumed when it reaches the namespace and becomes
    // a node there, although the namespace itself is named "one".
    receive ("/qel");
    ASSERT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (shapeOf (subNode (ns, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, ASubAddressWithItsOwnPartUnderARootWithout)
{
    auto* ns = addNamespace ("NodeRoot");
    EXPECT_EQ (ns->getIDValue().toString(), "");
    addSectionRoot();
    addSubAddress ("SubAddress", sectionRoot, "one")->setNode (ns, true);

    EXPECT_EQ (ns->getNumSubItems(), 0);
    // The root consumes nothing and passes the whole address on; the sub-address takes "one" and
    // "qel" is built in its namespace.
    receive ("/one/qel");
    ASSERT_EQ (ns->getNumSubItems(), 1);
    EXPECT_EQ (shapeOf (subNode (ns, 0)), Shape (0, 1, 1));
}

TEST_F (NamespaceLearning, AnUnboundRootAddressLearnsIntoANewNamespace)
{
    addSectionRoot();

    EXPECT_EQ (model->getNumNodes(), 0);
    // The address exists but has no node, so there is no namespace to build in and a new one is
    // made, with both parts as nodes because the address has no part to consume one.
    receive ("/one/qel");
    ASSERT_EQ (model->getNumNodes(), 1);

    auto* one = subNode (namespaceAt (0), 0);
    ASSERT_NE (one, nullptr);
    EXPECT_EQ (one->getName(), "one");
    EXPECT_EQ (subNode (one, 0)->getName(), "qel");
    EXPECT_EQ (shapeOf (subNode (one, 0)), Shape (0, 1, 1));
}
