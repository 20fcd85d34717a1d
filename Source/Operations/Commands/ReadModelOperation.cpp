/*
 * Turns a project file into model objects in two phases: the constructor parses the file, and
 * execute later builds a separate model from the parsed document under the model lock. A load
 * hands that model over whole, while a merge moves its top-level members into the open model one
 * by one and deletes the remainder. Actions that the reader put off run after either, and a merge
 * then links controller entities with addresses.
 */
#include "ReadModelOperation.h"
#include "ReadModelCompletionCallback.h"
#include "CommandManager.h"

#include "../../Model/Address.h"
#include "../../Model/Location.h"
#include "../../Model/MappingEntity.h"
#include "../../Model/Model.h"
#include "../../Model/MappingEntities/ControllerME.h"
#include "../../Model/Namespaces/DmxNodeRoot.h"
#include "../../Model/Namespaces/MidiNodeRoot.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

ReadModelOperation::ReadModelOperation (Controller* c, ViewContextObjectCreator* vcoCreator, const juce::String& p,
                                        ReadModelCompletionCallback* callback, int m, const ReadElementKinds& k)
    : controller (c), mode (m), path (p), completion (callback), creator (vcoCreator), kinds (k)
{
    // Any other mode leaves loaded empty, and execute reports a failure without touching the
    // model.
    if (mode == load || mode == merge)
        loaded = ProjectDocumentLoader::loadProjectFile (juce::File (path));
}

bool ReadModelOperation::execute()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    const auto result = mode == load || mode == merge ? readAndInstall()
                                                      : juce::Result::fail ("Nothing read: no such reading mode");

    if (completion != nullptr)
        completion->readModelCompleted (result);

    return result.wasOk();
}

juce::Result ReadModelOperation::readAndInstall()
{
    std::unique_ptr<Model> read;
    // Must live until the end of the method, because its postponed actions are collected only
    // after the install.
    ReadModel reader (controller, creator, kinds);

    if (loaded.document == nullptr)
        controller->postConsoleEntry (ConsoleEntry::error, "Loading file failed: " + loaded.error);
    else
        read = reader.readModelDocument (*loaded.document, "\"" + juce::File (path).getFullPathName() + "\"");

    // The parsed document is no longer needed once the model is built, so its memory goes before
    // the install.
    loaded = {};
    // Settled before the model is handed on: after a successful load read is null, and testing it
    // later would look like a failure.
    const auto result = read != nullptr ? juce::Result::ok() : juce::Result::fail ("The file could not be read: " + path);

    if (read != nullptr && mode == load)
    {
        // Without a completion object nobody takes the model, and the reset at the end deletes it.
        if (completion != nullptr)
            completion->installModel (std::move (read));
    }
    else if (read != nullptr)
    {
        // Not an undo step: the follow-ups of the additions take effect and are not filed
        // with whatever the user does next.
        const CommandManager::ScopedFilingSuspension unfiled (controller->getCommandManager());
        mergeInto (*controller, *read);
    }

    // Connections and universes start only once the read objects are in the open model.
    if (result.wasOk())
        for (auto& action : reader.takeActionsAfterInstall())
            action();

    // Every controller entity follows every top-level address, also after a failed or
    // empty merge.
    if (auto* current = controller->getModel(); mode == merge && current != nullptr)
    {
        // The suspension around the merge ended with its block, so these additions need their own.
        const CommandManager::ScopedFilingSuspension unfiled (controller->getCommandManager());

        // Goes over the whole open model, since merged addresses also concern entities that were
        // there before and the reverse. With 2 controller entities and 3 addresses it makes 6
        // calls.
        for (int i = 0; i < current->getNumMappingEntities(); ++i)
            if (auto* entity = dynamic_cast<ControllerME*> (current->getMappingEntity (i)))
                for (int a = 0; a < current->getNumAddresses(); ++a)
                    entity->addAddress (current->getAddress (a));
    }

    read.reset();   // what a merge left behind
    return result;
}

namespace
{
    /** Moves each member of a list that the mover takes; the others stay. */
    void moveMembers (Model& from, Model::ListIndex index, const std::function<bool (Comp::Component*)>& mover)
    {
        auto* list = from.getList (index);

        if (list == nullptr)
            return;

        // The index moves on only past a member that stays, as a taken one lets the next slide
        // into its place. With A, B, C and B refused: A goes at 0, B returns to 0 and i becomes 1,
        // C goes at 1, and B is left.
        for (int i = 0; i < list->getNumChildren();)
        {
            auto* member = list->getChild (i);
            // Detached before the mover sees it, so that it is never in both models' lists at
            // once.
            list->removeChild (member, false, false);

            if (mover (member))
                continue;

            list->insertChild (member, i++, false);
        }
    }
}

// The order follows the links: addresses come after the nodes they are bound to, and mapping
// entities after the addresses they use.
void ReadModelOperation::mergeInto (Controller& c, Model& from)
{
    moveMembers (from, Model::nodesList, [&c] (Comp::Component* member)
    {
        // DMX roots move too: the merged DMX addresses are bound to them.
        if (auto* root = dynamic_cast<NodeRoot*> (member))
            c.addNodeRoot (root, -1);
        else if (auto* midiRoot = dynamic_cast<MidiNodeRoot*> (member))
            c.addMidiNodeRoot (midiRoot, -1);
        else if (auto* dmxRoot = dynamic_cast<DmxNodeRoot*> (member))
            c.addDmxNodeRoot (dmxRoot, -1);
        else
            return false;

        // True tells moveMembers that the open model has the member now; a refused one goes back
        // and is deleted with the read model.
        return true;
    });

    moveMembers (from, Model::locationsList, [&c] (Comp::Component* member)
    {
        auto* location = dynamic_cast<Location*> (member);

        if (location != nullptr)
            c.addLocation (location, -1);

        return location != nullptr;
    });

    moveMembers (from, Model::addressesList, [&c] (Comp::Component* member)
    {
        auto* address = dynamic_cast<Address*> (member);

        if (address != nullptr)
            c.addAddress (address, nullptr, -1);

        return address != nullptr;
    });

    moveMembers (from, Model::controllersList, [&c] (Comp::Component* member)
    {
        auto* entity = dynamic_cast<MappingEntity*> (member);

        if (entity != nullptr)
            c.addMappingEntity (entity, -1);

        return entity != nullptr;
    });

    // States move through the controller's preset addition once presets exist.
}
