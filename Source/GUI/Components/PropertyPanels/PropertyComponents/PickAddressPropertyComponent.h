#pragma once

#include "PickPropertyComponentBase.h"

#include "Patterns/Composite/Component.h"

/** The "Address" row of a clip lane: the name of the lane's address, "-" without one. The
    text follows the lane's renames only. The dialog runs modally and waits. */
class PickAddressPropertyComponent : public PickPropertyComponentBase,
                                     private Comp::Component::Listener
{
public:
    PickAddressPropertyComponent (const juce::String& name, Comp::Component* lane, Controller* controller);
    ~PickAddressPropertyComponent() override;

    void refreshValueLabel() override;

private:
    void buttonClicked (juce::Button*) override;
    void idChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    void willBeDeleted (Comp::Component*) override;

    juce::WeakReference<Comp::Component> lane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickAddressPropertyComponent)
};
