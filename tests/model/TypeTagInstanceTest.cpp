#include "support/ModelFixture.h"

#include "Patterns/ValueListeners.h"

#include <thread>

namespace
{
    struct InstanceSpy : TypeTagInstance::Listener
    {
        void messageValueChanged (TypeTagInstance*) override { events.add ("message"); }
        void sentValueChanged (TypeTagInstance*) override    { events.add ("sent"); }
        void valueTriggered (TypeTagInstance*, bool trigger, juce::uint64 timeTag, int source) override
        {
            events.add ("triggered " + juce::String (trigger ? "1" : "0") + " " + juce::String ((juce::int64) timeTag)
                        + " " + juce::String (source));
        }
        void typeTagChanged (TypeTagInstance*) override { events.add ("typeTag"); }

        juce::StringArray events;
    };

    class TypeTagInstanceTest : public ModelFixture
    {
    protected:
        TypeTagInstanceTest() { tag.setType ("f"); }

        TypeTag tag { 0.5, "t", &controller };
    };
}

TEST_F (TypeTagInstanceTest, StartsFromTheDefaultOfItsTag)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);

    EXPECT_EQ (tti.getValueObject().getValue(), juce::var (0.5));
    EXPECT_EQ (tti.getMessageValue(), juce::var (0.0));
    EXPECT_EQ (tti.getSentValueObject().getValue(), juce::var (0.0));
    EXPECT_FALSE (tti.getTrigger());
    EXPECT_EQ (tti.getTypeTag(), &tag);

    TypeTagInstance read ("AI_t", &controller);
    EXPECT_EQ (read.getTypeTag(), nullptr);
    EXPECT_EQ (read.getValueObject().getValue(), juce::var (0.0));
    read.setTypeTag (&tag);
    EXPECT_EQ (read.getTypeTag(), &tag);
}

TEST_F (TypeTagInstanceTest, SetMessageValueNotifiesAndTriggersOnceChangedOrNot)
{
    for (const auto value : { juce::var (0.0), juce::var (0.75) })
    {
        TypeTagInstance tti (&tag, "AI_t", &controller);
        tti.setTrigger (true);
        InstanceSpy spy;
        tti.addListener (&spy);

        tti.setMessageValue (value);

        EXPECT_EQ (spy.events, juce::StringArray ({ "message", "triggered 1 1 1" })) << value.toString();
        EXPECT_EQ (tti.getMessageValue(), value);
        tti.removeListener (&spy);
    }
}

TEST_F (TypeTagInstanceTest, MessageValueSetDirectlyStillNotifiesOnce)
{
    TypeTagInstance tti (&tag, "AI_t", &controller);
    InstanceSpy spy;
    tti.addListener (&spy);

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
        auto& model = c.sent ? tti.getSentValueObject() : tti.getMessageValueObject();
        juce::Value own;
        Counting counting;

        if (c.ownValue)
            ValueListeners::referTo (own, model);

        auto& listened = c.ownValue ? own : model;
        ValueListeners::attach (listened, &counting);

        const auto store = [&] (double v) { c.sent ? tti.setSentValue (v) : tti.setMessageValue (v); };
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
    struct Case { juce::var value; bool trigger; juce::StringArray expected; };
    const Case cases[] = {
        { juce::var (0.5), true,  { "triggered 1 1 2" } },
        { juce::var (0.9), true,  { "triggered 0 1 2", "triggered 1 1 2" } },
        { juce::var (0.9), false, { "triggered 0 1 2", "triggered 0 1 2" } },
    };

    for (const auto& c : cases)
    {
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
    tti.receiveChange (v, 1);
    juce::var w (0.25);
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

    tts->getTypeTag (1)->requestDeletion();
    commands().commit();

    EXPECT_EQ (ai->getNumTypeTagInstances(), 1);
    EXPECT_TRUE (tti->isDeleted());

    commands().undo();
    EXPECT_EQ (ai->getNumTypeTagInstances(), 2);
    EXPECT_EQ (ai->getTypeTagInstance (1), tti);
}

TEST_F (TypeTagInstanceTest, InstanceLeavesAgainWhenItsRestoredTagIsDeletedAgain)
{
    auto* tts = makeSignature ("fi");
    auto* ai = makeInstance (tts, 2);
    auto* tag = tts->getTypeTag (1);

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
        std::atomic<int> count { 0 };
    } counter;

    tti.addListener (&counter);
    constexpr int perThread = 20000;

    auto writer = [&] (double base)
    {
        for (int i = 0; i < perThread; ++i)
            tti.setMessageValue (base + i);
    };

    std::thread other (writer, 1.0e6);
    writer (0.0);
    other.join();

    EXPECT_EQ (counter.count.load(), 2 * perThread);
    tti.removeListener (&counter);
}
