/*
 * Checks how a ControllerME keeps up with the model: it lists the addresses, holds their instances
 * in a source and a destination list, and must stay consistent through edits, undo and redo. The
 * fixture builds a small model and registers a spy that logs each callback as a line of text. A
 * test then makes a change through the controller, the entity or the undo history, and compares
 * the two lists, the logged lines and the number of pending commands. The log grows during a test,
 * so one that looks at a single step clears it first. A parameterised suite at the end runs five
 * reactions with and without an undo in progress.
 */
#include "support/ModelFixture.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Operations/Commands/AssignAI.h"

#include <tuple>

namespace
{
    /** Everything the entity tells, as lines, in order. */
    struct EntitySpy final : ControllerME::Listener, MappingEntity::Listener
    {
        // Null becomes the text "null", so a cleared selection is logged as
        // "selectedAddressChanged null".
        static juce::String nameOf (const Comp::Component* c) { return c != nullptr ? c->getName() : juce::String ("null"); }

        // The tests compare these lines as whole strings, so a change to the wording or spacing
        // here must be made in their expected lists too.
        void addressAdded (Address* a) override                      { lines.add ("addressAdded " + nameOf (a)); }
        void addressesChanged() override                             { lines.add ("addressesChanged"); }
        void addressMoved (Address* a, int i) override               { lines.add ("addressMoved " + nameOf (a) + " " + juce::String (i)); }
        void selectedAddressChanged (Address* a) override            { lines.add ("selectedAddressChanged " + nameOf (a)); }
        void addressInstancesChanged (Address* a) override           { lines.add ("addressInstancesChanged " + nameOf (a)); }
        void viewStateChanged (Address* a) override                  { lines.add ("viewStateChanged " + nameOf (a)); }
        void selectedValueChanged (int v) override                   { lines.add ("selectedValueChanged " + juce::String (v)); }
        void showAllChanged() override                               { lines.add ("showAllChanged"); }

        // The side and the stage come first and the instance name after a space, so a test can cut
        // the line at the first space. The entity argument is left out, as the spy listens to one
        // entity only.
        void sourceInstanceWillBeRemoved (const juce::String& n, MappingEntity*) override      { lines.add ("sourceWillBeRemoved " + n); }
        void sourceInstanceRemoved (const juce::String& n, MappingEntity*) override            { lines.add ("sourceRemoved " + n); }
        void destinationInstanceWillBeRemoved (const juce::String& n, MappingEntity*) override { lines.add ("destinationWillBeRemoved " + n); }
        void destinationInstanceRemoved (const juce::String& n, MappingEntity*) override       { lines.add ("destinationRemoved " + n); }

        juce::StringArray lines;
    };

    /** A command that adds a type-tag string to a node, holding it while undone. */
    class AddTypeTagString final : public UndoableOperation
    {
    public:
        // Two members start with the same pointer: held owns the string while it is off the node,
        // and added still knows it once held has given it away.
        AddTypeTagString (Controller& c, TypeTagString* tts, Node* n)
            : UndoableOperation (&c), held (tts), added (tts), node (n)
        {
            // Running the command releases the string to the node, and undoing it takes the same
            // object back. Pointers to the string therefore stay valid through any number of undos
            // and redos, which the tests rely on when they look up instances by it.
            setFunctions ([this, &c] { c.addTypeTagString (held.release(), node); return true; },
                          [this, &c] { c.removeTypeTagString (added, false); held.reset (added); return true; });
        }

    private:
        // Empty while the node has the string. If the command is destroyed in its undone state,
        // the string is freed with it.
        std::unique_ptr<TypeTagString> held;
        TypeTagString* added;
        Node* node;
    };

    /** The model fixture's namespace (root, x, y with the string "Sig" on y) and
        addresses Dev (on the root), Bus (on the root) with the sub-addresses Ch1 (on x)
        and Ch2 (no node), and Aux (on the root); then a Global Editor in "Controllers". */
    class GlobalEditorTest : public ModelFixture
    {
    public:
        // The addresses exist before the entity does, so the entity has to pick them up when it is
        // added. The spy is registered last, which keeps the whole setup out of its log.
        GlobalEditorTest()
        {
            tts = makeSignature ("f");

            bus = addAddress ("Bus", root, true);
            ch1 = addAddress ("Ch1", x, false, bus);
            ch2 = addAddress ("Ch2", nullptr, false, bus);
            aux = addAddress ("Aux", root);

            entity = new ControllerME ("GlobalEditor", &controller, true);
            controller.addMappingEntity (entity, -1);
            // Closes the setup's undo step. Each test starts with no pending commands, and its
            // undo() takes back only what the test itself did.
            commands().commit();

            // The spy is two kinds of listener, so the cast says which one each call registers.
            entity->addListener (static_cast<ControllerME::Listener*> (&spy));
            entity->addListener (static_cast<MappingEntity::Listener*> (&spy));
        }

        // The spy is destroyed before the base fixture, so it must be unregistered first. The
        // entity must still be alive here, even in tests that remove it: there the command in the
        // undo history keeps it.
        ~GlobalEditorTest() override
        {
            entity->removeListener (static_cast<ControllerME::Listener*> (&spy));
            entity->removeListener (static_cast<MappingEntity::Listener*> (&spy));
        }

        // The address is placed in its parent or the model first, and only then given its node and
        // location. Only a top-level address gets the location. A null node leaves the address
        // unbound, as with Ch2.
        TestAddress* addAddress (const juce::String& name, Node* node, bool withSubAddresses = false, TestAddress* parent = nullptr)
        {
            auto* a = new TestAddress (name, &controller, Address::oscAddress, withSubAddresses);

            if (parent != nullptr)
                parent->insertSubAddress (a, -1);
            else
                model->insertAddress (a, -1);

            if (node != nullptr)
                a->setNode (node, false);

            if (parent == nullptr)
                a->setLocation (location, false);

            return a;
        }

        juce::Array<Address*> listedAddresses() const
        {
            juce::Array<Address*> listed;

            for (int i = 0; i < entity->getNumAddresses(); ++i)
                listed.add (entity->getAddress (i));

            return listed;
        }

        /** The instances held on one side, read from the list itself. */
        juce::Array<AddressInstance*> held (int direction) const
        {
            // Reads the lists directly because getNumSourceInstances() reports 0 for this entity
            // whatever its source list holds. Any direction other than sourceSide reads the
            // destination list.
            auto* list = direction == AddressInstance::sourceSide ? entity->getSourceList() : entity->getDestinationList();
            juce::Array<AddressInstance*> instances;

            for (int i = 0; i < list->getNumChildren(); ++i)
                instances.add (dynamic_cast<AddressInstance*> (list->getChild (i)));

            return instances;
        }

        // The string is matched by pointer, so two strings with the same tags still count as
        // different. The result is null when the address has no such instance, which is the case
        // for every string on an address without a node.
        static AddressInstance* instanceOf (Address* a, int direction, TypeTagString* signature)
        {
            for (int i = 0; i < a->getNumAddressInstances(); ++i)
                if (auto* ai = a->getAddressInstance (i); ai->getDirection() == direction && ai->getTypeTagString() == signature)
                    return ai;

            return nullptr;
        }

        /** Whether the entity holds the address's instances of the string on both sides. */
        bool holdsBothSides (Address* a, TypeTagString* signature) const
        {
            // Also false when the address lacks one of the two instances, so a test can use it to
            // show that Ch2 got nothing.
            auto* source = instanceOf (a, AddressInstance::sourceSide, signature);
            auto* destination = instanceOf (a, AddressInstance::destinationSide, signature);
            return source != nullptr && destination != nullptr
                && held (AddressInstance::sourceSide).contains (source)
                && held (AddressInstance::destinationSide).contains (destination);
        }

        // The new string belongs to nobody until the caller adds it to a node or hands it to a
        // command.
        TypeTagString* newSignature (const juce::String& name)
        {
            auto* signature = new TypeTagString (name, &controller, true);
            auto* tag = new TypeTag (0, "i", &controller);
            tag->setType ("i");
            signature->addTypeTag (tag);
            return signature;
        }

        // The first commit closes whatever was pending, so the action starts a step of its own.
        // The second puts the follow-up commands that the action set off into that same step, so
        // one undo() takes back all of them.
        void perform (std::unique_ptr<juce::UndoableAction> action)
        {
            commands().commit();
            commands().perform (std::move (action));
            commands().commit();
        }

        // The reactions of the flag table.
        void addTypeTagStringToY() { controller.addTypeTagString (newSignature ("Added"), y); }
        void removeSourceOfBus()   { entity->removeSource (instanceOf (bus, AddressInstance::sourceSide, tts)); }
        void bindAuxToX()          { aux->setNode (x, false); }
        void requestDeletionOfBusDestination() { instanceOf (bus, AddressInstance::destinationSide, tts)->requestDeletion(); }

        void addNodeBelowY()
        {
            // The string is put on z before z joins the namespace, so the entity has to find it
            // through the new node and not through a separate string change.
            auto* z = new Node ("z", Node::continuous, 3, &controller, true);
            z->addTypeTagString (newSignature ("OnZ"));
            controller.addNode (z, y, -1);
        }

        TypeTagString* tts = nullptr;
        TestAddress *bus = nullptr, *ch1 = nullptr, *ch2 = nullptr, *aux = nullptr;
        // Not owned here: the model holds the entity, or the holder of a removing command does
        // while it is out of the model.
        ControllerME* entity = nullptr;
        EntitySpy spy;
    };
}

TEST_F (GlobalEditorTest, FollowsEveryAddressEachParentBeforeItsSubAddresses)
{
    // Ch1 and Ch2 stand right after Bus and before Aux, although Aux is a top-level address like
    // Bus. Dev is the base fixture's own address.
    EXPECT_EQ (listedAddresses(), (juce::Array<Address*> { address, bus, ch1, ch2, aux }));

    // Ch2 is left out because it has no node. Ch1 is bound to x and still has instances for the
    // string on y: an address covers the strings on the nodes below its own as well.
    for (auto* a : { static_cast<Address*> (address), static_cast<Address*> (bus), static_cast<Address*> (ch1), static_cast<Address*> (aux) })
        EXPECT_TRUE (holdsBothSides (a, tts)) << a->getName();

    EXPECT_EQ (ch2->getNumAddressInstances(), 0) << "no node, no instances";
    // Five addresses less Ch2, with one string each, make four instances a side.
    EXPECT_EQ (held (AddressInstance::sourceSide).size(), 4);

    // The source side stays out of the generic interface; the entity claims no message.
    EXPECT_EQ (entity->getNumSourceInstances(), 0);
    EXPECT_EQ (entity->getSourceInstance (0), nullptr);
    EXPECT_EQ (entity->getNumDestinationInstances(), 4);
    EXPECT_EQ (entity->getMappingEntityType(), 2);
    EXPECT_FALSE (entity->handleMessage ("/x/y", "f", { 1.0f }, location, instanceOf (address, 2, tts), 1));
}

TEST_F (GlobalEditorTest, AddingAListedAddressChangesNothing)
{
    // The entity has followed Bus since the setup, so this must neither tell a listener nor push a
    // command.
    entity->addAddress (bus);

    EXPECT_TRUE (spy.lines.isEmpty());
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (entity->getNumAddresses(), 5);
}

TEST_F (GlobalEditorTest, ADeletedInstanceLeavesSourceSideFirstAndUndoPutsItBackOnItsOwnSide)
{
    auto* source = instanceOf (bus, AddressInstance::sourceSide, tts);
    const auto sourcesBefore = held (AddressInstance::sourceSide);
    const auto destinationsBefore = held (AddressInstance::destinationSide);

    // Only the instance is asked to go. The entity, which listens to it, has to let go of it by
    // itself.
    source->requestDeletion();
    commands().commit();

    juce::StringArray willBeRemoved;

    // The log is reduced to the first word of each notice. Both sides appear in it although the
    // instance is held on the source side only, because the entity tries the removal on each side,
    // source first.
    for (auto& line : spy.lines)
        if (line.contains ("WillBeRemoved"))
            willBeRemoved.add (line.upToFirstOccurrenceOf (" ", false, false));

    ASSERT_FALSE (willBeRemoved.isEmpty());
    EXPECT_EQ (willBeRemoved[0], "sourceWillBeRemoved");
    EXPECT_TRUE (willBeRemoved.contains ("destinationWillBeRemoved"));
    EXPECT_EQ (spy.lines[spy.lines.size() - 1], "addressInstancesChanged Bus");
    EXPECT_FALSE (held (AddressInstance::sourceSide).contains (source));

    commands().undo();
    // The arrays compare pointers in order, so undo must bring back the same objects at their old
    // positions, not equal ones.
    EXPECT_EQ (held (AddressInstance::sourceSide), sourcesBefore);
    EXPECT_EQ (held (AddressInstance::destinationSide), destinationsBefore)
        << "the removal from the side that never held it puts nothing there";
}

TEST_F (GlobalEditorTest, DuringUndoOrRedoARemovalOnlyTellsItWillHappen)
{
    auto* source = instanceOf (address, AddressInstance::sourceSide, tts);
    // Sets the flag by hand, with no real undo running, to single out what removeSource does under
    // it. It must be cleared again before the test goes on.
    commands().setUndoRedoInProgress (true);
    entity->removeSource (source);
    commands().setUndoRedoInProgress (false);

    // One line is the whole log: the notice goes out, but no "sourceRemoved" follows, the instance
    // stays in the list and no command is pushed.
    EXPECT_EQ (spy.lines, juce::StringArray { "sourceWillBeRemoved " + source->getName() });
    EXPECT_TRUE (held (AddressInstance::sourceSide).contains (source));
    EXPECT_EQ (commands().getNumPending(), 0);
}

TEST_F (GlobalEditorTest, FollowsNewAddressesNodesAndTypeTagStrings)
{
    auto* late = new TestAddress ("Late", &controller);
    late->setNode (root, false);
    controller.addAddress (late, nullptr, -1);
    // The setup's five addresses take indices 0 to 4, so the new one comes in at 5.
    EXPECT_EQ (entity->getAddress (5), late);
    EXPECT_TRUE (holdsBothSides (late, tts));

    spy.lines.clear();
    auto* added = newSignature ("Added");
    controller.addTypeTagString (added, y);
    // These addresses were listed before. They are told as added again because each got instances
    // for the new string. Ch2 is missing as it has no node.
    EXPECT_EQ (spy.lines, (juce::StringArray { "addressAdded Dev", "addressAdded Bus", "addressAdded Ch1",
                                               "addressAdded Aux", "addressAdded Late" }));

    for (auto* a : listedAddresses())
        EXPECT_EQ (holdsBothSides (a, added), a != ch2) << a->getName();

    spy.lines.clear();
    auto* z = new Node ("z", Node::continuous, 3, &controller, true);
    auto* onZ = newSignature ("OnZ");
    z->addTypeTagString (onZ);
    // z goes below x, so it is reached both by Ch1, which is bound to x, and by Dev on the root.
    controller.addNode (z, x, -1);
    EXPECT_TRUE (spy.lines.contains ("addressAdded Ch1"));
    EXPECT_TRUE (holdsBothSides (ch1, onZ));
    EXPECT_TRUE (holdsBothSides (address, onZ));

    spy.lines.clear();
    controller.removeNode (z);
    EXPECT_TRUE (spy.lines.contains ("addressesChanged"));
}

TEST_F (GlobalEditorTest, AnAddressGivenANodeMovesToTheEndWithInstancesForIt)
{
    auto* onX = newSignature ("OnX");
    x->addTypeTagString (onX);

    ch2->setNode (x, false);

    // Ch2 stood at index 3, before Aux. Getting a node takes it out and appends it, so it ends up
    // at 4 and Aux moves up to 3.
    EXPECT_EQ (entity->getAddress (4), ch2);
    // Binding to x covers x's own string and, through y, the fixture's string too.
    EXPECT_TRUE (holdsBothSides (ch2, onX));
    EXPECT_TRUE (holdsBothSides (ch2, tts));
}

TEST_F (GlobalEditorTest, ARemovedAddressIsDroppedAndNoLongerSelected)
{
    entity->setSelectedAddress (aux);
    EXPECT_EQ (entity->getSelectedAddress(), aux);
    // Fetched before the removal, while the address can still be asked. Afterwards both pointers
    // are only compared, not followed.
    auto* auxSource = instanceOf (aux, AddressInstance::sourceSide, tts);

    spy.lines.clear();
    controller.removeAddress (aux);

    EXPECT_FALSE (listedAddresses().contains (aux));
    EXPECT_EQ (entity->getSelectedAddress(), nullptr);
    EXPECT_TRUE (spy.lines.contains ("selectedAddressChanged null"));
    EXPECT_TRUE (spy.lines.contains ("addressesChanged"));
    EXPECT_FALSE (held (AddressInstance::sourceSide).contains (auxSource));
    // Aux had one destination instance, so four become three.
    EXPECT_EQ (entity->getNumDestinationInstances(), 3);
}

TEST_F (GlobalEditorTest, AnEditAndItsFollowUpsAreOneStepAndItsRedoPushesNothing)
{
    auto* added = newSignature ("Added");
    perform (std::make_unique<AddTypeTagString> (controller, added, y));

    // The instance, the list and the count are noted now, so that the redo can be checked for
    // bringing back the same objects and not newly made ones.
    auto* made = instanceOf (address, AddressInstance::sourceSide, added);
    const auto sourcesAfter = held (AddressInstance::sourceSide);
    const int instancesAfter = address->getNumAddressInstances();
    ASSERT_NE (made, nullptr);
    EXPECT_TRUE (holdsBothSides (address, added));

    commands().undo();
    EXPECT_EQ (instanceOf (address, AddressInstance::sourceSide, added), nullptr);
    EXPECT_EQ (held (AddressInstance::sourceSide).size(), 4);
    drain();

    commands().redo();
    // The redo replays the follow-ups stored in the step. If the entity reacted to them as to a
    // new edit, its commands would show up here as pending.
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (address->getNumAddressInstances(), instancesAfter) << "no second set of instances";
    EXPECT_EQ (instanceOf (address, AddressInstance::sourceSide, added), made);
    EXPECT_EQ (held (AddressInstance::sourceSide), sourcesAfter);
}

TEST_F (GlobalEditorTest, UndoingAnAssignmentPushesNoRemoval)
{
    auto* added = newSignature ("Added");
    // Put on the node directly and not by a command, so the undo below takes back only the
    // assignment and the string stays on y.
    y->addTypeTagString (added);
    perform (std::make_unique<AssignAI> (&controller, AddressInstance::sourceSide, entity, address, added, y));
    auto* made = instanceOf (address, AddressInstance::sourceSide, added);
    ASSERT_TRUE (held (AddressInstance::sourceSide).contains (made));

    // As the edit trees' menus do it.
    commands().undo();
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_FALSE (held (AddressInstance::sourceSide).contains (made));
    drain();

    commands().redo();
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_TRUE (held (AddressInstance::sourceSide).contains (made));
}

TEST_F (GlobalEditorTest, UndoingADirectionChangeKeepsTheInstancesTheEntityHeldBefore)
{
    const auto sources = held (AddressInstance::sourceSide);
    const auto destinations = held (AddressInstance::destinationSide);

    // The change is made as a command, so the instance changes it sets off in the entity fall into
    // the same undo step.
    perform (std::make_unique<UndoableOperation> (&controller,
        [this] { x->setMessageDirection (1); return true; },
        [this] { x->setMessageDirection (3); return true; }));
    // Ch1 is bound to x, the node whose direction changed.
    EXPECT_TRUE (spy.lines.contains ("addressInstancesChanged Ch1"));

    commands().undo();
    EXPECT_EQ (held (AddressInstance::sourceSide), sources);
    EXPECT_EQ (held (AddressInstance::destinationSide), destinations);
}

TEST_F (GlobalEditorTest, DeletingTheEntityLetsGoOfBothSidesAndUndoRestoresThem)
{
    const auto sources = held (AddressInstance::sourceSide);
    const auto destinations = held (AddressInstance::destinationSide);
    // Both lambdas need the same owner, so they share it. It is empty while the model has the
    // entity and owns it after the removal. If the command goes while the entity is out, the
    // entity is freed with it.
    auto holder = std::make_shared<std::unique_ptr<MappingEntity>>();
    // The removal overwrites this with the position it found, and the undo inserts the entity
    // there again.
    auto index = std::make_shared<int> (-1);

    perform (std::make_unique<UndoableOperation> (&controller,
        [this, holder, index] { *index = controller.removeMappingEntity (entity); holder->reset (entity); return true; },
        [this, holder, index] { controller.addMappingEntity (holder->release(), *index); return true; }));

    // The entity is out of the model but alive in the holder, so its lists can still be read.
    EXPECT_TRUE (held (AddressInstance::sourceSide).isEmpty());
    EXPECT_TRUE (held (AddressInstance::destinationSide).isEmpty());

    commands().undo();
    EXPECT_EQ (held (AddressInstance::sourceSide), sources);
    EXPECT_EQ (held (AddressInstance::destinationSide), destinations);
    EXPECT_EQ (model->getMappingEntity (0), entity);
}

TEST_F (GlobalEditorTest, ListeningAgainAsTheReaderDoesCoversTheSourceSide)
{
    auto* source = instanceOf (bus, AddressInstance::sourceSide, tts);
    // Stopping must be undone completely by listening again, for source instances too, although
    // the generic interface doesn't report them.
    entity->stopListeningToInstances();
    entity->listenToInstances();

    // No commit or undo follows: the entity must react to the request at once.
    source->requestDeletion();
    EXPECT_FALSE (held (AddressInstance::sourceSide).contains (source)) << "a deleted source instance is still let go of";
}

TEST_F (GlobalEditorTest, MovingAnAddressWithinTheEntityTellsItsListeners)
{
    const int changesBefore = owner.changeCount;
    controller.moveControllerAddress (aux, entity, 0);

    // Aux goes from index 4 to 0 and the others move down one place, with Bus still directly
    // before its sub-addresses.
    EXPECT_EQ (listedAddresses(), (juce::Array<Address*> { aux, address, bus, ch1, ch2 }));
    EXPECT_EQ (spy.lines, juce::StringArray { "addressMoved Aux 0" });
    // The move must also reach the owner as a change, not just the entity's listeners.
    EXPECT_GT (owner.changeCount, changesBefore);
}

TEST_F (GlobalEditorTest, DisplayOptionsTellTheWindows)
{
    entity->setShowAll (false);
    entity->setSelectedValue (2);
    entity->sendViewStateChanged (bus);

    EXPECT_FALSE (static_cast<bool> (entity->getShowAllValue().getValue()));
    EXPECT_EQ (entity->getSelectedValue(), 2);
    // One line for each of the three calls, in the order they were made.
    EXPECT_EQ (spy.lines, (juce::StringArray { "showAllChanged", "selectedValueChanged 2", "viewStateChanged Bus" }));
}

TEST_F (GlobalEditorTest, ACopyFollowsNoAddress)
{
    // clone() returns a bare pointer that the test has to own. The copy is not added to the model.
    std::unique_ptr<Comp::Component> copy (entity->clone());
    auto* copiedEntity = dynamic_cast<ControllerME*> (copy.get());

    ASSERT_NE (copiedEntity, nullptr);
    EXPECT_EQ (copiedEntity->getNumAddresses(), 0);
    EXPECT_TRUE (static_cast<bool> (copiedEntity->getShowAllValue().getValue()));
}

//==============================================================================
namespace
{
    /** A model reaction that pushes follow-up commands when no undo or redo runs. */
    struct PushingReaction
    {
        // Becomes part of the test's name, so it must be unique and consist of letters, digits and
        // underscores.
        const char* name;
        // A pointer to one of the fixture's methods, called on the running test object, so the
        // reaction works on that test's own model.
        void (GlobalEditorTest::*act)();
    };

    // An entry belongs here only if it pushes at least one command outside undo and redo, as the
    // run with the flag off demands.
    const PushingReaction pushingReactions[] = {
        { "TypeTagStringAdded", &GlobalEditorTest::addTypeTagStringToY },
        { "NodeAdded",          &GlobalEditorTest::addNodeBelowY },
        { "RemoveSource",       &GlobalEditorTest::removeSourceOfBus },
        { "AddressSetNode",     &GlobalEditorTest::bindAuxToX },
        { "RequestDeletion",    &GlobalEditorTest::requestDeletionOfBusDestination },
    };

    class PushingReactionTest : public GlobalEditorTest,
                                public ::testing::WithParamInterface<std::tuple<PushingReaction, bool>>
    {
    };
}

TEST_P (PushingReactionTest, PushesNothingWhileAnUndoOrRedoRuns)
{
    const auto& [reaction, undoOrRedoRuns] = GetParam();

    // The flag covers just the reaction itself. With it off, the same call must leave pending
    // commands, which shows that the zero in the other run comes from the flag and not from a
    // reaction that does nothing.
    commands().setUndoRedoInProgress (undoOrRedoRuns);
    (this->*reaction.act)();
    commands().setUndoRedoInProgress (false);

    if (undoOrRedoRuns)
        EXPECT_EQ (commands().getNumPending(), 0);
    else
        EXPECT_GT (commands().getNumPending(), 0) << "the reaction does push otherwise";
}

// Five reactions times two flag values give ten tests, with names ending for example in
// NodeAdded_DuringUndoOrRedo and NodeAdded_Otherwise.
INSTANTIATE_TEST_SUITE_P (Reactions, PushingReactionTest,
                          ::testing::Combine (::testing::ValuesIn (pushingReactions), ::testing::Bool()),
                          [] (const auto& info)
                          {
                              return std::string (std::get<0> (info.param).name)
                                   + (std::get<1> (info.param) ? "_DuringUndoOrRedo" : "_Otherwise");
                          });

TEST_F (GlobalEditorTest, ARemovedEntityFollowsNothingUntilItsRemovalIsUndone)
{
    const int before = entity->getNumAddresses();
    auto holder = std::make_shared<std::unique_ptr<MappingEntity>>();
    auto index = std::make_shared<int> (-1);

    perform (std::make_unique<UndoableOperation> (&controller,
        [this, holder, index] { *index = controller.removeMappingEntity (entity); holder->reset (entity); return true; },
        [this, holder, index] { controller.addMappingEntity (holder->release(), *index); return true; }));

    // While it is out of the model, new addresses, nodes and strings pass it by.
    auto* late = new TestAddress ("Late", &controller);
    late->setNode (root, false);
    controller.addAddress (late, nullptr, -1);
    controller.addTypeTagString (newSignature ("Added"), y);
    addNodeBelowY();

    // The address list is kept as it was and not emptied: it still counts the five from the setup,
    // without Late. Only the instances were let go of.
    EXPECT_EQ (entity->getNumAddresses(), before);
    EXPECT_TRUE (held (AddressInstance::sourceSide).isEmpty());
    EXPECT_TRUE (held (AddressInstance::destinationSide).isEmpty());
}
