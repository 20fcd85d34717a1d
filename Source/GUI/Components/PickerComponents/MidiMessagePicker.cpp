/*
 * Shows the message kinds in a tree and applies the chosen one to a MIDI node. The constructor
 * opens the root, which makes the rows; a button click runs pick, which checks the selection and
 * the node and lets performKindChange issue the commands under the model lock. Marking the
 * document and closing the dialog follow once the lock is released.
 */
#include "MidiMessagePicker.h"

#include "GUI/CellSize.h"
#include "MidiMessagePickRoot.h"
#include "Midimessage_Pick.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AddTTS.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteTTS.h"
#include "Operations/ValueChangeMessage.h"
#include "PickerDialog.h"
#include "PickerFrame.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "QelFactory.h"

MidiMessagePicker::MidiMessagePicker (Controller* c, MidiNode* n)
    : juce::Component ("Pick MIDI message"),
      root (std::make_unique<MidiMessagePickRoot> (c)),
      controller (c),
      node (n)
{
    const auto cell = cellSizeOf (controller);
    PickerFrame::setUpTree (tree, cell, true);
    tree.setRootItem (root.get());
    root->setOpen (true);

    addAndMakeVisible (tree);
    addAndMakeVisible (pickButton);
    pickButton.addListener (this);
    setSize (10 * cell, 11 * cell);
}

MidiMessagePicker::~MidiMessagePicker()
{
    pickButton.removeListener (this);
    // The tree does not own its root item, so it must let go of it before the root is destroyed.
    tree.setRootItem (nullptr);
}

void MidiMessagePicker::resized()
{
    const auto cell = cellSizeOf (controller);
    tree.setBounds (0, 0, 10 * cell, 10 * cell);
    // With a cell of 20 the picker is 200 by 220: the tree takes the top 200 and the button the
    // last 20.
    pickButton.setBounds (0, getHeight() - cell, getWidth(), cell);
}

void MidiMessagePicker::paint (juce::Graphics& g)
{
    PickerFrame::paint (g, getLocalBounds(), cellSizeOf (controller));
}

void MidiMessagePicker::buttonClicked (juce::Button*)
{
    pick();
}

bool MidiMessagePicker::pick()
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* chosen = dynamic_cast<Midimessage_Pick*> (tree.getSelectedItem (0));
    auto& commands = controller->getCommandManager();

    if (chosen == nullptr || commands.isUndoRedoInProgress())
        return false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* target = node.get();

        if (target == nullptr)
            return false;

        // Ends the pending step first, so the commands below are not joined to earlier edits.
        commands.commit();
        performKindChange (*target, chosen->getCode());
    }

    controller->markDocumentChanged();
    PickerDialog::close (*this, PickerDialog::applied);
    return true;
}

void MidiMessagePicker::performKindChange (MidiNode& target, int kind)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto& commands = controller->getCommandManager();
    // Must be worked out before the value command below, which changes the type it compares.
    const bool newKind = target.getMessageType() != kind;

    // Each string leaves through its own command, so undo puts back the strings the user
    // edited, their tags and the instances that used them.
    if (newKind)
    {
        // Collected before any deletion, because the delete commands shrink the list this loop
        // indexes.
        juce::Array<TypeTagString*> strings;

        for (int i = 0; i < target.getNumTypeTagStrings(); ++i)
            strings.add (target.getTypeTagString (i));

        for (auto* tts : strings)
            commands.perform (std::make_unique<DeleteTTS> (controller, tts));
    }

    commands.perform (std::make_unique<ValueChangeMessage> (&target.getMessageTypeValue(), kind, [] { return true; }));

    // Picking the kind the node already has performs just the value command and keeps its strings.
    if (! newKind)
        return;

    // When the factory returns no string for the kind, the node is left without the old ones and
    // nothing is added.
    if (auto* factory = controller->getFactory())
        if (auto kindString = factory->createMidiTypeTagString (kind))
            commands.perform (std::make_unique<AddTTS> (controller, &target, std::move (kindString)));
}
