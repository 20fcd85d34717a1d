#pragma once

#include "CTVA_VCO.h"

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "Model/Address.h"

class ControllerTVA_Label;
class GuiFactory;

/** The row of one label item: "Name: ", the address's path in its colour, the strip's
    "Visible" switch, the address's "Trigger" and "Store" switches, and a lamp lit while
    the selected controller state holds the address. The switches take effect at once, on
    the message thread, without an undo step, and mark the document changed.

    Message thread. Model notices (any thread) only set the row's hops; the address's
    deletion (under the model lock) only makes the row let go. */
class ControllerTVA_LabelItemComponent : public EditTreeBaseComponent,
                                         private juce::Button::Listener,
                                         private Address::Listener,
                                         private Comp::Component::Listener
{
public:
    ControllerTVA_LabelItemComponent (Controller* controller, GuiFactory* guiFactory, const juce::String& name,
                                      int rowStyle, ControllerTVA_Label* item, Address* address);
    ~ControllerTVA_LabelItemComponent() override;

    void resized() override;
    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }

    /** The address's ID behind the IDs of the addresses it lies in, outermost first, cut
        from the front behind ".../" to fit the width in a plain font 10 pixels high. */
    static juce::String pathTextFor (const Address& address, int maxWidth);

    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getPathLabel() noexcept { return pathLabel; }
    XandrelIconButton& getVisibleButton() noexcept { return visibleButton; }
    XandrelIconButton& getTriggerButton() noexcept { return triggerButton; }
    XandrelIconButton& getStoreButton() noexcept   { return storeButton; }
    XandrelIconButton& getPartLed() noexcept       { return partLed; }

protected:
    Comp::Component* getVCOHost() const override { return address.get(); }

private:
    void setUp();
    void showPath();
    void showSwitches();
    void showPartLed();

    void buttonClicked (juce::Button* button) override;
    void addressTriggerChanged (Address*) override     { switchesHop.set(); }
    void addressStoreSwitchChanged (Address*) override { switchesHop.set(); }
    void presetSelected (PresetBase*) override         { ledHop.set(); }
    void idChanged (Comp::Component*, const juce::String&) override { pathHop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    bool visibleCache = true;
    juce::WeakReference<CTVA_VCO> stripState;
    int cellSize, fontHeight;
    juce::String caption { "Name: " };
    juce::WeakReference<Address> address;
    juce::Label nameLabel, pathLabel;
    XandrelIconButton visibleButton, triggerButton, storeButton, partLed;
    ViewHop::Flag ledHop, pathHop, switchesHop;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVA_LabelItemComponent)
};
