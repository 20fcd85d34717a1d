/*
 * Takes the commands that add addresses, locations, mapping entities, type tags and type-tag
 * strings through perform, undo and redo. The perform helper gives each command a step of its own
 * and returns a raw pointer, by which a test reaches the objects the command made. Undo takes
 * these objects out of the model while the command keeps them, so redo has to bring back the same
 * pointers and not equal copies. Both fixture classes clear the history in their destructors.
 */
#include "support/EngineFixture.h"
#include "support/MidiFixture.h"

#include "Model/Address.h"
#include "Model/Location.h"
#include "Model/MappingEntity.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/AddAddressChild.h"
#include "Operations/Commands/AddLocation.h"
#include "Operations/Commands/AddME.h"
#include "Operations/Commands/AddTT.h"
#include "Operations/Commands/AddTTS.h"
#include "Operations/Commands/CommandManager.h"

namespace
{
    class AddCommandsTest : public EngineFixture
    {
    protected:
        // Runs before the base fixture is taken down, so the commands, and the undone objects they
        // hold, are freed while the controller still exists.
        ~AddCommandsTest() override { controller.getCommandManager().clear(); }

        CommandManager& commands() { return controller.getCommandManager(); }

        template <typename Command>
        Command* perform (std::unique_ptr<Command> command)
        {
            // Read before the move empties the unique_ptr. The pointer is good for as long as the
            // manager keeps the command, so it must not be used after commands().clear().
            auto* raw = command.get();
            // This commit closes a step that may still be open and the one after perform() closes
            // the new step. One undo() therefore takes back this command and nothing else.
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
            return raw;
        }

        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }
    };
}

TEST_F (AddCommandsTest, OscRootInEmptyModelAddsRootLocationAndAddressInOneStep)
{
    // The model is empty, so this one command has to make the root, the location and the address.
    auto* add = perform (std::make_unique<AddAddress> (&controller, Address::oscAddress));

    ASSERT_NE (add->getAddress(), nullptr);
    ASSERT_NE (add->getMadeLocation(), nullptr);
    ASSERT_NE (add->getMadeNodeRoot(), nullptr);
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (model->getNumLocations(), 1);
    EXPECT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (add->getMadeNodeRoot()->getName(), "AddressNamespace");
    EXPECT_EQ (add->getAddress()->getNode(), add->getMadeNodeRoot());
    EXPECT_EQ (add->getAddress()->getLocation(), add->getMadeLocation());

    // Remembered before the undo, to show further down that redo puts back these three objects and
    // does not build new ones.
    auto* address = add->getAddress();
    auto* location = add->getMadeLocation();
    auto* root = add->getMadeNodeRoot();

    undo();
    EXPECT_EQ (model->getNumNodes(), 0);
    EXPECT_EQ (model->getNumLocations(), 0);
    EXPECT_EQ (model->getNumAddresses(), 0);

    redo();
    ASSERT_EQ (model->getNumNodes(), 1);
    ASSERT_EQ (model->getNumLocations(), 1);
    ASSERT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (model->getAddress (0), address);
    EXPECT_EQ (model->getLocation (0), location);
    EXPECT_EQ (model->getNode (0), root);
}

TEST_F (AddCommandsTest, OscRootWithFreeRootAndOscLocationAddsOnlyTheAddress)
{
    // The root and the location are added directly and not by commands. The undo at the end must
    // leave both in the model and remove the address alone.
    auto* root = new NodeRoot ("Free", Node::continuous, 3, &controller, true);
    controller.addNodeRoot (root, -1);
    auto location = factory.createLocation (Location::osc);
    // Read before release(), which leaves the unique_ptr empty.
    auto* oscLocation = location.get();
    controller.addLocation (location.release(), -1);
    commands().commit();

    auto* add = perform (std::make_unique<AddAddress> (&controller, Address::oscAddress));

    // Null here means that the command used the root and the location it found instead of making
    // its own.
    EXPECT_EQ (add->getMadeLocation(), nullptr);
    EXPECT_EQ (add->getMadeNodeRoot(), nullptr);
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (model->getNumLocations(), 1);
    ASSERT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (add->getAddress()->getNode(), root);
    EXPECT_EQ (add->getAddress()->getLocation(), oscLocation);

    undo();
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (model->getNumLocations(), 1);
    EXPECT_EQ (model->getNumAddresses(), 0);
}

TEST_F (AddCommandsTest, TypeTagsFollowTheNamespaceType)
{
    struct Case { int namespaceType; const char* type; double to; bool clip; };
    // Each row holds the expected type, upper end of the range and clipping. The lower end is 0 in
    // all of them, so a MIDI tag is an int from 0 to 127 and a DMX tag one from 0 to 255, both
    // clipped, while a plain tag is a float from 0 to 1 that is not clipped.
    const Case cases[] = { { Node::plainNamespace, "f", 1.0, false },
                           { Node::midiNamespace, "i", 127.0, true },
                           { Node::dmxNamespace, "i", 255.0, true } };

    for (const auto& c : cases)
    {
        // Builds a tag without adding it to a string, so the history plays no part in this test.
        auto tag = AddTT::makeTypeTag (&controller, c.namespaceType);
        SCOPED_TRACE (c.namespaceType);
        EXPECT_EQ (tag->getName(), "TT");
        EXPECT_EQ (tag->getType(), c.type);
        EXPECT_DOUBLE_EQ (static_cast<double> (tag->getRangeFromValue().getValue()), 0.0);
        EXPECT_DOUBLE_EQ (static_cast<double> (tag->getRangeToValue().getValue()), c.to);
        EXPECT_EQ (static_cast<bool> (tag->getClipValue().getValue()), c.clip);
        EXPECT_TRUE (static_cast<bool> (tag->getUseRangesValue().getValue()));
    }
}

TEST_F (AddCommandsTest, TypeTagStringAndTagAreAddedAndRemovedUndoably)
{
    auto* root = new NodeRoot ("Root", Node::continuous, 3, &controller, true);
    controller.addNodeRoot (root, -1);
    commands().commit();
    // Strings are appended, so the count before the command is also the index of the new string
    // after it.
    const int before = root->getNumTypeTagStrings();

    auto* addString = perform (std::make_unique<AddTTS> (&controller, root, Node::plainNamespace));
    auto* tts = addString->getTypeTagString();
    ASSERT_NE (tts, nullptr);
    ASSERT_EQ (root->getNumTypeTagStrings(), before + 1);
    EXPECT_EQ (root->getTypeTagString (before), tts);
    // A new string comes with one tag already. The tag of AddTT below is therefore the second, at
    // index 1.
    EXPECT_EQ (tts->getNumTypeTags(), 1);

    auto* addTag = perform (std::make_unique<AddTT> (&controller, tts, Node::plainNamespace));
    EXPECT_EQ (tts->getNumTypeTags(), 2);
    EXPECT_EQ (tts->getTypeTag (1), addTag->getTypeTag());

    // The two commands are two steps: the first undo takes out the added tag and leaves the
    // string, the second takes out the string. The single redo brings back the string as the same
    // object.
    undo();
    EXPECT_EQ (tts->getNumTypeTags(), 1);
    undo();
    EXPECT_EQ (root->getNumTypeTagStrings(), before);
    redo();
    ASSERT_EQ (root->getNumTypeTagStrings(), before + 1);
    EXPECT_EQ (root->getTypeTagString (before), tts);
}

TEST_F (AddCommandsTest, UndoneEntityStaysWithTheCommandAndRedoAppendsTheSameObject)
{
    // The router stays in the model throughout as a neighbour, so that the place of the matrix can
    // be checked: redo has to put it at index 1, behind the router.
    auto* first = perform (std::make_unique<AddME> (&controller, MappingEntity::routerKind))->getEntity();
    auto* add = perform (std::make_unique<AddME> (&controller, MappingEntity::matrixKind));
    auto* entity = add->getEntity();
    ASSERT_EQ (model->getNumMappingEntities(), 2);

    undo();
    EXPECT_EQ (model->getNumMappingEntities(), 1);
    // The command still refers to the entity while the model no longer lists it.
    EXPECT_EQ (add->getEntity(), entity);

    redo();
    ASSERT_EQ (model->getNumMappingEntities(), 2);
    EXPECT_EQ (model->getMappingEntity (0), first);
    EXPECT_EQ (model->getMappingEntity (1), entity);

    undo();
    // Drops the undone command along with the matrix it kept, so neither add nor entity may be
    // used from here on. The router is in the model and has to survive the loss of its command.
    commands().clear();
    EXPECT_EQ (model->getNumMappingEntities(), 1);
}

TEST_F (AddCommandsTest, EveryEntityKindIsMadeWithItsNameAndItsLists)
{
    struct Case { int kind; const char* name; };
    // The names do not all follow the constants: controllerKind gives "GlobalEditor" and
    // groupControllerKind gives "Group".
    const Case cases[] = {
        { MappingEntity::matrixKind, "Matrix" },
        { MappingEntity::controllerKind, "GlobalEditor" },
        { MappingEntity::expanderKind, "Expander" },
        { MappingEntity::routerKind, "Router" },
        { MappingEntity::groupControllerKind, "Group" },
        { MappingEntity::recorderKind, "Recorder" },
    };

    for (const auto& c : cases)
    {
        auto* add = perform (std::make_unique<AddME> (&controller, c.kind));
        auto* entity = add->getEntity();
        ASSERT_NE (entity, nullptr) << c.name;
        EXPECT_EQ (entity->getMappingEntityType(), c.kind) << c.name;
        EXPECT_EQ (entity->getName(), c.name) << c.name;
        EXPECT_GT (entity->getNumChildren(), 0) << c.name << " has its lists";
        ASSERT_EQ (model->getNumMappingEntities(), 1) << c.name;
        EXPECT_EQ (model->getMappingEntity (0), entity) << c.name;

        undo();
        EXPECT_EQ (model->getNumMappingEntities(), 0) << c.name;
        redo();
        EXPECT_EQ (model->getMappingEntity (0), entity) << c.name;
        // Undo empties the model and clear() drops the command, so the next kind starts from no
        // entities and can expect a count of 1 again.
        undo();
        commands().clear();
    }
}

TEST_F (AddCommandsTest, LocationAndChildAddressAreAppendedAndTakenOutAgain)
{
    auto* addLocation = perform (std::make_unique<AddLocation> (&controller));
    ASSERT_EQ (model->getNumLocations(), 1);
    EXPECT_EQ (addLocation->getLocation()->getLocationType(), Location::osc);

    // The parent is added in a step of its own, so the undo further down takes back the child and
    // leaves the parent to be looked at.
    auto* parent = perform (std::make_unique<AddAddress> (&controller, Address::oscAddress))->getAddress();
    auto* addChild = perform (std::make_unique<AddAddressChild> (&controller, parent, Address::oscAddress));
    ASSERT_NE (addChild->getChild(), nullptr);
    EXPECT_EQ (parent->getNumSubAddresses(), 1);
    EXPECT_EQ (parent->getSubAddress (0), addChild->getChild());

    undo();
    EXPECT_EQ (parent->getNumSubAddresses(), 0);
    redo();
    // The same child object returns to its parent, at the index it had.
    EXPECT_EQ (parent->getSubAddress (0), addChild->getChild());
}

namespace
{
    class AddCommandsMidiTest : public MidiFixture
    {
    protected:
        // Same duty as in AddCommandsTest, for the other base class.
        ~AddCommandsMidiTest() override { commands().clear(); }
    };
}

TEST_F (AddCommandsMidiTest, TypeTagStringOnMidiNodeIsAnIntFrom0To127Clipped)
{
    const int before = note->getNumTypeTagStrings();
    commands().commit();
    // Passes on the namespace type of the node itself, so the MIDI settings are checked on a tag
    // that AddTTS has put on a node, and not just on the result of makeTypeTag.
    commands().perform (std::make_unique<AddTTS> (&controller, note, note->getNamespaceType()));
    commands().commit();

    ASSERT_EQ (note->getNumTypeTagStrings(), before + 1);
    // The index is the former count, where the appended string sits, and 0 is the tag that came
    // with it.
    auto* tag = note->getTypeTagString (before)->getTypeTag (0);
    EXPECT_EQ (tag->getType(), "i");
    EXPECT_DOUBLE_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 127.0);
    EXPECT_TRUE (static_cast<bool> (tag->getClipValue().getValue()));
}
