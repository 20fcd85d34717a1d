#include "DocumentOwner.h"

#include "Model/Model.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/ZombieContainer.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/ReadModelOperation.h"
#include "Operations/ProjectDocumentLoader.h"
#include "Operations/ShutdownMessage.h"
#include "Operations/WriteModel.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcasterInterface.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <BinaryData.h>

namespace
{
    juce::PropertiesFile::Options propertiesOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "QEL";
        options.filenameSuffix = "settings";
        options.folderName = "QEL_Settings";
        options.osxLibrarySubFolder = "Application Support/QEL_Settings";
        options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
        options.millisecondsBeforeSaving = 3000;
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        return options;
    }

    void report (Controller& controller, const juce::String& text)
    {
        controller.postConsoleEntry (ConsoleEntry::notification, text);
    }
}

DocumentOwner::DocumentOwner (Services services, ViewContextObjectCreator* vcoCreator, bool withoutSettingsFiles,
                              const juce::File& folder)
    : juce::FileBasedDocument (".qel", "*.qel", "Choose a QEL project to load", "Save QEL project"),
      controller (std::move (services.controller)),
      checker (std::move (services.checker)),
      factory (std::move (services.factory)),
      container (std::move (services.container)),
      broadcaster (std::move (services.broadcaster)),
      creator (vcoCreator)
{
    jassert (controller != nullptr && checker != nullptr && factory != nullptr && broadcaster != nullptr);

    readSettings (withoutSettingsFiles, folder);

    if (auto palette = parsePaletteDocument())
        settings->loadPaletteFromImage (*palette);

    if (container == nullptr)
        container = std::make_unique<ZombieContainer> ("ZombieContainer", controller.get());

    checker->setController (controller.get());
    factory->setZombieContainer (container.get());
    broadcaster->setController (controller.get());

    controller->addListener (this);
    controller->getSelector().addListener (this);

    model = std::make_unique<Model> ("QEL", controller.get(), true);

    controller->getSelector().clearSelection();
    controller->setSettingsModel (settings.get());
    controller->setModel (model.get());
    container->createBuiltInObjects();
    controller->queryModelAfterLoad();
    controller->getCommandManager().clear();

    report (*controller, "All systems nominal");
    initialised = true;
}

DocumentOwner::~DocumentOwner()
{
    stopEngine();
    controller->getCommandManager().clear();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    commandManager.clearCommands();

    if (properties != nullptr)
        properties->saveIfNeeded();

    properties.reset();
    broadcaster.reset();

    // The model and the built-in objects read the settings while they go: they go first.
    controller->setModel (nullptr);
    model.reset();
    container.reset();
    factory->setZombieContainer (nullptr);
    controller->setSettingsModel (nullptr);
    settings.reset();
    factory.reset();
    checker.reset();
    controller.reset();
}

void DocumentOwner::stopEngine()
{
    controller->stopThread (2000);

    if (controller->getOwner() == this)
        controller->setOwner (nullptr);
}

//==============================================================================
void DocumentOwner::readSettings (bool withoutSettingsFiles, const juce::File& folder)
{
    if (withoutSettingsFiles)
    {
        settings = std::make_unique<SettingsModel>();
        return;
    }

    const auto options = propertiesOptions();
    const auto defaultFile = options.getDefaultFile();
    const auto file = folder == juce::File() ? defaultFile : folder.getChildFile (defaultFile.getFileName());
    properties = std::make_unique<juce::PropertiesFile> (file, options);
    properties->saveIfNeeded();
    settingsFolder = file.getParentDirectory();

    // Read with the project reader's limits: a damaged file cannot hang the start.
    const auto settingsFile = getSettingsFile();
    const auto loaded = settingsFile.existsAsFile() ? ProjectDocumentLoader::loadNodeTreeFile (settingsFile)
                                                    : ProjectDocumentLoader::Loaded {};

    settings = loaded.document != nullptr ? std::make_unique<SettingsModel> (*loaded.document)
                                          : std::make_unique<SettingsModel>();
}

juce::File DocumentOwner::getSettingsFile() const
{
    return settingsFolder == juce::File() ? juce::File() : settingsFolder.getChildFile ("Settings.xml");
}

void DocumentOwner::writeSettings()
{
    const auto file = getSettingsFile();

    if (file == juce::File())
        return;

    if (! settingsFolder.isDirectory())
        settingsFolder.createDirectory();

    if (auto xml = settings->createXml(); xml == nullptr || ! xml->writeTo (file))
        controller->postConsoleEntry (ConsoleEntry::error, "The settings could not be written to " + file.getFullPathName());
}

std::unique_ptr<juce::XmlElement> DocumentOwner::parsePaletteDocument()
{
    return juce::parseXML (juce::String::fromUTF8 (BinaryData::XandrelColours_xml, BinaryData::XandrelColours_xmlSize));
}

//==============================================================================
void DocumentOwner::installModel (std::unique_ptr<Model> read)
{
    model = std::move (read);
    controller->getSelector().clearSelection();
    controller->setModel (model.get());
}

void DocumentOwner::readModelCompleted (const juce::Result& result)
{
    // The open model was closed when the load began: a load that read nothing leaves an
    // empty one, never none.
    if (model == nullptr)
        installModel (std::make_unique<Model> ("QEL", controller.get(), true));

    controller->setLoading (false);

    if (! result.wasOk())
        return;

    settings->getRecentFiles().addFile (getFile());
    report (*controller, "Loaded: All systems nominal");
}

void DocumentOwner::beginLoading()
{
    commandManager.setFirstCommandTarget (nullptr);
    controller->getCommandManager().clear();

    if (static_cast<bool> (settings->getEchoModelOnLoadValue().getValue()))
        broadcaster->reset();

    controller->setLoading (true);
    controller->getSelector().deselectAll();
    controller->setModel (nullptr);
    model.reset();
}

void DocumentOwner::loadModelFile (const juce::File&)
{
    stopTransport();
    controller->clearQueues();
    postLoadOperation();
}

void DocumentOwner::postLoadOperation()
{
    stopTransport();

    // The file is read and parsed here, while the engine still routes; loading (which
    // pauses the inputs) begins only for the hand-over.
    auto* operation = new ReadModelOperation (controller.get(), creator, getFile().getFullPathName(),
                                              this, ReadModelOperation::load);
    beginLoading();
    controller->postMessageAndNotify (operation);
}

void DocumentOwner::stopTransport()
{
    auto* current = controller->getModel();
    auto* transport = current != nullptr ? current->getGlobalTransport() : nullptr;

    if (transport != nullptr && (transport->isPlaying() || transport->isRecording()))
    {
        transport->stop();
        transport->stopRecording();
    }
}

void DocumentOwner::shutdown (const juce::String& windowState)
{
    controller->requestShutdown();

    if (properties != nullptr)
    {
        properties->setValue ("WindowState", windowState);
        properties->saveIfNeeded();
    }

    settings->storeRecentFiles();
    writeSettings();

    controller->postMessage (new ShutdownMessage());
    controller->notify();
}

juce::Result DocumentOwner::saveModelFile()
{
    if (getFile().getFileExtension().isEmpty())
        setFile (getFile().withFileExtension (documentExtension));

    auto* current = controller->getModel();

    if (current == nullptr)
        return juce::Result::fail ("There is no model to save");

    WriteModel writer (controller.get());
    const auto result = writeModelFile (writer, getFile(), *current);

    if (result.wasOk())
    {
        settings->getRecentFiles().addFile (getFile());
        report (*controller, "File Saved");
    }

    return result;
}

//==============================================================================
juce::String DocumentOwner::getDocumentTitle()
{
    return getFile().existsAsFile() ? getFile().getFileName() : juce::String ("zero_one");
}

juce::Result DocumentOwner::saveDocument (const juce::File&)
{
    // A failed write is reported, so the document is not taken as saved.
    return saveModelFile();
}
