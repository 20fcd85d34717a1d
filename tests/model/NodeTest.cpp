/*
 * Checks what a node starts with, how typed text becomes its name, how address strings are built
 * and announced, and what a copy or a removal keeps. The tests share the fixture's tree, in which
 * the root holds x and x holds y. Names and address parts are set through the ID value, whose
 * handling runs at once, so results are read on the next line. For a plain node that value sets
 * the name; for a root it sets the address part, which is separate from the name.
 */
#include "support/ModelFixture.h"

namespace
{
    // Records the names in the order of the calls, so a test can check both who was told and when.
    // It is a local object, so the tests unregister it before it goes out of scope.
    struct AddressSpy : Comp::Component::Listener
    {
        void addressChanged (Comp::Component* c) override { names.add (c->getName()); }
        juce::StringArray names;
    };

    using NodeTest = ModelFixture;
}

TEST_F (NodeTest, NewNodeHasMediumHorizontalSliderAndNoPosition)
{
    Node node ("n", Node::discrete, 2, &controller, true);

    EXPECT_EQ (node.getContinuity(), 2);
    EXPECT_EQ (node.getMessageDirection(), 2);
    // Control types and sizes are stored as numbers: 1 is the horizontal slider and 3 the size M,
    // as the two name lookups below confirm.
    EXPECT_EQ (static_cast<int> (node.getControlTypeValue().getValue()), 1);
    EXPECT_EQ (static_cast<int> (node.getControlSizeValue().getValue()), 3);
    EXPECT_EQ (Node::controlTypeName (1), "HorisontalSlider");
    EXPECT_EQ (Node::controlSizeName (3), "M");
    EXPECT_FALSE (static_cast<bool> (node.getMuteInValue().getValue()));
    EXPECT_FALSE (static_cast<bool> (node.getMuteOutValue().getValue()));
    // An undefined value tells a node without a position apart from one placed at 0.
    EXPECT_TRUE (node.getPositionXValue().getValue().isUndefined());
    EXPECT_TRUE (node.getPositionYValue().getValue().isUndefined());
    EXPECT_EQ (node.getNamespaceType(), Node::plainNamespace);
    EXPECT_EQ (root->getNamespaceType(), Node::plainNamespace);
    EXPECT_FALSE (root->isBuiltInRoot());

    // The order is fixed: signatures are child 0, sub nodes child 1.
    ASSERT_EQ (node.getNumChildren(), 2);
    EXPECT_EQ (node.getChild (0)->getName(), "TypeTagStrings");
    EXPECT_EQ (node.getChild (1)->getName(), "SubNodes");
    EXPECT_FALSE (node.getChild (0)->getFlag());
    EXPECT_FALSE (node.getChild (1)->getFlag());
}

TEST_F (NodeTest, AnAddressTypedAsIdBecomesAUniqueName)
{
    // An empty sibling means that the parent has no other child. The last field is the name
    // expected after typing.
    struct Case { const char* sibling; const char* typed; const char* stored; };
    // Outer slashes are dropped and inner ones become underscores: "/x/y/" gives "x_y". If a
    // sibling already has that name a 1 is appended, giving "x_y1". Text made of slashes alone
    // leaves an empty name.
    const Case cases[] = {
        { "",    "/x/y/", "x_y" },
        { "x_y", "/x/y/", "x_y1" },
        { "",    "a/b",   "a_b" },
        { "Dup", "Dup",   "Dup1" },
        { "",    "///",   "" },
    };

    for (const auto& c : cases)
    {
        // A new parent for each case, so that names from earlier cases cannot cause a suffix.
        auto* parent = new Node ("P", 1, 3, &controller, true);
        root->insertSubNode (parent, -1);

        if (juce::String (c.sibling).isNotEmpty())
            parent->insertSubNode (new Node (c.sibling, 1, 3, &controller, true), -1);

        auto* node = new Node ("n", 1, 3, &controller, true);
        parent->insertSubNode (node, -1);
        node->getIDValue().setValue (c.typed);

        EXPECT_EQ (node->getName(), c.stored) << c.typed;
        root->removeSubNode (parent, true);
    }
}

TEST_F (NodeTest, RenamingANodeTellsItsSubtreeDeepestFirst)
{
    AddressSpy spy;
    x->addListener (&spy);
    y->addListener (&spy);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // a rename is a structural edit
        x->getIDValue().setValue ("/renamed");
    }

    EXPECT_EQ (x->getName(), "renamed");
    // Further calls are allowed; only the order of the first two is fixed.
    ASSERT_GE (spy.names.size(), 2);
    EXPECT_EQ (spy.names[0], "y");
    // The node already reports its new name here, so the name is stored before the listeners are
    // called.
    EXPECT_EQ (spy.names[1], "renamed");
    EXPECT_EQ (y->getAddressString(), "/renamed/y");
    x->removeListener (&spy);
    y->removeListener (&spy);
}

TEST_F (NodeTest, RootAddressesThroughItsAddressPartNotItsId)
{
    EXPECT_EQ (y->getAddressString(), "/x/y");

    AddressSpy spy;
    y->addListener (&spy);
    // The root's name is not part of any address below it, so y keeps its address and its listener
    // hears nothing.
    root->setName ("Other");
    EXPECT_EQ (y->getAddressString(), "/x/y");
    EXPECT_TRUE (spy.names.isEmpty());

    // Sets the address part and leaves the name alone, so "/x/y" becomes "/dev/x/y" and y is told
    // exactly once.
    root->getIDValue().setValue ("dev");
    EXPECT_EQ (root->getName(), "Other");
    EXPECT_EQ (x->getName(), "x");
    EXPECT_EQ (y->getAddressString(), "/dev/x/y");
    EXPECT_EQ (spy.names, juce::StringArray ("y"));
    y->removeListener (&spy);
}

TEST_F (NodeTest, AddressStringLeavesOutTheModelAndItsLists)
{
    auto* plain = new Node ("top", 1, 3, &controller, true);
    model->insertNodeRoot (plain, -1);
    auto* sub = new Node ("sub", 1, 3, &controller, true);
    plain->insertSubNode (sub, -1);

    // A plain node at the top contributes its name, where a NodeRoot would contribute its address
    // part.
    EXPECT_EQ (sub->getAddressString(), "/top/sub");
    EXPECT_EQ (model->getNode (1), plain);
}

TEST_F (NodeTest, RemovingATypeTagStringKeepsItForUndo)
{
    auto* tts = makeSignature ("f");
    // The signature is marked deleted and no longer counted, but the object lives on, so the same
    // pointer can be added again below.
    y->removeTypeTagString (tts);

    EXPECT_TRUE (tts->isDeleted());
    EXPECT_EQ (y->getNumTypeTagStrings(), 0);
    EXPECT_EQ (y->getTypeTagString (0), nullptr);
    y->addTypeTagString (tts);
    EXPECT_EQ (y->getTypeTagString (0), tts);
}

TEST_F (NodeTest, CopyHasCopiedSignaturesAndSubNodesButNoPosition)
{
    // Gives x a signature of its own besides its sub node y, so that both kinds of children have
    // to be copied.
    makeSignature ("fi", x);
    x->setPositionX (10);
    x->setPositionY (20);
    x->setMuteOut (true);
    x->setControlSize (5);

    std::unique_ptr<Node> copy (dynamic_cast<Node*> (x->clone()));
    ASSERT_NE (copy, nullptr);
    ASSERT_EQ (copy->getNumTypeTagStrings(), 1);
    // Different pointers with equal content show that the children are copied, not shared.
    EXPECT_NE (copy->getTypeTagString (0), x->getTypeTagString (0));
    EXPECT_EQ (copy->getTypeTagString (0)->getTypeString(), "fi");
    ASSERT_EQ (copy->getNumSubItems(), 1);
    EXPECT_NE (copy->getSubItem (0), y);
    EXPECT_EQ (copy->getSubItem (0)->getName(), "y");
    // The original was placed at 10, 20, yet the copy has no position, while mute and control size
    // are taken over.
    EXPECT_TRUE (copy->getPositionXValue().getValue().isUndefined());
    EXPECT_TRUE (copy->getPositionYValue().getValue().isUndefined());
    EXPECT_TRUE (static_cast<bool> (copy->getMuteOutValue().getValue()));
    EXPECT_EQ (static_cast<int> (copy->getControlSizeValue().getValue()), 5);
    EXPECT_EQ (copy->getContinuity(), x->getContinuity());
}

TEST_F (NodeTest, RootCopyStartsWithoutAddressPart)
{
    root->getIDValue().setValue ("dev");
    std::unique_ptr<Comp::Component> copy (root->clone());
    auto* rootCopy = dynamic_cast<NodeRoot*> (copy.get());

    ASSERT_NE (rootCopy, nullptr);
    EXPECT_EQ (rootCopy->getIDValue().toString(), "");
    // The switch is off in the copy although it is on in the original.
    EXPECT_FALSE (static_cast<bool> (rootCopy->getBuildNamespaceValue().getValue()));
    EXPECT_TRUE (static_cast<bool> (root->getBuildNamespaceValue().getValue()));
}

TEST_F (NodeTest, HasTypeTagStringMatchesWholeTypeStrings)
{
    makeSignature ("fi");
    makeSignature ("s");

    EXPECT_TRUE (y->hasTypeTagString ("fi"));
    EXPECT_TRUE (y->hasTypeTagString ("s"));
    // "f" is only the beginning of "fi", and a partial match does not count.
    EXPECT_FALSE (y->hasTypeTagString ("f"));
    // Without any signature even the empty type string finds nothing.
    EXPECT_FALSE (x->hasTypeTagString (""));
    EXPECT_FALSE (location->hasTypeTagString (""));
}
