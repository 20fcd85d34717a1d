/*
 * Captures the controller and matrix entities of a model as nested presets and merges their
 * running pairs into one list. A capture clears the old tuples, lets a new sub-preset record its
 * entity, then pushes a command that adds the sub-preset here. Playback dispatches on the type of
 * the stored preset, so its order follows the order of the tuples.
 */
#include "GlobalPreset.h"
#include "ControllerPreset.h"
#include "MatrixPreset.h"
#include "../MappingEntities/ControllerME.h"
#include "../MappingEntities/MatrixME.h"
#include "../Model.h"
#include "../../Operations/Commands/AddPresetTuple.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"

GlobalPreset::GlobalPreset (const juce::String& name, Controller* c, bool createCollections)
    : PresetBase (name, c, createCollections)
{
}

GlobalPreset::~GlobalPreset()
{
    notifyWillBeDeleted();
}

juce::XmlElement* GlobalPreset::accept (Visitor& visitor) { return visitor.visit (*this); }

void GlobalPreset::captureState (int selectedValue)
{
    auto* c = getController();
    auto* model = c != nullptr ? c->getModel() : nullptr;

    // Checked before anything is deleted, so a call without a model or during undo or redo keeps
    // the present tuples.
    if (model == nullptr || isUndoRedoInProgress())
        return;

    deleteAllTuples();

    for (int i = 0; i < model->getNumMappingEntities(); ++i)
    {
        // Stays null for an entity of another kind, and then nothing is pushed for it.
        std::unique_ptr<PresetBase> captured;

        if (auto* editor = dynamic_cast<ControllerME*> (model->getMappingEntity (i)))
        {
            auto preset = std::make_unique<ControllerPreset> ("", c, true);
            // The sub-preset pushes the commands for its own tuples here, before the command that
            // adds the sub-preset itself. An editor with no eligible address still yields a
            // preset, just an empty one.
            preset->captureState (editor, selectedValue);
            captured = std::move (preset);
        }
        else if (auto* matrix = dynamic_cast<MatrixME*> (model->getMappingEntity (i)))
        {
            auto preset = std::make_unique<MatrixPreset> ("", c, true);
            // The matrix has to be set first, because captureState returns at once without one.
            preset->setMatrix (matrix);
            preset->captureState();
            captured = std::move (preset);
        }

        if (captured != nullptr)
            c->getCommandManager().push (std::make_unique<AddPresetTuple> (c, std::move (captured), this));
    }
}

PresetRunningPairBase::List GlobalPreset::createRunningPairs (AiDirection direction)
{
    PresetRunningPairBase::List result;

    for (int i = 0; i < getNumTuples(); ++i)
    {
        PresetRunningPairBase::List pairs;

        // The direction reaches controller presets only; a matrix preset plays its instances with
        // direction 1 whatever was asked.
        if (auto* matrixPreset = dynamic_cast<MatrixPreset*> (getTuple (i)))
            pairs = matrixPreset->createRunningPairs();
        else if (auto* controllerPreset = dynamic_cast<ControllerPreset*> (getTuple (i)))
            pairs = controllerPreset->createRunningPairs (direction);

        PresetRunningPairBase::movePairs (pairs, result);
    }

    return result;
}
