/*
 * Hosts the address tree with its scroll bar and buttons, and keeps them in step with the model
 * and the Selector. Notices from any thread meet in note, which adds a bit to the pending changes
 * and sets the hop. On the message thread refresh takes all the bits at once, rebuilds the rows if
 * the address list changed and then updates the buttons. The sub-address and delete buttons run
 * their commands under the model lock and leave the rows to that same refresh.
 */
#include "AddressPanel.h"
#include "AT.h"
#include "SceneTreeEdits.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PickerComponents/AddressCreationPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/XandrelColours.h"
#include "Model/Address.h"
#include "Operations/Commands/AddAddressChild.h"
#include "Operations/Commands/DeleteAddress.h"
#include "Program/Threading/ThreadChecks.h"

AddressPanel::AddressPanel (Controller* c, int m)
    : controller (c), mode (m), refreshHop (*c, [this] { refresh(); })
{
    const int cell = cellSizeOf (c);
    // Notices may arrive from here on, before the tree is set up. They touch only lastAdded,
    // changes and refreshHop, which are members and so already constructed.
    controller->addListener (this);
    controller->getSelector().addListener (this);

    for (auto* button : { &createButton, &subAddressButton, &deleteButton })
    {
        // The buttons get their listener in both modes and only their visibility depends on the
        // mode, so the getters and updateButtons need no special case.
        button->addListener (this);

        if (mode != withoutButtons)
            addAndMakeVisible (*button);
    }

    deleteButton.setEnabled (false);

    root = std::make_unique<ATRoot> (c);
    // Opening runs the root's itemOpennessChanged, which creates the rows. The root is hidden, so
    // a user could not open it by hand.
    root->setOpen (true);
    tree.setRootItem (root.get());
    // Clicks beside the rows stand for the hidden root (mouseDown); the rows draw their
    // own open/close triangles.
    tree.setRootItemVisible (false);
    tree.setOpenCloseButtonsVisible (false);
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (cell / 6);
    tree.getViewport()->setSingleStepSizes (cell, cell);
    tree.addMouseListener (this, false);
    setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    addAndMakeVisible (tree);

    scrollBar.setSingleStepSize (cell);
    addAndMakeVisible (scrollBar);
}

AddressPanel::~AddressPanel()
{
    // The notices stop before the hop is cancelled; in the reverse order a late notice could set
    // the hop again for a panel that is being destroyed.
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    refreshHop.cancel();
    tree.removeMouseListener (this);
    picker.reset();
    // The TreeView does not own its root item, so it has to let go of it before the root is
    // deleted.
    tree.setRootItem (nullptr);
    root.reset();

    for (auto* button : { &createButton, &subAddressButton, &deleteButton })
        button->removeListener (this);
}

//==============================================================================
void AddressPanel::resized()
{
    const int cell = cellSizeOf (controller);
    const auto c = (float) cell, sixth = c / 6.0f;
    const int W = getWidth(), H = getHeight();
    const bool touch = touchSwitchOn (controller);
    const int s = touch ? cell : (int) (c * 0.5f);
    const int treeHeight = H - s;

    if (touch)
    {
        tree.setBounds ((int) (c - sixth + 1.0f), 0, (int) ((float) W - c + sixth - 1.0f), treeHeight);
        scrollBar.setBounds (0, 0, cell, treeHeight);
    }
    else
    {
        // With a cell of 60 and a width of 600, s is 30: the tree starts at -10 and is 580 wide,
        // so it ends at 570, just where the scroll bar begins. The shift equals the indent size
        // set in the constructor. With touch on, the bar is a full cell wide and stands on the
        // left instead.
        tree.setBounds ((int) -sixth, 0, (int) ((float) (W - s) + sixth), treeHeight);
        scrollBar.setBounds (W - s, 0, s, treeHeight);
    }

    // With a cell of 60 and a width of 600 the buttons span 0 to 90, 90 to 510 and 510 to 601. The
    // extra pixel of the last one passes the panel's edge, where it is clipped.
    createButton.setBounds (0, treeHeight, (int) (1.5f * c), s);
    subAddressButton.setBounds ((int) (1.5f * c), treeHeight, W - 3 * cell, s);
    deleteButton.setBounds (W - (int) (1.5f * c), treeHeight, (int) (1.5f * c) + 1, s);
    scrollBar.update();
}

void AddressPanel::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &tree || e.eventComponent == this)
        root->itemClicked (e);
}

//==============================================================================
void AddressPanel::buttonClicked (juce::Button* button)
{
    if (button == &createButton)
        showCreationPicker();
    else if (button == &subAddressButton)
        createSubAddress();
    else if (button == &deleteButton)
        deleteSelectedAddresses();
}

void AddressPanel::showCreationPicker()
{
    // The picker is made at the first press and then kept as a member, because the dialog is given
    // only a reference to it.
    if (picker == nullptr)
        picker = std::make_unique<AddressCreationPicker> (controller);

    PickerDialog::open ("Create Address", *picker);
}

void AddressPanel::createSubAddress()
{
    // Null when no row is selected, and also when the selected item is the root, which is not an
    // AT.
    auto* first = dynamic_cast<AT*> (tree.getSelectedItem (0));

    if (first == nullptr)
        return;

    // Held from the checks to the end of the command, so the parent cannot be deleted in between.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* parent = first->getAddress();

    // A removal only sets the hop, so until the next refresh a row can still stand for an address
    // that has left the model.
    if (parent == nullptr || ! EditTreeBase::isLiveInModel (parent))
        return;

    // The parent's kind decides, whichever row of a multi-selection the Selector shows.
    const int kind = ATBase::subAddressKindFor (parent->getAddressType());

    // A kind of 0 means that this parent takes no sub-address.
    if (kind == 0)
        return;

    SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
    {
        commands.perform (std::make_unique<AddAddressChild> (controller, parent, kind));
    });
}

void AddressPanel::deleteSelectedAddresses()
{
    // Spans both the collecting of the selected addresses and their deletion, so the list cannot
    // go stale between the two.
    const juce::ScopedLock modelLock (controller->getModelLock());
    SceneTreeEdits::deleteAll<Address, DeleteAddress> (*controller, SceneTreeEdits::selectedObjectsOf (tree),
                                                       [] (Selector& s) { s.selectAddress (nullptr); });
}

//==============================================================================
void AddressPanel::note (int change)
{
    // The bit is stored before the hop is set, so the refresh it wakes finds it. Bits add up: an
    // add (2) and a removal (8) before one refresh give 10 and cost a single rebuild.
    changes.fetch_or (change);
    refreshHop.set();
}

void AddressPanel::addressAdded (Address* address)
{
    // Under the model lock.
    lastAdded = address;
    // Comes after lastAdded is stored, so that the refresh can find the address. Only the latest
    // one is kept: of three quick additions, the third is shown.
    note (added);
}

void AddressPanel::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Reads and clears in one atomic step, so a notice that arrives later keeps its bit for the
    // next refresh. A mere selection change leaves 1, which skips the rebuild and updates only the
    // buttons.
    const int noted = changes.exchange (0);

    if ((noted & (added | moved | removed)) != 0)
    {
        SceneTreeEdits::rebuildRows (tree);
        selectAfterRebuild (noted);
    }

    updateButtons();
}

void AddressPanel::selectAfterRebuild (int noted)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    Address* shown = nullptr;

    // A new address shows under its parent, open; otherwise the selected address keeps its row.
    if (auto* address = lastAdded.get(); (noted & added) != 0 && address != nullptr && EditTreeBase::isLiveInModel (address))
    {
        auto* parent = ATBase::parentAddressOf (address);
        shown = parent != nullptr ? parent : address;
    }
    else
    {
        shown = controller->getSelector().getSelectedAddress();
    }

    lastAdded = nullptr;
    SceneTreeEdits::selectRowOf (tree, shown, (noted & added) != 0);
}

void AddressPanel::updateButtons()
{
    int kind = 0;
    bool anySelected = false;
    {
        // The two results are copied out under the lock, so the buttons are set without holding
        // it.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* selected = controller->getSelector().getSelectedAddress();
        // The button offers what a press does: a sub-address of the first selected row.
        auto* first = dynamic_cast<AT*> (tree.getSelectedItem (0));
        auto* parent = first != nullptr ? first->getAddress() : selected;
        kind = parent != nullptr ? parent->getAddressType() : 0;
        anySelected = selected != nullptr;
    }

    deleteButton.setEnabled (anySelected);

    // An OSCQuery address leaves the button as it was; a press creates nothing there.
    if (kind == Address::midiAddress || kind == Address::internalAddress)
        subAddressButton.setEnabled (false);
    else if (ATBase::subAddressKindFor (kind) != 0)
        subAddressButton.setEnabled (true);
}
