/*
 * Imports node trees from files with an undoable command and checks what reaches the model, what
 * is reported and who owns the tree. The command reads its file while it is being constructed, so
 * the new root can be inspected before perform() adds it to the model. Undo takes the root out and
 * the command holds it for a redo. Other tests use the reader directly to resolve references
 * against the open model, or follow a tree's lifetime through weak references.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/ReadNodeTree.h"

using namespace ReaderSupport;

namespace
{
    class NamespaceRead : public EngineFixture
    {
    protected:
        // Gives the model one namespace called Synth, with a sub-node and a single float tag. It
        // is both the source of the exported text and the name that an import of this text
        // collides with.
        NamespaceRead()
        {
            synth = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (synth, -1);
            auto* osc = new Node ("Osc", Node::discrete, 2, &controller, true);
            synth->insertSubNode (osc, -1);
            auto* tts = new TypeTagString ("T", &controller, true);
            osc->addTypeTagString (tts);
            auto* tag = new TypeTag (0.5, "f", &controller);
            tag->setType ("f");
            tts->addTypeTag (tag);
        }

        juce::String namespaceText()
        {
            WriteModel writer (&controller);
            return writer.createNodeTreeDocument (*synth, ProjectFormat::namespaceFile)->toString();
        }

        // Every call overwrites the same temporary file. That does not disturb earlier commands,
        // which have read their content by the time their constructor returns.
        juce::File write (const juce::String& text)
        {
            EXPECT_TRUE (file.getFile().replaceWithText (text));
            return file.getFile();
        }

        CommandManager& commands() { return controller.getCommandManager(); }

        NodeRoot* synth = nullptr;
        TestViewContextObjectCreator creator { &controller };
        juce::TemporaryFile file { ".namespace" };
    };
}

TEST_F (NamespaceRead, ANamespaceFileAddsItsRootUndoablyWithAUniqueName)
{
    const auto wrapped = namespaceText();
    // Strips the outer element, leaving the node element alone; the command has to accept both
    // forms.
    const auto bare = juce::parseXML (wrapped)->getFirstChildElement()->toString();

    for (const auto& text : { wrapped, bare })
    {
        auto command = std::make_unique<ReadNodeTree> (&controller, &creator, write (text));
        auto* read = command->getNamespaceRoot();
        ASSERT_NE (read, nullptr);
        const int before = model->getNumNodes();

        commands().perform (std::move (command));
        ASSERT_EQ (model->getNumNodes(), before + 1);
        // The root is appended, so its index equals the earlier count: 1 in the first pass and 2
        // in the second, when the first import is already in the model.
        EXPECT_EQ (model->getNode (before), read);
        EXPECT_TRUE (read->getName().startsWith ("Synth"));

        // In the second pass the name must differ from Synth and also from the name the first
        // import was given.
        for (int i = 0; i < before; ++i)
            EXPECT_NE (model->getNode (i)->getName(), read->getName());

        auto* tts = dynamic_cast<TypeTagString*> (Comp::findComponentByPath (model.get(),
                                                    "/QEL/Nodes/" + read->getName() + "/SubNodes/Osc/TypeTagStrings/T"));
        ASSERT_NE (tts, nullptr);
        EXPECT_EQ (tts->getTypeString(), "f");

        commands().undo();
        EXPECT_EQ (model->getNumNodes(), before);
        // The root still names the node list as its parent although it is no longer counted there,
        // which makes this a check that the object is alive and ready for redo.
        EXPECT_EQ (read->getParent(), model->getList (Model::nodesList)) << "held by the command, not deleted";

        commands().redo();
        EXPECT_EQ (model->getNumNodes(), before + 1);
        EXPECT_EQ (model->getNode (before), read);
        EXPECT_NE (read->getName(), "Synth");
        // Ends the step, so the next pass undoes its own import only.
        commands().commit();
    }

    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (NamespaceRead, FilesWithoutANamespaceMakeACommandThatDoesNothing)
{
    struct Case { const char* name; std::function<juce::File()> make; bool reported; };
    // The files are made by functions that run inside the loop, since all cases share one path and
    // would overwrite each other if prepared up front. The Composite case is readable but holds no
    // node, so it gives no root and no message either.
    const Case cases[] = {
        { "missing file", [this] { file.getFile().deleteFile(); return file.getFile(); }, true },
        { "not XML", [this] { return write ("no markup"); }, true },
        { "another kind of tree", [this] { return write (R"(<OSC-Namespace><Composite V="1" ID="c"/></OSC-Namespace>)"); }, false },
        { "nothing readable", [this] { return write (R"(<OSC-Namespace><Mystery/></OSC-Namespace>)"); }, true },
    };

    for (const auto& c : cases)
    {
        owner.consoleEntries.clear();
        auto command = std::make_unique<ReadNodeTree> (&controller, &creator, c.make());
        EXPECT_EQ (command->getNamespaceRoot(), nullptr) << c.name;

        // A command without a root must still go through the whole cycle without touching the
        // model, whose one namespace is the fixture's.
        commands().perform (std::move (command));
        commands().undo();
        commands().redo();
        drain();

        EXPECT_EQ (model->getNumNodes(), 1) << c.name;
        EXPECT_EQ (owner.consoleEntries.size(), c.reported ? 1u : 0u) << c.name;
    }
}

TEST_F (NamespaceRead, ANodeTreeResolvesItsReferencesAgainstTheOpenModel)
{
    const auto osc = "/QEL/Nodes/Synth/SubNodes/Osc";
    ReadModel reader (&controller, &creator);

    // The file contains only the path of a node. The reader finds it in the open model, so the
    // collection refers to the model's own object and not to a copy.
    auto found = reader.readNodeTreeFile (write (juce::String (R"(<OSC-State><Collection V="2" ID="Refs"><CollectionItem childID=")")
                                                 + osc + R"("/></Collection></OSC-State>)"), ProjectFormat::stateFile);
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->getChild (0), Comp::findComponentByPath (model.get(), osc));

    // A single path that cannot be resolved discards the tree and reports one error.
    auto missing = reader.readNodeTreeFile (write (R"(<OSC-State><Collection V="2" ID="Refs"><CollectionItem childID="/QEL/Nodes/Gone"/></Collection></OSC-State>)"),
                                            ProjectFormat::stateFile);
    drain();
    EXPECT_EQ (missing, nullptr);
    ASSERT_EQ (owner.consoleEntries.size(), 1u);
    EXPECT_TRUE (owner.consoleEntries[0]->message.startsWith (ProjectFormat::missingReferenceText));
}

TEST_F (NamespaceRead, MidiAndDmxNamespacesAreAddedThroughTheirOwnOperations)
{
    struct Hub final : Controller::Listener
    {
        void nodeAdded (Node* node, const juce::Array<Address*>&) override { added.add (node); }
        juce::Array<Node*> added;
    } hub;

    controller.addListener (&hub);

    // The NamespaceType attribute decides the class of the root: MIDI gives a MidiNodeRoot, DMX a
    // DmxNodeRoot.
    const char* const files[] = {
        R"(<OSC-Namespace><Node V="5" ID="Keys" NamespaceType="MIDI" AP="keys"><Node V="5" ID="Note" MidiMessageType="0"/></Node></OSC-Namespace>)",
        R"(<OSC-Namespace><Node V="5" ID="Rig" NamespaceType="DMX" AP="rig"><Node V="5" ID="Dimmer"/></Node></OSC-Namespace>)",
    };

    for (auto* text : files)
    {
        auto command = std::make_unique<ReadNodeTree> (&controller, &creator, write (text));
        auto* root = command->getNamespaceRoot();
        ASSERT_NE (root, nullptr) << text;
        const int before = model->getNumNodes();
        commands().perform (std::move (command));
        EXPECT_EQ (model->getNode (model->getNumNodes() - 1), root);
        // The listener must hear of the root itself, which shows that the add was announced and
        // not just made in the list.
        EXPECT_EQ (hub.added.getLast(), root);
        commands().undo();
        EXPECT_EQ (model->getNumNodes(), before);
        commands().redo();
        commands().commit();
    }

    // The listener is a local object and has to be removed before it goes out of scope.
    controller.removeListener (&hub);
    // The fixture's namespace at index 0 and the two imports at 1 and 2, in file order, both
    // present because each pass ended with a redo.
    ASSERT_EQ (model->getNumNodes(), 3);
    EXPECT_NE (dynamic_cast<MidiNodeRoot*> (model->getNode (1)), nullptr);
    EXPECT_NE (dynamic_cast<DmxNodeRoot*> (model->getNode (2)), nullptr);
}

TEST_F (NamespaceRead, TheCommandOwnsItsTreeUntilTheModelTakesIt)
{
    // Weak references turn null when their object is deleted, so they can be asked about a tree
    // whose owner may already be gone.
    juce::WeakReference<Comp::Component> neverAdded, undone, added;

    {
        // Goes out of scope without being performed, so the command is still the only owner of the
        // tree.
        auto unperformed = std::make_unique<ReadNodeTree> (&controller, &creator, write (namespaceText()));
        neverAdded = unperformed->getNamespaceRoot();
        ASSERT_NE (neverAdded.get(), nullptr);
    }
    EXPECT_EQ (neverAdded.get(), nullptr) << "a command never performed frees what it read";

    auto command = std::make_unique<ReadNodeTree> (&controller, &creator, write (namespaceText()));
    added = command->getNamespaceRoot();
    commands().perform (std::move (command));
    commands().commit();

    auto second = std::make_unique<ReadNodeTree> (&controller, &creator, write (namespaceText()));
    undone = second->getNamespaceRoot();
    commands().perform (std::move (second));
    commands().undo();
    drain();

    // Discards the command history. The undone command takes its tree along, whereas the committed
    // one has handed its tree to the model, so forgetting that command must not delete the
    // namespace.
    commands().clear();
    EXPECT_EQ (undone.get(), nullptr) << "an undone import goes with its command";
    EXPECT_NE (added.get(), nullptr) << "an import in the model stays there";
}
