#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Locations/InternalLocation.h"
#include "Model/MappingEntities/Recorder.h"
#include "Model/Node.h"
#include "Operations/ProjectDocumentLoader.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>

using namespace ReaderSupport;

namespace
{
    /** Runs work on a thread of its own and waits at most the time given. A read that
        never ends leaves no process worth going on with: the test binary ends at once. */
    template <typename Work>
    void expectToFinishWithin (int ms, const juce::String& what, Work work)
    {
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();
        std::thread ([done, work]() mutable { work(); done->set_value(); }).detach();

        if (finished.wait_for (std::chrono::milliseconds (ms)) != std::future_status::ready)
        {
            std::cerr << "FAILED: " << what << " ran for more than " << ms << " ms" << std::endl;
            std::_Exit (1);
        }
    }

    juce::File corpusFile (const char* name)
    {
        return juce::File (QEL_FUZZ_CORPUS_DIR).getChildFile ("qel_fuzz_project_reader").getChildFile (name);
    }

    class HostileFiles : public EngineFixture
    {
    protected:
        /** Reads the bytes as the project reader's fuzz target does: the first byte picks
            project, namespace or state, the rest is the file. */
        void readAsTheFuzzTargetDoes (const juce::MemoryBlock& input)
        {
            const auto* data = static_cast<const juce::uint8*> (input.getData());
            auto loaded = ProjectDocumentLoader::parseBytes (juce::MemoryBlock (data + 1, input.getSize() - 1), "fuzz");

            if (loaded.document == nullptr)
                return;

            ReadModel reader (&controller, nullptr);

            if (data[0] % 2 == 0)
                reader.readModelDocument (*loaded.document, "fuzz");
            else
                reader.readNodeTreeDocument (*loaded.document, data[0] % 4 == 1 ? 0 : 1, "fuzz");
        }

        juce::TemporaryFile file { ".qel" };
    };
}

TEST_F (HostileFiles, FilesThatBrokeTheReaderAreReadOrRefusedQuickly)
{
    for (auto* name : { "reader-hang-11-bytes", "reader-slow-2716-bytes", "reader-recorder-take-crash",
                        "reader-dropped-transport" })
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (corpusFile (name).loadFileAsData (bytes)) << name;

        expectToFinishWithin (10000, name, [this, bytes] { readAsTheFuzzTargetDoes (bytes); });
        drain();

        // The whole file (after the target's selector) as a project a user opens.
        owner.consoleEntries.clear();
        ASSERT_TRUE (file.getFile().replaceWithData (static_cast<const char*> (bytes.getData()) + 1, bytes.getSize() - 1));
        std::unique_ptr<Model> read;
        expectToFinishWithin (10000, name, [this, &read]
        {
            ReadModel reader (&controller, nullptr);
            read = reader.readModelFile (file.getFile().getFullPathName());
        });
        drain();

        if (read == nullptr)
        {
            ASSERT_EQ (owner.consoleEntries.size(), 1u) << name;
            EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error) << name;
        }
    }
}

TEST_F (HostileFiles, TheFuzzSeedsReachTheReadersBehindTheXmlCheck)
{
    // Every input starts with the target's selector; every seed but the inputs that once
    // broke the reader is a document that parses, so that the fuzzer starts behind the
    // XML check; and between them the seeds give every list of a project content.
    const auto seeds = juce::File (QEL_FUZZ_CORPUS_DIR).getChildFile ("qel_fuzz_project_reader")
                           .findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (seeds.isEmpty());
    juce::StringArray listsWithContent;

    for (auto& seed : seeds)
    {
        SCOPED_TRACE (seed.getFileName());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        const auto selector = static_cast<const char*> (bytes.getData())[0];
        EXPECT_TRUE (selector >= '0' && selector <= '3') << "no selector";

        if (seed.getFileName().startsWith ("reader-") || seed.getFileName().startsWith ("reference-"))
            continue;

        auto loaded = ProjectDocumentLoader::parseBytes (juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + 1,
                                                                            bytes.getSize() - 1), "seed");
        ASSERT_NE (loaded.document, nullptr) << loaded.error;

        if (auto* model = loaded.document->getChildByName ("Model"))
            for (auto* list : model->getChildIterator())
                if (list->getNumChildElements() > 0)
                    listsWithContent.addIfNotAlreadyThere (list->getStringAttribute ("ID"));
    }

    for (auto* list : { "Locations", "Nodes", "Addresses", "Controllers", "States", "Global", "GlobalTransport",
                        "TimelineLanes", "Recordings", "RecordingLanes", "TimelineInterpolator" })
        EXPECT_TRUE (listsWithContent.contains (list)) << list;
}

TEST_F (HostileFiles, MalformedXmlIsRefusedNamingWhereItBreaks)
{
    const char* const documents[] = {
        "<n><V=<??>C",                                          // once looped the parser forever
        "<Xandrel-Model><Model><Collection V=<Composite></Model></Xandrel-Model>",
        "<Xandrel-Model><Model></Xandrel-Model>",               // unclosed
        "<a b=\"1\" b=\"2\"",                                   // cut off in a tag
    };

    for (auto* text : documents)
    {
        auto loaded = ProjectDocumentLoader::parseDocument (text, "doc");
        EXPECT_EQ (loaded.document, nullptr) << text;
        EXPECT_TRUE (loaded.error.contains ("is not an XML document")) << text << ": " << loaded.error;
        EXPECT_TRUE (loaded.error.contains ("at byte")) << loaded.error;
    }

    const auto crowded = "<a " + [] { juce::String a; for (int i = 0; i <= ProjectFormat::maxAttributesPerElement; ++i) a << "x" << i << "=\"\" "; return a; }() + "/>";
    EXPECT_TRUE (ProjectDocumentLoader::parseDocument (crowded, "doc").error.contains ("more than 256 attributes"));
}

TEST_F (HostileFiles, ControlCharactersThatTheWriterEscapesReadBack)
{
    // The framework's writer puts "&#1;" for them, which strict XML parsers refuse.
    const auto description = juce::String ("cue") + juce::String::charToString (1) + "\t" + juce::String::charToString (0x1f);
    model->getList (Model::locationsList)->setDescription (description);
    const auto text = documentText (*model, &controller);
    ASSERT_TRUE (text.contains ("&#1;")) << text;

    auto loaded = ProjectDocumentLoader::parseDocument (text, "doc");
    ASSERT_NE (loaded.document, nullptr) << loaded.error;
    ReadModel reader (&controller, nullptr);
    auto read = reader.readModelDocument (*loaded.document, "doc");
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getList (Model::locationsList)->getDescriptionValue().toString(), description);
}

//==============================================================================
namespace
{
    /** A project with a namespace, a location and a recorder whose take holds two messages,
        written as the writer writes it, for elements to be put where they do not belong. */
    class MisplacedElements : public HostileFiles
    {
    protected:
        MisplacedElements()
        {
            auto* location = new InternalLocation ("", "Here", &controller);
            model->insertLocation (location, -1);
            model->insertNodeRoot (new NodeRoot ("Synth", Node::continuous, 3, &controller, true), -1);

            auto* recorder = new Recorder ("Rec", &controller, true);
            model->insertMappingEntity (recorder, -1);
            auto* take = new RecorderTake ("Take", &controller, true);
            recorder->addTake (take);
            take->getAddressTable().add ("/x");
            take->addLocation (location);

            for (juce::int64 time : { 0, 500 })
            {
                auto* message = new RecorderMessage ("msg", &controller);
                message->setMessage ("i", { 1 }, 1, time, 0, location);
                take->addMessage (message);
            }

            take->getEndValue() = juce::var (juce::int64 (500));
            text = documentText (*model, &controller);
        }

        std::unique_ptr<Model> readWith (const juce::String& from, const juce::String& to)
        {
            EXPECT_TRUE (text.contains (from)) << from;
            auto loaded = ProjectDocumentLoader::parseDocument (text.replace (from, to), "doc");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            owner.consoleEntries.clear();
            ReadModel reader (&controller, nullptr);
            auto read = reader.readModelDocument (*loaded.document, "doc");
            drain();
            return read;
        }

        static RecorderTake* takeOf (Model& m)
        {
            auto* recorder = dynamic_cast<Recorder*> (m.getMappingEntity (0));
            return recorder != nullptr ? recorder->getCurrentTake() : nullptr;
        }

        juce::String text;
    };
}

TEST_F (MisplacedElements, AnElementOfAnotherKindInAListIsLeftOutWithOneWarning)
{
    const juce::String messages = R"(<Composite V="1" ID="RecordedMessages">)";
    const juce::String stray = R"(<Node V="7" ID="stray"/>)";

    struct Case
    {
        const char* name;
        juce::String from, to;
        std::function<void (Model&)> check;
    };

    const Case cases[] = {
        { "a node among a take's messages (once a crash on seeking)", messages, messages + stray,
          [] (Model& m) { auto* t = takeOf (m); ASSERT_NE (t, nullptr); EXPECT_EQ (t->getNumMessages(), 2);
                          EXPECT_NE (t->getMessage (1), nullptr); } },
        { "a node with lists where a take's message list belongs", messages,
          R"(<Node V="1" ID="n"><Composite V="1" ID="a"/><Composite V="1" ID="b"/></Node>)" + messages,
          [] (Model& m) { auto* t = takeOf (m); ASSERT_NE (t, nullptr); EXPECT_EQ (t->getNumMessages(), 2); } },
        { "a recorded message among the locations", R"(<Composite V="1" ID="Locations">)",
          R"(<Composite V="1" ID="Locations"><RecorderMessage V="1" ID="m" TTS="i" APIndex="0"/>)",
          [] (Model& m) { EXPECT_EQ (m.getNumLocations(), 1); EXPECT_NE (m.getLocation (0), nullptr); } },
        { "a location among the namespaces", R"(<Composite V="1" ID="Nodes">)",
          R"(<Composite V="1" ID="Nodes"><InternalLocation V="1" ID="L" Root_OSC_Address=""/>)",
          [] (Model& m) { EXPECT_EQ (m.getNumNodes(), 1); EXPECT_NE (m.getNode (0), nullptr); } },
        { "a namespace named in a take's location list", R"(<CollectionItem childID="/QEL/Locations/Here"/>)",
          R"(<CollectionItem childID="/QEL/Nodes/Synth"/><CollectionItem childID="/QEL/Locations/Here"/>)",
          [] (Model& m) { auto* t = takeOf (m); ASSERT_NE (t, nullptr); ASSERT_EQ (t->getNumLocations(), 1);
                          EXPECT_NE (t->getLocation (0), nullptr); } },
    };

    for (const auto& c : cases)
    {
        auto read = readWith (c.from, c.to);
        ASSERT_NE (read, nullptr) << c.name;
        c.check (*read);
        ASSERT_EQ (owner.consoleEntries.size(), 1u) << c.name;
        EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::warning) << c.name;
        EXPECT_TRUE (owner.consoleEntries[0]->message.contains ("1 element was left out")) << owner.consoleEntries[0]->message;

        // What the reader keeps is what the writer writes again.
        auto again = readWith (text, documentText (*read, &controller));
        ASSERT_NE (again, nullptr) << c.name;
        EXPECT_TRUE (owner.consoleEntries.empty()) << c.name;
    }
}
