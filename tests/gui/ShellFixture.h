#pragma once

#include "support/JucePrinters.h"
#include "support/MessageLoop.h"

#include "MainComponent.h"
#include "XandrelApplication.h"
#include "XandrelWindow.h"

#include <gtest/gtest.h>

/** Answers the user's questions at once and counts them. */
struct TestPrompts : public UserPrompts
{
    juce::FileBasedDocument::SaveResult saveIfNeeded (juce::FileBasedDocument&) override
    {
        ++saveQuestions;
        return saveAnswer;
    }

    bool confirmReset() override { return true; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    void showWarning (const juce::String& message) override { warnings.add (message); }

    juce::FileBasedDocument::SaveResult saveAnswer = juce::FileBasedDocument::savedOk;
    int saveQuestions = 0;
    juce::StringArray warnings;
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

    /** Until the event console has shown the line. */
    bool waitForConsoleLine (const juce::String& text, int timeoutMs = 5000)
    {
        return MessageLoop::pumpUntil ([&]
        {
            for (auto& line : main().getConsoleLines())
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
