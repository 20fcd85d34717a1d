/*
 * Checks how an AddressInstance builds its address, follows changes of its node and signature,
 * survives deletion and undo, and turns its values into messages. Most tests make a signature on a
 * node, bind an instance to it with a direction, change the model and then read the instance, the
 * events of a spy or the messages recorded by the location. Direction 1 is the destination side
 * and 2 the source side, and many expectations depend on it. Structural changes go through a
 * command history, so tests commit before they undo and clear the history between cases. Setting
 * an instance's value can run the router, which is why the model lock is taken around several of
 * those calls.
 */
#include "support/ModelFixture.h"

#include "Patterns/ValueListeners.h"

#include <thread>

namespace
{
    // Writes each callback down as a line of text, so that one comparison checks which events
    // came, in what order and how often. An unexpected extra event fails such a test too.
    struct AiSpy : AddressInstance::Listener
    {
        void instanceValueTriggered (AddressInstance*, TypeTagInstance* t, bool trigger, juce::uint64, int source) override
        {
            // The line ends with the trigger as 1 or 0 and then the source code, as in "triggered
            // AI_f 1 1".
            events.add ("triggered " + t->getName() + " " + juce::String (trigger ? 1 : 0) + " " + juce::String (source));
        }
        void instanceTypeTagChanged (AddressInstance*, TypeTagInstance* t) override { events.add ("typeTag " + t->getName()); }
        void instanceContinuityChanged (AddressInstance*, Comp::Component* c, int code) override
        {
            events.add ("continuity " + c->getName() + " " + juce::String (code));
        }
        void typeTagInstanceAdded (TypeTagInstance* t) override { events.add ("added " + t->getName()); }
        void typeTagInstanceMoved (TypeTagInstance* t, int n, int o) override
        {
            // The new index comes before the old one.
            events.add ("moved " + t->getName() + " " + juce::String (n) + " " + juce::String (o));
        }
        void typeTagInstanceWillBeRemoved (TypeTagInstance* t) override { events.add ("willBeRemoved " + t->getName()); }
        void addressMarkedDirty() override                    { events.add ("dirty"); }
        void expressionChanged (AddressInstance*) override    { events.add ("expression"); }
        void muteChanged (AddressInstance*) override          { events.add ("mute"); }
        void controlTypeChanged (AddressInstance*) override   { events.add ("controlType"); }

        juce::StringArray events;
    };

    class AddressInstanceTest : public ModelFixture
    {
    protected:
        // The spy is a member and goes before the base fixture does, so instances still alive have
        // to let go of it here. The weak references skip those a test has already deleted.
        ~AddressInstanceTest() override
        {
            for (auto& ai : spied)
                if (auto* target = ai.get())
                    target->removeListener (&spy);
        }

        // Registers the shared spy and remembers the instance for the destructor. A test that uses
        // a spy of its own has to remove it itself.
        void watch (AddressInstance* ai)
        {
            ai->addListener (&spy);
            spied.add (ai);
        }

        AiSpy spy;
        juce::Array<juce::WeakReference<AddressInstance>> spied;
    };
}

TEST_F (AddressInstanceTest, AddressStringComesFromLocationPathTokensAndNode)
{
    // root is the location's root address and counts only if withLocation is set.
    struct Case { int type; const char* root; bool withLocation; const char* expected; };
    // The path tokens dev and a appear for the two OSC types, with or without a location, but not
    // for the MIDI, DMX, internal and OSCQuery cases. The root is normalised: "MIDI" gains its
    // leading slash, "/stage/" loses its trailing one, and "/DMX/ /" shrinks to "/DMX".
    const Case cases[] = {
        { Address::oscAddress,      "",         true,  "/dev/a/x/y" },
        { Address::oscRootAddress,  "",         true,  "/dev/a/x/y" },
        { Address::oscAddress,      "/stage/",  true,  "/stage/dev/a/x/y" },
        { Address::oscAddress,      "",         false, "/dev/a/x/y" },
        { Address::midiAddress,     "MIDI",     true,  "/MIDI/x/y" },
        { Address::dmxAddress,      "/DMX/ /",  true,  "/DMX/x/y" },
        { Address::internalAddress, "",         true,  "/x/y" },
        { Address::oscQueryAddress, "",         false, "/x/y" },
    };

    auto* tts = makeSignature ("f");

    for (const auto& c : cases)
    {
        auto* kind = new TestAddress ("Kind", &controller, c.type);
        model->insertAddress (kind, -1);
        kind->setPathTokens ({ "dev", "a" });
        auto* loc = new TestLocation (c.root, "L", &controller);
        model->insertLocation (loc, -1);

        if (c.withLocation)
            kind->setLocation (loc, false);

        auto* ai = makeInstance (tts, 2, y, kind);

        EXPECT_EQ (ai->getAddressString(), c.expected) << c.type << " " << c.root;
        // The hash must belong to the same string, as the two are read through separate calls.
        EXPECT_EQ (ai->getAddressHash(), juce::String (c.expected).hashCode64());
        EXPECT_FALSE (ai->isAddressDirty());

        // Address and location are made anew in each pass and taken out again, so that no case
        // sees those of the one before.
        model->removeAddress (kind, true, true);
        model->removeLocation (loc, true, true);
    }
}

TEST_F (AddressInstanceTest, InstanceWithoutAddressIsTheRoot)
{
    // With neither address nor node there are no parts to join, and the string falls back to a
    // single slash.
    AddressInstance ai ("AI", &controller);
    EXPECT_EQ (ai.getAddressString(), "/");
    EXPECT_TRUE (ai.getAddressParts().isEmpty());
    EXPECT_EQ (ai.getAddressHash(), juce::String ("/").hashCode64());
}

TEST_F (AddressInstanceTest, RenamesMovesAndRootChangesMarkTheAddressDirty)
{
    auto* tts = makeSignature ("f");
    auto* ai = makeInstance (tts, 2);
    EXPECT_EQ (ai->getAddressString(), "/x/y");

    struct Case { const char* what; std::function<void()> change; const char* expected; };
    // The cases build on each other, so their order matters: the path grows from /x/z over /w/z
    // and /dev/w/z to /stage/dev/w/z. The last one moves the node within its parent, which leaves
    // the path as it is but still has to mark it dirty.
    const Case cases[] = {
        { "node renamed",   [&] { y->setName ("z"); },                         "/x/z" },
        { "parent renamed", [&] { x->setName ("w"); },                         "/w/z" },
        { "root part",      [&] { root->getIDValue().setValue ("dev"); },      "/dev/w/z" },
        { "location root",  [&] { location->setRootOscAddress ("/stage"); },   "/stage/dev/w/z" },
        { "node moved",     [&] { x->moveSubNode (y, 0); y->notifyMoved(); },  "/stage/dev/w/z" },
    };

    for (const auto& c : cases)
    {
        // Rebuilding the address and draining the queues clears both flags. Without this, a flag
        // left over from the previous case would pass for the effect of this one.
        ai->updateAddressString();
        controller.drainControllerQueues();
        ASSERT_FALSE (controller.areAddressesChanged());

        c.change();

        EXPECT_TRUE (ai->isAddressDirty()) << c.what;
        EXPECT_TRUE (controller.areAddressesChanged()) << c.what;
        // Reading the string of a dirty instance rebuilds it, so no explicit update is needed
        // first.
        EXPECT_EQ (ai->getAddressString(), c.expected) << c.what;
        EXPECT_EQ (ai->getAddressHash(), juce::String (c.expected).hashCode64()) << c.what;
    }
}

TEST_F (AddressInstanceTest, IdleRecheckRebuildsDirtyInstances)
{
    auto* ai = makeInstance (makeSignature ("f"), 1);
    y->setName ("z");
    ASSERT_TRUE (ai->isAddressDirty());

    // Nothing has read the address since the rename, so it is the work done while draining that
    // rebuilds it.
    controller.drainControllerQueues();

    EXPECT_FALSE (ai->isAddressDirty());
    EXPECT_EQ (ai->getAddressString(), "/x/z");
}

TEST_F (AddressInstanceTest, TriggerOnFirstTypeTagInstanceOfDestinationsOnAllOfSources)
{
    struct Case { int direction; std::vector<bool> triggers; };
    // Of three type tags, a destination-side instance triggers on the first alone, a source-side
    // one on all three.
    const Case cases[] = { { 1, { true, false, false } }, { 2, { true, true, true } } };

    auto* tts = makeSignature ("fis");

    for (const auto& c : cases)
    {
        auto* ai = makeInstance (tts, c.direction);
        ASSERT_EQ (ai->getNumTypeTagInstances(), 3);

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (ai->getTypeTagInstance (i)->getTrigger(), c.triggers[(size_t) i]) << c.direction << " " << i;
            // The instances stand in the order of the signature's tags, index for index.
            EXPECT_EQ (ai->getTypeTagInstance (i)->getTypeTag(), tts->getTypeTag (i));
        }

        EXPECT_TRUE (ai->getTypeTagInstance (0)->getName().endsWith ("_f"));
        // The search goes by type, so "s" finds the third one, and a type that is not there gives
        // null.
        EXPECT_EQ (ai->findTypeTagInstance ("s"), ai->getTypeTagInstance (2));
        EXPECT_EQ (ai->findTypeTagInstance ("none"), nullptr);
    }
}

TEST_F (AddressInstanceTest, InstancesOfOneAddressGetUniqueNames)
{
    auto* tts = makeSignature ("f");
    auto* a = makeInstance (tts, 1);
    auto* b = makeInstance (tts, 2);

    // Both were made with the same name, and the second gets a number appended to keep names under
    // one address distinct.
    EXPECT_EQ (a->getName(), "AI");
    EXPECT_EQ (b->getName(), "AI1");
}

TEST_F (AddressInstanceTest, NewTypeTagAddsAnInstanceUndoably)
{
    auto* tts = makeSignature ("f");
    auto* ai = makeInstance (tts, 1);
    watch (ai);

    auto* tag = new TypeTag (0, "i", &controller);
    tag->setType ("i");
    // Adding the tag to the signature is enough: the instance bound to it appends a matching type
    // tag instance by itself. It has no trigger, as it is not the first one of a destination side.
    tts->addTypeTag (tag);

    ASSERT_EQ (ai->getNumTypeTagInstances(), 2);
    EXPECT_EQ (ai->getTypeTagInstance (1)->getName(), "AI_i");
    EXPECT_FALSE (ai->getTypeTagInstance (1)->getTrigger());
    EXPECT_TRUE (spy.events.contains ("added AI_i"));

    // The commit closes the pending changes into one step, which the undo then takes back as a
    // whole.
    commands().commit();
    commands().undo();
    EXPECT_EQ (ai->getNumTypeTagInstances(), 1);
}

TEST_F (AddressInstanceTest, MovedTypeTagMovesItsInstance)
{
    auto* tts = makeSignature ("fis");
    auto* ai = makeInstance (tts, 2);
    auto* s = ai->getTypeTagInstance (2);
    watch (ai);

    tts->moveTypeTag (tts->getTypeTag (2), 0);

    // The same object has to turn up at index 0. A removal followed by a new instance would lose
    // its values and its listeners.
    EXPECT_EQ (ai->getTypeTagInstance (0), s);
    EXPECT_EQ (spy.events, juce::StringArray ("moved AI_s 0 2"));
}

TEST_F (AddressInstanceTest, DefaultsApplyOnlyWhenCountsMatch)
{
    auto* tts = makeSignature ("ff");
    tts->getTypeTag (0)->setDefault (0.5);
    tts->getTypeTag (1)->setDefault (0.25);
    auto* ai = makeInstance (tts, 1);
    const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router

    for (int i = 0; i < 2; ++i)
    {
        // 9.0 differs from both defaults, so the checks below can't pass on values that were never
        // written.
        ai->getTypeTagInstance (i)->setMessageValue (9.0);
        ai->getTypeTagInstance (i)->setValue (9.0, false);
    }

    ai->applyDefaultsToMessageValues();
    ai->applyDefaultsToValues();
    EXPECT_EQ (ai->getTypeTagInstance (0)->getMessageValue(), juce::var (0.5));
    EXPECT_EQ (ai->getTypeTagInstance (1)->getValueObject().getValue(), juce::var (0.25));
    EXPECT_TRUE (ai->anyValueEqualsDefault());

    // A tag added while an undo runs creates no instance: the counts then differ.
    commands().setUndoRedoInProgress (true);
    // The flag makes the instance ignore the new tag, which leaves three tags against two type tag
    // instances.
    auto* extra = new TypeTag (3.0, "g", &controller);
    extra->setType ("f");
    tts->addTypeTag (extra);
    commands().setUndoRedoInProgress (false);
    ASSERT_EQ (ai->getNumTypeTagInstances(), 2);

    // 7.0 has to survive both calls: with differing counts no default is applied, not even to the
    // tags that would still match by index.
    ai->getTypeTagInstance (0)->setMessageValue (7.0);
    ai->getTypeTagInstance (0)->setValue (7.0, false);
    ai->applyDefaultsToMessageValues();
    ai->applyDefaultsToValues();
    EXPECT_EQ (ai->getTypeTagInstance (0)->getMessageValue(), juce::var (7.0));
    EXPECT_EQ (ai->getTypeTagInstance (0)->getValueObject().getValue(), juce::var (7.0));
}

TEST_F (AddressInstanceTest, AnyValueEqualsDefaultReadsTheSideOfTheDirection)
{
    auto* tts = makeSignature ("f");
    tts->getTypeTag (0)->setDefault (0.5);

    struct Case { int direction; double message; double value; bool expected; };
    // The default is 0.5. A source-side instance compares its message value and a destination-side
    // one its value, so in each direction one case matches on the side that is read and the other
    // on the side that must be ignored.
    const Case cases[] = {
        { 2, 0.5, 1.0, true }, { 2, 1.0, 0.5, false },
        { 1, 1.0, 0.5, true }, { 1, 0.5, 1.0, false },
    };

    for (const auto& c : cases)
    {
        auto* ai = makeInstance (tts, c.direction);
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        ai->getTypeTagInstance (0)->setMessageValue (c.message);
        ai->getTypeTagInstance (0)->setValue (c.value, false);
        EXPECT_EQ (ai->anyValueEqualsDefault(), c.expected) << c.direction << " " << c.message << " " << c.value;
    }
}

TEST_F (AddressInstanceTest, NodeOrSignatureDeletionDeletesTheInstanceInTheSameStep)
{
    // deleted is the outcome for the instance: it goes along with its node or signature, unless an
    // undo is running.
    struct Case { const char* what; bool deleteNode; bool undoInProgress; bool deleted; };
    const Case cases[] = {
        { "node",                 true,  false, true },
        { "signature",            false, false, true },
        { "node during undo",     true,  true,  false },
        { "signature during undo", false, true, false },
    };

    for (const auto& c : cases)
    {
        auto* node = new Node ("n", 1, 3, &controller, true);
        root->insertSubNode (node, -1);
        auto* tts = makeSignature ("f", node);
        auto* ai = makeInstance (tts, 1, node);
        auto* list = address->getAddressInstanceList();

        commands().setUndoRedoInProgress (c.undoInProgress);
        Comp::Component* target = c.deleteNode ? static_cast<Comp::Component*> (node) : tts;
        // The target is taken out of its parent but stays alive, as it is put back at the end of
        // the pass.
        target->getParent()->removeChild (target, false, true);
        commands().setUndoRedoInProgress (false);

        EXPECT_EQ (list->indexOfChild (ai) < 0, c.deleted) << c.what;
        // A deletion must leave a pending command to be undone. During an undo nothing may be
        // recorded.
        EXPECT_EQ (commands().getNumPending() > 0, c.deleted) << c.what;
        // The pointer is still good after the removal, and the instance has kept its type tag
        // instance, which the undo relies on.
        EXPECT_EQ (ai->getNumTypeTagInstances(), 1) << c.what;
        commands().commit();
        commands().undo();
        // Undoing brings a deleted instance back. In the two cases with an undo in progress it
        // never left the list.
        EXPECT_GE (list->indexOfChild (ai), 0) << c.what;

        // Puts the target back and empties the history, so the next case starts without pending
        // commands.
        target->getParent()->insertChild (target, -1, true);
        commands().clear();
    }
}

TEST_F (AddressInstanceTest, InstanceIsDeletedAgainAfterItsNodeDeletionWasUndone)
{
    auto* tts = makeSignature ("f");
    auto* ai = makeInstance (tts, 1);
    auto* list = address->getAddressInstanceList();

    // More than one round, because the instance has to go on following its node after it was
    // restored. If the undo did not restore that link, the second round would leave it in the
    // list.
    for (int round = 0; round < 3; ++round)
    {
        y->requestDeletion();
        commands().commit();
        EXPECT_LT (list->indexOfChild (ai), 0) << round;
        EXPECT_TRUE (y->isDeleted()) << round;

        commands().undo();
        EXPECT_GE (list->indexOfChild (ai), 0) << round;
        EXPECT_FALSE (y->isDeleted()) << round;
        EXPECT_EQ (ai->getNode(), y);
        drain(); // the undo ends once the message thread has caught up
    }
}

TEST_F (AddressInstanceTest, UndoingANodeDeletionKeepsTheTypeTagInstancesInOrder)
{
    auto* ai = makeInstance (makeSignature ("fis"), 2);
    // Keeps the pointers, since the undo has to bring back the same objects at the same indices
    // and not equal ones.
    const juce::Array<TypeTagInstance*> before { ai->getTypeTagInstance (0), ai->getTypeTagInstance (1), ai->getTypeTagInstance (2) };

    y->requestDeletion();
    commands().commit();
    commands().undo();

    ASSERT_EQ (ai->getNumTypeTagInstances(), 3);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (ai->getTypeTagInstance (i), before[i]) << i;
}

TEST_F (AddressInstanceTest, InstanceWithoutAddressOrNodeSendsNothing)
{
    // An instance on its own, with neither address nor node. Both ways of sending have to return
    // quietly.
    AddressInstance loose ("AI", &controller);
    loose.send (1);
    loose.sendString ("text");

    auto* ai = makeInstance (makeSignature ("f"), 1);
    juce::WeakReference<AddressInstance> held (ai);
    // x is the parent of y, so this removes the node of the instance along with it. The instance
    // itself stays alive and finds its node null, which the weak reference confirms before it is
    // used.
    root->removeSubNode (x, true);
    ASSERT_NE (held.get(), nullptr);
    ASSERT_EQ (held->getNode(), nullptr);

    held->send (1);
    held->sendString ("text");
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (AddressInstanceTest, MutesStopSending)
{
    // Any one of the three switches has to be enough to stop both send and sendString.
    struct Case { const char* what; std::function<void (AddressInstance&)> mute; };
    const Case cases[] = {
        { "instance", [] (AddressInstance& ai) { ai.setMute (true); } },
        { "address",  [this] (AddressInstance&) { address->getMuteOutValue().setValue (true); } },
        { "node",     [this] (AddressInstance&) { y->setMuteOut (true); } },
    };

    auto* ai = makeInstance (makeSignature ("f"), 1);

    for (const auto& c : cases)
    {
        c.mute (*ai);
        ai->send (1);
        ai->sendString ("x");
        EXPECT_TRUE (location->takeSent().empty()) << c.what;

        // Clears all three switches, whichever was set. The send that follows must go through,
        // which shows that the mute alone held the others back.
        ai->setMute (false);
        address->getMuteOutValue().setValue (false);
        y->setMuteOut (false);
        ai->send (7);
        EXPECT_EQ (location->takeSent().size(), 1u) << c.what;
    }
}

TEST_F (AddressInstanceTest, SendBuildsArgumentsFromTheTypeTags)
{
    // messages and values are set index for index on the type tag instances, and setUp may change
    // the tags before the instance is made. expected can be shorter than types.
    struct Case
    {
        const char* types; int direction; std::vector<juce::var> messages; std::vector<juce::var> values;
        std::function<void (TypeTagString&)> setUp; std::vector<juce::var> expected;
    };

    // A destination side adds message and value: 0.25 + 0.5 gives 0.75, or 0.5 when clipped to an
    // upper end of 0.5. A source side passes the message 3 on without the 0.5. For "i" the sum is
    // cut towards zero, so 3.4 gives 3 and -2.9 gives -2, and 1.0e20 stops at the largest int. N
    // stays in the type tags but adds no argument, so "ifsN" has three.
    const Case cases[] = {
        { "f", 1, { 0.25 }, { 0.5 }, {}, { 0.75 } },
        { "f", 1, { 0.25 }, { 0.5 }, [] (TypeTagString& t) { t.getTypeTag (0)->setClip (true); t.getTypeTag (0)->setRangeTo (0.5); }, { 0.5 } },
        { "f", 1, { -3.0 }, { 0.0 }, [] (TypeTagString& t) { t.getTypeTag (0)->setClip (true); t.getTypeTag (0)->setRangeFrom (-1.0); t.getTypeTag (0)->setRangeTo (1.0); }, { -1.0 } },
        { "f", 2, { 3 }, { 0.5 }, {}, { 3 } },
        { "i", 1, { 2.9 }, { 0.5 }, {}, { 3 } },
        { "i", 1, { -2.9 }, { 0.0 }, {}, { -2 } },
        { "i", 1, { 40 }, { 0 }, [] (TypeTagString& t) { t.getTypeTag (0)->setClip (true); t.getTypeTag (0)->setRangeTo (10.0); }, { 10 } },
        { "B", 1, { true }, { true }, {}, { false } },
        { "B", 2, { false }, { true }, {}, { true } },
        { "ifsN", 2, { 1, 0.5, "text", 0 }, { 0, 0, 0, 0 }, {}, { 1, 0.5, "text" } },
        { "hd", 1, { juce::int64 (1) << 40, 0.125 }, { 0, 0 }, {}, { juce::int64 (1) << 40, 0.125 } }, // passed through
        { "i", 1, { 1.0e20 }, { 0.0 }, {}, { std::numeric_limits<int>::max() } },                    // saturated
    };

    for (const auto& c : cases)
    {
        // A fresh node for each case keeps the address at /n and lets every signature stand alone.
        auto* node = new Node ("n", 1, 3, &controller, true);
        root->insertSubNode (node, -1);
        auto* tts = makeSignature (c.types, node);

        if (c.setUp)
            c.setUp (*tts);

        auto* ai = makeInstance (tts, c.direction, node);

        for (size_t i = 0; i < c.messages.size(); ++i)
        {
            const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
            ai->getTypeTagInstance ((int) i)->getMessageValueObject().setValue (c.messages[i]);
            ai->getTypeTagInstance ((int) i)->getValueObject().setValue (c.values[i]);
        }

        // Setting the values may already have sent something, so the record is emptied just before
        // the one send that is checked.
        location->takeSent();
        ai->send (5);
        auto sent = location->takeSent();
        ASSERT_EQ (sent.size(), 1u) << c.types;
        EXPECT_EQ (sent[0].address, "/n");
        EXPECT_EQ (sent[0].typeTags, juce::String (c.types));
        EXPECT_EQ (sent[0].timeTag, 5u);
        EXPECT_EQ (sent[0].source, location);
        EXPECT_EQ (sent[0].sender, ai);
        // Stops here if the sizes differ, as the loop below indexes both lists.
        ASSERT_EQ (sent[0].arguments.size(), (int) c.expected.size()) << c.types;

        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            // Compares the type as well, so an int 3 sent as a double 3.0 would fail.
            EXPECT_TRUE (ScopedLockingValueSource::isSameTypeAndValue (sent[0].arguments[(int) i], c.expected[i]))
                << c.types << " " << c.direction << " arg " << i << ": " << sent[0].arguments[(int) i].toString();
            // What went out is also kept on the type tag instance.
            EXPECT_EQ (ai->getTypeTagInstance ((int) i)->getSentValueObject().getValue(), c.expected[i]);
        }

        root->removeSubNode (node, true);
        commands().clear();
    }
}

TEST_F (AddressInstanceTest, SendStringSendsOneStringArgument)
{
    auto* ai = makeInstance (makeSignature ("f"), 1);
    auto* source = makeInstance (y->getTypeTagString (0), 2);
    // The text goes out with type tag "s", although the signature of the instance is "f".
    ai->sendString ("hello");
    address->sendStringToDestinations ("again");
    juce::ignoreUnused (source);

    auto sent = location->takeSent();
    // One message comes from each call. The source-side instance of the same address adds none,
    // since the second call addresses the destinations.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].typeTags, "s");
    EXPECT_EQ (sent[0].arguments, juce::Array<juce::var> { "hello" });
    EXPECT_EQ (sent[0].timeTag, 1u);
    EXPECT_EQ (sent[1].arguments, juce::Array<juce::var> { "again" });
}

TEST_F (AddressInstanceTest, TriggeredValuesSetHasBeenSetAndEchoSendsBack)
{
    auto* ai = makeInstance (makeSignature ("f"), 2);
    watch (ai);
    auto* tti = ai->getTypeTagInstance (0);
    EXPECT_FALSE (ai->getHasBeenSet());

    tti->setMessageValue (0.5);
    EXPECT_TRUE (ai->getHasBeenSet());
    // Without echo a source-side value marks the instance as set and informs listeners, but sends
    // nothing. There is no destination twin here that could send it.
    EXPECT_TRUE (location->takeSent().empty());
    EXPECT_EQ (spy.events, juce::StringArray ("triggered AI_f 1 1"));

    address->setEcho (true);
    tti->setMessageValue (0.25);
    auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].arguments, juce::Array<juce::var> { 0.25 });

    // With the trigger off the value still changes, but echo no longer sends it back.
    tti->setTrigger (false);
    tti->setMessageValue (0.75);
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (AddressInstanceTest, ListenersHearTheNodeSwitchesOfTheirDirection)
{
    auto* tts = makeSignature ("f");
    auto* destination = makeInstance (tts, 1);
    auto* sourceSide = makeInstance (tts, 2);
    // The source side gets its own spy, so that its events don't mix with those of the
    // destination. The fixture doesn't know this one, hence the removal at the end.
    AiSpy sourceSpy;
    watch (destination);
    sourceSide->addListener (&sourceSpy);

    // Muting the output reaches the destination side and muting the input the source side, so each
    // spy gets one "mute" from these two calls. Control type and continuity reach both.
    y->setMuteOut (true);
    y->setMuteIn (true);
    y->setControlType (Node::knob);
    y->setContinuity (Node::discrete);
    destination->setExpression ("result = 1;");
    destination->setMute (true);

    // The second "mute" is the instance's own, set last. It and the expression were changed on the
    // destination alone and must not show up in the other list.
    EXPECT_EQ (spy.events, juce::StringArray ({ "mute", "controlType", "continuity y 2", "expression", "mute" }));
    EXPECT_EQ (sourceSpy.events, juce::StringArray ({ "mute", "controlType", "continuity y 2" }));
    sourceSide->removeListener (&sourceSpy);
}

TEST_F (AddressInstanceTest, TypeTagChangesReachInstanceListeners)
{
    auto* tts = makeSignature ("f");
    auto* ai = makeInstance (tts, 2);
    watch (ai);

    tts->getTypeTag (0)->setRangeTo (3.0);
    tts->getTypeTag (0)->setClip (true);

    // Two changes to the tag, but a single event is expected.
    EXPECT_EQ (spy.events, juce::StringArray ("typeTag AI_f"));
}

TEST_F (AddressInstanceTest, ModelValuesAreLockedAndNotifyOnTheWritingThread)
{
    auto* ai = makeInstance (makeSignature ("f"), 1);
    juce::Value* values[] = {
        &address->getMuteInValue(), &address->getMuteOutValue(), &address->getEchoValue(), &address->getEchoDefaultsValue(),
        &ai->getExpressionValue(), &ai->getUseExpressionValue(), &ai->getMuteValue(),
    };

    struct Heard : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { thread = std::this_thread::get_id(); }
        std::thread::id thread;
    };

    for (auto* value : values)
    {
        // A value that has a lock can be written from other threads, which the rest of the loop
        // does.
        EXPECT_NE (ValueListeners::lockOf (*value), nullptr);

        Heard heard;
        ValueListeners::attach (*value, &heard);
        // The new value has to differ from the old one, or no listener would be called: text
        // becomes "other", a switch becomes true.
        std::thread writer ([value] { value->setValue (value->getValue().isString() ? juce::var ("other") : juce::var (true)); });
        // Read before the join, because a joined thread object no longer has its id.
        const auto writerId = writer.get_id();
        writer.join();
        EXPECT_EQ (heard.thread, writerId);
        // heard ends with this pass, while the value lives on.
        ValueListeners::detach (*value, &heard);
    }
}

TEST_F (AddressInstanceTest, ReadersOnOtherThreadsNeverKeepAStaleAddress)
{
    auto* ai = makeInstance (makeSignature ("f"), 2);
    std::atomic<bool> stop { false };

    // Reads without pause, so that it often rebuilds the address while the main thread renames the
    // node. A rebuild begun with the old name must not overwrite the dirty mark of the new one.
    std::thread reader ([&]
    {
        while (! stop)
        {
            ai->getAddressString();
            ai->getAddressHash();
        }
    });

    int stale = 0;

    for (int i = 0; i < 5000; ++i)
    {
        // Alternates between n0 and n1, so every pass is a real change of name.
        const auto name = "n" + juce::String (i % 2);
        y->setName (name);
        const auto expected = "/x/" + name;

        // Read straight after the rename, both have to show the new name, whatever the other
        // thread is doing. Misses are counted and checked after the join, so the thread is ended
        // in any case.
        if (ai->getAddressString() != expected || ai->getAddressHash() != expected.hashCode64())
            ++stale;
    }

    stop = true;
    reader.join();
    EXPECT_EQ (stale, 0);
}

TEST_F (AddressInstanceTest, CopyGetsFreshTypeTagInstances)
{
    auto* tts = makeSignature ("fi");
    auto* ai = makeInstance (tts, 2);
    ai->getTypeTagInstance (0)->setMessageValue (0.5);
    ai->setHasBeenSet (true);
    ai->setMute (true);

    // The clone belongs to the caller. The unique_ptr frees it at the end of the test.
    std::unique_ptr<AddressInstance> copy (dynamic_cast<AddressInstance*> (ai->clone()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getAddress(), address);
    EXPECT_EQ (copy->getNode(), y);
    EXPECT_EQ (copy->getDirection(), 2);
    EXPECT_TRUE (copy->getHasBeenSet());
    EXPECT_TRUE (copy->isMuted());
    ASSERT_EQ (copy->getNumTypeTagInstances(), 2);
    EXPECT_NE (copy->getTypeTagInstance (0), ai->getTypeTagInstance (0));
    // The original holds 0.5 here. The copy has type tag instances of its own that start at 0.0,
    // while direction, mute and the has-been-set mark are taken over.
    EXPECT_EQ (copy->getTypeTagInstance (0)->getMessageValue(), juce::var (0.0));
    EXPECT_EQ (copy->getExpressionValue().toString(), AddressInstance::defaultExpression);
}

TEST_F (AddressInstanceTest, RebindFollowsTheNewReferences)
{
    auto* tts = makeSignature ("fi");
    AddressInstance read ("AI", &controller);
    // Gives an instance made without any references its address, node, signature and direction. It
    // builds one type tag instance for each of the two tags.
    read.rebind (address, y, tts, 1);

    EXPECT_EQ (read.getNumTypeTagInstances(), 2);
    EXPECT_EQ (read.getDirection(), 1);
    EXPECT_EQ (read.getAddressString(), "/x/y");

    // The rename shows that rebinding also made the instance follow its node, and didn't just
    // compute the path once.
    y->setName ("z");
    EXPECT_EQ (read.getAddressString(), "/x/z");
}
