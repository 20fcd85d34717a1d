#pragma once

#include "PickPropertyComponentBase.h"

#include "Patterns/Composite/Component.h"

#include <atomic>

class Address;

/** The "Location" row of an OSC root address: the name of its location and its kind,
    "-" without one. The text follows the address's renames; the row listens only when
    the address had a location when it was built. The row keeps the picker of its last
    click. */
class PickLocationPropertyComponent : public PickPropertyComponentBase,
                                      private Comp::Component::Listener
{
public:
    PickLocationPropertyComponent (const juce::String& name, Address* address, Controller* controller);
    ~PickLocationPropertyComponent() override;

    void refreshValueLabel() override;

    /** Whether the row listens to its address. */
    bool isListening() const noexcept { return listening; }
    juce::Component* getPicker() const noexcept { return picker.get(); }

    /** The type text of a location kind: "Type: OSC", "Type: MIDI", "Type: Internal" or
        empty. */
    static juce::String typeText (int locationKind);

private:
    void buttonClicked (juce::Button*) override;
    void idChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    void willBeDeleted (Comp::Component*) override;

    juce::WeakReference<Comp::Component> address;
    std::unique_ptr<juce::Component> picker;
    int locationKind = 1;
    std::atomic<bool> listening { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickLocationPropertyComponent)
};
