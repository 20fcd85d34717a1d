/*
 * Drives an expander through its fixture and checks which messages come out. A tuple ties one
 * source instance to one of its type tag instances, the selector, and the tuple's buckets each
 * hold two bounds that the selector's value is compared with. A matching bucket sends the message
 * on under its own address, with the selector's value taken out, and the listener placed after the
 * expander records it for takeExpanded(). The remaining tests change names, bindings, grouping or
 * the undo history and check that tuple, nodes and addresses follow. Undo has to bring back the
 * same tuple object, because the tests keep raw pointers across it.
 */
#include "support/ExpanderFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Model/MappingEntities/GroupController.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/Commands/AssignAI.h"
#include "Operations/Commands/DeAssignAI.h"
#include "Operations/Commands/DeleteTypeTagInstance.h"

namespace
{
    //==============================================================================
    class BucketTest : public EngineFixture {};

    /** An expander named "Expander" in "Controllers", and after it an entity that writes
        down what re-enters the router unmatched (the expanded messages). The source
        signature "ifs" lives on y (address "/x/y" of Dev). */
    class ExpanderTest : public ExpanderFixture
    {
    protected:
        ExpanderTest()
        {
            expander = new ExpanderME ("Expander", &controller, true);
            model->insertMappingEntity (expander, -1);
            listener = new OfferedEntity ("Listener", &controller);
            model->insertMappingEntity (listener, -1);

            signature = makeSignature ("ifs");
            source = makeInstance (signature, AddressInstance::sourceSide);

            // With the trigger on, a value written back onto the source during expansion could
            // route again, so a loop would show up as extra messages or console texts.
            for (int i = 0; i < source->getNumTypeTagInstances(); ++i)
                source->getTypeTagInstance (i)->setTrigger (true);
        }

        // Inserting the instance creates its tuple as a side effect, so the tuple is looked up
        // afterwards by its instance. Until a test rebinds it, the selector is type tag instance
        // 0.
        ExpanderTypaTagTuple* expand (AddressInstance* instance)
        {
            expander->insertSourceInstance (instance, -1);
            return expander->findTupleForAddressInstance (instance);
        }

        // The comparisons keep their defaults, codes 4 and 5, so both bounds are inclusive:
        // (tuple, 0, 10) takes 0 as well as 10.
        ExpanderBucket* addBucket (ExpanderTypaTagTuple* tuple, const juce::var& first, const juce::var& second)
        {
            auto* bucket = controller.addExpanderBucket (tuple);
            bucket->setFirstValue (first);
            bucket->setSecondValue (second);
            return bucket;
        }

        // Sends through the real router instead of calling the expander, so matching the instance
        // and the order of the entities are covered too. True does not mean that something was
        // expanded: it is also returned when no bucket matches.
        bool receive (const juce::Array<juce::var>& values, const juce::String& tags = "ifs")
        {
            return controller.getForwarderHandle().forwardMessage ("/x/y", tags, values, location, 1,
                                                                   OscMessageForwarder::received,
                                                                   OscMessageForwarder::input, OscMessageForwarder::sendOut);
        }

        /** The expanded messages, as "address tags values". */
        juce::StringArray takeExpanded()
        {
            juce::StringArray lines;

            for (int i = 0; i < listener->offers.size(); ++i)
            {
                // Expanded messages match no instance, so their record ends in " unmatched". The
                // incoming message matched the source and is skipped here.
                if (! listener->offers[i].endsWith (" unmatched"))
                    continue;

                // Just the address and the tags are cut from the text. The values come from
                // offeredValues at the same index, since the recorded text does not carry them.
                juce::StringArray words, texts;
                words.addTokens (listener->offers[i], " ", "");

                for (auto& v : listener->offeredValues[(size_t) i])
                    texts.add (v.toString());

                lines.add (words[0] + " " + words[1] + " " + texts.joinIntoString (","));
            }

            // The three lists are cleared together because they are read by a shared index. A
            // second call therefore reports what arrived since the first.
            listener->offers.clear();
            listener->offeredValues.clear();
            listener->timeTags.clear();
            return lines;
        }

        // Draining after each step lets pending work finish before the test looks at the result.
        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        ExpanderME* expander = nullptr;
        OfferedEntity* listener = nullptr;
        TypeTagString* signature = nullptr;
        AddressInstance* source = nullptr;
    };
}

//==============================================================================
TEST_F (BucketTest, Matches)
{
    // The labels in the table give the meaning of the codes: 1 is =, 2 is >, 3 is <, 4 is >= and 5
    // is <=.
    struct Case { const char* what; juce::var first, second; int firstCode, secondCode; const char* type; juce::var value; bool matches; };
    // Two range comparisons must both hold, but an equality is enough by itself: with = 5 and <= 0
    // the value 5 matches although 5 <= 0 is false. The reverse also counts, so = 5 and <= 10
    // refuses 6. Floats are compared in single precision, where 0.5000000001 becomes 0.5 and
    // 1.0e300 and 1.0e308 both become infinity. For strings the codes 4 and 5 play no part in
    // these rows: the value has to equal the first bound.
    const Case cases[] = {
        { ">= 1, <= 10: 1", 1, 10, 4, 5, "i", 1, true },
        { ">= 1, <= 10: 10", 1, 10, 4, 5, "i", 10, true },
        { ">= 1, <= 10: 0", 1, 10, 4, 5, "i", 0, false },
        { ">= 1, <= 10: 11", 1, 10, 4, 5, "i", 11, false },
        { "> 1: 1", 1, 10, 2, 5, "i", 1, false },
        { "< 10: 10", 1, 10, 4, 3, "i", 10, false },
        { "= 5 on the lower side alone", 5, 0, 1, 5, "i", 5, true },
        { "= 5: 6 not, the upper side needs a range", 5, 10, 1, 5, "i", 6, false },
        { "= 5 and = 6: 6", 5, 6, 1, 1, "i", 6, true },
        { "a range needs both sides", 1, 10, 4, 1, "i", 5, false },
        { "empty bounds are 0", juce::var(), juce::var(), 4, 5, "i", 0, true },
        { "f: > 0.5, < 0.6: 0.55", 0.5, 0.6, 2, 3, "f", 0.55, true },
        { "f: 0.5000000001 is no more than 0.5 as a float", 0.5, 0.6, 2, 3, "f", 0.5000000001, false },
        { "f: huge values are infinities", 0.0, 1.0e300, 4, 5, "f", 1.0e308, true },
        { "s: the same word", "on", juce::var(), 4, 5, "s", "on", true },
        { "s: case counts", "on", juce::var(), 4, 5, "s", "On", false },
        { "s: exactly", "on", juce::var(), 4, 5, "s", "on ", false },
        { "T never", 0, 10, 4, 5, "T", true, false },
        { "b never", 0, 10, 4, 5, "b", 1, false },
        { "an unknown code never", 0, 10, 0, 5, "i", 5, false },
    };

    for (const auto& c : cases)
    {
        ExpanderBucket bucket ("EB", &controller, true);
        // The bucket belongs to no tuple here, so the test owns the node. Declared after the
        // bucket, it is destroyed before it.
        std::unique_ptr<Node> node (bucket.getNode());
        bucket.setFirstValue (c.first);
        bucket.setSecondValue (c.second);
        bucket.setFirstComparison (c.firstCode);
        bucket.setSecondComparison (c.secondCode);
        EXPECT_EQ (bucket.matches (c.value, c.type), c.matches) << c.what;
    }
}

TEST_F (BucketTest, ANewBucketHasItsNodeAndTheDefaultComparisons)
{
    ExpanderBucket bucket ("EB", &controller, true);
    std::unique_ptr<Node> node (bucket.getNode());
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->getName(), "EB_Node");
    EXPECT_EQ (node->getMessageDirection(), 2);
    ASSERT_EQ (node->getNumTypeTagStrings(), 1);
    // The names build on each other: "EB" gives the node "EB_Node", which gives the type tag
    // string "EB_Node_TTS".
    EXPECT_EQ (node->getTypeTagString (0)->getName(), "EB_Node_TTS");
    EXPECT_EQ (bucket.getFirstComparison().getValue(), juce::var (4));
    EXPECT_EQ (bucket.getSecondComparison().getValue(), juce::var (5));
}

//==============================================================================
TEST_F (ExpanderTest, TuplesAreNamedAfterTheExpander)
{
    auto* first = expand (source);
    auto* second = expand (makeInstance (makeSignature ("f"), AddressInstance::sourceSide));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getAddress()->getName(), "Expander_A_1");
    EXPECT_EQ (first->getAddress()->getLocation()->getName(), "Expander_L_1");
    // Names given at creation are not unique: the second tuple also ends in 1. The numbers 1 and 2
    // appear once the expander is renamed, which also changes the pattern of the name.
    EXPECT_EQ (second->getAddress()->getName(), "Expander_A_1");

    expander->setName ("X");
    EXPECT_EQ (first->getAddress()->getName(), "X_Tuple_Address_1");
    EXPECT_EQ (first->getAddress()->getLocation()->getName(), "X_Tuple_Location_1");
    EXPECT_EQ (second->getAddress()->getName(), "X_Tuple_Address_2");
    EXPECT_EQ (second->getAddress()->getLocation()->getName(), "X_Tuple_Location_2");

    // The internal addresses are offered among the built-in expander addresses.
    auto* listed = container->getExpanderAddressCollection();
    EXPECT_GE (listed->indexOfChild (first->getAddress()), 0);
    EXPECT_GE (listed->indexOfChild (second->getAddress()), 0);
    EXPECT_EQ (first->getAddress()->getCreator(), Address::createdBySystem);
}

TEST_F (ExpanderTest, ATupleFollowsItsSource)
{
    auto* tuple = expand (source);
    EXPECT_EQ (tuple->getTypeTagInstance(), source->getTypeTagInstance (0));
    EXPECT_EQ (tuple->getNode()->getName(), "y");
    // The source's path is split: the location carries the parent part "/x" and the tuple's node
    // carries the last part "y".
    EXPECT_EQ (tuple->getAddress()->getLocation()->getRootOscAddress(), "/x");
    EXPECT_EQ (tuple->getAddress()->getNode(), tuple->getNode());

    auto* bucket = addBucket (tuple, 1, 10);
    // Two steps up, because the list of sub nodes lies between the bucket's node and the tuple's
    // node.
    EXPECT_EQ (bucket->getNode()->getParent()->getParent(), tuple->getNode());
    EXPECT_EQ (bucket->getNode()->getTypeTagString (0)->getTypeString(), "ifs");
    EXPECT_EQ (tuple->makeAddressPattern (*bucket->getNode()), "/x/y/EB_Node");

    // Bound to another instance, the buckets take its type tags.
    auto* two = makeInstance (makeSignature ("fi", x), AddressInstance::sourceSide, x);
    // Instance 1 of "fi" becomes the selector, so the selector index below is 1. As x lies
    // directly under the root, the location's address shrinks to "/".
    tuple->setAddressInstance (two, two->getTypeTagInstance (1), true);
    EXPECT_EQ (bucket->getNode()->getTypeTagString (0)->getTypeString(), "fi");
    EXPECT_EQ (tuple->getNode()->getName(), "x");
    EXPECT_EQ (tuple->getAddress()->getLocation()->getRootOscAddress(), "/");
    EXPECT_EQ (tuple->getSelectorIndex(), 1);
}

TEST_F (ExpanderTest, TheSelectorPicksTheBucketsThatSend)
{
    auto* tuple = expand (source);
    // Moves the selector from the integer to the float, so the buckets now judge the second value
    // of each message.
    expander->rebindTuple (source, source->getTypeTagInstance (1));
    auto* low = addBucket (tuple, 0, 10);
    addBucket (tuple, 20, 30);
    auto* alsoLow = addBucket (tuple, 5, 6);
    // Sibling nodes need different names, or two matching buckets would send to the same address.
    EXPECT_NE (low->getNode()->getName(), alsoLow->getNode()->getName());

    // The selector's 5.5 lies in 0 to 10 and in 5 to 6 but not in 20 to 30, so the first and third
    // buckets send. The 5.5 is dropped from the values while the tags stay "ifs".
    EXPECT_TRUE (receive ({ 1, 5.5f, "text" }));
    const auto lowPath = "/x/y/" + low->getNode()->getName();
    const auto alsoLowPath = "/x/y/" + alsoLow->getNode()->getName();
    EXPECT_EQ (takeExpanded(), (juce::StringArray { lowPath + " ifs 1,text", alsoLowPath + " ifs 1,text" }))
        << "every matching bucket, in order, with the full type string and without the selector's value";

    // 40 fits none of the three ranges, yet the message still counts as taken.
    EXPECT_TRUE (receive ({ 1, 40.0f, "text" }));
    EXPECT_TRUE (takeExpanded().isEmpty());
    EXPECT_TRUE (takeConsoleTexts().isEmpty()) << "no routing loop";
}

TEST_F (ExpanderTest, TheValueCanBeTheLastAddressPart)
{
    auto* tuple = expand (source);
    tuple->setUseValueAsAddressPart (true, false);
    EXPECT_TRUE (receive ({ 7, 0.5f, "s" }));
    EXPECT_TRUE (takeExpanded().isEmpty()) << "no bucket, nothing sent";

    // With the second flag set the tuple gets one bucket, whose node is renamed to the incoming
    // value. The 7 thus moves from the values into the address: 7, 0.5, s becomes "/x/y/7" with
    // 0.5, s.
    tuple->setUseValueAsAddressPart (true, true);
    ASSERT_EQ (tuple->getNumBuckets(), 1);
    EXPECT_TRUE (receive ({ 7, 0.5f, "s" }));
    EXPECT_EQ (takeExpanded(), juce::StringArray ("/x/y/7 ifs 0.5,s"));
    EXPECT_EQ (tuple->getBucket (0)->getNode()->getName(), "7");
}

TEST_F (ExpanderTest, DeletingTheSelectorBindsTheNextTypeTagInstance)
{
    auto* tuple = expand (source);
    auto* bucket = addBucket (tuple, 0, 10);
    commands().commit();

    auto* selector = source->getTypeTagInstance (0);
    commands().push (std::make_unique<DeleteTypeTagInstance> (&controller, selector));
    commands().commit();
    // After the deletion the former second instance has index 0, and the tuple must point to it.
    // The bucket's type string loses its "i" and becomes "fs".
    EXPECT_EQ (tuple->getTypeTagInstance(), source->getTypeTagInstance (0));
    EXPECT_NE (tuple->getTypeTagInstance(), selector);
    EXPECT_EQ (bucket->getNode()->getTypeTagString (0)->getTypeString(), "fs");
}

TEST_F (ExpanderTest, AnInstanceWithoutATupleStillSendsItself)
{
    // Dev's node has both directions: what arrives at its source instance passes on
    // to its destination twin and out, unless a mapping entity takes it.
    auto* twin = makeInstance (signature, AddressInstance::destinationSide);
    auto* other = makeInstance (makeSignature ("f", x), AddressInstance::sourceSide, x);
    expand (other);
    // Empties the record of sent messages, so that the single entry checked below comes from this
    // message.
    location->takeSent();

    EXPECT_TRUE (receive ({ 1, 0.5f, "s" }));
    const auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].address, "/x/y");
    EXPECT_EQ (twin->getTypeTagInstance (2)->getMessageValue(), juce::var ("s"));

    // The expander takes a message by its instance: one without a tuple and a null one are
    // refused. The last call is taken although that tuple has no bucket.
    EXPECT_FALSE (expander->handleMessage ("/x/y", "ifs", { 1, 0.5f, "s" }, location, source, 1));
    EXPECT_FALSE (expander->handleMessage ("/x/y", "ifs", { 1, 0.5f, "s" }, location, nullptr, 1));
    EXPECT_TRUE (expander->handleMessage ("/x", "f", { 0.5f }, location, other, 1));
}

TEST_F (ExpanderTest, UndoingTheRemovalOfASourceBringsBackItsBuckets)
{
    auto* tuple = expand (source);
    addBucket (tuple, 0, 10);
    addBucket (tuple, 11, 20);
    // Closes the setup as a step of its own, so one undo reverts the removal and leaves the two
    // buckets in place.
    commands().commit();

    commands().perform (std::make_unique<DeAssignAI> (&controller, source, expander));
    commands().commit();
    EXPECT_EQ (expander->getNumTuples(), 0);
    EXPECT_FALSE (expander->hasSourceInstance (source));
    // The tuple is still used after its removal. It leaves the expander and the address collection
    // but stays alive for undo, which must put back this same object.
    EXPECT_LT (container->getExpanderAddressCollection()->indexOfChild (tuple->getAddress()), 0);

    // The second round shows that a redone removal can be undone again. The loop ends in the
    // removed state, hence the extra undo after it.
    for (int round = 0; round < 2; ++round)
    {
        undo();
        ASSERT_EQ (expander->getNumTuples(), 1) << round;
        EXPECT_EQ (expander->getTuple (0), tuple);
        EXPECT_EQ (tuple->getNumBuckets(), 2);
        EXPECT_EQ (expander->getSourceInstance (0), source);
        EXPECT_GE (container->getExpanderAddressCollection()->indexOfChild (tuple->getAddress()), 0);

        redo();
        EXPECT_EQ (expander->getNumTuples(), 0) << round;
    }

    undo();

    // The same when the instance itself is deleted, and the tuple works again after.
    source->requestDeletion();
    commands().commit();
    EXPECT_EQ (expander->getNumTuples(), 0);
    undo();
    ASSERT_EQ (expander->findTupleForAddressInstance (source), tuple);
    EXPECT_EQ (tuple->getNumBuckets(), 2);

    // 5 lies in 0 to 10 but not in 11 to 20, so exactly one message is expected.
    EXPECT_TRUE (receive ({ 5, 0.5f, "s" }));
    EXPECT_EQ (takeExpanded().size(), 1);
}

TEST_F (ExpanderTest, UndoingAnAssignmentTakesTheTupleAwayAndRedoBringsTheSameBack)
{
    auto* tts = makeSignature ("i", x);
    commands().commit();
    // The command is given a type tag string and a node, not an instance. Undo must bring both the
    // tuples and the source instances back to 0.
    commands().perform (std::make_unique<AssignAI> (&controller, AddressInstance::sourceSide, expander, address, tts, x));
    commands().commit();
    ASSERT_EQ (expander->getNumTuples(), 1);
    auto* tuple = expander->getTuple (0);

    undo();
    EXPECT_EQ (expander->getNumTuples(), 0);
    EXPECT_EQ (expander->getNumSourceInstances(), 0);
    redo();
    ASSERT_EQ (expander->getNumTuples(), 1);
    EXPECT_EQ (expander->getTuple (0), tuple);
    EXPECT_EQ (expander->getNumSourceInstances(), 1);
}

TEST_F (ExpanderTest, InsideAGroupTheGroupNameIsPartOfTheAddress)
{
    auto* group = new GroupController ("Group", &controller, true);
    model->insertMappingEntity (group, 0);
    // Takes the expander out of the model's list without deleting it, because the group receives
    // the same object next. The group sits at index 0, so the expander still comes before the
    // listener.
    model->removeMappingEntity (expander, false, false);
    group->addSubEntity (expander);

    auto* tuple = expand (source);
    auto* bucket = addBucket (tuple, 0, 10);
    // The group's name goes between the location and the node: "/x", then "Group", then "y", then
    // "EB_Node".
    EXPECT_EQ (tuple->makeAddressPattern (*bucket->getNode()), "/x/Group/y/EB_Node");

    EXPECT_TRUE (receive ({ 3, 0.5f, "s" }));
    EXPECT_EQ (takeExpanded(), juce::StringArray ("/x/Group/y/EB_Node ifs 0.5,s"));
}

TEST_F (ExpanderTest, ExpandingDoesNotPassTheMessageOnAgain)
{
    // Writing the values back onto a triggering source must not route them once more.
    auto* single = makeInstance (makeSignature ("i", x), AddressInstance::sourceSide, x);
    single->getTypeTagInstance (0)->setTrigger (true);
    addBucket (expand (single), 0, 10);

    EXPECT_TRUE (controller.getForwarderHandle().forwardMessage ("/x", "i", { 5 }, location, 1, OscMessageForwarder::received,
                                                                OscMessageForwarder::input, OscMessageForwarder::sendOut));
    // The single value is the selector, so no values remain and the line ends with the space that
    // follows the tags.
    EXPECT_EQ (takeExpanded(), juce::StringArray ("/x/EB_Node i "));
    EXPECT_TRUE (takeConsoleTexts().isEmpty());
    EXPECT_TRUE (single->getTypeTagInstance (0)->getTrigger());
}

TEST_F (ExpanderTest, BucketsComeAndGoThroughTheController)
{
    struct Spy final : Controller::Listener
    {
        void expanderBucketAdded (ExpanderBucket* b) override { added.add (b); }
        juce::Array<ExpanderBucket*> added;
    } spy;

    auto* tuple = expand (source);
    controller.addListener (&spy);
    auto* bucket = controller.addExpanderBucket (tuple);
    // The spy is a local object, so it is unregistered before it goes out of scope.
    controller.removeListener (&spy);
    EXPECT_EQ (spy.added, juce::Array<ExpanderBucket*> { bucket });
    EXPECT_EQ (bucket->getName(), "EB");

    // The weak references are taken before the removal, since the bucket may not be touched
    // afterwards. Both turn null, which shows that the node is deleted along with its bucket.
    juce::WeakReference<Comp::Component> node (bucket->getNode()), gone (bucket);
    controller.removeExpanderBucket (tuple, bucket);
    EXPECT_EQ (tuple->getNumBuckets(), 0);
    EXPECT_EQ (gone.get(), nullptr);
    EXPECT_EQ (node.get(), nullptr);
    EXPECT_EQ (tuple->getNode()->getSubNodeList()->getNumChildren(), 0);
}
