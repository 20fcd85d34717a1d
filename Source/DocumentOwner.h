#pragma once

#include "QelOwner.h"
#include "Operations/Commands/ReadModelCompletionCallback.h"
#include "Program/Controller.h"
#include "Model/Model.h"
#include "Model/ZombieContainer.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcasterInterface.h"
#include "Program/Selector.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <juce_gui_extra/juce_gui_extra.h>

class ViewContextObjectCreator;

/** The document owner: the open project and the services around it (controller, model
    checker, factory, built-in objects, model, settings, state broadcaster), and the
    program's two settings files: the framework's properties file with the window state
    and "Settings.xml" beside it. A juce::FileBasedDocument, so the framework's save
    machinery works on it. The class that shows it (the main component) implements the
    engine's QelOwner calls that reach the windows.

    Message thread, but for the two read call-backs, which a load runs on the controller
    thread. The creator of the object makes it the controller's owner once it is complete
    (Controller::setOwner). */
class DocumentOwner : public QelOwner,
                      public ReadModelCompletionCallback,
                      public Selector::Listener,
                      public Controller::Listener,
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

    //==============================================================================
    /** A load has read its file (controller thread): it becomes the open model. */
    void installModel (std::unique_ptr<Model> model) override;
    /** Ends a load or merge (controller thread). A load that read nothing leaves an empty
        document "QEL" open. */
    void readModelCompleted (const juce::Result& result) override;

    /** Clears the history, resets the state broadcaster when "echoModelOnLoad" is on, sets
        the controller loading and closes the open model, whose locations free their ports
        for the one read next. */
    virtual void beginLoading();
    /** Loads the document's file (the argument is not used). */
    virtual void loadModelFile (const juce::File& file);
    /** Posts the load of the document's file to the controller thread. */
    void postLoadOperation();
    /** Stops the transport when it plays or records. */
    void stopTransport();

    /** Shuts the engine down: the shutdown flag, "WindowState", the recent files and
        "Settings.xml" are written, then the controller thread is woken to stop the
        locations and quit. */
    virtual void shutdown (const juce::String& windowState);

    /** Writes the model to the document's file (".qel" added when it has no extension). */
    virtual juce::Result saveModelFile();

    //==============================================================================
    /** Marks nothing: an owner alone never counts as changed. */
    void changed() override {}

    juce::String getDocumentTitle() override;
    juce::Result saveDocument (const juce::File& file) override;
    juce::File getLastDocumentOpened() override                  { return lastDocumentOpened; }
    void setLastDocumentOpened (const juce::File& file) override { lastDocumentOpened = file; }

    //==============================================================================
    Controller& getController() const noexcept                { return *controller; }
    SettingsModel& getSettings() const noexcept               { return *settings; }
    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }
    /** The folder of the settings files; none without settings files. */
    const juce::File& getSettingsFolder() const noexcept      { return settingsFolder; }
    juce::File getSettingsFile() const;
    juce::PropertiesFile* getPropertiesFile() const noexcept  { return properties.get(); }

    /** The embedded palette document; never read from disk. */
    static std::unique_ptr<juce::XmlElement> parsePaletteDocument();

protected:
    /** Stops the controller thread (a thread that did not end at shutdown must not see its
        owner or the model go) and takes this owner from the controller. Destructors call it
        first; calling it again does nothing. */
    void stopEngine();

private:
    void readSettings (bool withoutSettingsFiles, const juce::File& folder);
    void writeSettings();

    const juce::String documentExtension { ".qel" };
    juce::File lastDocumentOpened;

    // Deleted in reverse: broadcaster, settings, model, container, factory, checker, controller.
    std::unique_ptr<Controller> controller;
    std::unique_ptr<ModelChecker> checker;
    std::unique_ptr<QelFactory> factory;
    std::unique_ptr<ZombieContainer> container;
    std::unique_ptr<Model> model;
    std::unique_ptr<SettingsModel> settings;
    std::unique_ptr<ModelStateBroadcasterInterface> broadcaster;

    ViewContextObjectCreator* creator;
    juce::File settingsFolder;
    std::unique_ptr<juce::PropertiesFile> properties;
    bool initialised = false;
    juce::ApplicationCommandManager commandManager;

    JUCE_DECLARE_NON_COPYABLE (DocumentOwner)
};
