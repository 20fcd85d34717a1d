/*
 * Runs StartupCommandLine::parse on a table of command lines against a temporary folder, then
 * checks the mode, the document to open and the reason when a named file is not opened. The
 * fixture fills the folder before the test body runs and deletes it afterwards, so relative names
 * meet known files. The last check passes an absolute path instead.
 */
#include "StartupCommandLine.h"
#include "support/JucePrinters.h"

#include <gtest/gtest.h>

namespace
{
    using Mode = StartupCommandLine::Mode;

    class StartupCommandLineTest : public ::testing::Test
    {
    protected:
        StartupCommandLineTest()
        {
            // createTempFile only picks a name and puts nothing on disk, so the folder has to be
            // made here.
            folder.createDirectory();
            folder.getChildFile ("show.qel").replaceWithText ("x");
            folder.getChildFile ("with blanks.qel").replaceWithText ("x");
            folder.getChildFile ("LOUD.QEL").replaceWithText ("x");
            folder.getChildFile ("notes.txt").replaceWithText ("x");
            // A folder with the right ending, so a row can show that the ending alone does not
            // make a document.
            folder.getChildFile ("a.qel").createDirectory();
        }

        ~StartupCommandLineTest() override { folder.deleteRecursively(); }

        juce::File folder { juce::File::createTempFile ("qel-cmdline") };
    };
}

TEST_F (StartupCommandLineTest, SwitchesAndTheDocumentToOpen)
{
    // whyNot holds only what follows the folder's path and slash, including the quote that closes
    // the file name; rows that expect no reason leave it out.
    struct Case { const char* line; Mode mode; const char* opens; const char* whyNot = ""; };
    // A switch counts even inside a word. "x--run-tests-and-quitx" also contains "--run-tests", so
    // the longer switch has to win. The row for missing.txt, which fails on both counts, fixes the
    // order: the ending is reported before the absence.
    const Case cases[] = {
        { "", Mode::window, "" },
        { "--run-tests", Mode::runChecksThenWindow, "" },
        { "show.qel --run-tests", Mode::runChecksThenWindow, "" },
        { "show.qel --run-tests-and-quit", Mode::runChecksAndQuit, "" },
        { "x--run-tests-and-quitx", Mode::runChecksAndQuit, "" },
        { "prefix--run-testsuffix", Mode::runChecksThenWindow, "" },
        { "show.qel", Mode::window, "show.qel" },
        { "\"with blanks.qel\"", Mode::window, "with blanks.qel" },
        { "with blanks.qel", Mode::window, "with blanks.qel" },
        { "\"sh\"ow.qel", Mode::window, "show.qel" },
        { "LOUD.QEL", Mode::window, "LOUD.QEL" },
        { "a.qel", Mode::window, "", "a.qel\" was not opened: it is a folder" },
        { "missing.qel", Mode::window, "", "missing.qel\" was not opened: it does not exist" },
        { "notes.txt", Mode::window, "", "notes.txt\" was not opened: it does not end in \".qel\"" },
        { "missing.txt", Mode::window, "", "missing.txt\" was not opened: it does not end in \".qel\"" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = StartupCommandLine::parse (c.line, folder);
        EXPECT_EQ (parsed.mode, c.mode) << c.line;
        const auto expected = juce::String (c.opens).isEmpty() ? juce::File() : folder.getChildFile (c.opens);
        EXPECT_EQ (parsed.getDocumentToOpen(), expected) << c.line;

        // Only a named file that is not opened has a reason, with its full path.
        const auto why = parsed.whyNotOpened();
        if (juce::String (c.whyNot).isEmpty())
            EXPECT_TRUE (why.isEmpty()) << c.line << ": " << why;
        else
            EXPECT_EQ (why, "The start-up file \"" + folder.getFullPathName() + "/" + c.whyNot) << c.line;
    }

    // An absolute path stays as it is.
    const auto absolute = folder.getChildFile ("show.qel").getFullPathName();
    // With the root as base folder, a match can only come from the absolute path itself.
    EXPECT_EQ (StartupCommandLine::parse ("\"" + absolute + "\"", juce::File ("/")).getDocumentToOpen(),
               folder.getChildFile ("show.qel"));
}
