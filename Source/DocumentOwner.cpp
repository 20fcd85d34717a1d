/*
 * Holds the open project together: it wires the services to one controller, swaps the model, and
 * reads and writes project, state and settings files. A load starts on the message thread, where
 * makeRead builds the operation and its completion; the controller thread then runs installModel
 * and readEnded under the model lock, and a hop brings readFinished back to the message thread. A
 * merge is posted the same way but leaves the loading flag alone, and a reset posts an action that
 * installs an empty model. The controller gets raw pointers to the model and the settings, so the
 * teardown keeps a fixed order.
 */
#include "DocumentOwner.h"

#include "GUI/ViewHop.h"
#include "Model/Model.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/ZombieContainer.h"
#include "Operations/ActionMessageWrapper.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ProjectDocumentLoader.h"
#include "Operations/ProjectFormat.h"
#include "Operations/ReadModel.h"
#include "Operations/ShutdownMessage.h"
#include "Operations/WriteModel.h"
#include "Program/ModelChecker.h"
#include "Program/ModelStateBroadcasterInterface.h"
#include "Program/Threading/ThreadChecks.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <BinaryData.h>

#include <algorithm>
#include <atomic>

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
        // A timer writes the properties three seconds after a change, so shutdown and the
        // destructor save explicitly rather than wait for it.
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

/** The completion of one read, so that its end knows what was read. The owner keeps it
    until the read has ended (a read dropped from the queue by a later load never ends:
    its completion goes with the owner). */
class DocumentOwner::ReadCompletion final : public ReadModelCompletionCallback
{
public:
    ReadCompletion (DocumentOwner& o, const ReadRequest& r) : owner (o), request (r) {}

    void installModel (std::unique_ptr<Model> read) override { owner.installModel (std::move (read)); }

    void readModelCompleted (const juce::Result& result) override
    {
        // This must return before ended is set: from then on makeRead may delete this completion,
        // and request with it, on the message thread.
        owner.readEnded (request, result);
        ended = true;   // the read touches this no more
    }

    bool hasEnded() const noexcept { return ended; }

private:
    DocumentOwner& owner;
    const ReadRequest request;
    std::atomic<bool> ended { false };
};

DocumentOwner::DocumentOwner (Services services, ViewContextObjectCreator* vcoCreator, bool withoutSettingsFiles,
                              const juce::File& folder)
    : juce::FileBasedDocument (".qel", "*.qel", "Choose a QEL project to load", "Save QEL project"),
      broadcaster (std::move (services.broadcaster)),
      checker (std::move (services.checker)),
      factory (std::move (services.factory)),
      controller (std::move (services.controller)),
      container (std::move (services.container)),
      creator (vcoCreator)
{
    jassert (controller != nullptr && checker != nullptr && factory != nullptr && broadcaster != nullptr);

    // Made here, so that the controller thread only copies the reference.
    juce::WeakReference<DocumentOwner> { this };

    readSettings (withoutSettingsFiles, folder);

    // Needs the settings that readSettings has just made; when the palette does not parse, they
    // keep the colours they have.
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
    // The thread has to stop first, since everything below takes apart what it works on.
    stopEngine();
    masterReference.clear();

    controller->getCommandManager().clear();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    commandManager.clearCommands();

    if (properties != nullptr)
        properties->saveIfNeeded();

    properties.reset();

    // What is still queued may refer to the model; it goes unrun.
    controller->clearQueues();
    // The queued operations were given raw pointers to these completions, so the completions go
    // only after the queues have been emptied.
    reads.clear();

    // The model, then the built-in objects, under the model lock: a location's listener
    // thread may still be reporting its port. The controller and the services it reaches
    // go after them, the checker and the factory after the controller, whose destructor
    // takes its checker's controller back.
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        controller->setModel (nullptr);
        model.reset();
        factory->setZombieContainer (nullptr);
        container.reset();
    }

    controller.reset();
    factory.reset();
    checker.reset();
    broadcaster.reset();
    // The controller was given a raw pointer to the settings, so they go after it.
    settings.reset();
}

void DocumentOwner::stopEngine()
{
    if (controller == nullptr)
        return;

    controller->stopThread (2000);

    // Another owner may have been set meanwhile; only this one's own registration is taken back.
    if (controller->getOwner() == this)
        controller->setOwner (nullptr);
}

//==============================================================================
void DocumentOwner::readSettings (bool withoutSettingsFiles, const juce::File& folder)
{
    if (withoutSettingsFiles)
    {
        // Here properties stays null and settingsFolder empty, which is what getSettingsFile,
        // writeSettings and shutdown test to skip their work on disk.
        settings = std::make_unique<SettingsModel>();
        return;
    }

    const auto options = propertiesOptions();
    const auto defaultFile = options.getDefaultFile();
    // A given folder replaces only the directory: with /tmp/q the two files are
    // /tmp/q/QEL.settings and /tmp/q/Settings.xml.
    const auto file = folder == juce::File() ? defaultFile : folder.getChildFile (defaultFile.getFileName());
    properties = std::make_unique<juce::PropertiesFile> (file, options);
    properties->saveIfNeeded();
    settingsFolder = file.getParentDirectory();

    // Read with the project reader's limits: a damaged file cannot hang the start.
    const auto settingsFile = getSettingsFile();
    const auto loaded = settingsFile.existsAsFile() ? ProjectDocumentLoader::loadNodeTreeFile (settingsFile)
                                                    : ProjectDocumentLoader::Loaded {};

    // A missing file and one that yields no document both end here with null, and the program then
    // starts on default settings.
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
    QEL_ASSERT_MODEL_LOCK_HELD (controller.get());
    jassert (read != nullptr);
    // The caller holds this lock already; a juce::CriticalSection can be entered again by the same
    // thread, so this only nests.
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The former model is kept alive until the selection is cleared and the controller points to
    // the new one; deleting it earlier could leave both with dangling pointers.
    auto former = std::exchange (model, std::move (read));
    controller->getSelector().clearSelection();
    controller->setModel (model.get());
    former.reset();
}

void DocumentOwner::readEnded (const ReadRequest& request, const juce::Result& result)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller.get());

    if (request.mode == ReadModelOperation::load)
        controller->setLoading (false);

    const bool readSomething = result.wasOk();
    // The request is captured by copy, since makeRead may have erased its completion by the time
    // the hop runs.
    ViewHop::post (*controller, juce::WeakReference<DocumentOwner> (this),
                   [request, readSomething] (DocumentOwner& owner) { owner.readFinished (request, readSomething); });
}

void DocumentOwner::readFinished (const ReadRequest& request, bool readSomething)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! readSomething)
        return;

    if (request.mode == ReadModelOperation::load)
    {
        setFile (request.file);
        settings->getRecentFiles().addFile (request.file);
    }

    report (*controller, "Loaded: All systems nominal");
}

void DocumentOwner::beginLoading()
{
    QEL_ASSERT_MESSAGE_THREAD();
    commandManager.setFirstCommandTarget (nullptr);
    // The steps in the history were made on the model about to be replaced; undoing one later
    // could reach for Values that have gone.
    controller->getCommandManager().clear();

    if (static_cast<bool> (settings->getEchoModelOnLoadValue().getValue()))
        broadcaster->reset();

    // readEnded clears this for a failed load as well, so a file that cannot be read does not
    // leave the controller loading.
    controller->setLoading (true);
    controller->getSelector().deselectAll();
}

void DocumentOwner::loadModelFile (const juce::File& file)
{
    stopTransport();
    // A load still queued is dropped here and never reaches readEnded; the loading flag it set is
    // cleared by the load posted next.
    controller->clearQueues();
    postLoadOperation (file);
}

void DocumentOwner::postLoadOperation (const juce::File& file)
{
    stopTransport();

    // The file is read and parsed here, while the engine still routes; loading (which
    // pauses the inputs) begins only for the hand-over.
    auto* operation = makeRead ({ ReadModelOperation::load, file });
    // Loading is set before the operation is posted: the other way round the read could end first,
    // and its setLoading (false) would be followed by this true, which that read no longer clears.
    beginLoading();
    controller->postMessageAndNotify (operation);
}

void DocumentOwner::mergeFile (const juce::File& file)
{
    stopTransport();
    controller->postMessageAndNotify (makeRead ({ ReadModelOperation::merge, file }));
}

ReadModelOperation* DocumentOwner::makeRead (const ReadRequest& request)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Only completions whose read has ended are deleted; one that is queued or running is still
    // pointed to by its operation.
    reads.erase (std::remove_if (reads.begin(), reads.end(), [] (auto& r) { return r->hasEnded(); }), reads.end());
    reads.push_back (std::make_unique<ReadCompletion> (*this, request));
    return new ReadModelOperation (controller.get(), creator, request.file.getFullPathName(),
                                   reads.back().get(), request.mode);
}

void DocumentOwner::resetModel()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The action may run after this owner has gone; it then finds the weak reference null and
    // changes nothing.
    juce::WeakReference<DocumentOwner> self (this);
    auto* c = controller.get();

    controller->postMessageAndNotify (new ActionMessageWrapper (c, [self, c]
    {
        auto* owner = self.get();

        if (owner == nullptr)
            return false;

        owner->installModel (std::make_unique<Model> ("QEL", c, true));
        c->setLoading (false);

        ViewHop::post (*c, self, [] (DocumentOwner& o) { o.resetFinished(); });

        return true;
    }));
}

void DocumentOwner::resetFinished()
{
    QEL_ASSERT_MESSAGE_THREAD();
    report (*controller, "Reset: All systems nominal");
}

void DocumentOwner::stopTransport()
{
    // A read installs its model on the controller thread under this lock.
    const juce::ScopedLock sl (controller->getModelLock());
    // The lock is held to the end of the method, so the model cannot be replaced and deleted
    // between finding its transport and stopping it.
    auto* current = controller->getModel();
    auto* transport = current != nullptr ? current->getGlobalTransport() : nullptr;

    if (transport != nullptr && (transport->isPlaying() || transport->isRecording()))
    {
        transport->stop();
        transport->stopRecording();
    }
}

//==============================================================================
bool DocumentOwner::loadStateFile (const juce::File& file)
{
    QEL_ASSERT_MESSAGE_THREAD();
    ReadModel reader (controller.get(), creator);
    auto read = reader.readNodeTreeFile (file, ProjectFormat::stateFile);
    // The cast gives null both for a failed read and for a file holding another kind of node; read
    // still owns such a node and deletes it on return.
    auto* preset = dynamic_cast<PresetBase*> (read.get());

    if (preset == nullptr)
        return false;

    preset->removeInvalidTuples();
    // Ownership is given up before the raw pointer goes to the controller; kept in read, the
    // preset would be deleted at the end of this method.
    read.release();
    controller->addPreset (preset, -1);
    return true;
}

juce::Result DocumentOwner::saveSelectedState (const juce::File& file)
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* preset = controller->getSelector().getSelectedPreset();

    if (preset == nullptr)
        return juce::Result::fail ("No state is selected");

    WriteModel writer (controller.get());
    return writeNodeTreeFile (writer, file, preset, ProjectFormat::stateFile);
}

//==============================================================================
void DocumentOwner::shutdown (const juce::String& windowState)
{
    QEL_ASSERT_MESSAGE_THREAD();
    controller->requestShutdown();

    if (properties != nullptr)
    {
        properties->setValue ("WindowState", windowState);
        properties->saveIfNeeded();
    }

    settings->storeRecentFiles();
    writeSettings();

    // Posted last, after the settings have been written, because handling it leads to the quit.
    controller->postMessage (new ShutdownMessage());
    controller->notify();
}

juce::Result DocumentOwner::saveModelFile()
{
    QEL_ASSERT_MESSAGE_THREAD();

    // A file named song becomes song.qel, while song.xml keeps its extension.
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
    return getTitleOf (getFile());
}

juce::String DocumentOwner::getTitleOf (const juce::File& documentFile)
{
    // A file that is set but not yet on disk also gets the placeholder, so the title can change
    // with the first save.
    return documentFile.existsAsFile() ? documentFile.getFileName() : juce::String ("zero_one");
}

// JUCE makes the target its document file before it calls this, so saveModelFile finds it through
// getFile and the argument is not needed.
juce::Result DocumentOwner::saveDocument (const juce::File&)
{
    return saveModelFile();
}
