#include "GlobalPreset.h"
#include "ControllerPreset.h"
#include "../MappingEntities/ControllerME.h"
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

    if (model == nullptr || isUndoRedoInProgress())
        return;

    deleteAllTuples();

    for (int i = 0; i < model->getNumMappingEntities(); ++i)
    {
        std::unique_ptr<PresetBase> captured;

        if (auto* editor = dynamic_cast<ControllerME*> (model->getMappingEntity (i)))
        {
            auto preset = std::make_unique<ControllerPreset> ("", c, true);
            preset->captureState (editor, selectedValue);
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
        if (auto* preset = dynamic_cast<ControllerPreset*> (getTuple (i)))
        {
            auto pairs = preset->createRunningPairs (direction);
            PresetRunningPairBase::movePairs (pairs, result);
        }
    }

    return result;
}
