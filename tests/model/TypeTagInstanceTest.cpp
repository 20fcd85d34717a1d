/*
 * Checks how a TypeTagInstance holds its message, local and sent values and whom it tells when
 * they change. Each value can be written through the instance's own setters or through a
 * juce::Value that refers to the same storage, and a spy records the resulting callbacks as text,
 * so that their order and number can be compared. Other tests follow the link to the TypeTag:
 * which of its changes are passed on, and how deleting it and undoing that takes the instance out
 * and back. Two tests write from a second thread while the main thread stores.
 */
#include "support/ModelFixture.h"

#include "Patterns/ValueListeners.h"

#include <thread>

namespace
{
    // Records the callbacks in the order they arrive. The tests compare the whole list, so an
    // extra callback fails them as much as a missing one.
    struct InstanceSpy : TypeTagInstance::Listener
    {
        void messageValueChanged (TypeTagInstance*) override { events.add ("message"); }
        void sentValueChanged (TypeTagInstance*) override    { events.add ("sent"); }
        void valueTriggered (TypeTagInstance*, bool trigger, juce::uint64 timeTag, int source) override
        {
            // Reads as trigger, time tag, source. In the expectations below the source is 1 after
            // a message value and 2 after a local value.
            events.add ("triggered " + juce::String (trigger ? "1" : "0") + " " + juce::String ((juce::int64) timeTag)
                        + " " + juce::String (source));
        }
        void typeTagChanged (TypeTagInstance*) override { events.add ("typeTag"); }

        juce::StringArray events;
    };

    class TypeTagInstanceTest : public ModelFixture
    {
    protected:
        // The tag is a member, so it is already built with its default of 0.5 when the type is set
        // here.
        TypeTagInstanceTest() { tag.setType ("f"); }

        TypeTag tag { 0.5, "t", &controller };
    };
}

TEST_F (TypeTagInstanceTest, StartsFromTheDefaultOfItsTag)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);

    // Only the local value takes the tag's default; the message and sent values start at 0.0.
    // Later tests rely on this when they choose a value that does or does not count as a change.
    EXPECT_EQ (tti.getValueObject().getValue(), juce::var (0.5));
    EXPECT_EQ (tti.getMessageValue(), juce::var (0.0));
    EXPECT_EQ (tti.getSentValueObject().getValue(), juce::var (0.0));
    EXPECT_FALSE (tti.getTrigger());
    EXPECT_EQ (tti.getTypeTag(), &tag);

    // An instance can also be built without a tag, which is then set afterwards.
    TypeTagInstance read ("AI_t", &controller);
    EXPECT_EQ (read.getTypeTag(), nullptr);
    EXPECT_EQ (read.getValueObject().getValue(), juce::var (0.0));
    read.setTypeTag (&tag);
    EXPECT_EQ (read.getTypeTag(), &tag);
}

TEST_F (TypeTagInstanceTest, SetMessageValueNotifiesAndTriggersOnceChangedOrNot)
{
    // 0.0 is what the message value already holds and 0.75 is new; both have to give the same two
    // callbacks.
    for (const auto value : { juce::var (0.0), juce::var (0.75) })
    {
        TypeTagInstance tti (&tag, "AI_t", &controller);
        // Set before the spy is added, so that the callback shows the instance's own trigger: 1
        // here, 0 in the next test, which leaves it off.
        tti.setTrigger (true);
        InstanceSpy spy;
        tti.addListener (&spy);

        tti.setMessageValue (value);

        EXPECT_EQ (spy.events, juce::StringArray ({ "message", "triggered 1 1 1" })) << value.toString();
        EXPECT_EQ (tti.getMessageValue(), value);
        // The spy is destroyed before the instance, so it has to be taken off first, or the
        // instance would keep a pointer to it.
        tti.removeListener (&spy);
    }
}

TEST_F (TypeTagInstanceTest, MessageValueSetDirectlyStillNotifiesOnce)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);
    InstanceSpy spy;
    tti.addListener (&spy);

    // Goes past setMessageValue. The events are checked right after it with no message loop run in
    // between, so the callbacks have to come within the call.
    tti.getMessageValueObject().setValue (2.0);

    EXPECT_EQ (spy.events, juce::StringArray ({ "message", "triggered 0 1 1" }));
    tti.removeListener (&spy);
}

// The instance stores its message and sent values without notifying while only it
// listens; whoever else listens, on its public Values or on Values of their own, is told.
TEST_F (TypeTagInstanceTest, ListenersOfTheMessageAndSentValuesAreToldOfEachChange)
{
    struct Counting : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++calls; }
        int calls = 0;
    };

    struct Case
    {
        const char* what;
        bool sent, ownValue;
    };

    const Case cases[] = {
        { "the message value, listened to on the instance's own Value", false, false },
        { "the message value, listened to on a Value referring to it", false, true },
        { "the sent value, listened to on the instance's own Value", true, false },
        { "the sent value, listened to on a Value referring to it", true, true },
    };

    for (const auto& c : cases)
    {
        TypeTagInstance tti (&tag, "AI_t", &controller);
        // Both values go through the same steps, so the rest of the test works on this reference.
        auto& model = c.sent ? tti.getSentValueObject() : tti.getMessageValueObject();
        juce::Value own;
        Counting counting;

        // The second Value refers to the same storage; the listener is then attached to it and not
        // to the instance's own Value.
        if (c.ownValue)
            ValueListeners::referTo (own, model);

        auto& listened = c.ownValue ? own : model;
        ValueListeners::attach (listened, &counting);

        const auto store = [&] (double v) { c.sent ? tti.setSentValue (v) : tti.setMessageValue (v); };
        // From the initial 0.0, 0.25 is a change, the second 0.25 is not and 0.5 is one again,
        // which makes two calls. Unlike the instance's own listeners, those of the Value are not
        // told of an equal store.
        store (0.25);
        store (0.25);
        store (0.5);
        EXPECT_EQ (counting.calls, 2) << c.what;

        // Once the listener has gone, the stores go on unseen and the value is kept.
        ValueListeners::detach (listened, &counting);
        store (0.75);
        EXPECT_EQ (counting.calls, 2) << c.what;
        EXPECT_EQ (static_cast<double> (model.getValue()), 0.75) << c.what;
    }
}

TEST_F (TypeTagInstanceTest, SetValueTriggersTwiceWhenChangedOnceWhenNot)
{
    // The tag's default of 0.5 makes the first case an equal value, which gives a single callback
    // with the trigger passed in. For 0.9 the change itself is told first, with the trigger still
    // 0, and then comes the callback with the trigger passed in.
    struct Case { juce::var value; bool trigger; juce::StringArray expected; };
    const Case cases[] = {
        { juce::var (0.5), true,  { "triggered 1 1 2" } },
        { juce::var (0.9), true,  { "triggered 0 1 2", "triggered 1 1 2" } },
        { juce::var (0.9), false, { "triggered 0 1 2", "triggered 0 1 2" } },
    };

    for (const auto& c : cases)
    {
        // A new instance for each case, since the second 0.9 would otherwise be no change.
        TypeTagInstance tti (&tag, "AI_t", &controller);
        InstanceSpy spy;
        tti.addListener (&spy);

        tti.setValue (c.value, c.trigger);

        EXPECT_EQ (spy.events, c.expected) << c.value.toString() << " " << c.trigger;
        tti.removeListener (&spy);
    }
}

TEST_F (TypeTagInstanceTest, IntOverEqualDoubleIsAChange)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);
    tti.setValue (1.0, false);
    InstanceSpy spy;
    tti.addListener (&spy);

    // Compares equal to 1.0 as a number but is of another kind. The two callbacks are those of a
    // changed value, and the stored value has to end up as an int.
    tti.setValue (1, false);

    EXPECT_EQ (spy.events.size(), 2);
    EXPECT_TRUE (tti.getValueObject().getValue().isInt());
    tti.removeListener (&spy);
}

TEST_F (TypeTagInstanceTest, WhichTagChangesReachTheInstance)
{
    struct Case { const char* what; std::function<void (TypeTag&)> change; juce::StringArray expected; };
    const Case cases[] = {
        { "default",   [] (TypeTag& t) { t.setDefault (0.1); },   {} },
        { "clip",      [] (TypeTag& t) { t.setClip (true); },     {} },
        { "type",      [] (TypeTag& t) { t.setType ("i"); },      { "typeTag" } },
        { "min",       [] (TypeTag& t) { t.setRangeFrom (-1.0); }, { "typeTag" } },
        { "max",       [] (TypeTag& t) { t.setRangeTo (4.0); },   { "typeTag" } },
        { "useRanges", [] (TypeTag& t) { t.setUseRanges (true); }, { "typeTag" } },
    };

    for (const auto& c : cases)
    {
        // A tag of its own for each case, because the change stays in it and the fixture's tag
        // would carry it into the next case.
        TypeTag local (0, "t", &controller);
        local.setType ("f");
        TypeTagInstance tti (&local, "AI_t", &controller);
        InstanceSpy spy;
        tti.addListener (&spy);

        c.change (local);

        EXPECT_EQ (spy.events, c.expected) << c.what;
        tti.removeListener (&spy);
    }
}

TEST_F (TypeTagInstanceTest, ReceiveChangeUsesTheCodeAsTrigger)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);
    InstanceSpy spy;
    tti.addListener (&spy);

    juce::var v (0.5);
    // Equal to the default, so there is one callback, with the code 1 as its trigger.
    tti.receiveChange (v, 1);
    juce::var w (0.25);
    // A change, so there are two callbacks. Both carry 0: the 1 of the call before does not stay
    // behind in the instance.
    tti.receiveChange (w, 0);

    EXPECT_EQ (spy.events, juce::StringArray ({ "triggered 1 1 2", "triggered 0 1 2", "triggered 0 1 2" }));
    tti.removeListener (&spy);
}

TEST_F (TypeTagInstanceTest, DeletingTheTagDeletesItsInstancesInTheSameStep)
{
    auto* tts = makeSignature ("fi");
    auto* ai = makeInstance (tts, 2);
    auto* tti = ai->getTypeTagInstance (1);
    ASSERT_NE (tti, nullptr);

    // Only the deletion of the tag is asked for. The instance has to go with it in the same
    // commit, so that one undo brings back both.
    tts->getTypeTag (1)->requestDeletion();
    commands().commit();

    EXPECT_EQ (ai->getNumTypeTagInstances(), 1);
    EXPECT_TRUE (tti->isDeleted());

    commands().undo();
    EXPECT_EQ (ai->getNumTypeTagInstances(), 2);
    // The very same object returns, which means that the deletion took it out of the list without
    // destroying it. That is also why it could still be asked for isDeleted above.
    EXPECT_EQ (ai->getTypeTagInstance (1), tti);
}

TEST_F (TypeTagInstanceTest, InstanceLeavesAgainWhenItsRestoredTagIsDeletedAgain)
{
    auto* tts = makeSignature ("fi");
    auto* ai = makeInstance (tts, 2);
    // Hides the fixture's tag of the same name; this one belongs to the signature.
    auto* tag = tts->getTypeTag (1);

    // More than one round is needed, as the link between tag and instance has to work again after
    // each undo.
    for (int round = 0; round < 3; ++round)
    {
        tag->requestDeletion();
        commands().commit();
        EXPECT_EQ (ai->getNumTypeTagInstances(), 1) << round;

        commands().undo();
        EXPECT_EQ (ai->getNumTypeTagInstances(), 2) << round;
        drain(); // the undo ends once the message thread has caught up
    }
}

TEST_F (TypeTagInstanceTest, TagDeletedDuringUndoPushesNothing)
{
    auto* tts = makeSignature ("fi");
    auto* ai = makeInstance (tts, 2);

    // Stands in for a running undo or redo. A tag marked deleted then must not make its instance
    // queue a removal of its own, so nothing is pending and both instances stay.
    commands().setUndoRedoInProgress (true);
    tts->getTypeTag (1)->markDeleted();
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (ai->getNumTypeTagInstances(), 2);
}

TEST_F (TypeTagInstanceTest, ConcurrentMessageValuesNotifyOncePerCall)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);

    struct Counter : TypeTagInstance::Listener
    {
        void messageValueChanged (TypeTagInstance*) override { ++count; }
        // Atomic because the callbacks come on both writing threads.
        std::atomic<int> count { 0 };
    } counter;

    tti.addListener (&counter);
    constexpr int perThread = 20000;

    // One thread writes 0 to 19999 and the other 1000000 to 1019999, so the two never store the
    // same number. With 20000 calls each, 40000 callbacks are expected.
    auto writer = [&] (double base)
    {
        for (int i = 0; i < perThread; ++i)
            tti.setMessageValue (base + i);
    };

    std::thread other (writer, 1.0e6);
    writer (0.0);
    // Both the final count and the removal of the listener have to wait until the second thread
    // has ended.
    other.join();

    EXPECT_EQ (counter.count.load(), 2 * perThread);
    tti.removeListener (&counter);
}

// The instance keeps its three values where the road writes them; every juce::Value of
// them (a view's, a preset's, undo's) reads and writes the same storage and is told.
TEST_F (TypeTagInstanceTest, TheRoadAndEveryValueOfItSeeEachOthersWritesOnce)
{
    struct Counting : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++calls; }
        int calls = 0;
    };

    enum Which { message, local, sent };

    struct Case
    {
        const char* what;
        Which which;
        bool byTheRoad;
        juce::StringArray expected;
    };

    // The local value is where the two ways differ: setValue gives the callback of the change and
    // then its own, whereas a write through a Value gives only the one for the change.
    const Case cases[] = {
        { "the message value, by the road", message, true, { "message", "triggered 0 1 1" } },
        { "the message value, through a view's Value", message, false, { "message", "triggered 0 1 1" } },
        { "the local value, by the road", local, true, { "triggered 0 1 2", "triggered 0 1 2" } },
        { "the local value, through a preset's Value", local, false, { "triggered 0 1 2" } },
        { "the sent value, by the road", sent, true, { "sent" } },
        { "the sent value, through undo's Value", sent, false, { "sent" } },
    };

    for (const auto& c : cases)
    {
        TypeTagInstance tti (&tag, "AI_t", &controller);
        auto& model = c.which == message ? tti.getMessageValueObject()
                    : c.which == local   ? tti.getValueObject()
                                         : tti.getSentValueObject();
        // The sent value is read through its Value, the other two through their direct getters, so
        // that a store that reached only one side would show.
        const auto read = [&]
        {
            return c.which == message ? tti.getMessageValue() : c.which == local ? tti.getLocalValue() : model.getValue();
        };

        juce::Value view;
        ValueListeners::referTo (view, model);
        Counting counting;
        ValueListeners::attach (view, &counting);
        InstanceSpy spy;
        tti.addListener (&spy);

        // 0.25 is a change in all three cases: the message and sent values start at 0.0, the local
        // one at 0.5.
        if (! c.byTheRoad)
            view.setValue (0.25);
        else if (c.which == message)
            tti.setMessageValue (0.25);
        else if (c.which == local)
            tti.setValue (0.25, false);
        else
            tti.setSentValue (0.25);

        EXPECT_EQ (read(), juce::var (0.25)) << c.what;
        EXPECT_EQ (view.getValue(), juce::var (0.25)) << c.what;
        EXPECT_EQ (model.getValue(), juce::var (0.25)) << c.what;
        // One write is told once to the outside Value, even for setValue, which calls the
        // instance's own listeners twice.
        EXPECT_EQ (counting.calls, 1) << c.what;
        EXPECT_EQ (spy.events, c.expected) << c.what;

        tti.removeListener (&spy);
        ValueListeners::detach (view, &counting);
    }
}

TEST_F (TypeTagInstanceTest, AValueOfItOutlivesTheInstanceWithItsLastValue)
{
    auto tti = std::make_unique<TypeTagInstance> (&tag, "AI_t", &controller);
    juce::Value view;
    ValueListeners::referTo (view, tti->getMessageValueObject());
    tti->setMessageValue (0.3);
    // The view still refers to the storage of the message value, which has to stay readable and
    // writable once the instance is gone.
    tti.reset();

    EXPECT_EQ (view.getValue(), juce::var (0.3));
    view.setValue (0.6);
    EXPECT_EQ (view.getValue(), juce::var (0.6));

    // Also while another thread reads and writes it as the road stores and the instance goes.
    tti = std::make_unique<TypeTagInstance> (&tag, "AI_t", &controller);
    ValueListeners::referTo (view, tti->getMessageValueObject());
    std::atomic<bool> stop { false };
    // Takes turns writing -1.0 and reading, and goes on until stop is set, so that it overlaps
    // both the stores and the destruction below.
    std::thread other ([&]
    {
        for (int i = 0; ! stop; ++i)
            if (i % 2 == 0)
                view.setValue (-1.0);
            else
                (void) view.getValue();
    });

    for (int i = 0; i < 20000; ++i)
        tti->setMessageValue (static_cast<double> (i));

    // Stop is set only after this, so that the other thread is still at work while the instance
    // goes.
    tti.reset();
    stop = true;
    other.join();
    // Which write came last depends on timing, but each of them stored a double, so only the kind
    // can be checked.
    EXPECT_TRUE (view.getValue().isDouble());
}
