/*
 * Covers DMX roots and nodes by themselves: the properties they are built with, how renaming
 * treats them, and what a copy keeps. Each test adds roots to the fixture's model through addRoot,
 * hangs nodes below them and reads the result back. A root's addressing ID is separate from its
 * name, and the tests rely on that difference.
 */
#include "support/EngineFixture.h"

#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/TypeTagString.h"

namespace
{
    class DmxNamespaceTest : public EngineFixture
    {
    protected:
        // Builds the root and hands it to the model. The raw pointer is only for access, and the
        // tests do not delete it.
        DmxNodeRoot* addRoot (const juce::String& name, int direction = 3)
        {
            auto* root = new DmxNodeRoot (name, direction, &controller, true);
            model->insertNodeRoot (root, -1);
            return root;
        }
    };
}

TEST_F (DmxNamespaceTest, RootsAndNodesAreDmxNamespaceNodes)
{
    auto* root = addRoot ("Dmx", 2);
    // Continuity and direction differ from the root's on purpose, so the checks show that a node
    // keeps its own settings after insertion.
    auto* node = new DmxNode ("n", Node::discrete, 1, &controller, true);
    root->insertSubNode (node, -1);

    EXPECT_EQ (root->getNamespaceType(), Node::dmxNamespace);
    EXPECT_EQ (node->getNamespaceType(), Node::dmxNamespace);
    EXPECT_EQ (root->getContinuity(), Node::continuous);
    EXPECT_EQ (root->getMessageDirection(), 2);
    EXPECT_EQ (node->getContinuity(), Node::discrete);
    EXPECT_EQ (node->getMessageDirection(), 1);
    EXPECT_FALSE (root->isBuiltInRoot());
    EXPECT_FALSE (node->isBuiltInRoot());
    EXPECT_EQ (root->getIDValue().toString(), "");
}

TEST_F (DmxNamespaceTest, ARootKeepsTheNameItIsGivenWhileNodesAreMadeUnique)
{
    auto* first = addRoot ("A");
    auto* second = addRoot ("B");
    // On a root, renameUnique sets the addressing ID and leaves the name, so two roots can both be
    // "Stage".
    first->renameUnique ("Stage");
    second->renameUnique ("Stage");

    EXPECT_EQ (first->getIDValue().toString(), "Stage");
    EXPECT_EQ (second->getIDValue().toString(), "Stage");
    EXPECT_EQ (second->getName(), "B");

    auto* one = new DmxNode ("one", Node::continuous, 3, &controller, true);
    auto* two = new DmxNode ("two", Node::continuous, 3, &controller, true);
    first->insertSubNode (one, -1);
    first->insertSubNode (two, -1);
    // A sibling already has the name "one", so the node becomes "one1". Its address starts with
    // the root's ID, not the root's name "A".
    two->renameUnique ("one");
    EXPECT_EQ (two->getName(), "one1");
    EXPECT_EQ (two->getAddressString(), "/Stage/one1");
}

TEST_F (DmxNamespaceTest, ACopyKeepsNameAndNodesButIsNeverBuiltIn)
{
    auto* root = addRoot ("Dmx", 1);
    root->renameUnique ("Universe");
    root->setBuiltInRoot (true);
    auto* node = new DmxNode ("1", Node::continuous, 1, &controller, true);
    root->insertSubNode (node, -1);
    node->addTypeTagString (new TypeTagString ("1_TTS", &controller, true));

    // The copy is in no model, so the test has to own it.
    std::unique_ptr<Comp::Component> copy (root->clone());
    auto* copied = dynamic_cast<DmxNodeRoot*> (copy.get());
    ASSERT_NE (copied, nullptr);
    EXPECT_FALSE (copied->isBuiltInRoot());
    EXPECT_EQ (copied->getIDValue().toString(), "Universe");
    EXPECT_EQ (copied->getMessageDirection(), 1);
    ASSERT_EQ (copied->getNumSubItems(), 1);
    auto* copiedNode = dynamic_cast<DmxNode*> (copied->getSubItem (0));
    ASSERT_NE (copiedNode, nullptr);
    EXPECT_EQ (copiedNode->getNumTypeTagStrings(), 1);

    // Renaming the copy would change the original as well if both IDs referred to the same
    // juce::Value source.
    copied->renameUnique ("Other");
    EXPECT_EQ (root->getIDValue().toString(), "Universe");
}
