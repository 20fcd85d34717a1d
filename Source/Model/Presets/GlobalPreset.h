#pragma once

#include "PresetBase.h"
#include "PresetRunningPairBase.h"
#include "../ModelCodes.h"

/** The state of the whole model: a preset of every controller and matrix entity of the
    model's "Controllers". */
class GlobalPreset final : public PresetBase,
                           public Comp::Component::Listener
{
public:
    GlobalPreset (const juce::String& name, Controller* controller, bool createCollections);
    ~GlobalPreset() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override { return true; }
    int getPresetType() const override { return globalPresetType; }

    /** Replaces the tuples, undoably, by a captured preset of every controller and matrix
        of the model's "Controllers"; other kinds are left out. */
    void captureState (int selectedValue);

    PresetRunningPairBase::List createRunningPairs (AiDirection direction);

private:
    GlobalPreset& operator= (const GlobalPreset&) = delete;
};
