#pragma once

#include "ATBaseComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "Model/Address.h"

/** The row of one address: its ID in the address's palette colour, its kind, "Input
    Muted" and "Output Muted" while the address's mutes are on, and the "Direct" switch
    of its echo. A click on "Direct" is one undo step; the rows only display otherwise.

    Model notices come on any thread: they only set the row's hop (ID, description, node)
    or its Value watch (mutes, echo); the row reads the model on the message thread. The
    address's deletion (any thread, under the model lock) only makes the row let go. */
class ATComponent : public ATBaseComponent,
                    private Address::Listener,
                    private Comp::Component::Listener
{
public:
    ATComponent (AT* item, const juce::String& name, Address* address, Controller* controller);
    ~ATComponent() override;

    void resized() override;
    void refresh() override;
    Comp::Component* getSelectionComponent() override { return address.get(); }
    juce::String getVCOKeySuffix() override { return "_AT_EditTreeVCO"; }

    /** The kind's text: "OSC", "MIDI", "Internal", "OSC Root", "OSC Query", "DMX",
        "DMX Root"; empty for others. */
    static juce::String kindText (int addressType);

    juce::Label& getIdLabel() noexcept         { return idText; }
    juce::Label& getKindLabel() noexcept       { return kindLabel; }
    juce::Label& getInputMutedLabel() noexcept  { return inputMuted; }
    juce::Label& getOutputMutedLabel() noexcept { return outputMuted; }
    juce::TextButton& getDirectButton() noexcept { return direct; }

protected:
    Comp::Component* getVCOHost() const override { return address.get(); }

private:
    void addressNodeChanged (Address*) override { refreshHop.set(); }
    void idChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    void descriptionChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void addressSelected (Address* selected) override;
    void buttonClicked (juce::Button* button) override;

    void stopListening();
    void showSwitches();

    juce::WeakReference<Address> address;
    juce::Label idCaption, idText, kindCaption, kindLabel, inputMuted, outputMuted;
    juce::TextButton direct { "Direct" };
    ModelValueWatch switches;
    juce::Value* muteIn = nullptr;
    juce::Value* muteOut = nullptr;
    juce::Value* echo = nullptr;
    bool listening = false;   // under the model lock
    juce::WeakReference<ATComponent> self;   // made on the message thread, for the Selector's notices

    JUCE_DECLARE_WEAK_REFERENCEABLE (ATComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ATComponent)
};
