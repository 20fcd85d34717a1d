/*
 * Builds the main window with the objects behind it and takes them down again. The constructor
 * makes each object after those whose pointers it takes, then hands the services to the main
 * component, while the window itself keeps the settings, GUI factory and look and feel that they
 * use. The destructor therefore removes the main component before those helpers go. Moving and
 * resizing do the base class's work and then state the minimum size again.
 */
#include "XandrelWindow.h"

#include "GUI/GuiFactory.h"
#include "GUI/WindowSizeHints.h"
#include "GUI/XandrelColours.h"
#include "GUI/XandrelLookAndFeel.h"
#include "MainComponent.h"
#include "Model/ZombieContainer.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcaster.h"
#include "QelFactory.h"
#include "SettingsModel.h"
#include "StartupCommandLine.h"

XandrelWindow::XandrelWindow (const juce::String& commandLine, juce::ApplicationCommandTarget* applicationCommands,
                              ShellSeams shellSeams)
    : juce::DocumentWindow (getTitleText(), juce::Colour (XandrelColours::black), juce::DocumentWindow::allButtons, true),
      seams (std::move (shellSeams))
{
    jassert (seams.prompts != nullptr && seams.updates != nullptr && seams.launcher != nullptr);

    setResizeLimits (minimumWidth, minimumHeight, 32768, 32768);
    setResizable (true, false);
    WindowSizeHints::tellMinimumSize (*this, minimumWidth, minimumHeight);
    const auto startup = StartupCommandLine::parse (commandLine, juce::File::getCurrentWorkingDirectory());

    guiFactory = std::make_unique<GuiFactory>();

    DocumentOwner::Services services;
    services.broadcaster = std::make_unique<ModelStateBroadcaster>();
    services.checker = std::make_unique<ModelChecker>();
    services.factory = std::make_unique<QelFactory>();

    initialSettings = std::make_unique<SettingsModel>();

    services.controller = std::make_unique<Controller> (services.factory.get(), services.checker.get(),
                                                        services.broadcaster.get());
    // Taken before the services are moved: moving a unique_ptr leaves the controller where it is,
    // so the reference stays good for the calls below.
    auto& controller = *services.controller;
    controller.setSettingsModel (initialSettings.get());
    services.factory->setController (&controller);
    guiFactory->setController (&controller);

    mainComponent = std::make_unique<MainComponent> (this, guiFactory.get(), std::move (services), *seams.prompts,
                                                     seams.settingsFolder, seams.updates.get(), seams.launcher.get());

    auto& commands = mainComponent->getCommandManager();
    if (applicationCommands != nullptr)
        commands.registerAllCommandsForTarget (applicationCommands);
    addKeyListener (commands.getKeyMappings());

    controller.setOwner (mainComponent.get());

    lookAndFeel = std::make_unique<XandrelLookAndFeel> (&controller, guiFactory.get());
    setLookAndFeel (lookAndFeel.get());
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    // Tells the windows already on the desktop about the new default. Counting down with a null
    // check copes with one closing in response.
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* c = juce::Desktop::getInstance().getComponent (i))
            c->sendLookAndFeelChange();

    // At most one branch applies: with no document named, the reason is empty as well and nothing
    // is reported.
    if (const auto document = startup.getDocumentToOpen(); document != juce::File())
        mainComponent->loadDocument (document);
    else if (const auto why = startup.whyNotOpened(); why.isNotEmpty())
        controller.postConsoleEntry (1, why);

    seams.updates->setUpAutomaticCheck();
}

XandrelWindow::~XandrelWindow()
{
    seams.updates->cleanup();

    // The key mappings belong to the main component's command manager, so they must be removed as
    // a listener before that component is destroyed.
    removeKeyListener (mainComponent->getCommandManager().getKeyMappings());
    clearContentComponent();
    mainComponent.reset();

    if (lookAndFeel != nullptr)
    {
        setLookAndFeel (nullptr);

        // Reset only while it is still ours: another window may have set its own default since.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
}

void XandrelWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

// Each move or resize of ours rewrites the size hints: the minimum is given again.
void XandrelWindow::moved()
{
    juce::DocumentWindow::moved();
    WindowSizeHints::tellMinimumSize (*this, minimumWidth, minimumHeight);
}

void XandrelWindow::resized()
{
    juce::DocumentWindow::resized();
    WindowSizeHints::tellMinimumSize (*this, minimumWidth, minimumHeight);
}

juce::String XandrelWindow::getBuildDateText()
{
    // This file's own compilation date: the framework's is the date its modules were built.
    juce::StringArray parts;
    parts.addTokens (__DATE__, true);
    // __DATE__ pads a one-digit day with a space: "Jan  5 2026" would otherwise leave an empty
    // part and make parts[2] the day, not the year.
    parts.removeEmptyStrings();
    // Every name is three letters long: "Mar" is found at 6, and 6 / 3 gives 2, as juce::Time
    // counts months from 0.
    const int month = juce::String ("JanFebMarAprMayJunJulAugSepOctNovDec").indexOf (parts[0]) / 3;
    return juce::Time (parts[2].getIntValue(), month, parts[1].getIntValue(), 12, 0).toString (true, false);
}

juce::String XandrelWindow::getTitleText()
{
    return "QEL - QEL - Build date: " + getBuildDateText() + " - Version: " + QEL_VERSION_STRING;
}
