#pragma once

#include "GUI/Components/PickerComponents/PickBase.h"

class MainComponent;

/** The hidden root of the recent-files list: opening it lists the settings' recent files
    that still exist, most recent first; closing it drops them. */
class PickFileRoot : public PickBase
{
public:
    PickFileRoot (Controller* controller, MainComponent* mainComponent);

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

private:
    MainComponent* mainComponent;
};
