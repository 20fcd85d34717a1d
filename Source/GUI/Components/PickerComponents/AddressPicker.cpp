/*
 * Shows the address tree and turns a button press into a dialog result, optionally binding the
 * chosen address to a target first. Pick and Recursive share one path and differ in the result
 * code alone; Clear follows the same binding step with a null address. Binding happens under the
 * model lock, and the dialog closes after that lock is released. A target that has gone turns the
 * result into dismissed.
 */
#include "AddressPicker.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "GUI/Components/SceneDefinitionWindow/SceneTreeEdits.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/AssignAddressToListener.h"
#include "Operations/Commands/SetLastSelected.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

// The target is kept twice: as the raw listener pointer the command needs, and as a weak reference
// that tells whether the object still exists. A target that is not a Comp::Component leaves the
// weak reference null and is treated like one that has gone.
AddressPicker::AddressPicker (Controller* c, Address::Listener* t, int m)
    : juce::Component ("Pick Address"),
      root (c),
      controller (c),
      target (t),
      targetComponent (dynamic_cast<Comp::Component*> (t)),
      mode (m)
{
    const auto cell = cellSizeOf (controller);

    tree.setRootItemVisible (false);
    tree.setMultiSelectEnabled (false);
    tree.setIndentSize (cell / 6);
    tree.setOpenCloseButtonsVisible (false); // the rows draw their own
    tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);
    tree.setRootItem (&root);
    root.setOpen (true);

    if (auto* viewport = tree.getViewport())
    {
        viewport->setSingleStepSizes (cell, cell);
        viewport->setScrollBarsShown (true, false);
        viewport->getVerticalScrollBar().setAutoHide (false);
    }

    addAndMakeVisible (tree);

    pickButton.addListener (this);
    addAndMakeVisible (pickButton);

    // In pickOnly mode the second button is never added as a child, which is why resized can
    // return before placing it.
    if (mode == withClear || mode == withRecursive)
    {
        secondButton.setButtonText (mode == withClear ? "Clear" : "Recursive");
        secondButton.addListener (this);
        addAndMakeVisible (secondButton);
    }

    setSize (10 * cell, 11 * cell);
}

AddressPicker::~AddressPicker()
{
    // The tree holds a bare pointer to the root member, so it is detached before either is
    // destroyed.
    tree.setRootItem (nullptr);
}

int AddressPicker::buttonHeight() const
{
    const auto cell = cellSizeOf (controller);
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    // Without a controller or settings the height falls back to half a cell, for example 20 for a
    // cell of 40.
    const bool touch = settings != nullptr && static_cast<bool> (settings->getMouseTouchSwitchValue().getValue());
    return touch ? cell : cell / 2;
}

void AddressPicker::resized()
{
    const auto cell = cellSizeOf (controller);
    const auto h = buttonHeight();
    tree.setBounds (0, 0, 10 * cell, 11 * cell - h);

    auto buttons = getLocalBounds().removeFromBottom (h);

    if (mode == pickOnly)
    {
        pickButton.setBounds (buttons);
        return;
    }

    pickButton.setBounds (buttons.removeFromLeft (getWidth() / 2));
    secondButton.setBounds (buttons);
}

void AddressPicker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::black));
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (1.0f, 1.0f, static_cast<float> (getWidth() - 2),
                            static_cast<float> (getHeight() - buttonHeight() - 2), 2.0f);
}

void AddressPicker::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (button == &pickButton)
        pick (PickerDialog::pick);
    else if (button == &secondButton && mode == withRecursive)
        pick (PickerDialog::recursive);
    else if (button == &secondButton && mode == withClear)
        clear();
}

Address* AddressPicker::selectedAddress() const
{
    auto* item = dynamic_cast<ATBase*> (tree.getSelectedItem (0));
    return item != nullptr ? item->getAddress() : nullptr;
}

bool AddressPicker::assignToTarget (Address* address)
{
    // Returning true lets the dialog end with the code that was asked for, so the caller knows to
    // read the selection itself.
    if (target == nullptr)
        return true;

    // pick already holds this lock and takes it again here, which a JUCE critical section allows
    // on the same thread. clear comes in without it, so the lock cannot be dropped.
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Deleted under the model lock, perhaps while the dialog was open.
    if (targetComponent == nullptr)
        return false;

    // Both commands go into one step, so a single undo reverts the binding and the selection
    // together. The raw target is used only after the weak reference was found alive under the
    // same lock.
    SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
    {
        commands.perform (std::make_unique<AssignAddressToListener> (controller, target, address));
        commands.perform (std::make_unique<SetLastSelected> (controller, targetComponent.get()));
    });
    return true;
}

void AddressPicker::pick (int resultCode)
{
    auto code = resultCode;

    {
        // One lock from reading the address to binding it: it cannot go in between.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* address = selectedAddress();

        // Nothing selected means no close call, so the dialog stays open for another choice.
        if (address == nullptr)
            return;

        if (! assignToTarget (address))
            code = PickerDialog::dismissed;
    }

    // Runs outside the block above, so the model lock is no longer held by this method while the
    // dialog closes.
    PickerDialog::close (*this, code);
}

void AddressPicker::clear()
{
    // Needs no selected row, because null stands for no address. assignToTarget runs first, as its
    // result decides the code.
    PickerDialog::close (*this, assignToTarget (nullptr) ? PickerDialog::clear : PickerDialog::dismissed);
}
