/*
 * Takes the program from its command line to its exit. The start either runs the self-checks and
 * quits or builds the main window, whose main component then serves most of what perform()
 * dispatches. A quit comes in through systemRequestedQuit(), which asks about unsaved changes, or
 * through quitWithoutAsking(), which writes a recovery file instead; both go through
 * mayBeginShutdown() and beginShutdown(), and the quitting flag they share lets the shutdown begin
 * once. The framework then calls shutdown(), which releases the window.
 */
#include "XandrelApplication.h"

#include "GUI/Components/CommonComponents/PopUpMenuHost.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "MainComponent.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/Commands/CommandManager.h"
#include "Platform/Posix/QuitSignals.h"
#include "SelfCheckRun.h"
#include "StartupCommandLine.h"
#include "XandrelWindow.h"

#include <iostream>

namespace
{
    struct CommandEntry
    {
        juce::CommandID id;
        const char* shortName;
        const char* description;
        const char* category;
        juce::KeyPress defaultKey;
    };

    // Feeds both getAllCommands() and getCommandInfo(), so a new command needs a row here and a
    // case in perform(): without the row it is not registered, without the case it ends in the
    // default branch. Quit has no row because the base class lists and describes it.
    const std::vector<CommandEntry>& commandTable()
    {
        using K = juce::KeyPress;
        // The command modifier is Cmd on macOS and Ctrl elsewhere.
        const auto ctrl = juce::ModifierKeys::commandModifier;
        static const std::vector<CommandEntry> table {
            { XandrelApplication::newProject, "New Project...", "Creates a new Jucer project", "General", K ('n', ctrl, 0) },
            { XandrelApplication::save, "Save", "Saves document", "General", K ('s', ctrl, 0) },
            { XandrelApplication::saveAs, "Save As", "Saves document as", "General", {} },
            { XandrelApplication::openProject, "Open...", "Opens a Jucer project", "General", K ('o', ctrl, 0) },
            { XandrelApplication::togglePlayback, "Toggle Playback", "Toggle Playback", "Editing", K (K::spaceKey) },
            { XandrelApplication::toggleRecording, "Toggle Recording", "Toggle recording", "Editing",
              K (K::spaceKey, juce::ModifierKeys::shiftModifier, 0) },
            { XandrelApplication::deleteSelectionSet, "Delete selection set", "Delete selection set", "Editing", K (K::deleteKey) },
            { juce::StandardApplicationCommandIDs::undo, "Undo", "Undo", "Editing", K ('z', ctrl, 0) },
            { juce::StandardApplicationCommandIDs::redo, "Redo", "Redo", "Editing", K ('y', ctrl, 0) },
            { juce::StandardApplicationCommandIDs::cut, "Cut", "Cut", "Editing", K ('x', ctrl, 0) },
            { juce::StandardApplicationCommandIDs::copy, "Copy", "Copy", "Editing", K ('c', ctrl, 0) },
            { juce::StandardApplicationCommandIDs::paste, "Paste", "Paste", "Editing", K ('v', ctrl, 0) },
            { XandrelApplication::duplicate, "Duplicate", "Duplicate", "Editing", K ('d', ctrl, 0) },
            { XandrelApplication::split, "Split", "Split", "Editing", K ('s') },
        };
        // Built on the first call and kept, so the pointers findCommand() returns stay valid.
        return table;
    }

    const CommandEntry* findCommand (juce::CommandID id)
    {
        for (auto& entry : commandTable())
            if (entry.id == id)
                return &entry;

        return nullptr;
    }
}

void XandrelApplication::ConsoleUnitTestRunner::logMessage (const juce::String& message)
{
    std::cout << message << "\n";
    // Flushed line by line, so that a check that crashes still leaves the lines before it.
    std::cout.flush();
}

void XandrelApplication::QuitFallback::timerCallback()
{
    // A juce::Timer repeats until stopped; stopping it first makes the action run once per start.
    stopTimer();

    if (quit != nullptr)
        quit();
    else
        juce::JUCEApplicationBase::quit();
}

// Defined here because the header only forward-declares the window and signal classes, and
// unique_ptr needs their full types to delete them.
XandrelApplication::XandrelApplication() = default;

XandrelApplication::~XandrelApplication()
{
    mainWindow.reset();
}

//==============================================================================
SelfCheckRun::Outcome XandrelApplication::runSelfChecks (juce::UnitTestRunner& runner)
{
    return SelfCheckRun::run (runner);
}

void XandrelApplication::initialise (const juce::String& commandLine)
{
    const auto mode = StartupCommandLine::parse (commandLine, juce::File::getCurrentWorkingDirectory()).mode;

    if (mode == StartupCommandLine::Mode::runChecksAndQuit)
    {
        ConsoleUnitTestRunner runner;
        const auto outcome = runSelfChecks (runner);
        std::cout << outcome.getSummaryLine() << std::endl;
        setApplicationReturnValue (outcome.getExitStatus());
        quit();
        // quit() only asks the message loop to end, so without this return the window would still
        // be built.
        return;
    }

    if (mode == StartupCommandLine::Mode::runChecksThenWindow)
    {
        juce::UnitTestRunner runner;
        // The outcome is dropped: the window opens even after a failed check.
        runSelfChecks (runner);
    }

    // Ctrl+C and SIGTERM shut down in order, not at once, and wait for no one.
    quitSignals = std::make_unique<QuitSignals> ([this] { quitWithoutAsking(); });
    createMainWindow (commandLine);
}

void XandrelApplication::createMainWindow (const juce::String& commandLine, ShellSeams seams)
{
    mainWindow = std::make_unique<XandrelWindow> (commandLine, this, std::move (seams));
}

void XandrelApplication::shutdown()
{
    // Both remaining sources of a quit go before the window: the timer, and the signal handler
    // whose callback reaches through mainWindow.
    quitFallback.stop();
    quitSignals.reset();
    mainWindow.reset();
}

void XandrelApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    if (mainWindow != nullptr)
        mainWindow->getMainComponent().loadDocument (juce::File::getCurrentWorkingDirectory()
                                                         .getChildFile (commandLine.removeCharacters ("\"").trim()));
}

void XandrelApplication::systemRequestedQuit()
{
    if (! mayBeginShutdown())
        return;

    auto& main = mainWindow->getMainComponent();

    if (mainWindow->getUserPrompts().saveIfNeeded (main) != juce::FileBasedDocument::savedOk)
    {
        // After a signal has begun the shutdown, the main component is already closing and its
        // panel is left alone.
        if (! quitting)
            main.closeFilePanel();

        return;
    }

    // A signal may have quit while the question was open.
    if (! quitting)
        beginShutdown();
}

void XandrelApplication::quitWithoutAsking()
{
    if (! mayBeginShutdown())
        return;

    if (mainWindow->getMainComponent().hasChangedSinceSaved())
        saveRecovery();

    beginShutdown();
}

// True only with a window and no shutdown under way, so callers may use mainWindow unchecked
// afterwards. Without a window it ends the message loop itself and still returns false, leaving
// the caller nothing to do.
bool XandrelApplication::mayBeginShutdown()
{
    // Without a window there is nothing to shut down in order.
    if (mainWindow == nullptr)
    {
        quit();
        return false;
    }

    return ! quitting;
}

// Runs before beginShutdown() starts to take the main component down. A failed write does not hold
// up the quit; its error text goes to the console instead.
void XandrelApplication::saveRecovery()
{
    auto& main = mainWindow->getMainComponent();
    const auto result = main.writeRecoveryFile();
    const auto text = result.wasOk() ? "The unsaved changes were written to " + main.getRecoveryFile().getFullPathName()
                                     : "The unsaved changes could not be written: " + result.getErrorMessage();

    // Printed here: the console's queue is not drained once the shutdown has begun.
    main.addConsoleEntry (std::make_unique<ConsoleEntry> (ConsoleEntry::now (result.wasOk() ? ConsoleEntry::notification
                                                                                            : ConsoleEntry::error, text)));
}

void XandrelApplication::beginShutdown()
{
    // Set first, so that a request arriving during the shutdown call is turned away by
    // mayBeginShutdown(). Nothing sets it back.
    quitting = true;
    mainWindow->getMainComponent().shutdown (mainWindow->getWindowStateAsString());
    // If the loop ends sooner, shutdown() stops this timer; if it still runs after 3000 ms,
    // QuitFallback steps in.
    quitFallback.start (quitFallbackMs);
}

//==============================================================================
void XandrelApplication::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    juce::JUCEApplication::getAllCommands (commands);   // quit

    for (auto& entry : commandTable())
        commands.add (entry.id);
}

void XandrelApplication::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto* entry = findCommand (id);

    if (entry == nullptr)
    {
        juce::JUCEApplication::getCommandInfo (id, info);
        return;
    }

    // Flags of 0 leave the command enabled at all times, so perform() must cope with a missing
    // window, model or transport.
    info.setInfo (entry->shortName, entry->description, entry->category, 0);

    if (entry->defaultKey.isValid())
        info.addDefaultKeypress (entry->defaultKey.getKeyCode(), entry->defaultKey.getModifiers());
}

bool XandrelApplication::perform (const InvocationInfo& info)
{
    // Each pointer is null when the one before it is, so a case needs to test just the one it
    // uses: with no window, main, model and transport are all null.
    auto* main = mainWindow != nullptr ? &mainWindow->getMainComponent() : nullptr;
    // While a load runs, the open model is on its way out: the transport commands wait.
    auto* model = main != nullptr && ! main->getController().isLoading() ? main->getController().getModel() : nullptr;
    auto* transport = model != nullptr ? model->getGlobalTransport() : nullptr;

    switch (info.commandID)
    {
        case juce::StandardApplicationCommandIDs::quit:
            systemRequestedQuit();
            return true;

        case juce::StandardApplicationCommandIDs::cut:   copySelection (true);  return true;
        case juce::StandardApplicationCommandIDs::copy:  copySelection (false); return true;
        case juce::StandardApplicationCommandIDs::undo:  undo(); return true;
        case juce::StandardApplicationCommandIDs::redo:  redo(); return true;

        case save:
            if (main != nullptr)
                main->saveInteractively();
            return true;

        case deleteSelectionSet:
            // Still reported as handled when the timelines are hidden; nothing is deleted then.
            if (main != nullptr && main->isTimelinesPanelShown())
                if (auto* timelines = main->getTimelineWindow())
                    timelines->deleteSelection();
            return true;

        case togglePlayback:
            if (transport != nullptr)
            {
                if (transport->isPlaying())
                    transport->stop();
                else
                    transport->play();
            }
            return true;

        case toggleRecording:
            if (transport != nullptr)
            {
                // Asks about recording alone: during plain playback this calls startRecording(),
                // while a running recording gets the same stop() as playback.
                if (transport->isRecording())
                    transport->stop();
                else
                    transport->startRecording();
            }
            return true;

        case saveAs:
            return false;

        case juce::StandardApplicationCommandIDs::paste:
            PopUpMenuHost::pasteIntoFocusedTree();
            return true;

        case duplicate:
        case split:
        case newProject:
        case openProject:
            return true;

        default:
            return false;
    }
}

void XandrelApplication::copySelection (bool isCut)
{
    if (mainWindow == nullptr)
        return;

    auto& selector = mainWindow->getMainComponent().getController().getSelector();
    // Nothing is removed here: a cut differs from a copy just by the flag passed with the
    // selection.
    selector.setClipboard (selector.getSelectionSet(), isCut);
}

void XandrelApplication::undo()
{
    if (mainWindow != nullptr)
        mainWindow->getMainComponent().getController().getCommandManager().undo();
}

void XandrelApplication::redo()
{
    if (mainWindow != nullptr)
        mainWindow->getMainComponent().getController().getCommandManager().redo();
}
