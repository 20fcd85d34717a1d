#pragma once

#include "GUI/Components/SceneDefinitionWindow/ATRoot.h"
#include "Model/Address.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** Picks one address in the address tree. With a target (an Address::Listener that is a
    model component) "Pick" binds it to the selected address and "Clear" to none, each as
    one undo step with the target made the last selected again; without one the caller
    reads the Selector's selected address, which the tree's selection sets. The dialog
    ends with PickerDialog::pick, recursive or clear. A pick without a selected address,
    or for a target deleted meanwhile, applies nothing.

    Modes: 0 with "Clear", 1 "Pick" alone, 2 with "Recursive". Message thread. */
class AddressPicker : public juce::Component,
                      private juce::Button::Listener
{
public:
    enum Mode { withClear = 0, pickOnly = 1, withRecursive = 2 };

    AddressPicker (Controller* controller, Address::Listener* target, int mode);
    ~AddressPicker() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    Address::Listener* getTarget() const noexcept { return target; }
    juce::TreeView& getTree() noexcept { return tree; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    /** "Clear" in mode 0, "Recursive" in mode 2; hidden in mode 1. */
    juce::TextButton& getSecondButton() noexcept { return secondButton; }

private:
    void buttonClicked (juce::Button* button) override;
    /** The height of the buttons: a cell in mouse-touch mode, else half a cell. */
    int buttonHeight() const;
    /** The address of the tree's selected row, or null. */
    Address* selectedAddress() const;
    /** Binds the target to the address (or none) and makes it the last selected, as one
        step; false when the target is gone. Without a target there is nothing to bind. */
    bool assignToTarget (Address* address);
    void pick (int resultCode);
    void clear();

    ATRoot root;
    juce::TreeView tree;
    juce::TextButton pickButton { "Pick" }, secondButton;
    Controller* controller;
    Address::Listener* target;
    juce::WeakReference<Comp::Component> targetComponent;
    int mode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressPicker)
};
