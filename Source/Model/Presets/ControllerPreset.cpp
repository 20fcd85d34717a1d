/*
 * Records the values behind a controller entity's addresses and later turns them into running
 * pairs. A capture builds a node preset for an eligible address, wraps it in a tuple bound to that
 * address and pushes the tuple as a command that adds it here. Playback walks the tuples and
 * gathers the pairs made from their node presets.
 */
#include "ControllerPreset.h"
#include "ControllerPresetTuple.h"
#include "NodePreset.h"
#include "../Address.h"
#include "../MappingEntities/ControllerME.h"
#include "../../Operations/Commands/AddPresetTuple.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"

ControllerPreset::ControllerPreset (const juce::String& name, Controller* c, bool createCollections)
    : PresetBase (name, c, createCollections)
{
}

ControllerPreset::~ControllerPreset()
{
    notifyWillBeDeleted();
}

juce::XmlElement* ControllerPreset::accept (Visitor& visitor) { return visitor.visit (*this); }

void ControllerPreset::captureState (ControllerME* entity, int selectedValue)
{
    auto* c = getController();

    if (c == nullptr || entity == nullptr || isUndoRedoInProgress())
        return;

    deleteAllTuples();

    for (int i = 0; i < entity->getNumAddresses(); ++i)
    {
        auto* address = entity->getAddress (i);

        if (address == nullptr || ! address->getStoreSwitch() || address->getNode() == nullptr)
            continue;

        auto nodePreset = std::make_unique<NodePreset> ("new node preset", c, true);
        // Selected value 1 gives direction 1; another value, say 3, gives direction 2. The first 1
        // binds the value tuples to their instances. This call pushes commands of its own, ahead
        // of the one that adds the enclosing tuple.
        nodePreset->populateTuples (address, 1, selectedValue == 1 ? 1 : 2, selectedValue);

        auto tuple = std::make_unique<ControllerPresetTuple> ("new CME tuple", c, nodePreset.release(), true);
        tuple->setAddress (address);
        c->getCommandManager().push (std::make_unique<AddPresetTuple> (c, std::move (tuple), this));
    }
}

PresetRunningPairBase::List ControllerPreset::createRunningPairs (AiDirection direction)
{
    PresetRunningPairBase::List result;

    for (int i = 0; i < getNumTuples(); ++i)
    {
        auto* tuple = dynamic_cast<ControllerPresetTuple*> (getTuple (i));
        auto* address = tuple != nullptr ? tuple->getAddress() : nullptr;

        // The tuple holds its address weakly, so an address that has been destroyed shows up here
        // as null.
        if (address == nullptr || tuple->getNodePreset() == nullptr || ! address->getTrigger())
            continue;

        auto pairs = createNodePresetRunningPairs (address, tuple->getNodePreset(), getController(), direction);
        PresetRunningPairBase::movePairs (pairs, result);
    }

    return result;
}
