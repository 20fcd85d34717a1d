/*
 * Shows the type and name of an address's location and opens a dialog to pick a location. The type
 * is read once, when the row is built, while refreshValueLabel looks the name up afresh on each
 * call. The listening flag records whether the row is registered with the address, so that removal
 * matches registration. Unlike a picker handed over to its dialog, this one stays owned by the
 * row.
 */
#include "PickLocationPropertyComponent.h"

#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Address.h"

PickLocationPropertyComponent::PickLocationPropertyComponent (const juce::String& name, Address* a, Controller* c)
    : PickPropertyComponentBase (name, c, "Name: ", standard),
      address (a)
{
    // A null address and an address without a location both skip this block: the kind keeps its
    // initial value and the row does not listen.
    if (auto* location = a != nullptr ? a->getLocation() : nullptr)
    {
        locationKind = location->getLocationType();
        a->addListener (static_cast<Comp::Component::Listener*> (this));
        listening = true;
    }

    showType (typeText (locationKind));
    refreshValueLabel();
}

PickLocationPropertyComponent::~PickLocationPropertyComponent()
{
    // Models are deleted under the model lock: the object cannot go while it is read.
    const juce::ScopedLock sl (controller->getModelLock());
    // The flag is needed besides the null test, as a live address may never have been listened to.
    if (auto* a = address.get(); a != nullptr && listening)
        a->removeListener (static_cast<Comp::Component::Listener*> (this));

    // Released here, with the model lock still held, because the picker was given the address as a
    // raw listener pointer.
    picker.reset();
}

juce::String PickLocationPropertyComponent::typeText (int kind)
{
    switch (kind)
    {
        case Location::osc:      return "Type: OSC";
        case Location::midi:     return "Type: MIDI";
        case Location::internal: return "Type: Internal";
        // Other kinds give an empty type text.
        default:                 return {};
    }
}

void PickLocationPropertyComponent::willBeDeleted (Comp::Component* component)
{
    component->removeListener (this);
    // Cleared together with the removal, so the destructor does not remove the listener a second
    // time.
    listening = false;
}

void PickLocationPropertyComponent::refreshValueLabel()
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* a = dynamic_cast<Address*> (address.get());
    // Both a deleted address and one without a location end up as null here and show "-".
    auto* location = a != nullptr ? a->getLocation() : nullptr;
    showNameOf (location, "-");
}

void PickLocationPropertyComponent::buttonClicked (juce::Button*)
{
    auto* a = dynamic_cast<Address*> (address.get());

    if (a == nullptr)
        return;

    // Kept in a member because the dialog receives a reference and not ownership; a later click
    // replaces the picker with a new one.
    picker = std::make_unique<LocationPicker> (controller, static_cast<Location::Listener*> (a),
                                               AssignLocation::single, false, "Use Internal", true);
    PickerDialog::open ("Pick Location", *picker);
}
