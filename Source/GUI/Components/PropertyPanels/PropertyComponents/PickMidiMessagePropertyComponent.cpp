/*
 * Shows the name of a MIDI node's message kind and lets a click open a picker for it. A watch on
 * the node's message type Value repaints the row and re-reads the label. The node is held weakly
 * and looked up again for each refresh or click, and the listener registered on it serves only to
 * detach when the node is deleted.
 */
#include "PickMidiMessagePropertyComponent.h"

#include "GUI/Components/PickerComponents/MidiMessagePicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/ZombieContainerInterface.h"
#include "Program/Controller.h"
#include "QelFactory.h"

PickMidiMessagePropertyComponent::PickMidiMessagePropertyComponent (const juce::String& name, MidiNode* n,
                                                                    Controller* c)
    : PickPropertyComponentBase (name, c, "Midi Message: ", loweredShifted),
      node (n),
      watch (*c, [this] { repaint(); refreshValueLabel(); })
{
    if (n != nullptr)
    {
        watch.watch (n->getMessageTypeValue());
        n->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    refreshValueLabel();
}

PickMidiMessagePropertyComponent::~PickMidiMessagePropertyComponent()
{
    // Models are deleted under the model lock: the object cannot go while it is read.
    const juce::ScopedLock sl (controller->getModelLock());
    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));

    // The picker goes while the model lock is still held and before the row's other members are
    // destroyed.
    picker.reset();
}

void PickMidiMessagePropertyComponent::willBeDeleted (Comp::Component* component)
{
    component->removeListener (this);
}

void PickMidiMessagePropertyComponent::refreshValueLabel()
{
    // Held from the cast to the table lookup, so the node cannot be deleted in between.
    const juce::ScopedLock sl (controller->getModelLock());
    auto* midiNode = dynamic_cast<MidiNode*> (node.get());
    auto* factory = controller->getFactory();
    auto* table = factory != nullptr ? factory->getZombieContainer() : nullptr;
    juce::String text;

    if (midiNode != nullptr && table != nullptr)
    {
        // The number and name tables run in parallel. A code not in the table gives index -1, for
        // which the name lookup yields empty text.
        const auto index = table->getMidiMessageKindNumbers().indexOf (midiNode->getMessageType());
        text = table->getMidiMessageKindNames()[index];
    }

    value.setText (text, juce::dontSendNotification);
}

void PickMidiMessagePropertyComponent::buttonClicked (juce::Button*)
{
    auto* midiNode = dynamic_cast<MidiNode*> (node.get());

    if (midiNode == nullptr)
        return;

    // The dialog gets a reference and the row stays the owner; another click destroys the earlier
    // picker.
    picker = std::make_unique<MidiMessagePicker> (controller, midiNode);
    PickerDialog::open ("Pick MIDI message", *picker);
}
