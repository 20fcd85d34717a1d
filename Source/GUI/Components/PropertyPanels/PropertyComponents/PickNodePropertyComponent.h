#pragma once

#include "PickPropertyComponentBase.h"

class Address;

/** The namespace row of an address: the name of its namespace root, "None" without one,
    read when the row is built (the panel rebuilds on a new root). The row keeps the
    picker of its last click. */
class PickNodePropertyComponent : public PickPropertyComponentBase
{
public:
    PickNodePropertyComponent (const juce::String& name, Address* address, Controller* controller);
    ~PickNodePropertyComponent() override;

    void buttonClicked (juce::Button*) override;
    void refreshValueLabel() override;

    juce::Component* getPicker() const noexcept { return picker.get(); }

private:
    juce::WeakReference<Address> address;
    std::unique_ptr<juce::Component> picker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickNodePropertyComponent)
};
