/*
 * Shows the name of a clip lane's address and opens a dialog to pick another. The row holds the
 * lane weakly and listens to it: a rename sets refreshHop, and a deletion detaches the row. The
 * picker is given the lane, not this row, as its address listener.
 */
#include "PickAddressPropertyComponent.h"

#include "GUI/Components/PickerComponents/AddressPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/TimelineLanes/ClipLane.h"

PickAddressPropertyComponent::PickAddressPropertyComponent (const juce::String& name, Comp::Component* l,
                                                            Controller* c)
    : PickPropertyComponentBase (name, c, "Name: ", standard),
      lane (l)
{
    if (l != nullptr)
        l->addListener (this);

    refreshValueLabel();
}

PickAddressPropertyComponent::~PickAddressPropertyComponent()
{
    // Models are deleted under the model lock: the object cannot go while it is read.
    const juce::ScopedLock sl (controller->getModelLock());
    if (auto* l = lane.get())
        l->removeListener (this);
}

void PickAddressPropertyComponent::willBeDeleted (Comp::Component* component)
{
    // Detaches while the component still exists; the destructor later finds the weak reference
    // empty and skips its own removal.
    component->removeListener (this);
}

void PickAddressPropertyComponent::refreshValueLabel()
{
    // Held until the name is shown, because the lane and its address are used through raw
    // pointers.
    const juce::ScopedLock sl (controller->getModelLock());
    // A component that is no clip lane fails the cast and shows "-", just like a lane that is
    // gone.
    auto* clipLane = dynamic_cast<ClipLane*> (lane.get());
    auto* address = clipLane != nullptr ? clipLane->getAddress() : nullptr;
    showNameOf (address, "-");
}

void PickAddressPropertyComponent::buttonClicked (juce::Button*)
{
    auto* clipLane = dynamic_cast<ClipLane*> (lane.get());

    if (clipLane == nullptr)
        return;

    PickerDialog::open ("Pick Address",
                        std::make_unique<AddressPicker> (controller, static_cast<Address::Listener*> (clipLane), 0),
                        PickerDialog::Style::modalLoop);
}
