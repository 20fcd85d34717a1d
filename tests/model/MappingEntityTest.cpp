/*
 * Pins how a mapping entity holds its source and destination instances: inserting, detaching,
 * removing all and copying. Two records are compared. The listener spy notes what the entity tells
 * others, and the entity's own call list notes what reaches it from the instances it listens to.
 * Directions are passed as numbers, 1 for destination and 2 for source. Holding a reference and
 * listening to the instance are separate states, which the copy case shows.
 */
#include "support/ModelFixture.h"

namespace
{
    // Writes each callback down as a line of text. The removal callbacks also append what probe()
    // returns at that moment, so a test can record the state of the model before and after the
    // reference goes.
    struct EntitySpy : MappingEntity::Listener
    {
        void sourceInstanceAdded (AddressInstance* ai, MappingEntity*, int index) override
        {
            events.add ("sourceAdded " + ai->getName() + " " + juce::String (index));
        }
        void destinationInstanceAdded (AddressInstance* ai, MappingEntity*, int index) override
        {
            events.add ("destinationAdded " + ai->getName() + " " + juce::String (index));
        }
        void sourceInstanceWillBeRemoved (const juce::String& name, MappingEntity*) override      { events.add ("sourceWillBeRemoved " + name + " " + probe()); }
        void sourceInstanceRemoved (const juce::String& name, MappingEntity*) override            { events.add ("sourceRemoved " + name + " " + probe()); }
        void destinationInstanceWillBeRemoved (const juce::String& name, MappingEntity*) override { events.add ("destinationWillBeRemoved " + name + " " + probe()); }
        void destinationInstanceRemoved (const juce::String& name, MappingEntity*) override       { events.add ("destinationRemoved " + name + " " + probe()); }

        // By default this adds nothing, but the space in front of it stays, so removal events then
        // end in a blank.
        std::function<juce::String()> probe = [] { return juce::String(); };
        juce::StringArray events;
    };

    class MappingEntityTest : public ModelFixture
    {
    protected:
        // The signature has a single "f" tag with default 0.5, the value that a reset is
        // recognised by in the detach tests.
        MappingEntityTest()
        {
            entity = new SpyMappingEntity ("ME", &controller);
            model->insertMappingEntity (entity, -1);
            tts = makeSignature ("f");
            tts->getTypeTag (0)->setDefault (0.5);
            entity->addListener (&spy);
        }

        // The spy is a member and is destroyed right after this body, so the entity must forget it
        // here.
        ~MappingEntityTest() override { entity->removeListener (&spy); }

        SpyMappingEntity* entity = nullptr;
        TypeTagString* tts = nullptr;
        EntitySpy spy;
    };
}

TEST_F (MappingEntityTest, NewEntityHasItsTwoReferenceLists)
{
    ASSERT_EQ (entity->getNumChildren(), 2);
    EXPECT_EQ (entity->getSourceList()->getName(), "SourceAI_Collection");
    EXPECT_EQ (entity->getDestinationList()->getName(), "DestinationAI_Collection");
    EXPECT_NE (dynamic_cast<Comp::Collection*> (entity->getSourceList()), nullptr);
    EXPECT_EQ (model->getMappingEntity (0), entity);
    EXPECT_EQ (entity->getSubEntity (0), nullptr);
    EXPECT_EQ (entity->getNumSubEntities(), 0);
    EXPECT_EQ (entity->indexOfSubEntity (entity), -1);
}

TEST_F (MappingEntityTest, InsertReportsTheIndexPassedAndListensToTheInstance)
{
    auto* source = makeInstance (tts, 2);
    auto* first = makeInstance (tts, 1);
    auto* second = makeInstance (tts, 1);

    entity->insertInstance (source, 2, -1);
    entity->insertDestinationInstance (first, -1);
    entity->insertDestinationInstance (second, 0);
    // Direction 3 names neither side, so this call adds no event and no instance.
    entity->insertInstance (source, 3, 0);

    // The index is reported as it was passed, not as the place it led to: appending gives -1,
    // although the instance ends up at 0.
    EXPECT_EQ (spy.events, juce::StringArray ({ "sourceAdded AI -1", "destinationAdded AI1 -1", "destinationAdded AI3 0" }));
    EXPECT_EQ (entity->getSourceInstance (0), source);
    EXPECT_EQ (entity->getDestinationInstance (0), second);
    EXPECT_EQ (entity->getDestinationInstance (1), first);
    EXPECT_TRUE (entity->hasSourceInstance (source));
    EXPECT_FALSE (entity->hasSourceInstance (first));
    EXPECT_TRUE (entity->hasDestinationInstance (first));

    // The source-side instance first passes its values on to its destination-side twin
    // (the first destination made), then tells its own listeners.
    source->getTypeTagInstance (0)->setMessageValue (1.0);
    // AI3 is held as a destination too, yet is not triggered, because it is not the twin of this
    // source.
    EXPECT_EQ (entity->calls, juce::StringArray ({ "triggered AI1", "triggered AI" }));
}

TEST_F (MappingEntityTest, DetachWithAnUnknownDirectionDoesNothing)
{
    auto* ai = makeInstance (tts, 2);
    entity->insertSourceInstance (ai, -1);
    spy.events.clear();

    // With a direction that names no side, detaching stops before the listeners are told. A valid
    // direction tells them even if the instance is not held.
    EXPECT_EQ (entity->detachInstance (ai, 3), -1);
    EXPECT_EQ (entity->detachInstance (ai, 0), -1);

    EXPECT_TRUE (spy.events.isEmpty());
    EXPECT_TRUE (entity->hasSourceInstance (ai));
}

TEST_F (MappingEntityTest, DetachingResetsTheValuesOfItsSideBeforeTheReferenceGoes)
{
    struct Case { int direction; const char* side; };
    const Case cases[] = { { 1, "destination" }, { 2, "source" } };

    // Setting an instance's values runs the router; a detachment runs in a command: both
    // under the model lock.
    const juce::ScopedLock ml (controller.getModelLock());

    for (const auto& c : cases)
    {
        auto* ai = makeInstance (tts, c.direction);
        auto* tti = ai->getTypeTagInstance (0);
        entity->insertInstance (ai, c.direction, -1);
        // Both kinds of value are set to 9, so the checks can tell which of them the detachment
        // resets and which it leaves alone.
        tti->setMessageValue (9.0);
        tti->setValue (9.0, false);
        const juce::String name = ai->getName();

        spy.events.clear();
        // Runs inside the callbacks. It reads the value that belongs to the side under test, the
        // message value for a destination and the value object for a source, and whether the
        // entity still holds the instance.
        spy.probe = [&]
        {
            const auto reset = c.direction == 1 ? tti->getMessageValue() : tti->getValueObject().getValue();
            const bool held = c.direction == 1 ? entity->hasDestinationInstance (ai) : entity->hasSourceInstance (ai);
            return juce::String (static_cast<double> (reset)) + (held ? " held" : " gone");
        };

        EXPECT_EQ (entity->detachInstance (ai, c.direction), 0);

        const juce::String side (c.side);
        juce::StringArray expected;
        // The first callback comes before anything has changed, so it sees 9 and the reference. By
        // the second, the value is back at the default 0.5 and the reference is gone.
        expected.add (side + "WillBeRemoved " + name + " 9 held");
        expected.add (side + "Removed " + name + " 0.5 gone");
        EXPECT_EQ (spy.events, expected);

        // Only the side of the direction is reset.
        if (c.direction == 1)
            EXPECT_EQ (tti->getValueObject().getValue(), juce::var (9.0));
        else
            EXPECT_EQ (tti->getMessageValue(), juce::var (9.0));

        // The probe refers to variables of this loop pass, so it must be replaced before they go
        // out of scope.
        spy.probe = [] { return juce::String(); };
    }
}

TEST_F (MappingEntityTest, DetachedDestinationOfAnEchoingAddressSendsItsDefaults)
{
    auto* ai = makeInstance (tts, 1);
    entity->insertDestinationInstance (ai, -1);
    address->setEcho (true);

    entity->detachInstance (ai, 1);

    auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].arguments, juce::Array<juce::var> { 0.5 + 0.5 });
}

TEST_F (MappingEntityTest, DetachingAnInstanceNotHeldStillTellsAndAnswersMinusOne)
{
    auto* ai = makeInstance (tts, 1);

    EXPECT_EQ (entity->detachInstance (ai, 1), -1);
    // Both events are sent although nothing was held; only the result of -1 tells the caller so.
    // The blank at the end comes from the empty probe.
    EXPECT_EQ (spy.events, juce::StringArray ({ "destinationWillBeRemoved AI ", "destinationRemoved AI " }));
}

TEST_F (MappingEntityTest, RemoveAllInstancesOnAnEmptyEntityOnlyStopsListening)
{
    const int changes = owner.changeCount;
    entity->removeAllInstances();

    EXPECT_EQ (owner.changeCount, changes);
    EXPECT_TRUE (entity->calls.isEmpty());
}

TEST_F (MappingEntityTest, RemoveAllInstancesLetsGoOfEachFromTheLast)
{
    auto* s1 = makeInstance (tts, 2);
    auto* s2 = makeInstance (tts, 2);
    auto* d1 = makeInstance (tts, 1);
    entity->insertSourceInstance (s1, -1);
    entity->insertSourceInstance (s2, -1);
    entity->insertDestinationInstance (d1, -1);
    const int changes = owner.changeCount;

    entity->removeAllInstances();

    // Sources go before destinations, and within a side the last goes first: AI1 was inserted
    // after AI. The three removals also account for the three changes counted below.
    EXPECT_EQ (entity->calls, juce::StringArray ({ "removeSource AI1", "removeSource AI", "removeDestination AI3" }));
    EXPECT_EQ (owner.changeCount, changes + 3);

    // No longer listening.
    entity->calls.clear();
    s1->getTypeTagInstance (0)->setMessageValue (2.0);
    EXPECT_TRUE (entity->calls.isEmpty());
}

TEST_F (MappingEntityTest, CopyRefersToTheSameInstancesWithoutListening)
{
    auto* ai = makeInstance (tts, 2);
    entity->insertSourceInstance (ai, -1);

    std::unique_ptr<SpyMappingEntity> copy (dynamic_cast<SpyMappingEntity*> (entity->clone()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getSourceInstance (0), ai);

    ai->getTypeTagInstance (0)->setMessageValue (1.0);
    // The original listens because it inserted the instance. The copy only took over the
    // reference, so the value set above does not reach it.
    EXPECT_TRUE (copy->calls.isEmpty());

    copy->listenToInstances();
    // The value is the same 1.0 as before and still triggers, so the only difference is that the
    // copy now listens.
    ai->getTypeTagInstance (0)->setMessageValue (1.0);
    EXPECT_EQ (copy->calls, juce::StringArray ("triggered AI"));
    // The copy is destroyed at the end of this scope while the instance lives on, so it has to
    // stop listening first.
    copy->stopListeningToInstances();
}
