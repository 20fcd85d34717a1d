#pragma once

#include "DocumentOwner.h"
#include "GUI/ViewHop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class GuiFactory;
class MappingEntitiesWindow;
class NamespaceWindow;
class SceneDefinitionWindow;
class TimelineWindow;

/** The main window's content and the program's document owner. For now it holds the
    panels unbuilt and shows a summary: the document, the latest event-console lines and
    the number of monitored messages; console entries are also written to standard output. */
class MainComponent : public juce::Component,
                      public DocumentOwner
{
public:
    MainComponent (juce::DocumentWindow* window, GuiFactory* guiFactory, Services services,
                   const juce::File& settingsFolder = {});
    ~MainComponent() override;

    //==============================================================================
    void processMessageThreadQueue() override;
    bool isShuttingDown() const override;
    void postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType direction) override;
    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) override;

    /** Marks the document changed, from any thread: the mark reaches the document on the
        message thread. Marks made by a load do not count. */
    void changed() override;
    void readModelCompleted (const juce::Result& result) override;

    /** Opens the file as the document: its load runs on the controller thread. */
    juce::Result loadDocument (const juce::File& file) override;

    //==============================================================================
    /** Hides the file panel (there is none yet). */
    void closeFilePanel() {}
    bool isTimelinesPanelShown() const noexcept { return false; }
    TimelineWindow& getTimelineWindow() noexcept { return *timelineWindow; }

    const juce::StringArray& getConsoleLines() const noexcept { return consoleLines; }
    int getNumMonitorRecords() const noexcept { return monitorRecords; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void restoreWindowState (juce::DocumentWindow& window);
    void documentMarked();

    GuiFactory* guiFactory;
    std::unique_ptr<MappingEntitiesWindow> mappingEntitiesWindow;
    std::unique_ptr<NamespaceWindow> namespaceWindow;
    std::unique_ptr<SceneDefinitionWindow> sceneDefinitionWindow;
    std::unique_ptr<TimelineWindow> timelineWindow;

    juce::StringArray consoleLines;
    int monitorRecords = 0;

    std::atomic<juce::uint64> changeMarks { 0 }, changeMarksAtLoadEnd { 0 };
    ViewHop::Flag documentChanged;

    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
