#pragma once

#include "GUI/Binding/ModelValueWatch.h"
#include "PickPropertyComponentBase.h"

#include "Patterns/Composite/Component.h"

class MidiNode;

/** The "MIDI Message" row of a MIDI node: the name of the node's message kind in the
    model's table, empty for a code the table lacks. It follows every change of the kind,
    undo and redo included. The row keeps the picker of its last click. */
class PickMidiMessagePropertyComponent : public PickPropertyComponentBase,
                                         public Comp::Component::Listener
{
public:
    PickMidiMessagePropertyComponent (const juce::String& name, MidiNode* node, Controller* controller);
    ~PickMidiMessagePropertyComponent() override;

    void buttonClicked (juce::Button*) override;
    void willBeDeleted (Comp::Component*) override;
    void refreshValueLabel() override;

    juce::Component* getPicker() const noexcept { return picker.get(); }

private:
    juce::WeakReference<Comp::Component> node;
    ModelValueWatch watch;
    std::unique_ptr<juce::Component> picker;

    JUCE_DECLARE_NON_COPYABLE (PickMidiMessagePropertyComponent)
};
