/*
 * Drives the controller's edits of addresses, nodes, type tags, locations and mapping entities
 * against a small document, and checks both the resulting model and the exact order of what
 * listeners hear. The fixture builds its trees directly on the model, and a test then calls the
 * controller and reads one shared log. Because that log mixes controller notices with broadcaster
 * events, it also pins their order relative to each other. Tests that need more setup through the
 * controller clear the log before the edit they examine. Undo is covered both by running real
 * operations and by setting the in-progress flag by hand.
 */
#include "support/ControllerEventLog.h"
#include "support/ModelFixture.h"

#include "Operations/Commands/UndoableOperation.h"

#include <thread>

namespace
{
    /** The small document of ModelFixture (Namespace → x → y, "Sig" on y, address Dev on
        the root) and a second tree Other → z with address Dev2, with every controller
        notice and broadcaster event in one log. */
    class ControllerEdits : public ModelFixture
    {
    protected:
        // The additions here go straight to the model and its objects. Many tests compare the
        // whole log without clearing it first, so nothing in this setup may leave a line there.
        ControllerEdits()
        {
            broadcaster.log = &events.lines;

            other = new NodeRoot ("Other", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (other, -1);
            z = new Node ("z", Node::continuous, 3, &controller, true);
            other->insertSubNode (z, -1);

            dev2 = new TestAddress ("Dev2", &controller);
            model->insertAddress (dev2, -1);
            dev2->setNode (other, false);
            dev2->setLocation (location, false);
        }

        // The broadcaster outlives events, which is a member of this class. Its pointer into
        // events.lines must be cleared before that list is destroyed.
        ~ControllerEdits() override { broadcaster.log = nullptr; }

        // Inserts through the parent instead of the controller, so the new node brings no notice,
        // no pending command and no address instances into the test.
        Node* makeNode (const juce::String& name, Node* parent)
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            parent->insertSubNode (node, -1);
            return node;
        }

        // A null list yields an empty array, so a node without a list of sub-nodes compares equal
        // to one whose list is empty.
        static juce::StringArray childNames (Comp::Component* list)
        {
            juce::StringArray names;

            for (int i = 0; list != nullptr && i < list->getNumChildren(); ++i)
                names.add (list->getChild (i)->getName());

            return names;
        }

        // Writes each instance as node name and direction, in the order the address holds them.
        // Direction 1 is the destination side and 2 the source side, so "y:1" is the destination
        // instance on y.
        static juce::StringArray instancesOf (Address* a)
        {
            juce::StringArray found;

            for (int i = 0; i < a->getNumAddressInstances(); ++i)
            {
                auto* ai = a->getAddressInstance (i);
                found.add (ai->getNode()->getName() + ":" + juce::String (ai->getDirection()));
            }

            return found;
        }

        ControllerEventLog events { controller };
        NodeRoot* other = nullptr;
        Node* z = nullptr;
        TestAddress* dev2 = nullptr;
    };
}

//==============================================================================
TEST_F (ControllerEdits, RemovingAnAddressTellsBeforeAndAfterAndKeepsItMarkedDeleted)
{
    bool listedAtFirstNotice = false;
    // The hook samples the model while the notice is being delivered. Checking after
    // removeAddress() returns could not show that listeners still find the address in the list at
    // the first notice.
    events.onNotice = [&] (const juce::String& line)
    {
        if (line.startsWith ("addressWillBeRemoved"))
            listedAtFirstNotice = model->indexOfAddress (address) >= 0;
    };

    const int changes = owner.changeCount;
    EXPECT_EQ (controller.removeAddress (address), 0);
    // The removed address is out of the model but still alive, so the test takes ownership. This
    // also lets isDeleted() be read after the removal.
    std::unique_ptr<Address> removed (address);

    EXPECT_EQ (events.lines, juce::StringArray ({ "addressWillBeRemoved Dev", "broadcaster addressRemoved Dev Loc", "addressRemoved Dev" }));
    EXPECT_TRUE (listedAtFirstNotice);
    EXPECT_TRUE (removed->isDeleted());
    EXPECT_EQ (model->indexOfAddress (address), -1);
    EXPECT_GT (owner.changeCount, changes);
}

TEST_F (ControllerEdits, AddingAnAddressMakesItsInstancesAnnouncesAndEchoesIt)
{
    // The signature sits on y, below the root that the new address uses. It has to exist before
    // addAddress(), which makes the instances by going down from the address's node.
    makeSignature ("f");
    auto* added = new TestAddress ("Dev3", &controller);
    added->setNode (root, false);
    added->setLocation (location, false);
    added->getEchoDefaultsValue().setValue (true);

    controller.addAddress (added, nullptr, -1);

    EXPECT_EQ (model->getAddress (2), added);
    EXPECT_EQ (instancesOf (added), juce::StringArray ({ "y:1", "y:2" }));
    EXPECT_EQ (events.lines, juce::StringArray ({ "addressAdded Dev3", "broadcaster addressAdded Dev3" }));
    // Two instances are made but one entry is queued, so the source instance "y:2" must not echo.
    EXPECT_EQ (controller.getControllerQueueSize(), 1) << "the destination instance echoes its defaults";
}

TEST_F (ControllerEdits, AnAddressGoesUnderAParentOnlyWhenTheParentHoldsSubAddresses)
{
    struct Case { int parentType; bool underParent; };
    const Case cases[] = {
        { Address::oscRootAddress, true }, { Address::oscAddress, true }, { Address::dmxRootAddress, true },
        { Address::internalAddress, false }, { Address::midiAddress, false },
    };

    for (const auto& c : cases)
    {
        auto* parent = new TestAddress ("P", &controller, c.parentType, true);
        model->insertAddress (parent, -1);
        auto* child = new TestAddress ("C", &controller);

        controller.addAddress (child, parent, -1);

        // For the two types that refuse sub-addresses, the child must land in the model's
        // top-level list instead of being lost. The two expectations together say that it is in
        // exactly one of the places.
        EXPECT_EQ (parent->getSubAddress (0) == child, c.underParent) << c.parentType;
        EXPECT_EQ (model->indexOfAddress (child) >= 0, ! c.underParent) << c.parentType;

        // The child is taken out before its parent, so that neither holds the other when both are
        // deleted.
        controller.removeAddress (child);
        controller.removeAddress (parent);
        delete child;
        delete parent;
    }
}

// Putting P below its own child would close a loop. The child therefore takes P's place first,
// here top-level index 2 behind Dev and Dev2, and P then goes below it. The broadcaster's line
// gives the paths from before the swap, /P and /P/C.
TEST_F (ControllerEdits, MovingAnAddressUnderItsOwnSubAddressSwapsThePair)
{
    auto* parent = new TestAddress ("P", &controller, Address::oscRootAddress, true);
    model->insertAddress (parent, -1);
    auto* child = new TestAddress ("C", &controller, Address::oscAddress, true);
    parent->insertSubAddress (child, -1);

    controller.moveAddress (parent, child, 0);

    EXPECT_EQ (model->indexOfAddress (child), 2);
    EXPECT_EQ (model->indexOfAddress (parent), -1);
    EXPECT_EQ (child->getSubAddress (0), parent);
    EXPECT_EQ (parent->getNumSubAddresses(), 0);
    EXPECT_FALSE (parent->isDeleted());
    EXPECT_EQ (events.lines, juce::StringArray ({ "addressMoved P C 0", "broadcaster addressMoved P /P /P/C 0" }));
}

TEST_F (ControllerEdits, MovingAnAddressAtTheTopLevelOrOutOfItsParent)
{
    auto* parent = new TestAddress ("P", &controller, Address::oscRootAddress, true);
    model->insertAddress (parent, -1);
    auto* child = new TestAddress ("C", &controller, Address::oscAddress, true);
    parent->insertSubAddress (child, -1);

    controller.moveAddress (parent, nullptr, 0);
    EXPECT_EQ (childNames (model->getList (Model::addressesList)), juce::StringArray ({ "P", "Dev", "Dev2" }));

    // The index counts only for an address that is already at the top level. P moved to 0 goes to
    // the front, whereas C, coming out of its parent, lands at the end although 0 was asked for.
    controller.moveAddress (child, nullptr, 0);
    EXPECT_EQ (childNames (model->getList (Model::addressesList)), juce::StringArray ({ "P", "Dev", "Dev2", "C" }));
    EXPECT_EQ (parent->getNumSubAddresses(), 0);
    EXPECT_FALSE (child->isDeleted());
}

// Only a direct sub-address swaps with its parent. B lies two levels below P, so that move is
// refused, as is a move of P onto itself. A refusal leaves the tree as it was and tells nobody.
TEST_F (ControllerEdits, AnAddressNeverMovesBelowItself)
{
    auto* top = new TestAddress ("P", &controller, Address::oscRootAddress, true);
    model->insertAddress (top, -1);
    auto* middle = new TestAddress ("M", &controller, Address::oscAddress, true);
    top->insertSubAddress (middle, -1);
    auto* bottom = new TestAddress ("B", &controller, Address::oscAddress, true);
    middle->insertSubAddress (bottom, -1);

    controller.moveAddress (top, bottom, 0);
    controller.moveAddress (top, top, 0);

    EXPECT_EQ (model->indexOfAddress (top), 2);
    EXPECT_EQ (top->getSubAddress (0), middle);
    EXPECT_EQ (middle->getSubAddress (0), bottom);
    EXPECT_EQ (bottom->getNumSubAddresses(), 0);
    EXPECT_TRUE (events.lines.isEmpty());
}

//==============================================================================
TEST_F (ControllerEdits, RemovingAStringLetsGoOfItsInstancesWhichUndoBringsBack)
{
    auto* tts = makeSignature ("f");
    auto* entity = new TestEntity ("ME", &controller);
    model->insertMappingEntity (entity, -1);
    // The source instance is made first, so it gets index 0 and the name "AI", and the destination
    // becomes "AI1". The expectations below rely on this order.
    auto* source = controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2).instance;
    auto* destination = controller.findOrCreateAddressInstance (address, y, tts, entity, 1).instance;
    events.lines.clear();

    commands().commit();
    // The string is removed with false because the undo step hands the same pointer back to y, so
    // the object has to survive the removal.
    commands().perform (std::make_unique<UndoableOperation> (&controller,
        [&] { controller.removeTypeTagString (tts, false); return true; },
        [&] { controller.addTypeTagString (tts, y); return true; }));

    EXPECT_EQ (events.lines, juce::StringArray ({ "typeTagStringWillBeRemoved Sig [AI,AI1]", "typeTagStringRemoved Sig 2" }));
    EXPECT_EQ (entity->calls, juce::StringArray ({ "removeSource AI", "removeDestination AI1" }));
    EXPECT_EQ (address->getNumAddressInstances(), 0);
    EXPECT_EQ (entity->getNumDestinationInstances(), 0);
    EXPECT_EQ (y->getNumTypeTagStrings(), 0);

    commands().undo();

    // Undo must restore the very same instances in their old order and no longer marked deleted,
    // since other holders may compare them by pointer. Equal but newly made instances would fail
    // here.
    ASSERT_EQ (address->getNumAddressInstances(), 2);
    EXPECT_EQ (address->getAddressInstance (0), source);
    EXPECT_EQ (address->getAddressInstance (1), destination);
    EXPECT_FALSE (source->isDeleted());
    EXPECT_EQ (y->getTypeTagString (0), tts);
}

TEST_F (ControllerEdits, AddingAStringMakesBothInstancesForEveryAddressUsingTheNode)
{
    auto* tts = new TypeTagString ("Sig", &controller, true);

    controller.addTypeTagString (tts, y);

    EXPECT_EQ (instancesOf (address), juce::StringArray ({ "y:1", "y:2" }));
    EXPECT_EQ (instancesOf (dev2), juce::StringArray());
    EXPECT_EQ (events.lines, juce::StringArray ("typeTagStringAdded y Sig [Dev]"));

    // With the flag set, adding a string to x must not create instances, as an undo brings back
    // the old ones itself. Without that rule x would add "x:1" and "x:2" and the count would be 4
    // instead of 2.
    commands().setUndoRedoInProgress (true);
    controller.addTypeTagString (new TypeTagString ("Sig2", &controller, true), x);
    commands().setUndoRedoInProgress (false);
    EXPECT_EQ (address->getNumAddressInstances(), 2) << "no instances are made while an undo runs";
}

// A move to another node puts a copy there and destroys the original, so a caller must not use its
// old pointer afterwards. The weak reference shows this without touching freed memory. A move
// within one node keeps the object and only changes the order, as the second half checks by
// pointer.
TEST_F (ControllerEdits, MovingAStringToAnotherNodeMovesACopy)
{
    auto* tts = makeSignature ("fi");
    juce::WeakReference<Comp::Component> original (tts);

    controller.moveTypeTagString (tts, x, 0);

    EXPECT_EQ (original.get(), nullptr);
    EXPECT_EQ (y->getNumTypeTagStrings(), 0);
    ASSERT_EQ (x->getNumTypeTagStrings(), 1);
    EXPECT_EQ (x->getTypeTagString (0)->getTypeString(), "fi");
    EXPECT_EQ (events.lines[events.lines.size() - 1], "typeTagStringMoved Sig 0");

    auto* copy = x->getTypeTagString (0);
    auto* second = makeSignature ("s", x);
    controller.moveTypeTagString (second, x, 0);
    EXPECT_EQ (x->getTypeTagString (0), second);
    EXPECT_EQ (x->getTypeTagString (1), copy);
}

TEST_F (ControllerEdits, TypeTagsAreAddedRemovedAndMovedWithTheInstancesThatUseTheirString)
{
    auto* tts = makeSignature ("fi");
    controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2);
    events.lines.clear();

    auto* tag = new TypeTag (0, "s", &controller);
    tag->setType ("s");
    // The type string goes from "fi" to "fis" when the tag is appended, and to "sfi" when it moves
    // to index 0. Index 1 is then f, and removing it leaves "si".
    controller.addTypeTag (tag, tts);
    controller.moveTypeTag (tag, tts, 0);
    EXPECT_EQ (tts->getTypeString(), "sfi");

    EXPECT_EQ (controller.removeTypeTag (tts->getTypeTag (1), true), 1);
    EXPECT_EQ (tts->getTypeString(), "si");
    EXPECT_EQ (events.lines, juce::StringArray ({ "typeTagAdded s [AI]", "typeTagMoved s 0",
                                                  "typeTagWillBeRemoved f [AI]", "typeTagRemoved f 1" }));
}

//==============================================================================
TEST_F (ControllerEdits, MovingANodeUnderItsOwnDirectSubNodeSwapsThePairAndFollowsUp)
{
    const int pending = commands().getNumPending();

    controller.moveNode (x, y, 0);

    EXPECT_EQ (childNames (root->getSubNodeList()), juce::StringArray ("y"));
    EXPECT_EQ (childNames (y->getSubNodeList()), juce::StringArray ("x"));
    EXPECT_EQ (childNames (x->getSubNodeList()), juce::StringArray());
    EXPECT_GT (commands().getNumPending(), pending);
    EXPECT_EQ (events.lines, juce::StringArray ({ "nodeAdded x []", "nodeAdded y [Dev]", "nodeAdded x [Dev]", "nodeMoved x y" }))
        << "both re-insertions, then the follow-up's refresh, then the move";
}

// The parent does not change here, only the index: w goes from 1 to 0. Exactly one follow-up is
// still pushed, and its refresh is logged before the move itself.
TEST_F (ControllerEdits, MovingANodeWithinItsParentStillFollowsUp)
{
    auto* w = makeNode ("w", root);
    const int pending = commands().getNumPending();

    controller.moveNode (w, root, 0);

    EXPECT_EQ (childNames (root->getSubNodeList()), juce::StringArray ({ "w", "x" }));
    EXPECT_EQ (commands().getNumPending(), pending + 1);
    EXPECT_EQ (events.lines, juce::StringArray ({ "nodeAdded w [Dev]", "nodeMoved w Namespace" }));
}

// Reordering the roots changes no node's parent, so neither a follow-up nor a refresh is expected,
// in contrast to reordering sub-nodes.
TEST_F (ControllerEdits, MovingARootWithinNodesPushesNothing)
{
    const int pending = commands().getNumPending();

    controller.moveNode (other, nullptr, 0);

    EXPECT_EQ (childNames (model->getList (Model::nodesList)), juce::StringArray ({ "Other", "Namespace" }));
    EXPECT_EQ (commands().getNumPending(), pending);
    EXPECT_EQ (events.lines, juce::StringArray ("nodeMoved Other null"));
}

// Other stops being a root and becomes a sub-node of x, which brings it within reach of Dev on
// Namespace. Dev therefore gains both instances for the signature on Other. The node must not keep
// a deleted mark from being taken out of the root list.
TEST_F (ControllerEdits, MovingARootUnderANodeOfAnotherTreeMakesTheInstancesThere)
{
    makeSignature ("i", other);

    controller.moveNode (other, x, -1);

    EXPECT_EQ (model->indexOfNodeRoot (other), -1);
    EXPECT_EQ (childNames (x->getSubNodeList()), juce::StringArray ({ "y", "Other" }));
    EXPECT_EQ (instancesOf (address), juce::StringArray ({ "Other:1", "Other:2" }));
    EXPECT_FALSE (other->isDeleted());
}

// y leaves x but stays below the root that Dev uses, so its instance has to remain the same
// object. Only its address string follows the new place, and it is "/y" because the root's name is
// not part of it.
TEST_F (ControllerEdits, MovingANodeElsewhereInItsTreeKeepsItsInstances)
{
    auto* tts = makeSignature ("f");
    auto* ai = controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2).instance;

    controller.moveNode (y, root, -1);

    EXPECT_EQ (childNames (root->getSubNodeList()), juce::StringArray ({ "x", "y" }));
    EXPECT_FALSE (y->isDeleted());
    ASSERT_EQ (address->getNumAddressInstances(), 1);
    EXPECT_EQ (address->getAddressInstance (0), ai);
    EXPECT_EQ (ai->getAddressString(), "/y");
}

// The counterpart of the swap: q is two levels below x, and y two levels below the root, so
// neither pair is a direct parent and sub-node. Those moves and the move of x onto itself must
// change nothing and log nothing.
TEST_F (ControllerEdits, ANodeNeverMovesBelowItself)
{
    auto* q = makeNode ("q", y);

    controller.moveNode (x, q, 0);
    controller.moveNode (x, x, 0);
    controller.moveNode (root, y, 0);

    EXPECT_EQ (childNames (root->getSubNodeList()), juce::StringArray ("x"));
    EXPECT_EQ (childNames (x->getSubNodeList()), juce::StringArray ("y"));
    EXPECT_EQ (childNames (y->getSubNodeList()), juce::StringArray ("q"));
    EXPECT_EQ (model->indexOfNodeRoot (root), 0);
    EXPECT_TRUE (events.lines.isEmpty());
}

// The same move as within a parent, but with the flag set. The node still moves and listeners
// still hear of it, while the pending count stays equal and the "nodeAdded" line is missing.
TEST_F (ControllerEdits, WhileAnUndoRunsAMovePushesNoFollowUp)
{
    auto* w = makeNode ("w", root);
    const int pending = commands().getNumPending();

    commands().setUndoRedoInProgress (true);
    controller.moveNode (w, root, 0);
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (commands().getNumPending(), pending);
    EXPECT_EQ (events.lines, juce::StringArray ("nodeMoved w Namespace"));
}

TEST_F (ControllerEdits, TheFollowUpDeletesTheInstancesOfAddressesThatLostTheNode)
{
    auto* tts = makeSignature ("f");
    auto* kept = controller.findOrCreateAddressInstance (address, y, tts, nullptr, 2).instance;
    // Dev2 sits on the other tree and does not reach y, so instances made for it here stand for
    // those left behind when a node moves out of an address's reach.
    controller.findOrCreateAddressInstance (dev2, y, tts, nullptr, 2);
    controller.findOrCreateAddressInstance (dev2, y, tts, nullptr, 1);
    events.lines.clear();

    // The second argument names the addresses to examine. Dev still reaches y and keeps its
    // instance, while Dev2 loses both directions. The refresh does not fill in Dev's missing
    // destination instance, so one remains, and the notice names Dev alone.
    controller.refreshNodeAfterMove (y, { address, dev2 });

    EXPECT_EQ (dev2->getNumAddressInstances(), 0);
    ASSERT_EQ (address->getNumAddressInstances(), 1);
    EXPECT_EQ (address->getAddressInstance (0), kept);
    EXPECT_EQ (events.lines, juce::StringArray ("nodeAdded y [Dev]"));
}

TEST_F (ControllerEdits, AMoveAndItsUndoRefreshTheNodeTwice)
{
    auto* w = makeNode ("w", root);
    commands().commit();
    // The order of the root's sub-nodes runs from x, w to w, x and back. The undo step passes
    // index 1 because that is where w stood.
    commands().perform (std::make_unique<UndoableOperation> (&controller,
        [&] { controller.moveNode (w, root, 0); return true; },
        [&] { controller.moveNode (w, root, 1); return true; }));

    // The flag is set by hand around undo(), so the move inside the undo step pushes no follow-up
    // of its own. The second "nodeAdded" line thus comes from the follow-up recorded by the first
    // move.
    commands().setUndoRedoInProgress (true);
    commands().undo();
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (childNames (root->getSubNodeList()), juce::StringArray ({ "x", "w" }));
    EXPECT_EQ (events.lines, juce::StringArray ({ "nodeAdded w [Dev]", "nodeMoved w Namespace",
                                                  "nodeAdded w [Dev]", "nodeMoved w Namespace" }))
        << "the follow-up refreshes first on undo, while the node is still in its moved place";
}

//==============================================================================
TEST_F (ControllerEdits, AddingANodeMakesInstancesAndIsSilentWhenSuppressed)
{
    // Suppressing covers the notices only. The quiet node must still be inserted and get its
    // instances, which is why the final list holds both nodes' pairs, gathered over the two
    // passes.
    for (bool suppressed : { false, true })
    {
        auto* node = new Node (suppressed ? "quiet" : "loud", Node::continuous, 3, &controller, true);
        makeSignature ("f", node);
        events.lines.clear();

        controller.setSuppressNodeNotifications (suppressed);
        controller.addNode (node, x, -1);
        controller.setSuppressNodeNotifications (false);

        EXPECT_EQ (events.lines.size(), suppressed ? 0 : 1) << suppressed;
        EXPECT_EQ (ModelChecker::getParentNode (node), x);
    }

    EXPECT_EQ (instancesOf (address), juce::StringArray ({ "loud:1", "loud:2", "quiet:1", "quiet:2" }));
}

TEST_F (ControllerEdits, InstancesAreMadeForTheNodesWhoseDirectionSuits)
{
    makeSignature ("f");
    auto* out = makeNode ("out", x);
    makeSignature ("f", out);
    out->setMessageDirection (1);
    auto* in = makeNode ("in", x);
    makeSignature ("f", in);
    in->setMessageDirection (2);

    // Each call goes down from the root for one direction. y suits both, out takes part only in
    // direction 1 and in only in direction 2, so the four instances come in two groups, one per
    // call.
    controller.createAddressInstancesForNode (address, nullptr, 1, root);
    controller.createAddressInstancesForNode (address, nullptr, 2, root);

    EXPECT_EQ (instancesOf (address), juce::StringArray ({ "y:1", "out:1", "y:2", "in:2" }));
}

// Adding the top address must also serve the sub-address it already holds, and each from its own
// node: P on Namespace reaches y, and S on Other reaches z. Neither may pick up the other's node.
TEST_F (ControllerEdits, InstancesAreMadeForTheNodesOfOscSubAddresses)
{
    makeSignature ("f", z);
    auto* top = new TestAddress ("P", &controller, Address::oscRootAddress, true);
    auto* sub = new TestAddress ("S", &controller, Address::oscAddress, true);
    top->insertSubAddress (sub, -1);
    sub->setNode (other, false);
    makeSignature ("f");
    top->setNode (root, false);

    controller.addAddress (top, nullptr, -1);

    EXPECT_EQ (instancesOf (top), juce::StringArray ({ "y:1", "y:2" }));
    EXPECT_EQ (instancesOf (sub), juce::StringArray ({ "z:1", "z:2" }));
}

// Calling twice with the same address, node, string and direction returns the first instance and
// does not add it to the entity again. Direction is part of what identifies an instance, so asking
// for side 1 makes a second one, held as a destination.
TEST_F (ControllerEdits, FindOrCreateMakesOneInstanceAndAddsItToTheEntityOnce)
{
    auto* tts = makeSignature ("f");
    auto* entity = new TestEntity ("ME", &controller);
    model->insertMappingEntity (entity, -1);

    const auto first = controller.findOrCreateAddressInstance (address, y, tts, entity, 2);
    const auto second = controller.findOrCreateAddressInstance (address, y, tts, entity, 2);
    const auto otherSide = controller.findOrCreateAddressInstance (address, y, tts, entity, 1);

    EXPECT_TRUE (first.created);
    EXPECT_FALSE (second.created);
    EXPECT_EQ (first.instance, second.instance);
    EXPECT_EQ (first.instance->getName(), "AI");
    EXPECT_NE (otherSide.instance, first.instance);
    EXPECT_EQ (address->getNumAddressInstances(), 2);
    EXPECT_EQ (entity->getNumSourceInstances(), 1);
    EXPECT_EQ (entity->getNumDestinationInstances(), 1);
}

// The returned addresses are those that reached x before it was taken out, which could no longer
// be worked out from the detached node. The caller owns the node from then on, with y still below
// it.
TEST_F (ControllerEdits, RemovingANodeReturnsTheAddressesThatUsedIt)
{
    const auto used = controller.removeNode (x);
    std::unique_ptr<Node> removed (x);

    EXPECT_EQ (used, juce::Array<Address*> ({ address }));
    EXPECT_TRUE (removed->isDeleted());
    EXPECT_EQ (root->getSubNodeList()->getNumChildren(), 0);
    EXPECT_EQ (events.lines, juce::StringArray ({ "nodeWillBeRemoved x", "nodeRemoved x" }));
}

TEST_F (ControllerEdits, NewRootsAreAnnouncedWithoutAddresses)
{
    auto* fresh = new NodeRoot ("Fresh", Node::continuous, 3, &controller, true);
    controller.addNodeRoot (fresh, 0);
    // This call announces a node without inserting it. x lies below the root that Dev uses and so
    // lists it, whereas no address uses the new root yet.
    controller.notifyNodeAdded (x);

    EXPECT_EQ (model->getNode (0), fresh);
    EXPECT_EQ (events.lines, juce::StringArray ({ "nodeAdded Fresh []", "nodeAdded x [Dev]" }));
}

//==============================================================================
TEST_F (ControllerEdits, LocationsAreAddedMovedAndRemoved)
{
    // Loc2 is appended at index 1 behind the fixture's location and moved to 0, which is the index
    // that removeLocation() returns. The removed location then belongs to the test.
    auto* second = new TestLocation ("", "Loc2", &controller);
    controller.addLocation (second, -1);
    controller.moveLocation (second, 0);
    EXPECT_EQ (controller.removeLocation (second), 0);
    std::unique_ptr<Location> removed (second);

    EXPECT_TRUE (removed->isDeleted());
    EXPECT_EQ (model->getNumLocations(), 1);
    EXPECT_EQ (events.lines, juce::StringArray ({ "locationAdded Loc2", "locationMoved Loc2 0", "locationWillBeRemoved" }));
}

TEST_F (ControllerEdits, RemovingAnEntityLetsGoOfItsInstancesBetweenTheNotices)
{
    auto* tts = makeSignature ("f");
    auto* entity = new TestEntity ("ME", &controller);
    controller.addMappingEntity (entity, -1);
    controller.findOrCreateAddressInstance (address, y, tts, entity, 2);

    // The entity must still hold its source instance when the first notice arrives, so that
    // listeners can read it, and must have let go of it once the removal is done.
    events.onNotice = [&] (const juce::String& line)
    {
        if (line.startsWith ("mappingEntityWillBeRemoved"))
            EXPECT_EQ (entity->getNumSourceInstances(), 1);
    };

    EXPECT_EQ (controller.removeMappingEntity (entity), 0);
    std::unique_ptr<MappingEntity> removed (entity);

    // entity may still be read here because the unique_ptr keeps the same object alive until the
    // test ends.
    EXPECT_EQ (entity->getNumSourceInstances(), 0);
    EXPECT_TRUE (entity->isDeleted());
    EXPECT_EQ (events.lines, juce::StringArray ({ "mappingEntityAdded ME", "mappingEntityWillBeRemoved ME", "mappingEntityRemoved" }));
}

// Three moves in turn: G under its own member swaps the two, G out of M with -1 appends it at
// index 1, and G to 0 puts it before M. The log repeats the index as it was passed, so the second
// line says -1 and not 1.
TEST_F (ControllerEdits, MovingAnEntityUnderItsSubEntitySwapsThePair)
{
    auto* group = new TestEntity ("G", &controller, MappingEntity::groupControllerKind, true);
    model->insertMappingEntity (group, -1);
    auto* member = new TestEntity ("M", &controller, MappingEntity::groupControllerKind, true);
    group->addSubEntity (member);

    controller.moveMappingEntity (group, member, 0);
    EXPECT_EQ (model->getMappingEntity (0), member);
    EXPECT_EQ (member->getSubEntity (0), group);
    EXPECT_EQ (group->getNumSubEntities(), 0);

    controller.moveMappingEntity (group, nullptr, -1);
    EXPECT_EQ (model->getMappingEntity (1), group);
    EXPECT_EQ (member->getNumSubEntities(), 0);
    EXPECT_FALSE (group->isDeleted());

    controller.moveMappingEntity (group, nullptr, 0);
    EXPECT_EQ (model->getMappingEntity (0), group);
    EXPECT_EQ (events.lines, juce::StringArray ({ "mappingEntityMoved G 0", "mappingEntityMoved G -1", "mappingEntityMoved G 0" }));
}

TEST_F (ControllerEdits, InstancesAreTakenOutOfAndMovedWithinAnEntity)
{
    auto* tts = makeSignature ("f");
    auto* entity = new TestEntity ("ME", &controller);
    model->insertMappingEntity (entity, -1);
    auto* a = controller.findOrCreateAddressInstance (address, y, tts, entity, 2).instance;
    auto* b = controller.findOrCreateAddressInstance (dev2, y, tts, entity, 2).instance;

    // The sources start as a, b. Moving b to 0 gives b, a, and moving a to 0 on side 2 gives a, b
    // again. Removing a leaves one, and the single recorded call shows that the two moves did not
    // go through a removal.
    controller.moveSourceInstance (b, entity, 0);
    EXPECT_EQ (entity->getSourceInstance (0), b);
    controller.moveInstanceInEntity (a, entity, 0, 2);
    EXPECT_EQ (entity->getSourceInstance (0), a);

    controller.removeInstanceFromEntity (a, entity);
    EXPECT_EQ (entity->calls, juce::StringArray ("removeSource AI"));
    EXPECT_EQ (entity->getNumSourceInstances(), 1);
}

//==============================================================================
TEST_F (ControllerEdits, FinishingALoadAnnouncesTheAddressesOnlyWhenAsked)
{
    for (bool query : { false, true })
    {
        settings.getQueryModelOnLoadValue().setValue (query);
        // Cleared in each pass, so that the lines expected belong to this load alone. With the
        // setting off, a finished load must stay silent.
        events.lines.clear();

        controller.setLoading (true);
        controller.setLoading (false);

        EXPECT_EQ (events.lines, query ? juce::StringArray ({ "broadcaster reset", "broadcaster addressAdded Dev", "broadcaster addressAdded Dev2" })
                                       : juce::StringArray()) << query;
    }
}

// Records any notice that arrives while another thread could have taken the model lock, and runs a
// mix of edits past that check.
TEST_F (ControllerEdits, EveryEditTellsItsListenersUnderTheModelLock)
{
    juce::StringArray unlocked;
    events.onNotice = [&] (const juce::String& line)
    {
        bool free = false;
        // The probe needs a thread of its own, because a re-entrant lock would let the thread that
        // already holds it enter again and the check would prove nothing. The join comes before
        // free is read, so the result is settled by then.
        std::thread probe ([&]
        {
            free = controller.getModelLock().tryEnter();

            if (free)
                controller.getModelLock().exit();
        });
        probe.join();

        if (free)
            unlocked.add (line);
    };

    auto* tts = new TypeTagString ("Sig", &controller, true);
    controller.addTypeTagString (tts, y);
    auto* tag = new TypeTag (0, "f", &controller);
    controller.addTypeTag (tag, tts);
    controller.moveNode (x, nullptr, -1);
    controller.moveNode (x, root, -1);
    auto* entity = new TestEntity ("ME", &controller);
    controller.addMappingEntity (entity, -1);
    controller.moveMappingEntity (entity, nullptr, 0);
    auto* second = new TestLocation ("", "Loc2", &controller);
    controller.addLocation (second, -1);
    // The tag is removed before the string that holds it, while both pointers are still good to
    // pass.
    controller.removeTypeTag (tag, true);
    controller.removeTypeTagString (tts, true);
    controller.moveAddress (dev2, nullptr, 0);

    // Guards against an empty pass: if few or no notices arrived, unlocked would be empty too and
    // the check below would say nothing.
    EXPECT_GE (events.lines.size(), 10);
    EXPECT_TRUE (unlocked.isEmpty()) << unlocked.joinIntoString ("; ");
}
