/*
 * Runs the main window's content: top buttons that switch between six panels, a file panel lying
 * over them, a strip of events at the bottom, and the document's load, save, merge and reset. Work
 * that tears panels down is mostly posted as a code and carried out later in receiveChange, on the
 * message thread. Reset and merge destroy the panels first, and the end of the read or reset
 * builds them anew. Two counters tell changes made by a read from later ones, and the model lock
 * guards the selection and the object the property panel watches.
 */
#include "MainComponent.h"

#include "GUI/Components/ConsoleWindow/ConsoleWindow.h"
#include "GUI/Components/ConsoleWindow/MessageWindow.h"
#include "GUI/Components/FileWindow/FileWindow.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesWindow.h"
#include "GUI/Components/NodeDefinitionWindow/NamespaceWindow.h"
#include "GUI/Components/SceneDefinitionWindow/SceneDefinitionWindow.h"
#include "GUI/Components/SettingsWindow/SettingsWindow.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "GUI/QueuedWindowEvents.h"
#include "GUI/GuiFactory.h"
#include "GUI/Seams/DocumentLauncher.h"
#include "GUI/Seams/NullUpdateService.h"
#include "GUI/Seams/UserPrompts.h"
#include "GUI/XandrelColours.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Patterns/ValueListeners.h"
#include "Program/Threading/ThreadChecks.h"

#include <iostream>

namespace
{
    constexpr juce::uint32 buttonLabelColour = XandrelColours::black;
    constexpr auto imageAsIs = juce::DrawableButton::ImageRaw;
}

// A null updates or launcher makes this object create and own a default; otherwise the own pointer
// stays null and the caller's object is used. Members are initialised in the order of their
// declaration, so each own pointer must be declared before the plain one that reads it, and each
// top button before the reference to its inner button.
MainComponent::MainComponent (juce::DocumentWindow* w, GuiFactory* gui, Services services, UserPrompts& userPrompts,
                              const juce::File& folder, UpdateService* updates, DocumentLauncher* launcher)
    : DocumentOwner (std::move (services), gui, false, folder),
      guiFactory (gui),
      prompts (userPrompts),
      ownUpdateService (updates == nullptr ? std::make_unique<NullUpdateService>() : nullptr),
      ownDocumentLauncher (launcher == nullptr ? std::make_unique<DocumentLauncher>() : nullptr),
      updateService (updates != nullptr ? updates : ownUpdateService.get()),
      documentLauncher (launcher != nullptr ? launcher : ownDocumentLauncher.get()),
      window (w),
      file ("File", imageAsIs, getSettings().getPlainFont()),
      live ("Live", imageAsIs, getSettings().getBoldFont()),
      scene ("Scene", imageAsIs, getSettings().getBoldFont()),
      namespaces ("Namespaces", imageAsIs, getSettings().getBoldFont()),
      globalSettings ("Global Settings", imageAsIs, getSettings().getBoldFont()),
      timelines ("Timelines", imageAsIs, getSettings().getBoldFont()),
      messages ("Messages", imageAsIs, getSettings().getBoldFont()),
      dragging ("Dragging: Off", imageAsIs, getSettings().getPlainFont()),
      fileButton (file.getButton()), liveButton (live.getButton()), sceneButton (scene.getButton()),
      namespacesButton (namespaces.getButton()), settingsButton (globalSettings.getButton()),
      timelinesButton (timelines.getButton()), messagesButton (messages.getButton()),
      draggingButton (dragging.getButton()),
      documentChanged (getController(), [this] { documentMarked(); }),
      touchMode (getController(), [this] { touchModeChanged(); })
{
    auto& controller = getController();

    // The factory may be null here: dressButtons then leaves the buttons bare, and
    // rebuildPropertyPanelNow creates no panel.
    if (guiFactory != nullptr)
        guiFactory->setController (&controller);

    // Asks for no input and no output channels and passes no saved setup; the last argument lets
    // JUCE fall back to a default device. The controller only borrows the manager, and the
    // destructor takes the pointer back.
    audioDeviceManager.initialise (0, 0, nullptr, true);
    controller.setAudioDeviceManager (&audioDeviceManager);

    // Shares the value source of the settings, so a switch flipped elsewhere arrives in
    // valueChanged.
    ValueListeners::referTo (mouseTouchValue, getSettings().getMouseTouchSwitchValue());
    ValueListeners::attach (mouseTouchValue, this);

    createButtons();

    eventStrip = std::make_unique<MessageWindow> (&controller, guiFactory, false);
    auto& console = eventStrip->getConsole();
    // Without header and scrollbars the lines get the whole strip, which is low: r + cell - 13
    // pixels, or 57 for a height of 720 and a cell of 50.
    console.setHeaderHeight (0);
    console.getViewport()->setScrollBarsShown (false, false);
    addAndMakeVisible (*eventStrip);

    // Built once and left out of buildPanels and destroyPanels, so its records outlast a load and
    // messages can still be added while the other panels are gone.
    consoleWindow = std::make_unique<ConsoleWindow> (&controller, guiFactory);
    addChildComponent (*consoleWindow);

    buildPanels();
    dressButtons();

    for (auto* b : { &file, &timelines, &live, &scene, &namespaces, &globalSettings, &messages })
        addAndMakeVisible (*b);

    draggingButton.setToggleState (true, juce::dontSendNotification);
    draggingButton.setClickingTogglesState (true);
    draggingButton.addListener (this);
    // Added hidden, unlike the seven buttons above; updateDraggingButton decides from the setting
    // whether it shows.
    addChildComponent (dragging);
    updateDraggingButton();

    // setSize runs resized at once, and that uses eventStrip without a null check, so the strip
    // must exist by now.
    setSize (startingWidth, startingHeight);
    restoreWindowState();

    for (auto* b : { &file, &timelines, &live, &scene, &namespaces, &globalSettings, &messages, &dragging })
        b->getLabel().setColour (juce::Label::textColourId, juce::Colour (buttonLabelColour));

    setChangedFlag (false);
    removePropertyPanel();
    // Until here buildPanels leaves the layout to the setSize above; later rebuilds happen at an
    // unchanged window size and must call resized themselves.
    ready = true;
}

MainComponent::~MainComponent()
{
    // No controller thread, hop or deferred message reaches what goes now.
    stopEngine();
    stopReceiving();
    // Both callbacks capture this, so they are cancelled while the members they use are still
    // whole.
    documentChanged.cancel();
    touchMode.cancel();

    ValueListeners::detach (mouseTouchValue, this);

    // Takes in the seven buttons that destroyPanels may already have let go of; JUCE ignores the
    // removal of a listener that is not registered.
    for (auto* b : std::initializer_list<juce::Button*> { &fileButton, &timelinesButton, &liveButton, &sceneButton,
                                                          &namespacesButton, &settingsButton, &messagesButton,
                                                          &draggingButton, &undoButton, &redoButton })
        b->removeListener (this);

    removePropertyPanel();
    // The controller was lent this pointer in the constructor and must drop it before the device
    // manager is destroyed.
    getController().setAudioDeviceManager (nullptr);
}

//==============================================================================
void MainComponent::createButtons()
{
    // The command manager carries out undo and redo, and the last argument has JUCE make the
    // tooltips from the commands. buttonClicked has no branch for these two and merely repaints
    // the labels.
    undoButton.setCommandToTrigger (&getCommandManager(), juce::StandardApplicationCommandIDs::undo, true);
    redoButton.setCommandToTrigger (&getCommandManager(), juce::StandardApplicationCommandIDs::redo, true);

    for (auto* b : { &undoButton, &redoButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    fileButton.setClickingTogglesState (true);

    // A JUCE button in a radio group stays on when clicked again, which the echo test in
    // buttonClicked counts on. Triggering on mouse down switches the panel at the press, not at
    // the release.
    for (auto* b : { &timelinesButton, &liveButton, &sceneButton, &namespacesButton, &settingsButton, &messagesButton })
    {
        b->setRadioGroupId (1, juce::dontSendNotification);
        b->setClickingTogglesState (true);
        b->setTriggeredOnMouseDown (true);
    }

    // Set silently, and it matters later: on the first build the setToggleState (true) in
    // buildPanels finds Live already on, so no click runs and nothing is echoed.
    liveButton.setToggleState (true, juce::dontSendNotification);
    fileButton.setToggleState (false, juce::dontSendNotification);
}

void MainComponent::dressButtons()
{
    if (guiFactory == nullptr)
        return;

    // Dressed once the panel buttons and File toggle on a click, so the factory gives them
    // no images of their own for the on state (the dot marks it); Dragging toggles only
    // afterwards and is drawn darker while on.
    const int cell = getCellSize(), wideInset = 172 - 2 * cell;
    // One row per button. With a cell of 50, wideInset is 172 - 100 = 72; it reaches zero at a
    // cell of 86 and turns negative above that.
    struct Dress { XandrelButton& button; const char* icon; juce::uint32 colour; int labelInset, labelSide, indicatorX; };

    // Go by the row, not the picture's name: Timelines, for example, takes a picture named after
    // Live, and Live one named after Scene.
    for (const auto& d : { Dress { file, "ButtonWedgeExportText.svg", XandrelColours::pale, wideInset, 0, -100 },
                           Dress { timelines, "LiveButtonWedgeNormal.svg", XandrelColours::red, cell, 1, 46 },
                           Dress { live, "SceneButtonNormal.svg", XandrelColours::orange, 0, 0, 0 },
                           Dress { scene, "NodeButtonNormal.svg", XandrelColours::yellow, 0, 0, 0 },
                           Dress { namespaces, "SettingsButtonNormal.svg", XandrelColours::green, 0, 0, 0 },
                           Dress { globalSettings, "MonitorButtonNormal.svg", XandrelColours::sky, 0, 0, 0 },
                           Dress { messages, "MessagesButtonNormal.svg", XandrelColours::blue, wideInset, 0, 0 },
                           Dress { dragging, "LockGuiButtonNormal.svg", XandrelColours::pale, cell, 1, -100 } })
    {
        guiFactory->createIconButton (d.button, d.icon, d.labelInset, juce::Colour (d.colour), d.labelSide);
        d.button.setIndicatorX (d.indicatorX);
    }
}

// Finds a button by its exact component name. Dragging is the fall-through, so where jassert is
// compiled out an unknown name yields Dragging too, and a caller cannot tell the two apart.
XandrelButton& MainComponent::getTopButton (const juce::String& name)
{
    for (auto* b : { &file, &timelines, &live, &scene, &namespaces, &globalSettings, &messages })
        if (b->getName() == name)
            return *b;

    jassert (name == "Dragging");
    return dragging;
}

void MainComponent::setDraggingLabel (const juce::String& text)
{
    dragging.getLabel().setText (text, juce::dontSendNotification);
    draggingButton.setButtonText (text);
}

int MainComponent::getCellSize() const  { return getSettings().getCellSize(); }
int MainComponent::getTreeWidth() const { return getSettings().getTreeWidth(); }

// Does nothing without a window. The window borrows this component and takes its size from it,
// which is why the constructor calls setSize first. A missing properties file, an empty state or
// one that JUCE rejects all end in the same place: the window is centred at that fitted size.
void MainComponent::restoreWindowState()
{
    if (window == nullptr)
        return;

    window->setContentNonOwned (this, true);
    const auto state = getPropertiesFile() != nullptr ? getPropertiesFile()->getValue ("WindowState") : juce::String();

    if (state.isEmpty() || ! window->restoreWindowStateFromString (state))
        window->centreWithSize (window->getWidth(), window->getHeight());

    window->setVisible (true);
    window->setResizable (true, false);
}

//==============================================================================
void MainComponent::buildPanels()
{
    auto* c = &getController();

    // destroyPanels removed these listeners, so each build adds them again, before the Live click
    // below needs them. Undo, Redo and Dragging keep theirs throughout.
    for (auto* b : { &fileButton, &timelinesButton, &liveButton, &sceneButton, &namespacesButton, &settingsButton,
                     &messagesButton })
        b->addListener (this);

    mappingEntitiesWindow = std::make_unique<MappingEntitiesWindow> (c, guiFactory);
    // The callback is asked when needed, not now, so it follows later loads: it gives the
    // document's file or, for an untitled document, the last one opened.
    namespaceWindow = std::make_unique<NamespaceWindow> (c, guiFactory, getUserPrompts(),
                                                         [this] { return getFile() != juce::File() ? getFile() : getLastDocumentOpened(); });
    sceneDefinitionWindow = std::make_unique<SceneDefinitionWindow> (c, guiFactory);
    settingsWindow = std::make_unique<SettingsWindow> (c, guiFactory);
    timelineWindow = std::make_unique<TimelineWindow> (c, guiFactory);
    // Live's panel is the one that starts visible, so if the click below runs, buttonClicked sees
    // a shown panel and echoes the full state.
    addAndMakeVisible (*mappingEntitiesWindow);

    for (auto* panel : std::initializer_list<juce::Component*> { namespaceWindow.get(), sceneDefinitionWindow.get(),
                                                                settingsWindow.get(), timelineWindow.get() })
        addChildComponent (panel);

    fileWindow = std::make_unique<FileWindow> (c, guiFactory, this);
    addChildComponent (*fileWindow);

    // From another panel this runs Live's click: the new Live panel shows and echoes.
    liveButton.setToggleState (true, juce::sendNotificationSync);

    // The file panel covers the whole component from its top edge, buttons included. File is kept
    // on top as well and raised after it, so that a second click can still close the panel.
    fileWindow->setAlwaysOnTop (true);
    file.setAlwaysOnTop (true);
    file.toFront (false);
    fileWindow->setVisible (false);
    fileButton.setToggleState (false, juce::dontSendNotification);

    panelMode = startingPanelMode;

    if (ready)
        resized();

    // Cleared last: until then File clicks are ignored, and afterwards a further call of
    // rebuildPanelsAfterRead does nothing.
    panelsTornDown = false;
}

// Listeners go first, so that no click reaches panels that are partly gone. Calling this twice is
// harmless, as each step accepts what is already removed. Until buildPanels runs again the panel
// pointers are null, which resized, getPanelOf and closeFilePanel allow for.
void MainComponent::destroyPanels()
{
    for (auto* b : { &fileButton, &timelinesButton, &liveButton, &sceneButton, &namespacesButton, &settingsButton,
                     &messagesButton })
        b->removeListener (this);

    panelsTornDown = true;
    fileWindow.reset();
    removePropertyPanel();
    mappingEntitiesWindow.reset();
    namespaceWindow.reset();
    sceneDefinitionWindow.reset();
    settingsWindow.reset();
    timelineWindow.reset();
}

// Reached from the end of a read, the end of a reset and the posted rebuildPanels code. Whichever
// comes first builds; the flag turns the others into no-ops, so the panels are not built twice.
void MainComponent::rebuildPanelsAfterRead()
{
    if (! panelsTornDown)
        return;

    buildPanels();
    fileWindow->setEnabled (true);
    fileWindow->showCurrentFile();
}

void MainComponent::closeFilePanel()
{
    // A save can end while the panels are torn down, so the window may be null.
    if (fileWindow != nullptr)
        fileWindow->setVisible (false);

    fileButton.setToggleState (false, juce::dontSendNotification);
    // The file panel lies over the others: the one under it is still the shown one.
    panelMode = getShownPanelMode();
}

// Asks the panels themselves instead of trusting panelMode. While the five rebuilt panels are gone
// and the console is hidden, nothing is visible and the starting mode is returned.
int MainComponent::getShownPanelMode() const
{
    const std::pair<const juce::Button*, int> panels[] = { { &timelinesButton, timelinesMode }, { &liveButton, liveMode },
                                                           { &sceneButton, sceneMode }, { &namespacesButton, namespacesMode },
                                                           { &settingsButton, settingsMode }, { &messagesButton, messagesMode } };

    for (auto& [button, mode] : panels)
        if (auto* panel = getPanelOf (button); panel != nullptr && panel->isVisible())
            return mode;

    return startingPanelMode;
}

// The one mapping from button to panel. Null means either a button without a panel here, such as
// File, or a panel that is torn down, so callers must test it. A new panel also needs its place in
// getShownPanelMode and in the button lists.
juce::Component* MainComponent::getPanelOf (const juce::Button* button) const
{
    if (button == &timelinesButton) return timelineWindow.get();
    if (button == &liveButton)      return mappingEntitiesWindow.get();
    if (button == &sceneButton)     return sceneDefinitionWindow.get();
    if (button == &namespacesButton) return namespaceWindow.get();
    if (button == &settingsButton)  return settingsWindow.get();
    if (button == &messagesButton)  return consoleWindow.get();
    return nullptr;
}

void MainComponent::showPanelOf (juce::Button& shown, int mode, bool showPropertyPanel)
{
    // After a click the button is already on and this changes nothing. If it is off, the
    // synchronous notification enters buttonClicked and comes back here once; the nested call
    // finds it on and goes no deeper.
    shown.setToggleState (true, juce::sendNotificationSync);

    for (auto* b : { &timelinesButton, &liveButton, &sceneButton, &namespacesButton, &settingsButton, &messagesButton })
    {
        if (b != &shown)
            b->setToggleState (false, juce::dontSendNotification);

        // The panel is still null for a button whose window is torn down; only its toggle state
        // changes then.
        if (auto* panel = getPanelOf (b))
            panel->setVisible (b == &shown);
    }

    if (fileWindow != nullptr)
        fileWindow->setVisible (false);

    fileButton.setToggleState (false, juce::dontSendNotification);

    // Hidden, not destroyed: going from Scene to Messages and back shows the same property panel
    // again.
    if (propertyPanel != nullptr)
        propertyPanel->setVisible (showPropertyPanel);

    panelMode = mode;
}

void MainComponent::buttonClicked (juce::Button* button)
{
    if (button == &liveButton)
    {
        // Must be tested before showPanelOf, which makes the Live panel visible. So coming from
        // Scene shows Live without an echo, and a second click on Live echoes the full state.
        if (mappingEntitiesWindow != nullptr && mappingEntitiesWindow->isVisible() && liveButton.getToggleState())
            getBroadcaster().echoFullState();

        showPanelOf (liveButton, liveMode, true);
    }
    else if (button == &sceneButton)      showPanelOf (sceneButton, sceneMode, true);
    else if (button == &namespacesButton) showPanelOf (namespacesButton, namespacesMode, true);
    else if (button == &settingsButton)   showPanelOf (settingsButton, settingsMode, false);
    else if (button == &timelinesButton)  showPanelOf (timelinesButton, timelinesMode, false);
    else if (button == &messagesButton)   showPanelOf (messagesButton, messagesMode, false);
    else if (button == &fileButton)
    {
        // panelMode stays as it is, since the file panel merely lies over the current one. While
        // the panels are torn down the click has nothing to open.
        if (! panelsTornDown && fileWindow != nullptr)
        {
            if (! fileWindow->isVisible())
            {
                fileWindow->setVisible (true);
                fileButton.setToggleState (true, juce::dontSendNotification);
            }
            else
            {
                fileWindow->setVisible (false);
            }
        }
    }
    else if (button == &draggingButton)
    {
        // JUCE flips the toggle before it calls listeners, so this is already the new state. On
        // means that mouse touch is enabled and dragging is off, hence the label that reads the
        // other way round.
        const bool on = draggingButton.getToggleState();
        getController().setMouseTouchEnabled (on);
        setDraggingLabel (on ? "Dragging: Off" : "Dragging: On");
    }

    for (auto* b : { &timelines, &live, &scene, &namespaces, &globalSettings, &messages })
        b->getLabel().repaint();
}

// Dragging is offered only while the mouse-touch setting is on. The toggle is set without
// notification, so buttonClicked does not run, and the controller is told directly.
void MainComponent::updateDraggingButton()
{
    if (static_cast<bool> (mouseTouchValue.getValue()))
    {
        dragging.setVisible (true);
        dragging.setEnabled (true);
        draggingButton.setToggleState (false, juce::dontSendNotification);
        getController().setMouseTouchEnabled (true);
    }
    else
    {
        dragging.setVisible (false);
        dragging.setEnabled (false);
    }
}

// JUCE hands listeners a copy of the value, so only its source can be compared, not its address.
// The work is left to touchModeChanged because it destroys panels, the settings panel among them.
void MainComponent::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (mouseTouchValue))
        touchMode.set();
}

void MainComponent::touchModeChanged()
{
    {
        // A read installs its model on the controller thread under this lock.
        const juce::ScopedLock sl (getController().getModelLock());

        // Both the model and its transport may be null. The lock is released before the panels are
        // destroyed.
        if (auto* current = getController().getModel())
            if (auto* transport = current->getGlobalTransport())
                transport->stop();
    }

    updateDraggingButton();
    // The rebuild is a message of its own, so it runs after this call has returned. Should a read
    // or reset rebuild the panels before it arrives, it finds them standing and does nothing.
    destroyPanels();
    post (rebuildPanels);
}

// Relies on the numeric order of the modes: only those below settingsMode react, so a new mode
// must be placed with care. The selected object is not sent along; rebuildPropertyPanelNow asks
// the selector afresh, so a late message shows the newest selection.
void MainComponent::lastSelectedChanged (Selectable*)
{
    if (panelMode < settingsMode)
        ViewHop::post (getController(), this, {}, rebuildPropertyPanel);
}

// The counterpart of receiveChange: a code goes out with an optional value, such as a file's full
// path as a string, and comes back there.
void MainComponent::post (int code, const juce::var& value)
{
    getController().postToMessageThread (new MainWindow_Message (*this, code, value));
}

void MainComponent::receiveChange (juce::var& value, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case rebuildPropertyPanel: rebuildPropertyPanelNow(); break;
        case loadFile:             loadModelFile (juce::File (value.toString())); break;
        case rebuildPanels:        rebuildPanelsAfterRead(); break;
        case resetDocument:
            // The file is cleared first so that the new document is untitled. resetFinished later
            // rebuilds the panels that beginLoading destroys here.
            setFile ({});
            beginLoading();
            resetModel();
            break;
        case mergeFileCode:
            // The base version is named on purpose: this class's own mergeFile only posts this
            // same code, so calling it here would post without end.
            destroyPanels();
            DocumentOwner::mergeFile (juce::File (value.toString()));
            break;
        default: break;
    }
}

void MainComponent::rebuildPropertyPanelNow()
{
    removePropertyPanel();

    if (guiFactory != nullptr)
        guiFactory->scanMidiDevices();   // device I/O, before the model lock

    {
        // The selection cannot be deleted between the choice of its panel and the watch
        // on it.
        const juce::ScopedLock sl (getController().getModelLock());
        // May be null when nothing is selected. If the selection is not a Comp::Component, the
        // cast below gives null and the panel simply watches nothing.
        auto* selected = getController().getSelector().getLastSelected();
        propertyPanel = guiFactory != nullptr ? guiFactory->createPropertyPanel (selected) : nullptr;

        if (propertyPanel != nullptr)
            shownObject.watch (dynamic_cast<Comp::Component*> (selected));
    }

    if (propertyPanel != nullptr)
    {
        // Keeps the panel flush right with a gap of 4 pixels on its left: with a width of 1000 and
        // a tree width of 250 it starts at 754 and is 246 wide.
        const int cell = getCellSize(), tree = getTreeWidth();
        propertyPanel->setBounds (getWidth() - tree + 4, cell + 5, tree - 4, getHeight() - 4);
        addAndMakeVisible (*propertyPanel);
    }
}

// Stops watching before the panel goes, so that a later deletion of the object asks for nothing.
// The panel itself is destroyed after the lock is released. Calling it with no panel shown is
// fine.
void MainComponent::removePropertyPanel()
{
    {
        const juce::ScopedLock sl (getController().getModelLock());
        shownObject.watch (nullptr);
    }

    if (propertyPanel != nullptr)
        removeChildComponent (propertyPanel.get());

    propertyPanel.reset();
}

// The callback runs some time after gone.set(), so it checks the flag again. If object A is
// deleted and a panel for B is built before the callback runs, watch has cleared the flag and B's
// panel stays.
MainComponent::ShownObject::ShownObject (MainComponent& m)
    : owner (m),
      gone (m.getController(), [this]
            {
                if (deleted)
                    owner.removePropertyPanel();
            })
{
}

MainComponent::ShownObject::~ShownObject()
{
    // Cancelled before anything else, so the callback cannot run on an object that is being
    // destroyed.
    gone.cancel();
    const juce::ScopedLock sl (owner.getController().getModelLock());
    watch (nullptr);
}

// Call it with the model lock held, as its callers here do; otherwise the old or new object could
// be deleted between the pointer read and the listener call. Null means watch nothing. Clearing
// the flag also voids a removal still pending for the previous object.
void MainComponent::ShownObject::watch (Comp::Component* object)
{
    if (auto* previous = shown.get())
        previous->removeListener (this);

    shown = object;
    deleted = false;

    if (object != nullptr)
        object->addListener (this);
}

// Called by whoever deletes the object, so it touches no component and only leaves a mark. The
// pointer is cleared so that watch never calls into a dead object, and deleted is set before gone,
// whose callback reads it.
void MainComponent::ShownObject::willBeDeleted (Comp::Component* object)
{
    if (object != shown.get())
        return;

    object->removeListener (this);
    shown = nullptr;
    deleted = true;
    gone.set();
}

//==============================================================================
void MainComponent::processMessageThreadQueue()
{
    // First the window's events that a busy frame's round trips left unseen (a click, the
    // close button), so that traffic never holds them back.
    QueuedWindowEvents::dispatch();
    getController().processGuiQueue();
}

bool MainComponent::isShuttingDown() const
{
    return getController().isShuttingDown();
}

// The record is owned here and moved into the console; with any other direction it is dropped and
// freed on return.
void MainComponent::postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType direction)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (direction == incomingMessage)
        consoleWindow->addIncomingRecord (std::move (record));
    else if (direction == outgoingMessage)
        consoleWindow->addOutgoingRecord (std::move (record));
}

void MainComponent::addConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (entry == nullptr)
        return;

    // Also for whoever runs the program from a terminal.
    std::cout << entry->time << " " << ConsoleEntry::getKindText (entry->kind) << " " << entry->message << std::endl;

    // The strip gets a copy and the console the original. The copy has to come first, because the
    // move leaves entry null.
    eventStrip->addEntry (std::make_unique<ConsoleEntry> (*entry));
    consoleWindow->addConsoleEntry (std::move (entry));
}

//==============================================================================
void MainComponent::changed()
{
    // Counted before the callback is requested, so that documentMarked compares a number that
    // includes this mark.
    ++changeMarks;
    ViewHop::runOrPost (documentChanged);
}

void MainComponent::documentMarked()
{
    // Ignores marks left over from a read. If the count was 7 when the read ended, a late callback
    // still sees 7 and does nothing; the next edit makes it 8 and marks the document. The base
    // changed() is named because this class's own would ask for this callback again.
    if (changeMarks.load() != changeMarksAtReadEnd.load())
        juce::FileBasedDocument::changed();
}

// A good result means only that the load is queued, not that the file was read; the outcome
// arrives in readFinished. Cancelling the save question, or a save that fails, keeps the open
// project and returns a failure.
juce::Result MainComponent::loadDocument (const juce::File& file)
{
    if (prompts.saveIfNeeded (*this) != juce::FileBasedDocument::savedOk)
        return juce::Result::fail ("The open project was kept");

    if (fileWindow != nullptr)
        fileWindow->setEnabled (false);

    post (loadFile, file.getFullPathName());
    return juce::Result::ok();
}

void MainComponent::loadFromUserChosenFile()
{
    const auto file = prompts.chooseFileToOpen ("Choose a QEL project to load", getLastDocumentOpened(), "*.qel");

    if (file != juce::File())
        loadDocument (file);
}

// An untitled document has no file to write to, so it goes through the file chooser, where
// cancelling counts as a cancelled save.
juce::FileBasedDocument::SaveResult MainComponent::saveInteractively()
{
    return getFile() == juce::File() ? saveAsInteractively() : saveTo (getFile());
}

juce::FileBasedDocument::SaveResult MainComponent::saveAsInteractively()
{
    const auto file = prompts.chooseFileToSave ("Save QEL project", getLastDocumentOpened(), "*.qel");
    return file == juce::File() ? juce::FileBasedDocument::userCancelledSave : saveTo (file);
}

juce::FileBasedDocument::SaveResult MainComponent::saveTo (const juce::File& file)
{
    // The three false arguments turn off JUCE's own overwrite question, file chooser and failure
    // message, so that the warning below is shown through prompts instead.
    const auto result = saveAs (file, false, false, false);

    if (result != juce::FileBasedDocument::savedOk)
        prompts.showWarning ("The project could not be saved to " + file.getFullPathName() + ".");

    return result;
}

void MainComponent::postReset()
{
    post (resetDocument);
}

void MainComponent::beginLoading()
{
    // The panels go before the base class starts, so that none is alive while the model is
    // replaced.
    destroyPanels();
    DocumentOwner::beginLoading();
}

void MainComponent::loadModelFile (const juce::File& file)
{
    // Kept for a read that brings nothing in: readFinished then restores this state.
    changedBeforeRead = hasChangedSinceSaved();
    DocumentOwner::loadModelFile (file);
}

void MainComponent::mergeFile (const juce::File& file)
{
    post (mergeFileCode, file.getFullPathName());
}

juce::Result MainComponent::saveModelFile()
{
    const auto result = DocumentOwner::saveModelFile();

    // A failed write leaves the document on its old file, which the panel keeps showing.
    if (fileWindow != nullptr && result.wasOk())
        fileWindow->showCurrentFile();

    // Closes on failure too; only the file name shown depends on the result.
    closeFilePanel();
    return result;
}

void MainComponent::readEnded (const ReadRequest& request, const juce::Result& result)
{
    // What the read marked does not count; a mark after its end does.
    changeMarksAtReadEnd = changeMarks.load();
    DocumentOwner::readEnded (request, result);
}

void MainComponent::readFinished (const ReadRequest& request, bool readSomething)
{
    // Taken before the base call and the rebuild, so that marks made by those two do not enter the
    // flag set below.
    const bool markedSinceReadEnd = changeMarks.load() != changeMarksAtReadEnd.load();
    DocumentOwner::readFinished (request, readSomething);
    rebuildPanelsAfterRead();

    // A merge adds to the open document, so anything read makes it changed, while an empty merge
    // leaves the flag alone.
    if (request.mode == ReadModelOperation::merge)
    {
        if (readSomething)
            juce::FileBasedDocument::changed();
    }
    else
    {
        // After a successful load only marks made since the read ended count: 5 at the end and 6
        // now gives changed, 5 and 5 gives unchanged. After a failed load the old document is
        // still open, so unsaved edits from before keep it changed.
        setChangedFlag (readSomething ? markedSinceReadEnd : (changedBeforeRead || markedSinceReadEnd));
    }
}

// The flag is cleared last, so that nothing the rebuild marks directly leaves the empty document
// changed.
void MainComponent::resetFinished()
{
    DocumentOwner::resetFinished();
    rebuildPanelsAfterRead();
    setChangedFlag (false);
}

//==============================================================================
void MainComponent::setFullScreen (bool shouldBeFullScreen)
{
    // Remembered even without a window.
    fullScreen = shouldBeFullScreen;

    if (window == nullptr)
        return;

    window->setFullScreen (shouldBeFullScreen);

    if (shouldBeFullScreen)
    {
        // Read before the height is set to zero, so that leaving full screen can put it back. It
        // is capped at the window height less 4: a bar of 26 in a window 20 high is saved as 16. A
        // native title bar has no height of its own here.
        savedTitleBarHeight = window->isUsingNativeTitleBar() ? 0 : juce::jmin (window->getTitleBarHeight(),
                                                                              window->getHeight() - 4);
        window->setTitleBarHeight (0);
    }
    else
    {
        window->setTitleBarHeight (savedTitleBarHeight);
    }

    window->resized();
    window->repaint (window->getTitleBarArea());
}

//==============================================================================
void MainComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight(), cell = getCellSize(), tree = getTreeWidth();
    // The part of the height that fills no whole cell goes to the bottom row. With a height of 720
    // and a cell of 50, r is 20 and that row starts at 720 - 20 - 50 + 9 = 659. The cell size must
    // not be zero.
    const int r = h % cell;
    g.setColour (juce::Colour (XandrelColours::background));

    for (const auto& area : { juce::Rectangle<int> (0, 0, w, cell + 2),
                              juce::Rectangle<int> (w - tree + 4, cell + 4, tree - 4, h - cell + 6),
                              juce::Rectangle<int> (0, h - r - cell + 9, w - 2 * tree + 2, cell + r - 3),
                              juce::Rectangle<int> (w - 2 * tree + 4, h - r - cell + 9, tree - 2, cell + r - 3) })
        g.fillRoundedRectangle (area.toFloat(), 2.0f);
}

void MainComponent::resized()
{
    const int w = getWidth(), h = getHeight(), cell = getCellSize(), tree = getTreeWidth();
    // Must match the arithmetic in paint, or the components drift off their backgrounds. With a
    // tree width of 250, a cell of 50 and a height of 720, half is 150, r is 20 and bottom is 660,
    // one pixel inside the background row.
    const int half = (tree + cell) / 2, r = h % cell;
    const int bottom = h - r - cell + 10;

    // Null while torn down. With the numbers above the panels are 604 high from 54 and end at 658,
    // just over the bottom row; the extra cell of width is clipped by this component.
    for (auto* panel : std::initializer_list<juce::Component*> { mappingEntitiesWindow.get(), namespaceWindow.get(),
                                                                sceneDefinitionWindow.get(), timelineWindow.get() })
        if (panel != nullptr)
            panel->setBounds (0, cell + 4, w + cell, h - r + 4 - 2 * cell);

    if (fileWindow != nullptr)
        fileWindow->setBounds (0, 0, w, h + 2 * cell);

    file.setBounds (1, 1, 3 * cell, cell);
    timelines.setBounds (3 * half - cell - 187, 1, 3 * cell, cell);
    // Each button starts one pixel after the one before: with the same numbers Live covers 339 to
    // 439 and Scene starts at 440.
    live.setBounds (2 * half + cell - 11, 1, 2 * cell, cell);
    scene.setBounds (2 * half + 3 * cell - 10, 1, 2 * cell, cell);
    namespaces.setBounds (2 * half + 5 * cell - 9, 1, 2 * cell, cell);
    globalSettings.setBounds (2 * half + 7 * cell - 8, 1, 2 * cell, cell);
    messages.setBounds (2 * half + 9 * cell - 7, 1, 3 * cell, cell);
    dragging.setBounds (w - 3 * cell, 1, 3 * cell, cell);

    eventStrip->setBounds (0, bottom, w - 2 * cell - tree, r + cell - 13);
    undoButton.setBounds (w - 2 * cell - tree + 1, bottom, cell, r + cell - 12);
    redoButton.setBounds (w - cell - tree + 1, bottom, cell, r + cell - 12);

    if (propertyPanel != nullptr)
        propertyPanel->setBounds (w - tree + 4, cell + 4, tree - 4, h - 4);

    // Deliberately larger than the visible area; whatever passes the right and bottom edges is
    // clipped.
    for (auto* panel : std::initializer_list<juce::Component*> { settingsWindow.get(), consoleWindow.get() })
        if (panel != nullptr)
            panel->setBounds (0, cell + 4, w + 5 * cell, h);

    // In a narrow window Dragging overlaps Messages. With a tree width of 250 and a cell of 50,
    // Messages ends at 893 and Dragging starts at w - 150, so below a width of 1043 this keeps
    // Dragging in front.
    dragging.setAlwaysOnTop (true);
}
