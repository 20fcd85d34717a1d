#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Address;
class Controller;
class NodePickRoot;

/** Lists the namespace roots that fit an address's kind; "Pick" makes the selected one
    the address's namespace root, "Clear" takes it away, each one undo step that closes
    the dialog with PickerDialog::applied. The list is made when the picker is, so a
    picker kept by its row shows it as it was left.

    Holds the address weakly: once it is gone nothing is applied. Message thread. */
class NodePicker : public juce::Component,
                   private juce::Button::Listener
{
public:
    NodePicker (Controller* controller, Address* address);
    ~NodePicker() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The selected root to the address; false (dialog left open) without a selected
        row, a gone address or during an undo. */
    bool pick();
    /** No root for the address; false for a gone address or during an undo. */
    bool clear();

    juce::TreeView& getTree() noexcept { return tree; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

private:
    void buttonClicked (juce::Button* button) override;
    bool assign (bool toSelectedRow);
    int buttonHeight() const;

    std::unique_ptr<NodePickRoot> root;
    juce::TreeView tree;
    juce::TextButton pickButton { "Pick" }, clearButton { "Clear" };
    Controller* controller;
    juce::WeakReference<Address> address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodePicker)
};
