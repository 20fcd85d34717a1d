/*
 * Feeds the reader damaged, oversized, oddly ordered and very large project files and checks what
 * comes back. The helpers build project text or an archive in one shared temporary file, and
 * readFile reads it with the test address kinds added. A refusal must give no model and exactly
 * one console error naming the cause; an accepted file must give a model and leave the console
 * empty. The fixture's console list is therefore as much a result as the returned pointer.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Node.h"
#include "Model/TimelineLanes/GlobalTransport.h"

using namespace ReaderSupport;

namespace
{
    class ReadFailures : public EngineFixture
    {
    protected:
        // drain() runs before the result is returned because the tests count owner.consoleEntries
        // straight afterwards.
        std::unique_ptr<Model> readFile (const juce::File& f)
        {
            ReadModel reader (&controller, nullptr, kindsWithTestAddresses());
            auto read = reader.readModelFile (f.getFullPathName());
            drain();
            return read;
        }

        // The flags ask for UTF-8 without a byte order mark, and the null line-end argument leaves
        // the line ends as given, so the file holds just the text passed in.
        juce::File writeText (const juce::String& text)
        {
            EXPECT_TRUE (file.getFile().replaceWithText (text, false, false, nullptr));
            return file.getFile();
        }

        // The builder takes ownership of the content stream. The file is deleted first because a
        // FileOutputStream opened on an existing file appends to it, which would leave the
        // previous content in front of the archive. The stream closes when the function returns,
        // before the caller reads the file.
        juce::File writeZip (const juce::String& entryName, juce::InputStream* content)
        {
            juce::ZipFile::Builder builder;
            builder.addEntry (content, 1, entryName, juce::Time::getCurrentTime());
            file.getFile().deleteFile();
            juce::FileOutputStream out (file.getFile());
            EXPECT_TRUE (builder.writeToStream (out, nullptr));
            return file.getFile();
        }

        juce::TemporaryFile file { ".qel" };
    };

    // Gives depth Composite elements, each inside the one before. Placed in the "Nodes" list,
    // nested (254) reaches level 257, because the root, Model and the list already take three
    // levels; that is one past the limit of 256.
    juce::String nested (int depth)
    {
        return juce::String::repeatedString ("<Composite V=\"1\" ID=\"c\">", depth)
             + juce::String::repeatedString ("</Composite>", depth);
    }

    // In the text a sub node stands directly inside its parent, while a path names the list
    // between them: N is written inside R but is found at R/SubNodes/N.
    const juce::String node = R"(<Node V="7" ID="R"><Node V="7" ID="N"><TTS V="6" ID="T"><TT V="4" ID="i" Tag="i"/></TTS></Node></Node>)";
    const juce::String nodePath = "/QEL/Nodes/R/SubNodes/N";

    // Builds the address "Dev" with one instance "AI". An empty body closes the instance element
    // at once; otherwise the body goes between its start and end tags.
    juce::String addressWithInstance (const juce::String& instanceAttributes, const juce::String& instanceBody = {})
    {
        return R"(<Test_Address V="8" ID="Dev" Node="nullptr"><Composite V="1" ID="AddressInstances"><AddressInstance V="3" ID="AI" )"
             + instanceAttributes + (instanceBody.isEmpty() ? "/>" : ">" + instanceBody + "</AddressInstance>")
             + "</Composite></Test_Address>";
    }

    // The type-tag string's path is derived from nodeRef, so a node path that leads nowhere makes
    // both references dangle.
    juce::String instance (const juce::String& address, const juce::String& nodeRef, const juce::String& direction)
    {
        return "Address=\"" + address + "\" Node=\"" + nodeRef + "\" TypeTagString=\"" + nodeRef
             + "/TypeTagStrings/T\" MessageDirection=\"" + direction + "\"";
    }
}

TEST_F (ReadFailures, EveryRefusedFileNamesItsCauseOnceAndGivesNoModel)
{
    // make is a function and not a ready file because the cases share one temporary file: each
    // must be written only when its turn comes. cause is a part of the expected message, not all
    // of it.
    struct Case { const char* name; std::function<juce::File()> make; juce::String cause; };
    // Several cases sit just past a limit, so that an off-by-one shows: maxElementCount empty
    // elements plus their root, or maxDocumentBytes + 1 bytes.
    const Case cases[] = {
        { "missing file", [this] { file.getFile().deleteFile(); return file.getFile(); }, "does not exist" },
        { "not XML", [this] { return writeText ("hello, no markup"); }, "is not an XML document" },
        { "empty file", [this] { return writeText (""); }, "is not an XML document" },
        { "text cut inside a character",
          [this] { auto bytes = project (modelWith ({})).toStdString() + "\xf0";
                   // 0xF0 opens a four-byte UTF-8 sequence and nothing follows it. The file is
                   // written as raw bytes so that the broken end reaches the reader as it is.
                   file.getFile().replaceWithData (bytes.data(), bytes.size()); return file.getFile(); },
          "is not UTF-8 text" },
        { "archive without the model entry",
          [this] { return writeZip ("Other.qel", new juce::MemoryInputStream (juce::MemoryBlock ("<a/>", 4), true)); },
          "holds no \"Model.qel\"" },
        { "archive entry unpacking past the limit",
          [this] { return writeZip ("Model.qel", new juce::MemoryInputStream (juce::MemoryBlock (ProjectFormat::maxDocumentBytes + 1, true), true)); },
          "\"Model.qel\" in" },
        { "plain file past the limit",
          [this] { juce::FileOutputStream out (file.getFile()); out.setPosition (0); out.truncate();
                   // The stream starts at the end of an existing file, hence the rewind and
                   // truncation before it is filled. A file of nothing but spaces is not XML
                   // either, so the expected cause also shows that the size is checked before the
                   // text is parsed.
                   out.writeRepeatedByte (' ', static_cast<size_t> (ProjectFormat::maxDocumentBytes + 1)); return file.getFile(); },
          "larger than 64 MiB" },
        { "deep nesting", [this] { return writeText (project (nested (100000))); }, "deeper than 256 levels" },
        { "nesting just past the limit", [this] { return writeText (project (modelWith ({ { "Nodes", nested (254) } }))); }, "deeper than 256 levels" },
        { "too many elements",
          [this] { return writeText ("<Xandrel-Model>" + juce::String::repeatedString ("<a/>", ProjectFormat::maxElementCount) + "</Xandrel-Model>"); },
          "more than 2000000 elements" },
        { "entities of a document type",
          [this] { return writeText (R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>)"
                                     + project (modelWith ({ { "Locations", "&b;" } }))); },
          "declares a document type" },
        { "processing instructions between elements",
          [this] { return writeText (R"(<Model V="0" ID="QEL">ations"/?><? ID="R" AComposite::<?>?Strie::<?><?<?><eMQD#XXollers>/M"</odel>)"); },
          "processing instruction" },
        { "no model element", [this] { return writeText (project (node)); }, "holds no \"Model\" element" },
        { "lists out of order",
          [this] { return writeText (project (modelWith ({}).replace ("ID=\"Locations\"", "ID=\"Places\""))); },
          "does not hold the lists" },
        { "a reference list where the interpolator's list belongs",
          [this] { return writeText (project (modelWith ({}).replace (R"(<Composite V="1" ID="TimelineInterpolator"></Composite>)",
                                                                     R"(<Collection V="2" ID="TimelineInterpolator"></Collection>)"))); },
          "does not hold the lists" },
        { "a model inside a list", [this] { return writeText (project (modelWith ({ { "Nodes", modelWith ({}) } }))); }, "inside another element" },
        { "dangling reference",
          [this] { return writeText (project (modelWith ({ { "Nodes", node }, { "Global", R"(<CollectionItem childID="/QEL/Nodes/Gone"/>)" } }))); },
          ProjectFormat::missingReferenceText },
        { "an instance whose node is gone",
          [this] { return writeText (project (modelWith ({ { "Nodes", node },
                   { "Addresses", addressWithInstance (instance ("/QEL/Addresses/Dev", "/QEL/Nodes/R/SubNodes/Gone", "1")) } }))); },
          "/QEL/Nodes/R/SubNodes/Gone" },
        { "an instance without a direction",
          [this] { return writeText (project (modelWith ({ { "Nodes", node },
                   { "Addresses", addressWithInstance (instance ("/QEL/Addresses/Dev", nodePath, "7")) } }))); },
          "has the direction 7" },
        { "an instance of another address",
          [this] { return writeText (project (modelWith ({ { "Nodes", node },
                   { "Addresses", addressWithInstance (instance ("/QEL/Addresses/Other", nodePath, "1")) + R"(<Test_Address V="8" ID="Other" Node="nullptr"/>)" } }))); },
          "names another address" },
        { "a type-tag instance whose tag is gone",
          [this] { return writeText (project (modelWith ({ { "Nodes", node }, { "Addresses",
                   addressWithInstance (instance ("/QEL/Addresses/Dev", nodePath, "1"),
                                        R"(<Composite V="1" ID="TypeTagInstances"><TypeTagInstance V="2" ID="AI_i")"
                                        R"( TypeTag="/QEL/Nodes/R/SubNodes/N/TypeTagStrings/T/TypeTags/x"/></Composite>)") } }))); },
          "TypeTags/x" },
        { "a bound address whose node does not resolve",
          [this] { return writeText (project (modelWith ({ { "Addresses", R"(<Test_BoundAddress V="8" ID="Internal" Node="/QEL/Nodes/Gone"/>)" } }))); },
          "/QEL/Nodes/Gone" },
    };

    for (const auto& c : cases)
    {
        // Cleared for each case, so that the count of one below belongs to this file alone.
        owner.consoleEntries.clear();
        const auto f = c.make();
        EXPECT_EQ (readFile (f), nullptr) << c.name;
        // This has to be fatal, because the next checks index the first entry.
        ASSERT_EQ (owner.consoleEntries.size(), 1u) << c.name;
        EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error) << c.name;
        EXPECT_TRUE (owner.consoleEntries[0]->message.contains (c.cause)) << c.name << ": " << owner.consoleEntries[0]->message;
    }
}

TEST_F (ReadFailures, AnArchiveHoldingTheModelLoadsAndOtherEntriesAreIgnored)
{
    const auto text = documentText (*model, &controller);
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock ("other", 5), true), 9, "Readme.txt", juce::Time());
    // The stream keeps its own copy of the bytes, and the byte count leaves out the terminating
    // zero, so the entry holds the document text and nothing more.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9, "Model.qel", juce::Time());
    file.getFile().deleteFile();
    {
        // The inner block closes the stream, so the archive is complete on disk before it is read.
        juce::FileOutputStream out (file.getFile());
        ASSERT_TRUE (builder.writeToStream (out, nullptr));
    }

    auto read = readFile (file.getFile());
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (documentText (*read, &controller), text);
    // Skipping Readme.txt must also be silent.
    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (ReadFailures, ATreeTooDeepForTheReaderIsRefusedAlsoWhenItWasParsedElsewhere)
{
    auto document = juce::parseXML (project (modelWith ({ { "Nodes", nested (10) } })));
    ASSERT_NE (document, nullptr);
    // Starts at the "Nodes" list, which is already the third level.
    auto* deepest = document->getChildByName ("Model")->getChildByAttribute ("ID", "Nodes");

    // Adding maxElementDepth levels below that list passes the limit whatever the list held
    // before. The tree is changed after parsing, so a depth check made on the text alone would
    // miss it.
    for (int i = 0; i < ProjectFormat::maxElementDepth; ++i)
        deepest = deepest->createNewChildElement ("Composite");

    ReadModel reader (&controller, nullptr);
    EXPECT_EQ (reader.readModelDocument (*document, "built"), nullptr);
    drain();
    ASSERT_EQ (owner.consoleEntries.size(), 1u);
    EXPECT_TRUE (owner.consoleEntries[0]->message.contains ("deeper than 256"));
}

TEST_F (ReadFailures, UnboundAddressesAndBadNumbersLoad)
{
    const auto text = project (modelWith ({
        { "Nodes", R"(<Node V="7" ID="R" PositionX="99999999999999999999999" PositionY="-99999999999999999999999" ControlSize="9"/>)" },
        { "Addresses", R"(<Test_BoundAddress V="8" ID="Internal" Node="nullptr"/><Test_BoundAddress V="8" ID="Midi"/>)" },
        { "GlobalTransport", R"(<GlobalTransport V="4" ID="GlobalTransport" Zoom="nan" PlaybackSpeed="-3" TimesigNumerator="0")"
                             R"( TimesigDenominator="-8" TotalDuration="99999999999999999999999" Start="x12"/>)" } }));

    auto read = readFile (writeText (text));
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (owner.consoleEntries.empty());

    // The first address says "nullptr" and the second has no Node attribute at all; both count as
    // unbound. Only a path that leads nowhere refuses the file, as the table of refused files
    // shows.
    EXPECT_EQ (read->getAddress (0)->getNode(), nullptr);
    EXPECT_EQ (read->getAddress (1)->getNode(), nullptr);

    auto* root = read->getNode (0);
    // Numbers too large for an int end at its limits instead of wrapping round.
    EXPECT_EQ (static_cast<int> (root->getPositionXValue().getValue()), std::numeric_limits<int>::max());
    EXPECT_EQ (static_cast<int> (root->getPositionYValue().getValue()), std::numeric_limits<int>::min());
    // The file says 9, which falls back to medium.
    EXPECT_EQ (static_cast<int> (root->getControlSizeValue().getValue()), Node::medium);

    auto* transport = read->getGlobalTransport();
    // Each unusable transport value has its own outcome: a zoom of "nan" reads as 0, a speed of -3
    // as 1, a numerator of 0 and a denominator of -8 both as 4, a too large duration as the int64
    // maximum, and the start "x12" as 0.
    EXPECT_EQ (static_cast<double> (transport->getZoomValue().getValue()), 0.0);
    EXPECT_EQ (transport->getPlaybackSpeed(), 1.0);
    EXPECT_EQ (static_cast<int> (transport->getNumeratorValue().getValue()), 4);
    EXPECT_EQ (static_cast<int> (transport->getDenominatorValue().getValue()), 4);
    EXPECT_EQ (transport->getTotalDuration(), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (transport->getLoopStart(), 0);
}

TEST_F (ReadFailures, NamedValuesBeforeTheListsKeepElementsAndListsPaired)
{
    auto text = project (modelWith ({ { "Nodes", node }, { "Global", R"(<CollectionItem childID="/QEL/Nodes/R/SubNodes/N"/>)" } }));
    const juce::String speed = R"(<Var name="InterpolationSpeed" type="3" value="5.0"/>)";
    // Moves the interpolation speed from behind the lists to in front of them and adds another
    // element there. A reader that matched the first element with the first list would then be two
    // places off for all that follow.
    text = text.replace (speed, "").replace (R"(<Model V="8" ID="QEL">)", R"(<Model V="8" ID="QEL">)" + speed + R"(<AP val="x"/>)");

    auto read = readFile (writeText (text));
    ASSERT_NE (read, nullptr);
    auto* global = read->getList (Model::globalList);
    ASSERT_EQ (global->getNumChildren(), 1);
    // The list must hold the very node found by path, not a copy of it.
    EXPECT_EQ (global->getChild (0), Comp::findComponentByPath (read.get(), "/QEL/Nodes/R/SubNodes/N"));
    // Two steps up from N lead over the SubNodes list to R, so being listed in Global has not
    // changed its parent.
    EXPECT_EQ (global->getChild (0)->getParent()->getParent(), read->getNode (0)) << "the node stays where it is owned";
}

TEST_F (ReadFailures, ManySiblingsAndReferencesToThemLoadWithoutQuadraticCost)
{
    // 30 000 sibling nodes (some sharing an ID) and a reference to each: naming, pairing
    // and lookups that scanned the siblings took minutes here.
    constexpr int count = 30000;
    juce::MemoryOutputStream nodes, references;

    for (int i = 0; i < count; ++i)
    {
        // In each thousand the last node repeats the ID before it: i = 998 and i = 999 are both
        // "n998".
        const auto id = "n" + juce::String (i % 1000 == 999 ? i - 1 : i);
        nodes << R"(<Node V="7" ID=")" << id << R"("/>)";

        // Both nodes of such a pair are left without a reference, because a path with their shared
        // ID would not say which one is meant.
        if (i % 1000 != 998 && i % 1000 != 999)
            references << R"(<CollectionItem childID="/QEL/Nodes/)" << id << R"("/>)";
    }

    // The measured time also covers building and writing the text, so the bound at the end is for
    // the whole trip.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto read = readFile (writeText (project (modelWith ({ { "Nodes", nodes.toString() }, { "Global", references.toString() } }))));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_TRUE (owner.consoleEntries.empty());
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getNumNodes(), count);
    // The last node, i = 29999, was written with the ID "n29998" that its neighbour already has,
    // so the name seen here was given by the reader.
    EXPECT_EQ (read->getNode (count - 1)->getName(), "n" + juce::String (count)) << "raised, and none of the file's IDs";
    auto* global = read->getList (Model::globalList);
    // 30000 nodes less two for each of 30 thousands leaves 29940 references.
    ASSERT_EQ (global->getNumChildren(), count - 2 * (count / 1000));
    // i = 29998 and 29999 have no reference, so the last one points at i = 29997, which is count -
    // 3.
    EXPECT_EQ (global->getChild (global->getNumChildren() - 1), read->getNode (count - 3));
    EXPECT_LT (elapsed, 15000.0);
}
