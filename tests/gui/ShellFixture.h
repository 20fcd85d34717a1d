#pragma once

#include "support/JucePrinters.h"
#include "support/MessageLoop.h"

#include "GUI/Components/ConsoleWindow/MessageWindow.h"
#include "MainComponent.h"
#include "XandrelApplication.h"
#include "XandrelWindow.h"

#include <gtest/gtest.h>

/** The main component's event strip, one "Kind: text" per row. */
inline juce::StringArray eventStripLines (MainComponent& main)
{
    auto& table = main.getEventStrip().getConsole().getTableModel();
    juce::StringArray lines;

    for (int row = 0; row < table.getNumRows(); ++row)
        lines.add (table.getCellText (row, 1) + " " + table.getCellText (row, 2));

    return lines;
}

/** Answers the user's questions at once and counts them. */
struct TestPrompts : public UserPrompts
{
    /** With answerSave the user chooses to save an unsaved document, and the save's own
        result is the answer; otherwise saveAnswer is. */
    juce::FileBasedDocument::SaveResult saveIfNeeded (juce::FileBasedDocument& document) override
    {
        ++saveQuestions;

        if (answerSave && document.hasChangedSinceSaved())
            return document.save (false, false);

        return saveAnswer;
    }

    bool confirmReset() override { ++resetQuestions; return resetAnswer; }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        choosers.add ("open|" + title + "|" + patterns + "|" + start.getFullPathName());
        return fileToOpen;
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        choosers.add ("save|" + title + "|" + patterns + "|" + start.getFullPathName());
        return fileToSave;
    }

    void showWarning (const juce::String& message) override { warnings.add (message); }

    juce::FileBasedDocument::SaveResult saveAnswer = juce::FileBasedDocument::savedOk;
    bool answerSave = false, resetAnswer = true;
    juce::File fileToOpen, fileToSave;
    int saveQuestions = 0, resetQuestions = 0;
    juce::StringArray warnings;
    juce::StringArray choosers;   ///< "open|title|patterns|proposed file" for each file dialog
};

/** Records every call of the update library, with its arguments. */
struct RecordingUpdateService : public UpdateService
{
    void setAutomaticCheckForUpdates (int state) override { calls.add ("automatic " + juce::String (state)); }
    void setAppcastUrl (const char* url) override          { calls.add ("appcast " + juce::String::fromUTF8 (url)); }
    void setAppDetails (const std::wstring& company, const std::wstring& app, const std::wstring& version) override
    {
        calls.add ("details " + juce::String (company.c_str()) + "|" + juce::String (app.c_str()) + "|"
                   + juce::String (version.c_str()));
    }
    void setCanShutdownCallback (int (*callback)()) override   { canShutdown = callback; calls.add ("can shutdown"); }
    void setShutdownRequestCallback (void (*callback)()) override { shutdownRequest = callback; calls.add ("shutdown request"); }
    void setRegistryPath (const char* path) override           { calls.add ("registry " + juce::String (path)); }
    void setUpdateCheckInterval (int seconds) override         { calls.add ("interval " + juce::String (seconds)); }
    void init() override                                       { calls.add ("init"); }
    void checkUpdateWithUi() override                          { calls.add ("check"); }
    void cleanup() override                                    { calls.add ("cleanup"); }

    juce::StringArray calls;
    int (*canShutdown)() = nullptr;
    void (*shutdownRequest)() = nullptr;
};

/** Opens nothing: notes each file it is asked to open; the manual lies where the test puts it. */
struct RecordingLauncher : public DocumentLauncher
{
    bool open (const juce::File& file) override { opened.add (file.getFullPathName()); return true; }
    juce::File getManualFile() const override   { return manual; }

    juce::File manual { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no manual here.pdf") };
    juce::StringArray opened;
};

/** The application with its main window, built as the start-up builds them, with test
    seams and a settings folder of its own. The controller thread runs; its end at shutdown
    does not stop the test's message loop. */
class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture()
    {
        // An application object outside START_JUCE_APPLICATION.
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
        app = std::make_unique<XandrelApplication>();
    }

    ~ShellFixture() override
    {
        app.reset();
        juce::JUCEApplicationBase::createInstance = nullptr;
        folder.deleteRecursively();
    }

    void openWindow (const juce::String& commandLine = {})
    {
        ShellSeams seams;
        auto p = std::make_unique<TestPrompts>();
        auto u = std::make_unique<RecordingUpdateService>();
        prompts = p.get();
        updates = u.get();
        seams.prompts = std::move (p);
        seams.updates = std::move (u);
        seams.launcher = std::make_unique<DocumentLauncher>();
        seams.settingsFolder = folder;
        app->createMainWindow (commandLine, std::move (seams));
        controller().setQuitHandler ([this] { controllerQuit = true; });
    }

    XandrelWindow& window()    { return *app->getMainWindow(); }
    MainComponent& main()      { return window().getMainComponent(); }
    Controller& controller()   { return main().getController(); }

    juce::StringArray consoleLines() { return eventStripLines (main()); }

    /** Until the event strip has shown the line. */
    bool waitForConsoleLine (const juce::String& text, int timeoutMs = 5000)
    {
        return MessageLoop::pumpUntil ([&]
        {
            for (auto& line : consoleLines())
                if (line.endsWith (text))
                    return true;
            return false;
        }, timeoutMs);
    }

    juce::File folder { juce::File::createTempFile ("qel-shell") };
    std::unique_ptr<XandrelApplication> app;
    TestPrompts* prompts = nullptr;
    RecordingUpdateService* updates = nullptr;
    std::atomic<bool> controllerQuit { false };
};
