#pragma once

#include "GUI/Seams/ShellSeams.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GuiFactory;
class MainComponent;
class SettingsModel;
class XandrelLookAndFeel;

/** The main window. Its constructor builds the running program's object graph in a fixed
    order: GUI factory, state broadcaster, model checker, factory, initial settings,
    controller (which starts its thread), main component (the document owner), commands
    and keys, look and feel; then it opens the start-up document and sets up the update
    check. Message thread. */
class XandrelWindow : public juce::DocumentWindow
{
public:
    /** The application's commands go to the target (the application). */
    XandrelWindow (const juce::String& commandLine, juce::ApplicationCommandTarget* applicationCommands,
                   ShellSeams seams = ShellSeams::standard());
    ~XandrelWindow() override;

    /** Asks the application to quit. */
    void closeButtonPressed() override;
    void moved() override;
    void resized() override;

    static constexpr int minimumWidth = 1120, minimumHeight = 690;

    MainComponent& getMainComponent() const noexcept { return *mainComponent; }
    UserPrompts& getUserPrompts() const noexcept     { return *seams.prompts; }
    UpdateService& getUpdateService() const noexcept { return *seams.updates; }
    DocumentLauncher& getDocumentLauncher() const noexcept { return *seams.launcher; }

    /** The program's build date as the framework writes dates, e.g. "21 Dec 2026". */
    static juce::String getBuildDateText();
    /** "QEL - QEL - Build date: <date> - Version: <the project version>" */
    static juce::String getTitleText();

private:
    ShellSeams seams;
    std::unique_ptr<SettingsModel> initialSettings;
    std::unique_ptr<GuiFactory> guiFactory;
    std::unique_ptr<XandrelLookAndFeel> lookAndFeel;
    std::unique_ptr<MainComponent> mainComponent;

    JUCE_DECLARE_NON_COPYABLE (XandrelWindow)
};
