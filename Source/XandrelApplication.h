#pragma once

#include "GUI/EditCommandIds.h"
#include "GUI/Seams/ShellSeams.h"
#include "SelfCheckRun.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuitSignals;
class XandrelWindow;

/** The program: reads the command line, runs the self-checks when asked, owns the main
    window and answers the application commands. Message thread. */
class XandrelApplication : public juce::JUCEApplication
{
public:
    /** Writes every log line of the self-checks to standard output. */
    class ConsoleUnitTestRunner : public juce::UnitTestRunner
    {
    public:
        void logMessage (const juce::String& message) override;
    };

    /** The program's own commands, beside the framework's quit. */
    enum CommandIDs
    {
        duplicate          = EditCommandIds::duplicate,
        split              = EditCommandIds::split,
        newProject         = 0x200010,
        openProject        = 0x200020,
        save               = 0x200040,
        saveAs             = 0x200041,
        deleteSelectionSet = EditCommandIds::deleteSelectionSet,
        togglePlayback     = 0x200053,
        toggleRecording    = 0x200054
    };

    XandrelApplication();
    ~XandrelApplication() override;

    const juce::String getApplicationName() override    { return "QEL"; }
    const juce::String getApplicationVersion() override { return QEL_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override          { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Asks to save unsaved changes; anything but a save, a discard or nothing to save keeps
        the program running. Otherwise the owner shuts the engine down, and the controller
        thread ends the message loop once the locations have stopped (or, should it not, a
        fallback a few seconds later). A request while shutting down is ignored. */
    void systemRequestedQuit() override;

    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    void undo();
    void redo();

    /** Builds the main window as the start-up does (tests give their own seams). */
    void createMainWindow (const juce::String& commandLine, ShellSeams seams = ShellSeams::standard());
    XandrelWindow* getMainWindow() const noexcept { return mainWindow.get(); }

    /** Runs every registered self-check with the runner: its exit status (0 passed, 1 a
        failure or a missing check, 2 a check threw or lacked its environment) and its
        summary line. */
    static SelfCheckRun::Outcome runSelfChecks (juce::UnitTestRunner& runner);

    /** How long the quit waits for the controller thread before it ends the loop itself. */
    static constexpr int quitFallbackMs = 3000;
    /** Replaces what the fallback does (tests); by default it ends the message loop. */
    void setFallbackQuit (std::function<void()> quitAction) { quitFallback.quit = std::move (quitAction); }

private:
    struct QuitFallback : public juce::Timer
    {
        void timerCallback() override;
        std::function<void()> quit;
    };

    void copySelection (bool isCut);

    std::unique_ptr<XandrelWindow> mainWindow;
    std::unique_ptr<QuitSignals> quitSignals;
    QuitFallback quitFallback;
    bool quitting = false;
};
