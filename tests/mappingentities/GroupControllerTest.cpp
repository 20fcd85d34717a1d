/*
 * Checks that a group hands each message to its members in list order and reports whether one of
 * them took it. Recording entities stand in as members, either offered a message directly through
 * the group or reached by way of the router. Further tests cover nesting, deletion of the members
 * with their group, and the release of instances held by a member.
 */
#include "support/ModelFixture.h"

#include "Model/MappingEntities/GroupController.h"
#include "Model/MappingEntities/MatrixME.h"
#include "OSC/OscMessageForwarder.h"

namespace
{
    class GroupTest : public ModelFixture
    {
    protected:
        GroupTest()
        {
            group = new GroupController ("Group", &controller, true);
            model->insertMappingEntity (group, -1);
        }

        OfferedEntity* addMember (GroupController* into, const juce::String& name, bool takes)
        {
            auto* entity = new OfferedEntity (name, &controller);
            entity->takes = takes;
            into->addSubEntity (entity);
            return entity;
        }

        // Calls the group directly, past the router. With the default null instance the members
        // record the message as "unmatched".
        bool offer (AddressInstance* instance = nullptr)
        {
            return group->handleMessage ("/a", "i", { 1 }, location, instance, 1);
        }

        GroupController* group = nullptr;
    };
}

TEST_F (GroupTest, OffersEveryMemberInOrderAndTellsWhetherAnyTookIt)
{
    EXPECT_FALSE (offer()) << "an empty group";

    auto* first = addMember (group, "First", false);
    auto* second = addMember (group, "Second", true);
    auto* third = addMember (group, "Third", false);
    EXPECT_TRUE (offer());

    for (auto* member : { first, second, third })
        EXPECT_EQ (member->offers, juce::StringArray ("/a i 1 unmatched")) << member->getName() << ": no early stop";

    EXPECT_EQ (group->indexOfSubEntity (third), 2);
    group->moveSubEntity (third, 0);
    EXPECT_EQ (group->getSubEntity (0), third);
    // Neither count can be negative, so a sum of 0 shows that the group holds no instances itself.
    EXPECT_EQ (group->getNumSourceInstances() + group->getNumDestinationInstances(), 0);
}

TEST_F (GroupTest, NestedGroupsPassTheMessageDown)
{
    auto* inner = new GroupController ("Inner", &controller, true);
    group->addSubEntity (inner);
    auto* deep = addMember (inner, "Deep", true);
    addMember (group, "Beside", false);

    // "Beside" refuses, so the true result has to come up from "Deep" through both groups.
    EXPECT_TRUE (offer());
    EXPECT_EQ (deep->offers.size(), 1);

    // Members hear only through their group: the router walks the model's list.
    deep->offers.clear();
    controller.getForwarderHandle().forwardMessage ("/unknown", "i", { 2 }, location, 1, OscMessageForwarder::received,
                                                    OscMessageForwarder::input, OscMessageForwarder::sendOut);
    // The 1 in the text is not the value, which is 2 here. A single entry also shows that "Deep"
    // was not offered the message twice.
    EXPECT_EQ (deep->offers, juce::StringArray ("/unknown i 1 unmatched"));
}

TEST_F (GroupTest, DeletingAGroupDeletesItsMembers)
{
    juce::WeakReference<Comp::Component> member (addMember (group, "Member", false));
    auto* inner = new GroupController ("Inner", &controller, true);
    group->addSubEntity (inner);
    juce::WeakReference<Comp::Component> deep (addMember (inner, "Deep", false));

    // A group's ID is part of the paths below it; its list is not.
    EXPECT_EQ (deep->getAddressString(), "/Group/Inner/Deep");

    model->removeMappingEntity (group, true, true);
    EXPECT_EQ (member.get(), nullptr);
    // "Deep" lies two levels down, so the deletion has to go through the inner group as well.
    EXPECT_EQ (deep.get(), nullptr);
}

TEST_F (GroupTest, InstancesOfMembersAreLetGoWhenTheirStringGoes)
{
    auto* tts = makeSignature ("f");
    auto* matrix = new MatrixME ("Matrix", &controller, true);
    group->addSubEntity (matrix);
    auto* source = makeInstance (tts, AddressInstance::sourceSide);
    matrix->insertSourceInstance (source, -1);
    commands().commit();

    controller.removeTypeTagString (tts, false);
    EXPECT_FALSE (matrix->hasSourceInstance (source));
    // The controller takes the string out without deleting it, so the test deletes it at the end.
    std::unique_ptr<TypeTagString> removed (tts);
}
