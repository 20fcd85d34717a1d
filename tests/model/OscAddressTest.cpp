/*
 * Follows OSC addresses from their parts to the instances that messages are matched with. An
 * instance's text joins the location's root address, the parts from the address root downwards and
 * the path of the bound node, so a change to any of these has to rebuild the text. The tests
 * change one at a time and read the strings again through addressesOf. What is announced meanwhile
 * arrives in a log that the fixture lends to the broadcaster. Further tests cover undo, forwarding
 * a message, copying, and deleting and restoring a tree.
 */
#include "support/ModelFixture.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "OSC/OscMessageForwarder.h"

namespace
{
    /** An OSC address tree on a test location: the root "Synth" (part "synth") and below
        it "Voice" (part "voice1") bound to the namespace "Synth NS", whose node
        filter/cutoff has the signature "f". */
    class OscAddressTest : public EngineFixture
    {
    protected:
        // The namespace gets its signature before voice is bound to it, and part, location and
        // node are set before an address joins the document. Each test therefore starts with a
        // complete binding.
        OscAddressTest()
        {
            broadcaster.log = &log;

            ns = new NodeRoot ("Synth NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            filter = new Node ("filter", Node::continuous, 3, &controller, true);
            ns->insertSubNode (filter, -1);
            cutoff = new Node ("cutoff", Node::continuous, 3, &controller, true);
            filter->insertSubNode (cutoff, -1);
            addSignature (cutoff, "f");

            location = new TestLocation ("", "Loc", &controller);
            model->insertLocation (location, -1);

            root = new OscAddressRoot ("Synth", &controller, true);
            root->setAddressPart ("synth");
            root->setLocation (location, false);
            controller.addAddress (root, nullptr, -1);

            voice = new OscAddress ("Voice", &controller, true);
            voice->setAddressPart ("voice1");
            voice->setNode (ns, false);
            controller.addAddress (voice, root, -1);
            // Drops the events of the setup, so that a test sees only its own.
            log.clear();
        }

        // The log is a member of this class and is destroyed before the base class, so the
        // broadcaster has to lose its pointer to it first.
        ~OscAddressTest() override { broadcaster.log = nullptr; }

        // Makes one tag for each character: "fi" gives two tags, f and i. The signature is
        // attached to the node before its tags are added, and the node holds it from then on.
        TypeTagString* addSignature (Node* node, const juce::String& types)
        {
            auto* tts = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (tts);

            for (auto c : types)
            {
                auto* tag = new TypeTag (0, juce::String::charToString (c), &controller);
                tag->setType (juce::String::charToString (c));
                tts->addTypeTag (tag);
            }

            return tts;
        }

        // Returns the texts in instance order. A signature appears twice, once for each direction.
        static juce::StringArray addressesOf (Address* address)
        {
            juce::StringArray texts;

            for (int i = 0; i < address->getNumAddressInstances(); ++i)
                texts.add (address->getAddressInstance (i)->getAddressString());

            return texts;
        }

        juce::StringArray log;
        // Plain pointers to objects that were handed to the model or to a parent within it; the
        // fixture does not delete them.
        NodeRoot* ns = nullptr;
        Node* filter = nullptr;
        Node* cutoff = nullptr;
        TestLocation* location = nullptr;
        OscAddressRoot* root = nullptr;
        OscAddress* voice = nullptr;
    };
}

TEST_F (OscAddressTest, InstanceAddressesJoinRootPartsAddressPartsAndTheNodePath)
{
    // The same text twice: the signature "f" has an instance on the source side and one on the
    // destination side.
    EXPECT_EQ (addressesOf (voice), juce::StringArray ({ "/synth/voice1/filter/cutoff", "/synth/voice1/filter/cutoff" }));
    // The tokens come from the address parts, not from the names "Synth" and "Voice".
    EXPECT_EQ (voice->getPathTokens(), juce::StringArray ({ "synth", "voice1" }));
    EXPECT_EQ (voice->getLocation(), location);
    EXPECT_EQ (OscAddress::getRootAddress (voice), root);

    // The closing slash must not be doubled where the parts are joined: the result has
    // "/stage/synth".
    location->setRootOscAddress ("/stage/");
    EXPECT_EQ (addressesOf (voice)[0], "/stage/synth/voice1/filter/cutoff");
}

TEST_F (OscAddressTest, RenamingAPartRebuildsTheWholeTreeBelowAndIsReported)
{
    auto* osc = new OscAddress ("Osc", &controller, true);
    osc->setAddressPart ("a");
    // Bound to the same namespace as its parent, so both addresses have instances for the same
    // node and differ only in their prefix.
    osc->setNode (ns, false);
    controller.addAddress (osc, voice, -1);
    EXPECT_EQ (addressesOf (osc)[0], "/synth/voice1/a/filter/cutoff");
    log.clear();

    osc->setAddressPart ("b");
    EXPECT_EQ (addressesOf (osc)[0], "/synth/voice1/b/filter/cutoff");
    // A single event that carries the old and the new part.
    EXPECT_EQ (log, juce::StringArray ("broadcaster addressRenamed Osc a b"));

    // Changes the parent only; the texts of the child have to follow, and so do its own.
    voice->setAddressPart ("voice2");
    EXPECT_EQ (addressesOf (osc)[0], "/synth/voice2/b/filter/cutoff");
    EXPECT_EQ (addressesOf (voice)[0], "/synth/voice2/filter/cutoff");

    // A blank part, spaces included, drops out of the path instead of leaving an empty step:
    // "/synth/b" and not "/synth//b".
    for (const auto* blank : { "", "  " })
    {
        voice->setAddressPart (blank);
        EXPECT_EQ (osc->getPathTokens(), juce::StringArray ({ "synth", "b" })) << "[" << blank << "]";
        EXPECT_EQ (addressesOf (osc)[0], "/synth/b/filter/cutoff");
    }
}

TEST_F (OscAddressTest, ANodeRenameRefreshesTheTree)
{
    // Nothing is called on the address here: voice has to follow the namespace it is bound to,
    // even for a node in the middle of the path.
    filter->setName ("lowpass");
    EXPECT_EQ (addressesOf (voice)[0], "/synth/voice1/lowpass/cutoff");
}

TEST_F (OscAddressTest, BindingANewNodeReplacesTheInstancesUndoably)
{
    auto* other = new NodeRoot ("Other NS", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (other, -1);
    auto* gain = new Node ("gain", Node::continuous, 3, &controller, true);
    other->insertSubNode (gain, -1);
    addSignature (gain, "i");

    voice->setNode (ns, true); // already bound
    EXPECT_EQ (voice->getNumAddressInstances(), 2);
    // Binding the node that is already bound is no change, so nothing is announced even with
    // notification on.
    EXPECT_TRUE (log.isEmpty());

    voice->setNode (other, false);
    EXPECT_EQ (voice->getNumAddressInstances(), 2); // without notify the instances stay
    // Back to the first namespace, so that the call tested below is a real change.
    voice->setNode (ns, false);

    // Closes what earlier steps may have recorded, so that the undo takes back the rebinding
    // alone.
    controller.getCommandManager().commit();
    voice->setNode (other, true);
    controller.getCommandManager().commit();

    EXPECT_EQ (addressesOf (voice), juce::StringArray ({ "/synth/voice1/gain", "/synth/voice1/gain" }));
    EXPECT_TRUE (log.contains ("broadcaster addressNodeChanged Voice"));

    controller.getCommandManager().undo();
    EXPECT_EQ (addressesOf (voice), juce::StringArray ({ "/synth/voice1/filter/cutoff", "/synth/voice1/filter/cutoff" }));
}

TEST_F (OscAddressTest, AMessageForTheTreeReachesItsSourceSideInstance)
{
    // The test does not rely on the order of the two instances and picks the receiving one by its
    // direction.
    auto* in = voice->getAddressInstance (0)->getDirection() == AddressInstance::sourceSide
             ? voice->getAddressInstance (0) : voice->getAddressInstance (1);

    EXPECT_TRUE (controller.getForwarderHandle().forwardMessage ("/synth/voice1/filter/cutoff", "f", { 0.5 }, location, 1,
                                                                  OscMessageForwarder::received, OscMessageForwarder::input,
                                                                  OscMessageForwarder::sendOut));
    // 0.5 has an exact binary form, so the value can be compared exactly after passing through a
    // float.
    EXPECT_EQ (static_cast<double> (in->getTypeTagInstance (0)->getMessageValue()), 0.5);

    // The same address on another location is another message.
    auto* elsewhere = new TestLocation ("", "Elsewhere", &controller);
    model->insertLocation (elsewhere, -1);
    // The new location has the same empty root address, so the message text is identical and only
    // the location tells the two apart.
    EXPECT_FALSE (controller.getForwarderHandle().forwardMessage ("/synth/voice1/filter/cutoff", "f", { 0.5 }, elsewhere, 1,
                                                                   OscMessageForwarder::received, OscMessageForwarder::input,
                                                                   OscMessageForwarder::sendOut));
}

TEST_F (OscAddressTest, TheRootTakesALocationOnceAndRefreshesItsTree)
{
    struct Spy final : Address::Listener
    {
        void addressLocationChanged (Address* a) override { events.add ("location " + a->getName()); }
        void addressRefreshed() override                  { events.add ("refreshed"); }
        juce::StringArray events;
    } spy;

    root->addListener (&spy);
    root->setLocation (location, true);
    // The root already has this location, so setting it again announces nothing.
    EXPECT_TRUE (spy.events.isEmpty());

    auto* other = new TestLocation ("/other", "Other", &controller);
    model->insertLocation (other, -1);
    root->setLocation (other, true);
    root->removeListener (&spy);

    // The refresh comes first, so a listener told of the new location already finds the rebuilt
    // tree.
    EXPECT_EQ (spy.events, juce::StringArray ({ "refreshed", "location Synth" }));
    // The sub address stores no location of its own choosing here; its answer changes together
    // with the root's.
    EXPECT_EQ (voice->getLocation(), other);
    EXPECT_EQ (addressesOf (voice)[0], "/other/synth/voice1/filter/cutoff");

    // Had the root kept listening to its former location, this could disturb the tree; the texts
    // must stay with "/other".
    location->setRootOscAddress ("/old"); // no longer followed
    EXPECT_EQ (addressesOf (voice)[0], "/other/synth/voice1/filter/cutoff");
}

TEST_F (OscAddressTest, ACopySharesTheLocationAndHasItsOwnTree)
{
    std::unique_ptr<OscAddressRoot> copy (static_cast<OscAddressRoot*> (root->clone()));

    // The location is shared by pointer, while the sub addresses below are new objects.
    EXPECT_EQ (copy->getLocation(), location);
    EXPECT_EQ (copy->getAddressPart(), "synth");
    ASSERT_EQ (copy->getNumSubAddresses(), 1);

    auto* copiedVoice = dynamic_cast<OscAddress*> (copy->getSubAddress (0));
    ASSERT_NE (copiedVoice, nullptr);
    EXPECT_NE (copiedVoice, voice);
    EXPECT_EQ (copiedVoice->getLocation(), location);
    EXPECT_EQ (copiedVoice->getPathTokens(), juce::StringArray ({ "synth", "voice1" }));

    // A kind-1 address outside any tree is its own top and has no location.
    OscAddress loose ("Loose", &controller, true);
    EXPECT_EQ (OscAddress::getRootAddress (&loose), &loose);
    EXPECT_EQ (loose.getLocation(), nullptr);
}

TEST_F (OscAddressTest, UndoingTheRootsDeletionBringsItsSubAddressesBack)
{
    controller.getCommandManager().commit();
    const int index = controller.removeAddress (root);
    // The former index is needed to put the root back in its place, so the test stops without one.
    ASSERT_GE (index, 0);
    EXPECT_TRUE (voice->isDeleted());

    // The same call that adds a new address also restores a removed one, and it clears the deleted
    // mark throughout the tree.
    controller.addAddress (root, nullptr, index);
    EXPECT_FALSE (root->isDeleted());
    EXPECT_FALSE (voice->isDeleted());

    location->setRootOscAddress ("/back"); // followed again
    // The text changes only if the restored root listens to its location again.
    EXPECT_EQ (addressesOf (voice)[0], "/back/synth/voice1/filter/cutoff");
}
