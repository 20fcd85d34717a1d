/*
 * Runs RemoveAddressInstance through perform and undo and compares an entity's child lists before
 * and after. The fixture gives one entity three source instances and one destination instance, all
 * with the same signature. The tests take snapshots with side(), call the command directly, with
 * no undo history in between, and compare the lists with the snapshots.
 */
#include "support/ModelFixture.h"

#include "Operations/Commands/RemoveAddressInstance.h"

namespace
{
    class RemoveAddressInstanceTest : public ModelFixture
    {
    protected:
        RemoveAddressInstanceTest()
        {
            auto* tts = makeSignature ("f");
            entity = new TestEntity ("ME", &controller);
            model->insertMappingEntity (entity, -1);

            for (int i = 0; i < 3; ++i)
                entity->insertSourceInstance (makeInstance (tts, AddressInstance::sourceSide), -1);

            destination = makeInstance (tts, AddressInstance::destinationSide);
            entity->insertDestinationInstance (destination, -1);
        }

        // Copies the pointers, so an earlier snapshot stays as it was when the command changes the
        // list. A direction other than sourceSide reads the destination list.
        juce::Array<Comp::Component*> side (int direction) const
        {
            auto* list = direction == AddressInstance::sourceSide ? entity->getSourceList() : entity->getDestinationList();
            juce::Array<Comp::Component*> items;

            for (int i = 0; i < list->getNumChildren(); ++i)
                items.add (list->getChild (i));

            return items;
        }

        TestEntity* entity = nullptr;
        AddressInstance* destination = nullptr;
    };
}

TEST_F (RemoveAddressInstanceTest, TakesTheInstanceOutAndPutsItBackAtItsIndex)
{
    const auto sources = side (AddressInstance::sourceSide);
    auto* middle = entity->getSourceInstance (1);
    RemoveAddressInstance command (&controller, middle, entity, AddressInstance::sourceSide);
    EXPECT_EQ (command.getIndex(), 1);

    // The second round runs the same command again, as a redo would. Undo has to use the index:
    // put back at the end, the order would be 0, 2, 1 and differ from sources.
    for (int round = 0; round < 2; ++round)
    {
        command.perform();
        EXPECT_EQ (side (AddressInstance::sourceSide), (juce::Array<Comp::Component*> { sources[0], sources[2] }));
        EXPECT_EQ (address->getAddressInstanceList()->indexOfChild (middle), 1) << "the instance stays with its address";

        command.undo();
        EXPECT_EQ (side (AddressInstance::sourceSide), sources);
    }
}

TEST_F (RemoveAddressInstanceTest, UndoRestoresOnlyWhatThePerformTookOut)
{
    struct Case { const char* what; int direction; bool entityGone; };

    for (const auto& c : { Case { "the side that never held it", AddressInstance::sourceSide, false },
                           Case { "a direction of neither side", 3, false },
                           Case { "an entity that is gone", AddressInstance::destinationSide, true } })
    {
        std::unique_ptr<MappingEntity> gone;
        MappingEntity* target = entity;

        if (c.entityGone)
        {
            gone = std::make_unique<TestEntity> ("Gone", &controller);
            target = gone.get();
        }

        RemoveAddressInstance command (&controller, destination, target, c.direction);

        // Destroyed after the command was made but before it runs, so the command has to notice
        // that its entity no longer exists.
        if (c.entityGone)
            gone.reset();

        const auto sources = side (AddressInstance::sourceSide);
        const auto destinations = side (AddressInstance::destinationSide);
        // Perform has nothing to take out in these cases, so undo must insert nothing; otherwise
        // the first case would end with four source instances.
        command.perform();
        command.undo();

        EXPECT_EQ (side (AddressInstance::sourceSide), sources) << c.what;
        EXPECT_EQ (side (AddressInstance::destinationSide), destinations) << c.what;
    }
}
