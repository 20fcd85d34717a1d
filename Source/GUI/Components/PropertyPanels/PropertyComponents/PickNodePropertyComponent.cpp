/*
 * Shows the name of an address's root node and opens a namespace picker for that address on a
 * click.
 */
#include "PickNodePropertyComponent.h"

#include "GUI/Components/PickerComponents/NodePicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Address.h"
#include "Model/Node.h"

PickNodePropertyComponent::PickNodePropertyComponent (const juce::String& name, Address* a, Controller* c)
    : PickPropertyComponentBase (name, c, "Name: ", lowered),
      address (a)
{
    refreshValueLabel();
}

PickNodePropertyComponent::~PickNodePropertyComponent()
{
    picker.reset();
}

void PickNodePropertyComponent::refreshValueLabel()
{
    // The lock covers both finding the root and reading its name.
    const juce::ScopedLock sl (controller->getModelLock());
    auto* a = address.get();
    auto* root = a != nullptr ? a->getNode() : nullptr;
    showNameOf (root, "None");
}

void PickNodePropertyComponent::buttonClicked (juce::Button*)
{
    auto* a = address.get();

    if (a == nullptr)
        return;

    // The row owns the picker and replaces it on each click; the dialog only gets a reference.
    picker = std::make_unique<NodePicker> (controller, a);
    PickerDialog::open ("Pick Namespace", *picker);
}
