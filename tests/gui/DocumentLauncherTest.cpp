#include "support/JucePrinters.h"
#include "support/MessageLoop.h"

#include "GUI/Seams/DocumentLauncher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace
{
    /** A folder with a stand-in "xdg-open" first on PATH that writes its arguments to a file. */
    struct FakeViewer
    {
        FakeViewer()
        {
            bin.createDirectory();
            const auto script = bin.getChildFile ("xdg-open");
            // The log holds the number of arguments and then one argument per line. It is written
            // under another name and then moved, so a log that exists is complete. The last
            // argument asks for plain line feeds, as a carriage return after /bin/sh would keep
            // the script from starting.
            script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + log.getFullPathName() + ".part'\n"
                                    "mv '" + log.getFullPathName() + ".part' '" + log.getFullPathName() + "'\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
            // PATH belongs to the whole process, so the former value is kept for the destructor to
            // put back.
            formerPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
            ::setenv ("PATH", (bin.getFullPathName() + ":" + formerPath).toRawUTF8(), 1);
        }

        ~FakeViewer()
        {
            ::setenv ("PATH", formerPath.toRawUTF8(), 1);
            root.deleteRecursively();
        }

        // bin and log are made from root, so root has to be declared before them.
        juce::File root { juce::File::createTempFile ("qel-viewer") };
        juce::File bin { root.getChildFile ("bin") };
        juce::File log { root.getChildFile ("arguments.txt") };
        juce::String formerPath;
    };
}

TEST (DocumentLauncher, HandsTheFilesUrlToTheViewerWithoutAShellReadingThePath)
{
    FakeViewer viewer;
    // A folder name that a shell would read: command substitution, a quote, a backtick.
    const auto folder = viewer.root.getChildFile ("a$(echo injected)b\"c`d");
    ASSERT_TRUE (folder.createDirectory());
    const auto manual = folder.getChildFile ("Qel - Manual.pdf");
    manual.replaceWithText ("%PDF-1.4");

    DocumentLauncher launcher;
    ASSERT_TRUE (launcher.open (manual));
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return viewer.log.existsAsFile(); }, 10000));

    juce::StringArray lines;
    lines.addLines (viewer.log.loadFileAsString().trimEnd());
    // One argument means the path was not split at the spaces in the file's name.
    EXPECT_EQ (lines, juce::StringArray ("1", juce::URL (manual).toString (false)));
    // A shell would have run the substitution and left "injected" in its place.
    EXPECT_TRUE (lines[1].contains ("$(echo"));
    EXPECT_TRUE (lines[1].startsWith ("file://"));

    // The viewer is not this process's child: nothing is left to reap.
    int status = 0;
    // With -1 waitpid asks for any child. ECHILD says there is none, neither running nor waiting
    // to be reaped.
    EXPECT_EQ (::waitpid (-1, &status, WNOHANG), -1);
    EXPECT_EQ (errno, ECHILD);
}

TEST (DocumentLauncher, AMissingFileOpensNothing)
{
    FakeViewer viewer;
    DocumentLauncher launcher;
    EXPECT_FALSE (launcher.open (viewer.root.getChildFile ("Qel - Manual.pdf")));
    // A folder exists but is no file to show, so it is refused as well.
    EXPECT_FALSE (launcher.open (viewer.root));
    // Gives a viewer started by mistake the time to write its log.
    MessageLoop::pumpFor (100);
    EXPECT_FALSE (viewer.log.existsAsFile());
}
