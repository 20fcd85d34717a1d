#pragma once

#include "ATRoot.h"

#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/ViewHop.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <atomic>
#include <memory>

class AddressCreationPicker;

/** The address pane: the address tree with a scroll bar of its own and, with buttons,
    "Create...", "Create Sub-address" and "Delete" along the bottom.

    Message thread. The model's and the Selector's notices (any thread) only mark what the
    next refresh does and set a hop; the refresh rebuilds the rows from the model, keeping
    their openness, after an address is added, moved or removed. */
class AddressPanel : public juce::Component,
                     private juce::Button::Listener,
                     private Controller::Listener,
                     private Selector::Listener
{
public:
    enum Mode { withoutButtons = 0, withButtons = 1 };

    AddressPanel (Controller* controller, int mode);
    ~AddressPanel() override;

    juce::TreeView& getTreeView() noexcept              { return tree; }
    ATRoot& getRoot() noexcept                          { return *root; }
    juce::ScrollBar& getScrollBar() noexcept            { return scrollBar; }
    juce::TextButton& getCreateButton() noexcept        { return createButton; }
    juce::TextButton& getSubAddressButton() noexcept    { return subAddressButton; }
    juce::TextButton& getDeleteButton() noexcept        { return deleteButton; }
    AddressCreationPicker* getCreationPicker() const noexcept { return picker.get(); }

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    enum Change { selected = 1, added = 2, moved = 4, removed = 8 };

    void buttonClicked (juce::Button* button) override;
    void showCreationPicker();
    void createSubAddress();
    void deleteSelectedAddresses();

    void refresh();
    void selectAfterRebuild (int noted);
    void updateButtons();

    // Any thread.
    void note (int change);
    void addressAdded (Address* address) override;
    void addressMoved (Address*, Address*, int) override { note (moved); }
    void addressWillBeRemoved (Address*) override        { note (removed); }
    void addressSelected (Address*) override             { note (selected); }

    Controller* controller;
    const int mode;
    juce::TextButton createButton { "Create..." }, subAddressButton { "Create Sub-address" }, deleteButton { "Delete" };
    std::unique_ptr<ATRoot> root;
    juce::TreeView tree;
    TreeScrollBar scrollBar { tree };
    std::unique_ptr<AddressCreationPicker> picker;
    juce::WeakReference<Address> lastAdded;   // under the model lock
    std::atomic<int> changes { 0 };
    ViewHop::Flag refreshHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressPanel)
};
