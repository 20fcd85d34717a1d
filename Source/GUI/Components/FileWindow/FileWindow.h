#pragma once

#include "Operations/ReceiverChangeMessage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Controller;
class GuiFactory;
class MainComponent;
class PickFileRoot;

/** The file panel, the program's file menu, over everything in the main window when
    shown: a column of buttons for the project, states, updates, full screen, the manual
    and exit; the current file and folder; the recent files, each loaded by a click; the
    logo and the build.

    Every button closes the panel. Dialogs run inside the click, through the main
    component's prompts; most actions are posted (FileWindow_Message) and run when the
    controller's message-thread queue is next drained, and not at all once the panel is
    gone. Work that tears the panels down (merge, reset, load) is handed to the main
    component, which posts it once more, so that it never runs inside this panel.
    Message thread. */
class FileWindow : public juce::Component,
                   private juce::Button::Listener,
                   private ReceiverChangeMessage::Receiver,
                   private juce::ChangeListener
{
public:
    /** The posted actions. */
    enum Action
    {
        saveAction = 3,
        mergeAction = 5,
        fullScreenAction = 6,
        exitAction = 7,
        resetAction = 8,
        loadStateAction = 9,
        saveStateAction = 10
    };

    /** One posted action, carried out only while its panel exists and a model is open. */
    struct FileWindow_Message : public ReceiverChangeMessage
    {
        FileWindow_Message (int actionCode, FileWindow* fileWindow) : ReceiverChangeMessage (fileWindow, {}, actionCode) {}
    };

    FileWindow (Controller* controller, GuiFactory* guiFactory, MainComponent* mainComponent);
    ~FileWindow() override;

    /** Shows the document's file and folder ("None" without a file). */
    void showCurrentFile();

    /** The button of that text ("Reset", "Save (ctrl+s)", ... "Exit"). */
    juce::TextButton& getButton (const juce::String& text);
    juce::Label& getCurrentFileLabel() noexcept   { return currentFile; }
    juce::Label& getCurrentFolderLabel() noexcept { return currentFolder; }
    juce::Label& getBuildLabel() noexcept         { return buildLabel; }
    juce::TreeView& getRecentFilesTree() noexcept { return recentFilesTree; }
    PickFileRoot& getRecentFilesRoot() noexcept   { return *recentFilesRoot; }

    /** The name of a file as the panel shows it: the text after the last "/", the whole
        path when it has none. */
    static juce::String fileNameOf (const juce::String& fullPath);
    /** The folder of a file as the panel shows it: the text before the last "/" ("/" for
        a file at the root), nothing when it has none. */
    static juce::String folderOf (const juce::String& fullPath);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int numButtons = 11;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void receiveChange (juce::var& value, int code) override;

    void post (int action);
    void perform (int action);
    void reset();
    void chooseFileToMerge();
    void chooseStateToLoad();
    void chooseStateFileToSave();
    void saveAs();
    void openManual();
    void loadState();
    void updateSaveButton();
    int getCellSize() const;
    int getTreeWidth() const;

    Controller* controller;
    GuiFactory* guiFactory;
    MainComponent* mainComponent;

    juce::TreeView recentFilesTree;
    std::unique_ptr<PickFileRoot> recentFilesRoot;
    juce::String statePath, mergePath, stateSavePath;

    std::array<juce::TextButton, numButtons> buttons;
    juce::Label currentFileCaption, currentFile, currentFolderCaption, currentFolder, previousFilesCaption, buildLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileWindow)
};
