/*
 * Saves a node's namespace to a file with a posted command and checks the content, the timing and
 * the failures. A save passes through two queues: the controller's step builds the document, and
 * the GUI queue's step writes it. save() runs both, while tests that need the state in between run
 * them one at a time.
 */
#include "Program/ModelChecker.h"
#include "support/ModelFixture.h"
#include "support/WriterSupport.h"

#include "Operations/Commands/WriteNodeTree.h"

namespace
{
    class NamespaceFile : public ModelFixture
    {
    protected:
        // Hangs z below y, so a save started at z has to climb more than one level to reach the
        // root.
        NamespaceFile()
        {
            z = new Node ("z", Node::continuous, 3, &controller, true);
            y->insertSubNode (z, -1);
            makeSignature ("if", z);
            makeSignature ("s", x);
        }

        void save (Node* node, const juce::File& target)
        {
            controller.postMessageAndNotify (new WriteNodeTree (&controller, target, node));
            drain();                             // builds the document, hands the write on
            controller.processGuiQueue (1.0e9);  // delivers what the write reported
        }

        Node* z = nullptr;
        // Only reserves a path. No file exists there until something is written, which the checks
        // for a missing file depend on.
        juce::TemporaryFile file { ".namespace" };
    };
}

TEST_F (NamespaceFile, SavingANodeWritesItsWholeNamespace)
{
    ASSERT_EQ (ModelChecker::findRootNode (z), root);
    ASSERT_EQ (ModelChecker::findRootNode (root), root);

    save (z, file.getFile());

    auto document = juce::XmlDocument::parse (file.getFile());
    ASSERT_NE (document, nullptr);
    // The expected element is the root's although z was passed in: the command saves the namespace
    // a node belongs to, not its subtree.
    EXPECT_EQ (WriterSupport::toLine (*document),
               R"(<OSC-Namespace Version="1" User="" QEL_Version="0.13.0">)"
               + WriterSupport::elementOf (*root, &controller) + "</OSC-Namespace>");
    EXPECT_TRUE (file.getFile().loadFileAsString().contains ("ID=\"z\""));
    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (NamespaceFile, TheSaveRunsOnTheMessageThreadAfterTheControllerQueue)
{
    auto target = file.getFile();
    controller.postMessageAndNotify (new WriteNodeTree (&controller, target, y));

    // Runs the first stage only, so the write is still waiting as the single entry in the GUI
    // queue.
    controller.drainControllerQueues();
    EXPECT_FALSE (target.exists());
    EXPECT_EQ (controller.getGuiQueueSize(), 1);

    controller.processGuiQueue (1.0e9);
    EXPECT_TRUE (target.existsAsFile());
}

TEST_F (NamespaceFile, ANodeGoneBeforeTheSaveRunsWritesNothing)
{
    // The node is removed at two moments: before the document is built, and after that but before
    // the file is written. In both the save ends silently, with neither a file nor a message.
    for (bool afterControllerStep : { false, true })
    {
        auto* gone = new Node ("gone", Node::continuous, 3, &controller, true);
        z->insertSubNode (gone, -1);
        const auto target = file.getFile();
        controller.postMessageAndNotify (new WriteNodeTree (&controller, target, gone));

        if (afterControllerStep)
            controller.drainControllerQueues();

        z->removeSubNode (gone, true);
        drain();

        EXPECT_FALSE (target.exists()) << afterControllerStep;
        EXPECT_TRUE (owner.consoleEntries.empty());
    }
}

TEST_F (NamespaceFile, AFailedSaveIsReported)
{
    // Linux lets no file be created below /proc, so the write fails whatever rights the test runs
    // with.
    save (y, juce::File ("/proc/self/Namespace.namespace"));

    ASSERT_EQ (owner.consoleEntries.size(), 1u);
    EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error);
    EXPECT_TRUE (owner.consoleEntries[0]->message.contains ("/proc/self/Namespace.namespace"));
}
