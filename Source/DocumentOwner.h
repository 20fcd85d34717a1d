#pragma once

#include "QelOwner.h"
#include "Operations/Commands/ReadModelCompletionCallback.h"
#include "Operations/Commands/ReadModelOperation.h"
#include "Program/Controller.h"
#include "Model/Model.h"
#include "Model/ZombieContainer.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcasterInterface.h"
#include "Platform/Posix/FreedMemoryRelease.h"
#include "Program/Selector.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <vector>

class ViewContextObjectCreator;

/** The document owner: the open project and the services around it (controller, model
    checker, factory, built-in objects, model, settings, state broadcaster), and the
    program's two settings files: the framework's properties file with the window state
    and "Settings.xml" beside it. A juce::FileBasedDocument, so the framework's save
    machinery works on it. The class that shows it (the main component) implements the
    engine's QelOwner calls that reach the windows. (The engine's interface is QelOwner;
    this class is named after its role.)

    Message thread, but for installModel and readEnded, which a read runs on the controller
    thread under the model lock; they change the model there and hop back for the rest.
    The model is only ever swapped and deleted on the controller thread: engine threads
    run against it until then. The creator of the object makes it the controller's owner
    once it is complete (Controller::setOwner). */
class DocumentOwner : public QelOwner,
                      private Selector::Listener,
                      private Controller::Listener,
                      public juce::FileBasedDocument
{
public:
    struct Services
    {
        std::unique_ptr<Controller> controller;
        std::unique_ptr<QelFactory> factory;
        std::unique_ptr<ModelChecker> checker;
        std::unique_ptr<ModelStateBroadcasterInterface> broadcaster;
        std::unique_ptr<ZombieContainer> container;   ///< made here when none is given
    };

    /** Takes the services. Without settings files it reads and writes none; otherwise the
        settings folder holds them (none given: the properties file's own folder,
        "~/QEL_Settings" on Linux). */
    DocumentOwner (Services services, ViewContextObjectCreator* creator, bool withoutSettingsFiles,
                   const juce::File& settingsFolder = {});
    ~DocumentOwner() override;

    /** One load or merge of a file. */
    struct ReadRequest
    {
        ReadModelOperation::Mode mode;
        juce::File file;
    };

    //==============================================================================
    /** Controller thread, under the model lock: the model becomes the open one and the
        former one is deleted. */
    void installModel (std::unique_ptr<Model> model);

    /** Controller thread, under the model lock: a read has ended. A load ends the
        controller's loading. The rest (document file, recent files, the notice) follows on
        the message thread (readFinished). */
    virtual void readEnded (const ReadRequest& request, const juce::Result& result);

    /** Clears the history, resets the state broadcaster when "echoModelOnLoad" is on and
        sets the controller loading. The open model stays until the read hands over its
        successor (the read locations open after it has gone, so they get its ports). */
    virtual void beginLoading();
    /** Stops the transport, empties the queues and loads the file. The document's file
        becomes it once it has been read. */
    virtual void loadModelFile (const juce::File& file);
    /** Begins loading and posts the read of the file to the controller thread. */
    void postLoadOperation (const juce::File& file);
    /** Adds the file's content to the open model, on the controller thread. */
    virtual void mergeFile (const juce::File& file);
    /** Replaces the model by an empty one "QEL", on the controller thread; loading ends there. */
    virtual void resetModel();
    /** Stops the transport when it plays or records. */
    void stopTransport();

    /** Adds the state a state file holds to the model's states; false (and nothing added)
        when the file holds none. */
    bool loadStateFile (const juce::File& file);
    /** Writes the selected state to the file; the document's file stays. Fails when no
        state is selected or the write failed (reported). */
    juce::Result saveSelectedState (const juce::File& file);

    /** Shuts the engine down: the shutdown flag, "WindowState", the recent files and
        "Settings.xml" are written, then the controller thread is woken to stop the
        locations and quit. */
    virtual void shutdown (const juce::String& windowState);

    /** Where a quit that asks no one puts unsaved changes: "Recovery.qel" in the settings
        folder (another name there should the open document be that very file); none
        without settings files. */
    juce::File getRecoveryFile() const;
    /** Writes the model to the recovery file, replacing the one there at once (never a
        half-written file). The document's file, its changed mark and the recent files
        stay as they are. */
    juce::Result writeRecoveryFile();

    /** Writes the model to the document's file (".qel" added when it has no extension).
        A failed write is reported and returned; the file is then not a recent file. */
    virtual juce::Result saveModelFile();

    //==============================================================================
    /** Marks nothing: an owner alone never counts as changed. */
    void changed() override {}

    juce::String getDocumentTitle() override;
    /** A document's title: the name of its file, or "zero_one" while it has none on disk. */
    static juce::String getTitleOf (const juce::File& documentFile);
    /** The framework's save: the result of the write, so that a failed one leaves the
        document changed and stops a quit. */
    juce::Result saveDocument (const juce::File& file) override;
    juce::File getLastDocumentOpened() override                  { return lastDocumentOpened; }
    void setLastDocumentOpened (const juce::File& file) override { lastDocumentOpened = file; }

    //==============================================================================
    Controller& getController() const noexcept                { return *controller; }
    SettingsModel& getSettings() const noexcept               { return *settings; }
    ModelStateBroadcasterInterface& getBroadcaster() const noexcept { return *broadcaster; }
    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }
    juce::ApplicationCommandManager* getApplicationCommandManager() override { return &commandManager; }
    /** The folder of the settings files; none without settings files. */
    const juce::File& getSettingsFolder() const noexcept      { return settingsFolder; }
    juce::File getSettingsFile() const;
    juce::PropertiesFile* getPropertiesFile() const noexcept  { return properties.get(); }

    /** The embedded palette document; never read from disk. */
    static std::unique_ptr<juce::XmlElement> parsePaletteDocument();

protected:
    /** Message thread: what follows a read once readEnded has run. A load that read its
        file makes it the document's file and a recent file; a load or a merge that read
        something is announced. One that read nothing changes nothing here: its error entry
        has been posted by the reader. */
    virtual void readFinished (const ReadRequest& request, bool readSomething);
    /** Message thread: the empty model of a reset is open. */
    virtual void resetFinished();

    /** Stops the controller thread (a thread that did not end at shutdown must not see its
        owner or the model go) and takes this owner from the controller. Destructors call it
        first; calling it again does nothing. */
    void stopEngine();

private:
    class ReadCompletion;

    void readSettings (bool withoutSettingsFiles, const juce::File& folder);
    void writeSettings();
    /** Makes the read of a load or merge with its completion; the file is read here. */
    ReadModelOperation* makeRead (const ReadRequest& request);

    const juce::String documentExtension { ".qel" };
    juce::File lastDocumentOpened;

    // The services in the order the window makes them, then what the owner makes; the
    // destructor deletes them in the order of docs/architecture.md (Ownership).
    std::unique_ptr<ModelStateBroadcasterInterface> broadcaster;
    std::unique_ptr<ModelChecker> checker;
    std::unique_ptr<QelFactory> factory;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<SettingsModel> settings;
    std::unique_ptr<ZombieContainer> container;
    std::unique_ptr<Model> model;   // swapped on the controller thread only

    ViewContextObjectCreator* creator;
    juce::File settingsFolder;
    std::unique_ptr<juce::PropertiesFile> properties;
    bool initialised = false;
    juce::ApplicationCommandManager commandManager;

    std::vector<std::unique_ptr<ReadCompletion>> reads;   // message thread
    // What a replaced model freed goes back to the system on a thread of its own.
    FreedMemoryRelease freedMemory;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DocumentOwner)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DocumentOwner)
};
