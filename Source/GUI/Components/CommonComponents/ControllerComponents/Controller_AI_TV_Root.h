#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

class Address;
class ControllerME;

/** The hidden root of the instance tree inside one address strip of the controller
    window: for now it shows no instances. Message thread. */
class Controller_AI_TV_Root : public EditTreeBase
{
public:
    Controller_AI_TV_Root (ControllerME* controllerME, Address* address, Controller* controller);
    ~Controller_AI_TV_Root() override;

    juce::String getVCOKey() const override { return "RootItem"; }
    juce::String getUniqueName() const override { return "RootItem"; }
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller_AI_TV_Root)
};
