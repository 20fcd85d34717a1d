/*
 * Tests AssignAI, which connects a mapping entity with an instance at an address and makes that
 * instance if none is found. The cases differ in what existed beforehand, because undo may take
 * back only what the command did itself: a connection it made or an instance it created. Direction
 * 2 goes with the entity's source instances and direction 1 with its destination instances. An
 * instance that was made and undone stays with the command, so redo can connect it again.
 */
#include "support/ModelFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Operations/Commands/AssignAI.h"

namespace
{
    class AssignAITest : public ModelFixture
    {
    protected:
        AssignAITest()
        {
            tts = makeSignature ("f");
            entity = new TestEntity ("ME", &controller);
            model->insertMappingEntity (entity, -1);
        }

        // The commit ahead separates the command from earlier ones, so the next undo takes back
        // this one alone. The target may be null, which makes an instance that no entity holds.
        // The returned pointer ends with commands().clear().
        AssignAI* perform (MappingEntity* target, int direction)
        {
            auto command = std::make_unique<AssignAI> (&controller, direction, target, address, tts, y);
            auto* raw = command.get();
            commands().commit();
            commands().perform (std::move (command));
            return raw;
        }

        TypeTagString* tts = nullptr;
        TestEntity* entity = nullptr;
    };
}

TEST_F (AssignAITest, AnExistingInstanceIsOnlyConnectedAndStaysWithItsAddressOnUndo)
{
    auto* otherEntity = new TestEntity ("Other", &controller);
    model->insertMappingEntity (otherEntity, -1);
    // Made for another entity but from the same address, y and type-tag string, so the command
    // finds this instance and has no need to make one.
    auto* existing = controller.findOrCreateAddressInstance (address, y, tts, otherEntity, 2).instance;

    auto* command = perform (entity, 2);

    EXPECT_FALSE (command->hasCreatedInstance());
    EXPECT_EQ (command->getInstance(), existing);
    EXPECT_TRUE (entity->hasSourceInstance (existing));

    commands().undo();

    // Undo drops the connection to this entity and nothing more, since the other entity still uses
    // the instance.
    EXPECT_FALSE (entity->hasSourceInstance (existing));
    EXPECT_TRUE (otherEntity->hasSourceInstance (existing));
    ASSERT_EQ (address->getNumAddressInstances(), 1);
    EXPECT_EQ (address->getAddressInstance (0), existing);
}

TEST_F (AssignAITest, AnEntityThatHeldTheInstanceAlreadyKeepsItOnUndo)
{
    for (int direction : { 2, 1 })
    {
        // The entity holds the instance before the command runs. The command therefore adds no
        // connection, and its undo has none to take away.
        auto* existing = controller.findOrCreateAddressInstance (address, y, tts, entity, direction).instance;
        const auto holds = [&] { return direction == 2 ? entity->hasSourceInstance (existing) : entity->hasDestinationInstance (existing); };

        perform (entity, direction);
        commands().undo();
        EXPECT_TRUE (holds()) << direction;

        drain();
        commands().redo();
        // The redo must notice the earlier connection as the first run did, or this second undo
        // would cut it.
        commands().undo();
        EXPECT_TRUE (holds()) << direction << ", after a redo";
        drain();
    }
}

TEST_F (AssignAITest, UndoAndRedoConnectTheSameInstanceItMade)
{
    struct Case { bool withEntity; int direction; };

    // The last case has no entity. The instance is then made at the address alone, and held(),
    // which asks the fixture's entity, has to stay false.
    for (const auto& c : { Case { true, 2 }, Case { true, 1 }, Case { false, 2 } })
    {
        auto* target = c.withEntity ? entity : nullptr;
        auto* command = perform (target, c.direction);
        auto* made = command->getInstance();
        const auto held = [&] { return c.direction == 2 ? entity->hasSourceInstance (made) : entity->hasDestinationInstance (made); };

        ASSERT_NE (made, nullptr);
        EXPECT_TRUE (command->hasCreatedInstance());
        EXPECT_EQ (made->getName(), "AI");
        EXPECT_EQ (made->getDirection(), c.direction);
        EXPECT_EQ (held(), c.withEntity);

        commands().undo();
        EXPECT_EQ (address->getNumAddressInstances(), 0) << "the instance it made leaves the address";
        EXPECT_FALSE (held());
        EXPECT_EQ (command->getInstance(), made) << "and the command keeps it";

        commands().redo();
        ASSERT_EQ (address->getNumAddressInstances(), 1);
        EXPECT_EQ (address->getAddressInstance (0), made);
        // The undo had taken the instance out, so redo must also leave it unmarked as deleted.
        EXPECT_FALSE (made->isDeleted());
        EXPECT_EQ (held(), c.withEntity);

        commands().undo();
        // Drops the undone command with the instance it kept. The next case finds the address
        // without instances and has to make one again.
        commands().clear();
    }
}

TEST_F (AssignAITest, NothingHappensWhenWhatTheInstanceIsMadeFromIsGone)
{
    // Run directly and not through the command manager, so that its target can be changed between
    // two runs.
    auto command = std::make_unique<AssignAI> (&controller, 2, entity, address, tts, y);
    command->setTarget (address, nullptr, y);

    // Still returns true: a missing type-tag string counts as nothing to do and not as a failure,
    // and the undo below is treated alike.
    EXPECT_TRUE (command->perform());
    EXPECT_EQ (command->getInstance(), nullptr);
    EXPECT_EQ (address->getNumAddressInstances(), 0);
    EXPECT_TRUE (command->undo());

    command->setTarget (address, tts, y);
    command->perform();
    EXPECT_NE (command->getInstance(), nullptr) << "a new target is used";
}

TEST_F (AssignAITest, AnAddressWithoutAnInstanceListGetsNoInstanceAndTheEntityNone)
{
    // As the reader builds an internal address whose document holds no instance list.
    auto* bare = new InternalAddress ("Bare", &controller, false);
    model->insertAddress (bare, -1);
    bare->setNode (root, false);

    for (int direction : { 2, 1 })
    {
        SCOPED_TRACE (direction);
        auto command = std::make_unique<AssignAI> (&controller, direction, entity, bare, tts, y);
        auto* raw = command.get();
        commands().commit();
        commands().perform (std::move (command));

        EXPECT_EQ (raw->getInstance(), nullptr) << "an instance made here would belong to nobody";
        EXPECT_FALSE (raw->hasCreatedInstance());
        // Both have to cope with a command that holds no instance.
        commands().undo();
        commands().redo();
        EXPECT_EQ (raw->getInstance(), nullptr);
        EXPECT_EQ (entity->getNumSourceInstances() + entity->getNumDestinationInstances(), 0);
    }

    // The controller itself refuses to make the instance, with no command or entity involved.
    EXPECT_EQ (controller.findOrCreateAddressInstance (bare, y, tts, nullptr, 2).instance, nullptr);
}
