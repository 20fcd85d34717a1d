#pragma once

#include "PresetBase.h"
#include "PresetRunningPairBase.h"
#include "../ModelCodes.h"

class ControllerME;

/** The preset of a controller entity ("Global Editor"): one ControllerPresetTuple per
    address of the entity that has a node and its store switch on. */
class ControllerPreset final : public PresetBase,
                               public Comp::Component::Listener
{
public:
    ControllerPreset (const juce::String& name, Controller* controller, bool createCollections);
    ~ControllerPreset() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override { return true; }
    int getPresetType() const override { return controllerPresetType; }

    /** Replaces the tuples, undoably, by the entity's addresses as they are: the
        destination instances' "Value" for selected value 1, else the source instances'
        "MessageValue". Nothing while an undo or redo runs. */
    void captureState (ControllerME* entity, int selectedValue);

    /** The pairs of every tuple whose address still exists and has its trigger on. */
    PresetRunningPairBase::List createRunningPairs (AiDirection direction);

private:
    ControllerPreset& operator= (const ControllerPreset&) = delete;
};
