/*
 * Turns clicks in the file panel into work on the main component, mostly in two stages. The click
 * runs any dialog at once, keeps the chosen path in a member and posts an action code;
 * receiveChange later hands that code to perform, which reads the path back and acts. Load, Save
 * As, the update check and the manual are started directly from the click instead. The Save button
 * follows the main component's change broadcasts, while showCurrentFile refreshes the file and
 * folder labels when it is called.
 */
#include "FileWindow.h"

#include "PickFileRoot.h"

#include "GUI/GuiFactory.h"
#include "GUI/Seams/DocumentLauncher.h"
#include "GUI/Seams/UpdateService.h"
#include "GUI/Seams/UserPrompts.h"
#include "GUI/XandrelColours.h"
#include "MainComponent.h"
#include "Model/Presets/PresetBase.h"
#include "Program/Controller.h"
#include "SettingsModel.h"
#include "XandrelWindow.h"

namespace
{
    // One order serves this enum, the texts below, the button array and the places from top to
    // bottom. A new button needs its text at the same position and a higher numButtons.
    enum ButtonIndex { resetButton, saveButton, saveAsButton, loadButton, mergeButton, loadStateButton, saveStateButton,
                       updatesButton, fullScreenButton, documentationButton, exitButton };

    const char* const buttonTexts[] = { "Reset", "Save (ctrl+s)", "Save As...", "Load...", "Merge...", "Load State...",
                                        "Save Selected State...", "Check for Updates...", "Full Screen", "Documentation",
                                        "Exit" };
}

// The controller, its settings and the main component must exist and outlive the panel; the
// factory may be null, and paint then leaves out the logo and the corner.
FileWindow::FileWindow (Controller* c, GuiFactory* f, MainComponent* main)
    : controller (c), guiFactory (f), mainComponent (main),
      currentFileCaption ({}, "Current file:"),
      currentFolderCaption ({}, "Current path:"),
      previousFilesCaption ({}, "Previous files:"),
      buildLabel ({}, "QEL - Build date: " + XandrelWindow::getBuildDateText() + " - Version: " + QEL_VERSION_STRING)
{
    for (int i = 0; i < numButtons; ++i)
    {
        buttons[(size_t) i].setButtonText (buttonTexts[i]);
        buttons[(size_t) i].addListener (this);
        addAndMakeVisible (buttons[(size_t) i]);
    }

    mainComponent->addChangeListener (this);

    currentFile.setText ("None", juce::dontSendNotification);
    currentFolder.setText ("None", juce::dontSendNotification);
    currentFileCaption.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::red));
    currentFolderCaption.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::orange));
    previousFilesCaption.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::yellow));
    buildLabel.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::red));

    for (auto* label : { &currentFileCaption, &currentFile, &currentFolderCaption, &currentFolder, &previousFilesCaption,
                         &buildLabel })
        addAndMakeVisible (label);

    recentFilesTree.setIndentSize (0);
    if (auto* viewport = recentFilesTree.getViewport())
        viewport->setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (recentFilesTree);

    recentFilesRoot = std::make_unique<PickFileRoot> (controller, mainComponent);
    recentFilesTree.setRootItem (recentFilesRoot.get());
    recentFilesTree.setRootItemVisible (false);   // opens the root, which lists the files

    // Rebuilt with unsaved changes (touch mode, a merge): Save follows the document at once.
    updateSaveButton();
}

FileWindow::~FileWindow()
{
    // Comes first, so that an action still in the queue finds no receiver instead of a
    // half-destroyed panel.
    stopReceiving();
    mainComponent->removeChangeListener (this);
    // The tree view does not own its root. The root is declared after the tree and so is destroyed
    // before it, which would leave the tree pointing at a deleted item.
    recentFilesTree.setRootItem (nullptr);
}

int FileWindow::getCellSize() const  { return controller->getSettingsModel()->getCellSize(); }
int FileWindow::getTreeWidth() const { return controller->getSettingsModel()->getTreeWidth(); }

juce::TextButton& FileWindow::getButton (const juce::String& text)
{
    for (auto& b : buttons)
        if (b.getButtonText() == text)
            return b;

    // The text must match exactly, capitals and dots included; an unknown one stops a debug build
    // here and otherwise yields the first button, "Reset".
    jassertfalse;
    return buttons.front();
}

//==============================================================================
juce::String FileWindow::fileNameOf (const juce::String& fullPath)
{
    // "/home/work/a.qel" gives "a.qel", and a bare "a.qel" comes back unchanged.
    return fullPath.containsChar ('/') ? fullPath.fromLastOccurrenceOf ("/", false, false) : fullPath;
}

juce::String FileWindow::folderOf (const juce::String& fullPath)
{
    if (! fullPath.containsChar ('/'))
        return {};

    // "/home/work/a.qel" gives "/home/work". For "/a.qel" nothing stands before the slash, so the
    // root is put back as "/".
    const auto folder = fullPath.upToLastOccurrenceOf ("/", false, false);
    return folder.isEmpty() ? juce::String ("/") : folder;
}

void FileWindow::showCurrentFile()
{
    // A document that has no file yet has an empty path, which is what selects "None" for both
    // labels.
    const auto path = mainComponent->getFile().getFullPathName();
    currentFile.setText (path.isEmpty() ? juce::String ("None") : fileNameOf (path), juce::dontSendNotification);
    currentFolder.setText (path.isEmpty() ? juce::String ("None") : folderOf (path), juce::dontSendNotification);
}

void FileWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == mainComponent)
        updateSaveButton();
}

void FileWindow::updateSaveButton()
{
    buttons[saveButton].setEnabled (mainComponent->hasChangedSinceSaved());
}

void FileWindow::visibilityChanged()
{
    // Files deleted since the panel last showed drop out of the list.
    if (isVisible())
    {
        // Opening an item that is already open does nothing, so it is closed first to make the
        // root list its files afresh.
        recentFilesRoot->setOpen (false);
        recentFilesRoot->setOpen (true);
    }
}

//==============================================================================
void FileWindow::buttonClicked (juce::Button* button)
{
    // Stays -1 for a button that is not in the array, which leaves through the default case
    // without closing the panel.
    auto index = -1;

    for (int i = 0; i < numButtons; ++i)
        if (button == &buttons[(size_t) i])
            index = i;

    auto& main = *mainComponent;

    switch (index)
    {
        case resetButton:         reset(); break;
        case saveButton:          post (saveAction); break;
        case saveAsButton:        saveAs(); break;
        case loadButton:
            // Playback stops before the file dialog opens, so it stays stopped even if the user
            // then cancels.
            main.stopTransport();
            main.loadFromUserChosenFile();   // posts the load once
            break;
        case mergeButton:         chooseFileToMerge(); break;
        case loadStateButton:     chooseStateToLoad(); break;
        case saveStateButton:     chooseStateFileToSave(); break;
        case updatesButton:       main.getUpdateService().checkUpdateWithUi(); break;
        case fullScreenButton:    post (fullScreenAction); break;
        case documentationButton: openManual(); break;
        case exitButton:          post (exitAction); break;
        default:                  return;
    }

    // Reached after a cancelled dialog or a refused reset too; posted actions run later, when the
    // panel has already been told to close.
    main.closeFilePanel();
}

void FileWindow::reset()
{
    auto& main = *mainComponent;

    // The question is put only when there are unsaved changes. A refusal returns before the
    // transport is touched, so playback goes on.
    if (main.hasChangedSinceSaved() && ! main.getUserPrompts().confirmReset())
        return;

    main.stopTransport();
    post (resetAction);
}

void FileWindow::saveAs()
{
    auto& main = *mainComponent;
    auto& recent = controller->getSettingsModel()->getRecentFiles();

    // The first recent file becomes the last document opened before the dialog runs; with an empty
    // list the main component keeps the value it had.
    if (recent.getNumFiles() > 0)
        main.setLastDocumentOpened (recent.getFile (0));

    main.saveAsInteractively();
}

void FileWindow::chooseFileToMerge()
{
    const auto file = mainComponent->getUserPrompts().chooseFileToOpen ("Choose file to merge with", {}, "*.qel;");

    // An empty File stands for a cancelled dialog: nothing is posted and the path from an earlier
    // choice stays as it was.
    if (file != juce::File())
    {
        // The message carries only the action code, so the path has to be stored before posting;
        // perform reads it from here.
        mergePath = file.getFullPathName();
        post (mergeAction);
    }
}

void FileWindow::chooseStateToLoad()
{
    const auto file = mainComponent->getUserPrompts().chooseFileToOpen ("Choose Preset file to open", {}, "*.state;");

    if (file != juce::File())
    {
        statePath = file.getFullPathName();
        post (loadStateAction);
    }
}

void FileWindow::chooseStateFileToSave()
{
    juce::File proposed;

    // The selected preset's name is proposed in the current working directory; without a selection
    // the dialog gets an empty proposal.
    if (auto* selected = controller->getSelector().getSelectedPreset())
        proposed = juce::File::getCurrentWorkingDirectory().getChildFile ("./" + selected->getName());

    const auto file = mainComponent->getUserPrompts().chooseFileToSave ("Choose state file to save", proposed, "*.state;");

    if (file != juce::File())
    {
        stateSavePath = file.getFullPathName();
        post (saveStateAction);
    }
}

void FileWindow::openManual()
{
    auto& launcher = mainComponent->getDocumentLauncher();
    const auto manual = launcher.getManualFile();

    // The launcher only names where the manual should be, so its existence is checked before it is
    // opened.
    if (manual.existsAsFile())
        launcher.open (manual);
    else
        mainComponent->getUserPrompts().showWarning ("Help file does not exist!");
}

//==============================================================================
void FileWindow::post (int action)
{
    // The message is tied to this panel as its receiver and comes back through receiveChange with
    // the action as its code.
    controller->postToMessageThread (new FileWindow_Message (action, this));
}

void FileWindow::receiveChange (juce::var&, int code)
{
    // The model may have been closed between the click and this call; the action is then dropped
    // without notice.
    if (controller->getModel() != nullptr)
        perform (code);
}

void FileWindow::perform (int action)
{
    auto& main = *mainComponent;

    switch (action)
    {
        case saveAction:       main.saveInteractively(); break;
        case mergeAction:      main.mergeFile (juce::File (mergePath)); break;
        // The state is read now rather than at the click, so two queued toggles cancel each other
        // out.
        case fullScreenAction: main.setFullScreen (! main.isFullScreen()); break;
        case exitAction:
            main.stopTransport();

            // There is no instance when the code runs without a JUCE application object. The quit
            // is a request, which the application may handle in its own way.
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;
        // The reset is handed on once more, because it takes down the panels, this one among them.
        case resetAction:      main.postReset(); break;
        case loadStateAction:  loadState(); break;
        case saveStateAction:  main.saveSelectedState (juce::File (stateSavePath)); break;
        default: break;
    }
}

void FileWindow::loadState()
{
    const juce::File file (statePath);

    // The load has no return path to the click that asked for it, so a failure is reported as a
    // warning in the event console, by file name only.
    if (! mainComponent->loadStateFile (file))
        controller->postConsoleEntry (ConsoleEntry::warning, file.getFileName() + " holds no state: nothing was loaded.");
}

//==============================================================================
void FileWindow::paint (juce::Graphics& g)
{
    const int tree = getTreeWidth(), cell = getCellSize();
    const int w = getWidth(), h = getHeight();
    // The width of each of the two columns right of the buttons: a width of 1205 with a tree of
    // 200 gives 500, so they span 203 to 703 and 705 to 1205.
    const float m = static_cast<float> (w - tree - 5) * 0.5f;

    g.setColour (juce::Colour (XandrelColours::black));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle ((float) tree + 3.0f, 2.0f, m, (float) h - 4.0f, 2.0f);
    g.fillRoundedRectangle ((float) tree + m + 5.0f, 2.0f, m, (float) h - 4.0f, 2.0f);

    if (guiFactory == nullptr)
        return;

    const auto& logo = guiFactory->getLogoImage();
    const auto logoWidth = static_cast<float> (logo.getWidth());
    g.setOpacity (1.0f);
    // Centres the logo in the right column and uses the same margin, plus one cell, above it. With
    // columns of 500, cells of 40 and a logo 300 wide the margin is 100, so the logo's top is at
    // 140.
    g.drawImageAt (logo, static_cast<int> ((float) tree + m + 5.0f + (m - logoWidth) * 0.5f),
                   static_cast<int> ((float) cell + (m - logoWidth) * 0.5f));

    if (auto corner = guiFactory->getIcon ("FIlePanelTopLeftCorner.svg"))
    {
        // The shape is filled with the columns' background colour before drawing, so that the
        // corner blends into them.
        if (auto* shape = guiFactory->findShape (corner.get(), "shape"))
            shape->setFill (juce::FillType (juce::Colour (XandrelColours::background)));

        // Fitted into the box in proportion and held to its top right: a tree of 200 and cells of
        // 40 put the box from 140 to 350.
        corner->drawWithin (g, juce::Rectangle<float> ((float) (tree - cell - 20), 2.0f, 210.0f, 100.0f),
                            juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop, 1.0f);
    }
}

void FileWindow::resized()
{
    const int tree = getTreeWidth(), cell = getCellSize();
    const int w = getWidth(), h = getHeight();
    const int half = cell / 2, third = cell / 3;
    // The column width that paint uses, less a third of a cell: 500 - 13 = 487 in a panel 1205
    // wide with a tree of 200 and cells of 40.
    const int c = (w - tree - 5) / 2 - third;
    const int oneAndAHalf = static_cast<int> (1.5 * cell);

    // Counts from 1 to leave the top cell free, hence the index one lower: "Reset" starts at one
    // cell plus 2 pixels.
    for (int r = 1; r <= numButtons; ++r)
        buttons[(size_t) r - 1].setBounds (1, r * cell + 2, tree, cell);

    currentFileCaption.setBounds (tree + third, cell, tree, half);
    currentFile.setBounds (tree + cell, oneAndAHalf, w - tree, half);
    currentFolderCaption.setBounds (tree + third, 2 * cell, tree, half);
    currentFolder.setBounds (tree + cell, static_cast<int> (2.5 * cell), w - tree, half);
    previousFilesCaption.setBounds (tree + third, static_cast<int> (3.5 * cell), tree, half);
    // With cells of 40 the captions and labels above fill half-cell rows down to 160. The list
    // starts at 162 and leaves nearly two cells free at the bottom.
    recentFilesTree.setBounds (tree + third, 4 * cell + 2, c - third, h - 6 * cell);
    buildLabel.setBounds (c + c / 2 + 7, c / 2 + oneAndAHalf, c, half);
}
