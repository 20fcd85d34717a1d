/*
 * Checks that saving to disk is all or nothing: a failed write returns an error naming the target,
 * puts the same text on the console and leaves existing files alone, while a successful one
 * replaces the target and clears temporaries of earlier saves. Every test works in a fresh folder
 * of its own, calls writeModelFile or writeNodeTreeFile through the fixture's writer, then
 * compares the returned result with the files on disk and with consoleLines(), which drains before
 * it reads.
 */
#include "support/EngineFixture.h"

#include "Operations/WriteModel.h"

namespace
{
    class WriteFile : public EngineFixture
    {
    protected:
        WriteFile()
        {
            folder = juce::File::createTempFile ("writer");
            folder.createDirectory();
        }

        ~WriteFile() override
        {
            // Write permission is given back recursively first, because readOnlyFolder() may have
            // left a locked folder whose contents could not be deleted otherwise.
            folder.setReadOnly (false, true);
            folder.deleteRecursively();
        }

        /** Console entries that reached the owner, as "kind: text". */
        juce::StringArray consoleLines()
        {
            drain();
            juce::StringArray lines;
            for (auto& entry : owner.consoleEntries)
                lines.add (juce::String (entry->kind) + ": " + entry->message);
            return lines;
        }

        /** A folder that this process cannot write into, or none when permissions do not
            stop it (as for the superuser). */
        juce::File readOnlyFolder()
        {
            auto locked = folder.getChildFile ("locked");
            locked.createDirectory();
            locked.setReadOnly (true);

            // Permission bits do not bind every process, so a probe file finds out. If it can be
            // created, the empty File tells the caller to drop the case; the probe goes with the
            // folder in the destructor.
            if (locked.getChildFile ("probe").create().wasOk())
                return {};

            return locked;
        }

        juce::File folder;
        WriteModel writer { &controller };
    };
}

TEST_F (WriteFile, AFailedWriteIsReportedAndReturnedAndLeavesNoFile)
{
    auto plainFile = folder.getChildFile ("plain.txt");
    ASSERT_TRUE (plainFile.replaceWithText ("keep me"));
    auto aFolder = folder.getChildFile ("Show.qel");
    // A file inside lets the end of the test show that the failed write did not clear or replace
    // the folder.
    aFolder.getChildFile ("inside").create();

    struct Case { const char* what; juce::File target; };
    std::vector<Case> cases {
        { "read-only file system", juce::File ("/proc/self/Show.qel") },
        { "parent is a file", plainFile.getChildFile ("Show.qel") },
        { "target is a folder", aFolder },
    };

    if (auto locked = readOnlyFolder(); locked != juce::File())
        cases.push_back ({ "read-only folder", locked.getChildFile ("Show.qel") });

    for (const auto& c : cases)
    {
        // Entries of the previous case would spoil the comparison with exactly one line below.
        owner.consoleEntries.clear();
        const auto result = writeModelFile (writer, c.target, *model);

        EXPECT_TRUE (result.failed()) << c.what;
        EXPECT_TRUE (result.getErrorMessage().contains (c.target.getFullPathName())) << c.what;
        EXPECT_FALSE (c.target.existsAsFile()) << c.what;
        // Comparing the whole list demands one entry per failure, of kind 2, with the very text
        // that the caller received.
        EXPECT_EQ (consoleLines(), juce::StringArray ("2: " + result.getErrorMessage())) << c.what;
    }

    EXPECT_EQ (plainFile.loadFileAsString(), "keep me");
    EXPECT_TRUE (aFolder.getChildFile ("inside").existsAsFile());
}

TEST_F (WriteFile, ASuccessfulWriteReplacesTheTargetAndLeavesNothingElse)
{
    auto target = folder.getChildFile ("Show.qel");
    ASSERT_TRUE (target.replaceWithText ("an older, longer project text that must not survive in part"));

    EXPECT_TRUE (writeModelFile (writer, target, *model).wasOk());
    EXPECT_TRUE (target.loadFileAsString().startsWith ("<?xml"));
    // The closing tag is checked as well as the start, since a text cut short would still begin
    // correctly.
    EXPECT_TRUE (target.loadFileAsString().endsWith ("</Xandrel-Model>\r\n"));
    // Hidden files count too, so a forgotten ".Show.qel.saving-" temporary would make this 2.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (consoleLines().isEmpty());
}

TEST_F (WriteFile, TemporariesThatAKilledSaveLeftBesideTheProjectGoAtTheNextSave)
{
    auto target = folder.getChildFile ("Show.qel");
    // A stale name is a dot, the target's file name, ".saving-" and eight hex digits. Each kept
    // name breaks that pattern in one way: another scheme, an ending that is not hex, or another
    // project's name.
    const juce::StringArray stale { ".Show.qel.saving-0badf00d", ".Show.qel.saving-12345678" };
    const juce::StringArray kept { "Show_tempface.qel", ".Show.qel.saving-notes", ".Other.qel.saving-0badf00d" };

    for (auto& name : stale)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<Xandrel-Model"));

    for (auto& name : kept)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("keep me"));

    EXPECT_TRUE (writeModelFile (writer, target, *model).wasOk());

    juce::StringArray left;

    for (auto& f : folder.findChildFiles (juce::File::findFiles, false))
        left.add (f.getFileName());

    // Directory listings come in no fixed order, so both lists are sorted alike before comparing.
    left.sort (false);
    juce::StringArray expected (kept);
    expected.add ("Show.qel");
    expected.sort (false);
    EXPECT_EQ (left, expected);
}

TEST_F (WriteFile, NodeTreeFilesNeedAComponentAndAKnownKind)
{
    auto target = folder.getChildFile ("State.xml");

    // A null component and the unknown kind 2 are refused before anything is written, and these
    // refusals reach the caller alone: the console stays empty.
    EXPECT_TRUE (writeNodeTreeFile (writer, target, nullptr, ProjectFormat::stateFile).failed());
    EXPECT_TRUE (writeNodeTreeFile (writer, target, model->getList (Model::nodesList), 2).failed());
    EXPECT_FALSE (target.exists());
    EXPECT_TRUE (consoleLines().isEmpty());

    EXPECT_TRUE (writeNodeTreeFile (writer, target, model->getList (Model::statesList), ProjectFormat::stateFile).wasOk());
    EXPECT_TRUE (target.loadFileAsString().contains ("<OSC-State Version=\"1\" User=\"\" QEL_Version=\"0.13.0\">"));

    // The folder "none" does not exist, so here the write itself fails, and that does put one line
    // on the console.
    EXPECT_TRUE (writeNodeTreeFile (writer, folder.getChildFile ("none/x.namespace"), model->getList (Model::nodesList),
                                    ProjectFormat::namespaceFile).failed());
    EXPECT_EQ (consoleLines().size(), 1);
}
