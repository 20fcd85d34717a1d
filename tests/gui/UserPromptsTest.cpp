/*
 * Checks how saveIfNeeded chooses between asking, saving and giving up, by running one table of
 * cases against scripted prompts and a document that counts its save attempts. A case fixes the
 * document's file, its changed flag, the answer and the chosen file, then compares the returned
 * result, the counters, the warnings and the flag that is left. The paths lie under a temporary
 * folder that is made first and deleted after the loop.
 */
#include "support/JucePrinters.h"

#include "GUI/Seams/UserPrompts.h"

#include <gtest/gtest.h>

namespace
{
    /** A document that counts its saves and fails to write where no folder is. */
    struct CountingDocument : public juce::FileBasedDocument
    {
        CountingDocument() : juce::FileBasedDocument (".qel", "*.qel", "Open", "Save") {}

        juce::String getDocumentTitle() override                  { return "doc"; }
        juce::Result loadDocument (const juce::File&) override    { return juce::Result::ok(); }
        juce::File getLastDocumentOpened() override               { return {}; }
        void setLastDocumentOpened (const juce::File&) override   {}

        juce::Result saveDocument (const juce::File& file) override
        {
            // Counted before the write, so a failed attempt counts too: the last case expects one
            // save together with a failed result.
            ++saves;
            return file.replaceWithText ("saved") ? juce::Result::ok() : juce::Result::fail ("not written");
        }

        int saves = 0;
    };

    /** Answers the question and the file chooser as it is told. */
    struct AnsweringPrompts : public UserPrompts
    {
        SaveAnswer askToSaveChanges (const juce::String&) override { ++questions; return answer; }
        juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return chosen; }
        void showWarning (const juce::String& message) override { warnings.add (message); }

        SaveAnswer answer = SaveAnswer::cancel;
        juce::File chosen;
        int questions = 0;
        juce::StringArray warnings;
    };
}

TEST (UserPrompts, TheSaveQuestionAnswersWhetherAQuitOrALoadMayGoOn)
{
    const auto folder = juce::File::createTempFile ("qel-prompts");
    folder.createDirectory();
    // A plain file where a folder would have to be: nothing can be created below it, so the write
    // of c.qel fails.
    const auto notAFolder = folder.getChildFile ("plain file");
    notAFolder.replaceWithText ("x");

    using A = UserPrompts::SaveAnswer;
    using R = juce::FileBasedDocument::SaveResult;

    struct Case
    {
        const char* name;
        bool changed;
        A answer;
        juce::File documentFile, chosen;
        R result;
        int saves;
        bool warned;
        bool stillChanged;
    };

    // Discarding returns savedOk with no save and leaves the changed flag set, so the caller may
    // go on although nothing was written.
    const std::vector<Case> cases {
        { "unchanged", false, A::save, {}, {}, R::savedOk, 0, false, false },
        { "discarded", true, A::discard, {}, {}, R::savedOk, 0, false, true },
        { "cancelled", true, A::cancel, {}, {}, R::userCancelledSave, 0, false, true },
        { "no file chosen", true, A::save, {}, {}, R::userCancelledSave, 0, false, true },
        { "saved to its file", true, A::save, folder.getChildFile ("a.qel"), {}, R::savedOk, 1, false, false },
        { "saved to the chosen file", true, A::save, {}, folder.getChildFile ("b.qel"), R::savedOk, 1, false, false },
        { "not written", true, A::save, notAFolder.getChildFile ("c.qel"), {}, R::failedToWriteToFile, 1, true, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CountingDocument document;
        document.setFile (c.documentFile);
        // Set after the file, because juce::FileBasedDocument::setFile marks the document as
        // changed when the path differs.
        document.setChangedFlag (c.changed);
        AnsweringPrompts prompts;
        prompts.answer = c.answer;
        prompts.chosen = c.chosen;

        EXPECT_EQ (prompts.saveIfNeeded (document), c.result);
        EXPECT_EQ (prompts.questions, c.changed ? 1 : 0);
        EXPECT_EQ (document.saves, c.saves);
        EXPECT_EQ (document.hasChangedSinceSaved(), c.stillChanged);
        EXPECT_EQ (prompts.warnings.isEmpty(), ! c.warned);
    }

    folder.deleteRecursively();
}
