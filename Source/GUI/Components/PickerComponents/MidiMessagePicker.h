#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controller;
class MidiMessagePickRoot;
class MidiNode;

/** Lists every kind of MIDI message by name; "Pick" gives the node the selected kind as
    one undo step (its type-tag strings are replaced by the kind's own, undo brings the
    old ones back as they were) and closes the dialog with PickerDialog::applied.

    Holds the node weakly: once it is gone nothing is picked. Message thread. */
class MidiMessagePicker : public juce::Component,
                          private juce::Button::Listener
{
public:
    MidiMessagePicker (Controller* controller, MidiNode* node);
    ~MidiMessagePicker() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The pick of the first selected row; false (dialog left open) when no kind is
        selected, the node is gone or an undo is running. */
    bool pick();

    juce::TreeView& getTree() noexcept { return tree; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }

private:
    void buttonClicked (juce::Button*) override;
    void performKindChange (MidiNode& node, int kind);

    std::unique_ptr<MidiMessagePickRoot> root;
    juce::TreeView tree;
    juce::TextButton pickButton { "Pick" };
    Controller* controller;
    juce::WeakReference<MidiNode> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMessagePicker)
};
