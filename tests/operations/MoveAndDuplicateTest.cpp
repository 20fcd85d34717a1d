/*
 * Runs move and duplicate commands against a small model and compares owner, index and name after
 * performing, undoing and redoing them. Most tests keep a table of cases whose lambdas build the
 * command, so that several kinds of component go through the same loop. The commands usually go
 * through the undo manager, and undo and redo also drain the posted work before the expectations
 * are read. Where the subject is a command whose item or parent has gone, or one that is never
 * performed, the command is used directly. Ownership of copies is followed with weak references,
 * which turn null when the component is deleted.
 */
#include "support/ControllerEventLog.h"
#include "support/ModelFixture.h"

#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"

namespace
{
    // The tests share the components of the base fixture: y is a sub-node of x, and x is a
    // sub-node of root, whose name is "Namespace".
    class MoveAndDuplicate : public ModelFixture
    {
    protected:
        /** A user action: commit, then perform through the undo manager. */
        void act (std::unique_ptr<UndoableOperation> command)
        {
            // The first commit closes whatever an earlier action left pending, so the next undo
            // takes back this command alone. The second closes the step together with the
            // follow-ups pushed while it ran.
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
        }

        // Draining belongs to the step: expectations read right after it would otherwise miss work
        // that the undo or redo only posted.
        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        // Goes up two levels, because a component sits in a list and the list belongs to the
        // owner: for y that is the list of sub-nodes, then x, so the result is "x". A component
        // without a list, or a list without an owner, gives "none".
        static juce::String ownerName (const Comp::Component* c)
        {
            auto* list = c->getParent();
            auto* owner = list != nullptr ? list->getParent() : nullptr;
            return owner != nullptr ? owner->getName() : juce::String ("none");
        }

        // The position within the list that holds the component. The parent is used unchecked, so
        // call this only while the component is in a list.
        static int indexOf (const Comp::Component* c) { return c->getParent()->indexOfChild (c); }

        // Index -1 appends. The parent owns the node from here on, and the returned pointer is
        // good only until the node is deleted, for instance by removeSubNode with true.
        Node* addNode (const juce::String& name, Node* parent)
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            parent->insertSubNode (node, -1);
            return node;
        }
    };

    /** Watches whether a copy is still alive, to see what the commands free. */
    struct Probe
    {
        // A weak reference can still be asked after the component has been deleted, which a plain
        // pointer could not.
        juce::WeakReference<Comp::Component> ref;
        bool alive() const { return ref.get() != nullptr; }
    };
}

TEST_F (MoveAndDuplicate, AMoveThatRenamesIsUndoneWithItsNameAndPlace)
{
    // The namesakes wait where the items go, so the move makes the names unique.
    addNode ("y", root);
    // The address under test needs a new owner that already has a child called "Dev", so that its
    // own name is taken there.
    auto* rack = new TestAddress ("Rack", &controller, Address::oscAddress, true);
    model->insertAddress (rack, -1);
    rack->insertSubAddress (new TestAddress ("Dev", &controller), -1);

    struct Case
    {
        const char* what;
        Comp::Component* item;
        // Builds the command when the case runs, not when the table is made, so each command
        // starts from the model as the previous case left it.
        std::function<std::unique_ptr<UndoableOperation>()> move;
        const char* formerOwner;
        const char* newOwner;
    };

    const Case cases[] = {
        { "node into a namespace holding a namesake", y,
          [&] { return std::make_unique<MoveComponent<Node, Node>> (&controller, y, root, 0); }, "x", "Namespace" },
        { "address under an address holding a namesake", address,
          [&] { return std::make_unique<MoveComponent<Address, Address>> (&controller, address, rack, 0); }, "QEL", "Rack" },
    };

    for (const auto& c : cases)
    {
        const auto name = c.item->getName();
        // Name and index have to be read before the move, since the move changes both and the undo
        // is measured against them.
        const int index = indexOf (c.item);

        act (c.move());
        EXPECT_EQ (ownerName (c.item), c.newOwner) << c.what;
        // Only a change of name is required, not a particular new name: y arrives where another
        // "y" already stands and cannot keep its own.
        EXPECT_NE (c.item->getName(), name) << c.what;

        undo();
        EXPECT_EQ (ownerName (c.item), c.formerOwner) << c.what;
        EXPECT_EQ (indexOf (c.item), index) << c.what;
        EXPECT_EQ (c.item->getName(), name) << c.what;

        redo();
        EXPECT_EQ (ownerName (c.item), c.newOwner) << c.what << ": redo moves it again";
        // Takes the redone move back as well, so that the next case finds the model unchanged.
        undo();
    }
}

TEST_F (MoveAndDuplicate, AReorderIsUndoneToTheFormerIndexAndKeepsTheName)
{
    // Three tags, so moving the first to index 2 takes it past both others to the end.
    auto* tts = makeSignature ("fis");
    // The fixture's location needs a sibling, or there would be no index 1 to move it to.
    auto* secondLocation = new TestLocation ("", "Loc2", &controller);
    model->insertLocation (secondLocation, -1);
    addNode ("a", x);
    // The sub-nodes of x are now y, a and b. Moving b to the front takes it from index 2 to 0, and
    // the undo has to find 2 again.
    auto* b = addNode ("b", x);

    juce::Array<NodePreset*> presets;
    for (auto* name : { "S1", "S2", "S3" })
    {
        presets.add (new NodePreset (name, &controller, true));
        controller.addPreset (presets.getLast(), -1);
    }

    struct Case
    {
        const char* what;
        Comp::Component* item;
        std::function<std::unique_ptr<UndoableOperation>()> move;
        // The index the item has once the move is done, counted in the finished list: the first of
        // three presets moved to 2 ends up last.
        int newIndex;
    };

    // Locations and presets pass a null parent, which here stands for their top-level list. The
    // last case moves a preset from 1 to 1: neither the move nor its undo may shift it.
    const Case cases[] = {
        { "type tag", tts->getTypeTag (0),
          [&] { return std::make_unique<MoveComponent<TypeTag, TypeTagString>> (&controller, tts->getTypeTag (0), tts, 2); }, 2 },
        { "location", location,
          [&] { return std::make_unique<MoveComponent<Location, Location>> (&controller, location, nullptr, 1); }, 1 },
        { "sub-node", b,
          [&] { return std::make_unique<MoveComponent<Node, Node>> (&controller, b, x, 0); }, 0 },
        { "preset", presets[0],
          [&] { return std::make_unique<MoveComponent<PresetBase, PresetBase>> (&controller, presets[0], nullptr, 2); }, 2 },
        { "preset to where it stands", presets[1],
          [&] { return std::make_unique<MoveComponent<PresetBase, PresetBase>> (&controller, presets[1], nullptr, 1); }, 1 },
    };

    for (const auto& c : cases)
    {
        const auto name = c.item->getName();
        const auto owner = ownerName (c.item);
        const int index = indexOf (c.item);

        act (c.move());
        EXPECT_EQ (indexOf (c.item), c.newIndex) << c.what;
        // A reorder stays within one list, so the owner must be the same as before, whatever the
        // index.
        EXPECT_EQ (ownerName (c.item), owner) << c.what;

        undo();
        EXPECT_EQ (indexOf (c.item), index) << c.what;
        // The item never meets a new set of siblings, so there is no reason for it to come back
        // renamed.
        EXPECT_EQ (c.item->getName(), name) << c.what;
    }
}

TEST_F (MoveAndDuplicate, ReordersOfPresetsLanesAndClipsTellTheListenersEachWay)
{
    // Writes each move down as kind, name and index in one line, so that a whole sequence of
    // notices can be compared at once. The lane choice exists only for clips and is kept apart.
    struct Hub final : Controller::Listener
    {
        void presetMoved (PresetBase* p, int index) override { note ("preset", p, index); }
        void clipLaneMoved (ClipLane* l, int index) override { note ("lane", l, index); }
        void messageClipMoved (MessageClip* c, int index, LaneChoice choice) override
        {
            note ("clip", c, index);
            choices.add (choice);
        }
        void note (const char* kind, Comp::Component* c, int index) { moves.add (juce::String (kind) + " " + c->getName() + " " + juce::String (index)); }
        juce::StringArray moves;
        juce::Array<int> choices;
    } hub;

    // Two items of each kind are the least that allow a reorder: the first goes from 0 to 1 and
    // back.
    for (auto* name : { "A", "B" })
    {
        controller.addPreset (new NodePreset (name, &controller, true), -1);
        controller.addClipLane (new ClipLane (name, &controller, model->getGlobalTransport(), address, true));
        controller.addMessageClip (new MessageClip (name, &controller, MessageClip::interpolatedLane, true), MessageClip::interpolatedLane, -1);
    }

    // Looks the item up at the time of the call, so a factory in the table works on whatever is
    // first when its case runs.
    auto firstOf = [this] (Model::ListIndex list) { return model->getList (list)->getChild (0); };
    struct Case { const char* kind; Comp::Component* item; std::function<std::unique_ptr<UndoableOperation>()> move; };
    const Case cases[] = {
        { "preset", firstOf (Model::statesList), [&] {
              return std::make_unique<MoveComponent<PresetBase, PresetBase>> (&controller, dynamic_cast<PresetBase*> (firstOf (Model::statesList)), nullptr, 1); } },
        { "lane", firstOf (Model::recordingLanesList), [&] {
              return std::make_unique<MoveComponent<ClipLane, ClipLane>> (&controller, dynamic_cast<ClipLane*> (firstOf (Model::recordingLanesList)), nullptr, 1); } },
        { "clip", firstOf (Model::recordingsList), [&] {
              return std::make_unique<MoveComponent<MessageClip, MessageClip>> (&controller, dynamic_cast<MessageClip*> (firstOf (Model::recordingsList)), nullptr, 1); } },
    };

    controller.addListener (&hub);

    for (const auto& c : cases)
    {
        // Leaves just the notices of this case in the list. The lane choices are not cleared and
        // add up over all cases.
        hub.moves.clear();
        act (c.move());
        EXPECT_EQ (indexOf (c.item), 1) << c.kind;
        undo();
        EXPECT_EQ (indexOf (c.item), 0) << c.kind;

        // For a preset called "A" the lines are "preset A 1" from the move and "preset A 0" from
        // the undo. Comparing the whole list also rules out extra or repeated notices.
        const auto expected = juce::String (c.kind) + " " + c.item->getName();
        EXPECT_EQ (hub.moves, (juce::StringArray { expected + " 1", expected + " 0" }));
    }

    // The hub lives on the stack of this test, so the controller must let go of it before the test
    // returns.
    controller.removeListener (&hub);
    // Two entries, since one of the three cases is a clip: one from its move and one from the
    // undo, both naming the lane it never left.
    EXPECT_EQ (hub.choices, (juce::Array<int> { MessageClip::interpolatedLane, MessageClip::interpolatedLane }));
}

TEST_F (MoveAndDuplicate, ANodeMoveRefreshesTheNodeOnMoveAndFirstOnUndo)
{
    ControllerEventLog log (controller);
    juce::StringArray refreshedUnder;
    // Runs at the moment of the notice, so it catches where y stands just then. Reading the owner
    // after the step would show only the final place.
    log.onNotice = [&] (const juce::String& line)
    {
        if (line.startsWith ("nodeAdded y"))
            refreshedUnder.add (ownerName (y));
    };

    act (std::make_unique<MoveComponent<Node, Node>> (&controller, y, root, 0));
    EXPECT_EQ (refreshedUnder, (juce::StringArray { "Namespace" }));

    // The second "Namespace" shows the order within the undo: the refresh comes before y returns
    // to x. Had the move been taken back first, the entry would be "x".
    undo();
    EXPECT_EQ (refreshedUnder, (juce::StringArray { "Namespace", "Namespace" }))
        << "the follow-up is undone first, while the node is still in its moved place";
    EXPECT_EQ (ownerName (y), "x");

    redo();
    // The redo refreshes once more, which makes one notice each for move, undo and redo.
    EXPECT_EQ (refreshedUnder.size(), 3);
}

TEST_F (MoveAndDuplicate, MovesOfItemsOrParentsThatWentDoNothing)
{
    auto* z = addNode ("z", root);
    // Tells whether y has really been deleted, without touching the freed node.
    juce::WeakReference<Node> item = y;

    // Built while z still exists and performed after z is deleted, so the command has to notice
    // the loss when it runs.
    auto toGoneParent = std::make_unique<MoveComponent<Node, Node>> (&controller, y, z, 0);
    root->removeSubNode (z, true);
    toGoneParent->perform();
    EXPECT_EQ (ownerName (y), "x") << "a parent that went takes nothing, and the top level is no stand-in";

    auto goneItem = std::make_unique<MoveComponent<Node, Node>> (&controller, y, root, 0);
    x->removeSubNode (y, true);
    ASSERT_EQ (item.get(), nullptr);
    goneItem->perform();
    // The undo has to cope as well, with no item left and nothing moved by the perform before it.
    goneItem->undo();
    // Only x is left: z was deleted and y never arrived.
    EXPECT_EQ (root->getNumSubItems(), 1);
}

TEST_F (MoveAndDuplicate, ADuplicateIsAppendedAndBelongsToTheCommandWhileUndone)
{
    auto* tts = makeSignature ("fi");
    addNode ("w", x);   // y is not the last sub-node of x

    struct Case
    {
        const char* what;
        // Notes the copy in the probe before handing it to the command, which is the only way for
        // the test to follow it afterwards.
        std::function<std::unique_ptr<UndoableOperation> (Probe&)> duplicate;
        // Reads the end of the destination list afresh on each call, so the same lambda serves
        // before and after an undo.
        std::function<Comp::Component*()> last;
    };

    // The cases all ask for index 0 although the copy is expected last. An insertion that obeyed
    // the index would fail wherever the list already holds something.
    const Case cases[] = {
        { "node",
          [&] (Probe& p) { auto* copy = new Node (*y); p.ref = copy;
                           return std::make_unique<DuplicateComponent<Node, Node>> (&controller, copy, x, 0); },
          [&] { return x->getSubItem (x->getNumSubItems() - 1); } },
        { "namespace root",
          [&] (Probe& p) { auto* copy = dynamic_cast<NodeRoot*> (root->clone()); p.ref = copy;
                           return std::make_unique<DuplicateComponent<NodeRoot, Comp::Component>> (&controller, copy, nullptr, 0); },
          [&] { return model->getNode (model->getNumNodes() - 1); } },
        { "type-tag string",
          [&] (Probe& p) { auto* copy = dynamic_cast<TypeTagString*> (tts->clone()); p.ref = copy;
                           return std::make_unique<DuplicateComponent<TypeTagString, Node>> (&controller, copy, x, 0); },
          [&] { return x->getTypeTagString (x->getNumTypeTagStrings() - 1); } },
        { "type tag",
          [&] (Probe& p) { auto* copy = dynamic_cast<TypeTag*> (tts->getTypeTag (0)->clone()); p.ref = copy;
                           return std::make_unique<DuplicateComponent<TypeTag, TypeTagString>> (&controller, copy, tts, 0); },
          [&] { return tts->getTypeTag (tts->getNumTypeTags() - 1); } },
        { "location",
          [&] (Probe& p) { auto* copy = dynamic_cast<Location*> (location->clone()); p.ref = copy;
                           return std::make_unique<DuplicateComponent<Location, Comp::Component>> (&controller, copy, nullptr, 0); },
          [&] { return model->getLocation (model->getNumLocations() - 1); } },
        { "address",
          [&] (Probe& p) { auto* copy = dynamic_cast<Address*> (address->clone()); p.ref = copy;
                           return std::make_unique<DuplicateComponent<Address, Comp::Component>> (&controller, copy, nullptr, 0); },
          [&] { return model->getAddress (model->getNumAddresses() - 1); } },
    };

    for (const auto& c : cases)
    {
        Probe copy;
        act (c.duplicate (copy));
        ASSERT_TRUE (copy.alive()) << c.what;
        EXPECT_EQ (c.last(), copy.ref.get()) << c.what << ": appended, whatever the index";

        undo();
        // Alive but out of the list: the undone command now holds the copy, ready for a redo.
        ASSERT_TRUE (copy.alive()) << c.what;
        EXPECT_NE (c.last(), copy.ref.get()) << c.what;

        redo();
        EXPECT_EQ (c.last(), copy.ref.get()) << c.what << ": the same copy again";

        // Clearing the history while the copy is in the model leaves it there.
        commands().clear();
        EXPECT_TRUE (copy.alive()) << c.what;
        EXPECT_EQ (c.last(), copy.ref.get()) << c.what;

        // Undone and then cleared, the copy goes with its command.
        Probe second;
        act (c.duplicate (second));
        undo();
        ASSERT_TRUE (second.alive()) << c.what;
        commands().clear();
        EXPECT_FALSE (second.alive()) << c.what;
    }

    // The last namespace is the copy from the first half of its case, which stayed when the
    // history was cleared. The second copy was undone and deleted.
    EXPECT_NE (model->getNode (model->getNumNodes() - 1)->getName(), root->getName()) << "unique among its siblings";
}

TEST_F (MoveAndDuplicate, ADuplicateNeverInsertedIsFreedAndAGoneParentTakesNothing)
{
    Probe unused;
    {
        auto* copy = new Node (*y);
        unused.ref = copy;
        // Ends with the block without having been performed. Its destructor has to delete the
        // copy, as no one else took it.
        DuplicateComponent<Node, Node> command (&controller, copy, x, -1);
    }
    EXPECT_FALSE (unused.alive());

    auto* z = addNode ("z", root);
    Probe orphan;
    auto* copy = new Node (*y);
    orphan.ref = copy;
    DuplicateComponent<Node, Node> command (&controller, copy, z, -1);
    root->removeSubNode (z, true);
    // Counts the sub-nodes of x to show that the copy does not land beside the node it was made
    // from when its own parent is missing.
    const int before = x->getNumSubItems();
    command.perform();
    EXPECT_TRUE (orphan.alive());
    EXPECT_EQ (x->getNumSubItems(), before);
    EXPECT_EQ (root->getNumSubItems(), 1);
    // Nothing was inserted, so the undo has nothing to take out and must not delete the copy
    // either.
    command.undo();
    EXPECT_TRUE (orphan.alive()) << "still the command's";
}

TEST_F (MoveAndDuplicate, MovesToAnotherOwnerThatGoAsACopyAreUndoneThroughTheCopy)
{
    auto* tts = makeSignature ("fi");
    auto* second = new TypeTagString ("Other", &controller, true);
    x->addTypeTagString (second);

    // Index 0 is asked for, yet the arriving string is found at index 1, behind "Other". From here
    // on the test compares counts and contents instead of the tts pointer, because what arrives is
    // a copy.
    act (std::make_unique<MoveComponent<TypeTagString, Node>> (&controller, tts, x, 0));
    ASSERT_EQ (y->getNumTypeTagStrings(), 0);
    ASSERT_EQ (x->getNumTypeTagStrings(), 2);
    EXPECT_EQ (x->getTypeTagString (1)->getTypeString(), "fi");

    undo();
    ASSERT_EQ (y->getNumTypeTagStrings(), 1) << "the copy goes back";
    EXPECT_EQ (y->getTypeTagString (0)->getTypeString(), "fi");
    // Only "Other" remains in x, so the undo took out the copy and not the string that was there
    // before.
    EXPECT_EQ (x->getNumTypeTagStrings(), 1);

    redo();
    EXPECT_EQ (y->getNumTypeTagStrings(), 0);
    EXPECT_EQ (x->getNumTypeTagStrings(), 2);
}

TEST_F (MoveAndDuplicate, ANodeMovedOutOfItsNamespaceLeavesTheAddressesOfThatNamespace)
{
    auto* tts = makeSignature ("f");
    // Held weakly because the move takes the instance out of the address. The undo is then checked
    // for bringing back this very object, not a new one with the same contents.
    juce::WeakReference<Comp::Component> instance = makeInstance (tts, AddressInstance::destinationSide);
    auto* other = new NodeRoot ("Other", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (other, -1);

    // A null parent means the top level, where the node is no longer below the namespace that the
    // address belongs to.
    struct Case { const char* what; Node* newParent; };
    const Case cases[] = {
        { "into another namespace", other },
        { "to the top level", nullptr },
    };

    for (const auto& c : cases)
    {
        act (std::make_unique<MoveComponent<Node, Node>> (&controller, y, c.newParent, -1));
        EXPECT_EQ (address->getNumAddressInstances(), 0) << c.what << ": Dev no longer uses the node";

        // Each case ends undone, so the second starts again with y in x and one instance in the
        // address.
        undo();
        EXPECT_EQ (ownerName (y), "x") << c.what;
        ASSERT_EQ (address->getNumAddressInstances(), 1) << c.what;
        EXPECT_EQ (address->getAddressInstance (0), instance.get()) << c.what << ": the same instance back";
    }
}
