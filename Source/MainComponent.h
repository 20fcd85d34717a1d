#pragma once

#include "DocumentOwner.h"
#include "GUI/Components/CommonComponents/XandrelButton.h"
#include "GUI/ViewHop.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Patterns/Composite/Component.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class ConsoleWindow;
class FileWindow;
class GuiFactory;
class MappingEntitiesWindow;
class MessageWindow;
class NamespaceWindow;
class SceneDefinitionWindow;
class SettingsWindow;
class TimelineWindow;
class DocumentLauncher;
class UpdateService;
class UserPrompts;

/** The main window's content and the program's document owner: the row of panel buttons,
    the shown panel, the property panel of the selection on the right, the event strip
    with Undo and Redo at the bottom. It tears its panels down while a load runs and builds
    them again when it ends.

    Message thread. Model and selection callbacks arrive on any thread: they only hop
    (ViewHop), and the work runs here. */
class MainComponent : public DocumentOwner,
                      public juce::Component,
                      public juce::DragAndDropContainer,
                      private juce::Button::Listener,
                      private ReceiverChangeMessage::Receiver,
                      private juce::Value::Listener
{
public:
    /** The panel modes: which panel the buttons show. */
    enum PanelMode { timelinesMode = 0, liveMode = 1, sceneMode = 2, namespacesMode = 3, settingsMode = 4, messagesMode = 5 };

    /** Deferred work of the main component, carried out on the message thread while it
        exists. */
    enum MessageCode
    {
        rebuildPropertyPanel = 1,
        loadFile = 3,          ///< the value names the file
        rebuildPanels = 6,     ///< the panels only; the document's changed flag stays
        resetDocument = 7,
        mergeFileCode = 8      ///< the value names the file
    };

    struct MainWindow_Message : public ReceiverChangeMessage
    {
        MainWindow_Message (MainComponent& main, int code, const juce::var& value = {})
            : ReceiverChangeMessage (&main, value, code) {}
    };

    /** The window is null in tests: then no window state is restored and nothing is shown.
        Without an update service or a launcher the file panel uses the platform's own. */
    MainComponent (juce::DocumentWindow* window, GuiFactory* guiFactory, Services services, UserPrompts& prompts,
                   const juce::File& settingsFolder = {}, UpdateService* updateService = nullptr,
                   DocumentLauncher* documentLauncher = nullptr);
    ~MainComponent() override;

    //==============================================================================
    void processMessageThreadQueue() override;
    bool isShuttingDown() const override;
    /** Hands a monitor record to the message monitor; the controller has bounded them. */
    void postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType direction) override;
    /** The entry goes to the messages window, a copy to the event strip (and a line to
        standard output). */
    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) override;

    /** Marks the document changed, from any thread (on the message thread at once). */
    void changed() override;

    /** Asks to save unsaved changes first; anything but a save, a discard or nothing to
        save keeps the open project. The load runs when the queue is next drained; the
        document's file becomes the file once it has been read. */
    juce::Result loadDocument (const juce::File& file) override;
    /** The file panel's Load: the file chosen through the prompts, loaded once. */
    void loadFromUserChosenFile();
    /** The Save command: the document's file, or one chosen through the prompts; a failed
        write is shown as a warning. */
    juce::FileBasedDocument::SaveResult saveInteractively();
    /** The file panel's Save As: always to a file chosen through the prompts. */
    juce::FileBasedDocument::SaveResult saveAsInteractively();
    /** The file panel's Reset (after its question): an empty document without a file,
        carried out after the caller has returned (the panels go). */
    void postReset();

    void beginLoading() override;
    void loadModelFile (const juce::File& file) override;
    /** Carried out after the caller has returned: the panels go while the merge runs. */
    void mergeFile (const juce::File& file) override;
    juce::Result saveModelFile() override;
    void readEnded (const ReadRequest& request, const juce::Result& result) override;

    //==============================================================================
    void buildPanels();
    void destroyPanels();
    /** Hides the file panel and turns File off; the panel mode is that of the panel that
        stays shown. */
    void closeFilePanel();
    void setFullScreen (bool shouldBeFullScreen);
    bool isFullScreen() const noexcept { return fullScreen; }
    void updateDraggingButton();

    int getPanelMode() const noexcept               { return panelMode; }
    bool arePanelsTornDown() const noexcept         { return panelsTornDown; }
    bool isTimelinesPanelShown() const noexcept     { return panelMode == timelinesMode; }
    TimelineWindow* getTimelineWindow() const noexcept { return timelineWindow.get(); }
    MappingEntitiesWindow* getMappingEntitiesWindow() const noexcept { return mappingEntitiesWindow.get(); }
    NamespaceWindow* getNamespaceWindow() const noexcept             { return namespaceWindow.get(); }
    SceneDefinitionWindow* getSceneDefinitionWindow() const noexcept { return sceneDefinitionWindow.get(); }
    SettingsWindow* getSettingsWindow() const noexcept               { return settingsWindow.get(); }
    FileWindow* getFileWindow() const noexcept                       { return fileWindow.get(); }
    ConsoleWindow& getConsoleWindow() const noexcept                 { return *consoleWindow; }
    MessageWindow& getEventStrip() const noexcept                    { return *eventStrip; }
    juce::TooltipWindow& getTooltipWindow() noexcept                 { return tooltips; }
    juce::Component* getPropertyPanel() const noexcept               { return propertyPanel.get(); }
    UserPrompts& getUserPrompts() const noexcept                     { return prompts; }
    UpdateService& getUpdateService() const noexcept                 { return *updateService; }
    DocumentLauncher& getDocumentLauncher() const noexcept           { return *documentLauncher; }

    /** The top row's buttons, by their name (the dragging switch as "Dragging"): the
        labelled button, and the button inside it that is clicked and toggles. */
    XandrelButton& getTopButton (const juce::String& name);
    juce::Button& getButton (const juce::String& name) { return getTopButton (name).getButton(); }
    juce::Button& getUndoButton() noexcept { return undoButton; }
    juce::Button& getRedoButton() noexcept { return redoButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int startingWidth = 1212, startingHeight = 690;

protected:
    void readFinished (const ReadRequest& request, bool readSomething) override;
    void resetFinished() override;

private:
    void lastSelectedChanged (Selectable* selected) override;

    void buttonClicked (juce::Button* button) override;
    void valueChanged (juce::Value& value) override;
    void receiveChange (juce::var& value, int code) override;

    void createButtons();
    void dressButtons();
    void setDraggingLabel (const juce::String& text);
    juce::Component* getPanelOf (const juce::Button* button) const;
    int getShownPanelMode() const;
    juce::FileBasedDocument::SaveResult saveTo (const juce::File& file);
    void showPanelOf (juce::Button& button, int mode, bool showPropertyPanel);
    void rebuildPanelsAfterRead();
    void rebuildPropertyPanelNow();
    void removePropertyPanel();
    void touchModeChanged();
    void restoreWindowState();
    void documentMarked();
    void post (int code, const juce::var& value = {});
    int getCellSize() const;
    int getTreeWidth() const;

    std::atomic<int> panelMode { liveMode };
    const int startingPanelMode = liveMode;
    bool fullScreen = false;
    int savedTitleBarHeight = 0;

    GuiFactory* guiFactory;
    UserPrompts& prompts;
    std::unique_ptr<UpdateService> ownUpdateService;
    std::unique_ptr<DocumentLauncher> ownDocumentLauncher;
    UpdateService* updateService;
    DocumentLauncher* documentLauncher;
    juce::DocumentWindow* window;

    // Deleted in reverse: the mouse-touch value first, the audio device manager last.
    juce::AudioDeviceManager audioDeviceManager;
    std::unique_ptr<MappingEntitiesWindow> mappingEntitiesWindow;
    std::unique_ptr<NamespaceWindow> namespaceWindow;
    std::unique_ptr<SceneDefinitionWindow> sceneDefinitionWindow;
    std::unique_ptr<SettingsWindow> settingsWindow;
    std::unique_ptr<FileWindow> fileWindow;
    std::unique_ptr<ConsoleWindow> consoleWindow;
    std::unique_ptr<TimelineWindow> timelineWindow;
    std::unique_ptr<MessageWindow> eventStrip;
    // Shows the whole text of a console row that its line cuts.
    juce::TooltipWindow tooltips { this };

    // The top row: images drawn as they are, labels in the settings' fonts.
    XandrelButton file, live, scene, namespaces, globalSettings, timelines, messages, dragging;
    // The buttons inside them, which are clicked, toggle and are listened to.
    juce::Button &fileButton, &liveButton, &sceneButton, &namespacesButton, &settingsButton,
                 &timelinesButton, &messagesButton, &draggingButton;
    std::unique_ptr<juce::Component> propertyPanel;

    /** The object the property column shows. Its deletion (any thread, under the model
        lock) only notes it; the hop then removes the panel. */
    class ShownObject : private Comp::Component::Listener
    {
    public:
        explicit ShownObject (MainComponent& owner);
        ~ShownObject() override;

        /** Under the model lock: listens to the object (or nothing) instead. */
        void watch (Comp::Component* object);
        void willBeDeleted (Comp::Component* object) override;

    private:
        MainComponent& owner;
        juce::WeakReference<Comp::Component> shown;
        std::atomic<bool> deleted { false };
        ViewHop::Flag gone;
    };

    ShownObject shownObject { *this };
    juce::TextButton undoButton { "Undo" }, redoButton { "Redo" };
    juce::Value mouseTouchValue;
    bool panelsTornDown = false;
    bool ready = false;

    std::atomic<juce::uint64> changeMarks { 0 }, changeMarksAtReadEnd { 0 };
    bool changedBeforeRead = false;
    ViewHop::Flag documentChanged, touchMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
