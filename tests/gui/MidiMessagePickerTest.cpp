/*
 * Drives a picker that changes the message kind of a MIDI node, checking its list of kinds, the
 * change it makes and how its dialog ends. The fixture puts one MIDI node with two type tag
 * strings and a bound address into the model, then empties the undo history so that step counts
 * start at zero. Tests select a row by name, call pick() or click the button, and compare the
 * node's state or kind with what it was before.
 */
#include "PanelsFixture.h"
#include "PickerDialogSupport.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/MidiMessagePicker.h"
#include "GUI/Components/PickerComponents/Midimessage_Pick.h"
#include "GUI/Components/PickerComponents/Midimessage_Pick_Component.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Addresses/MidiAddress.h"
#include "Model/AddressInstance.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Model/ZombieContainerInterface.h"
#include "Operations/Commands/AddTTS.h"
#include "QelFactory.h"

namespace
{
    /** What undo must bring back of a node: its kind, its strings (the objects themselves),
        their tags' types and ranges, and the instances of the address bound to it. */
    struct NodeState
    {
        int kind = 0;
        // Compared by pointer, so undo has to return the same string objects and equal copies
        // would fail. A snapshot never follows these pointers later, so it can be kept while the
        // strings are out of the node.
        std::vector<TypeTagString*> strings;
        // One flat list over all strings, in order: the tag's type, a space, then the upper end of
        // its range as text.
        juce::StringArray tags;
        std::vector<TypeTagString*> instanceStrings;

        bool operator== (const NodeState& other) const
        {
            return kind == other.kind && strings == other.strings && tags == other.tags
                && instanceStrings == other.instanceStrings;
        }
    };

    class MidiMessagePickerTest : public PanelsFixture
    {
    protected:
        MidiMessagePickerTest()
        {
            // Held until the constructor ends, so the whole set-up is a single locked change to
            // the model.
            const juce::ScopedLock sl (controller.getModelLock());
            root = new MidiNodeRoot ("Midi", Node::discrete, &controller, true);
            model->insertNodeRoot (root, -1);
            node = new MidiNode ("Note", Node::discrete, 3, &controller, true);
            root->insertSubNode (node, -1);
            node->setMessageType (MidiNode::note, false);
            // Leaves the node with one string for the kind set just before; the extra one below
            // makes the two that the undo test asserts.
            node->resetTypeTagStrings();

            // The user's own edits: a second string and a changed range.
            AddTTS extra (&controller, node, node->getNamespaceType());
            extra.perform();
            node->getTypeTagString (0)->getTypeTag (0)->getRangeToValue() = 99.0;

            address = new MidiAddress ("Keys", &controller, true);
            // Bound to the root rather than to the node; the undo test asserts that the node still
            // gets instances of this address.
            address->setNode (root, false);
            controller.addAddress (address, nullptr, -1);
            // Commit comes before clearing, so that commands still pending end up in the history
            // and are wiped with it.
            commands().commit();
            commands().getUndoManager().clearUndoHistory();
        }

        // This body runs before the base fixture is torn down, so the commands are dropped while
        // the controller and the model still exist.
        ~MidiMessagePickerTest() override { commands().clear(); }

        CommandManager& commands() { return controller.getCommandManager(); }
        int undoSteps() { return commands().getUndoManager().getUndoDescriptions().size(); }

        NodeState stateOf (MidiNode& n)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            NodeState state;
            state.kind = n.getMessageType();

            for (int i = 0; i < n.getNumTypeTagStrings(); ++i)
            {
                auto* tts = n.getTypeTagString (i);
                state.strings.push_back (tts);

                for (int t = 0; t < tts->getNumTypeTags(); ++t)
                    state.tags.add (tts->getTypeTag (t)->getType() + " "
                                    + tts->getTypeTag (t)->getRangeToValue().toString());
            }

            for (int i = 0; i < address->getNumAddressInstances(); ++i)
                if (auto* instance = address->getAddressInstance (i); instance->getNode() == &n)
                    state.instanceStrings.push_back (instance->getTypeTagString());

            return state;
        }

        /** Selects the row of the kind's name alone. */
        static Midimessage_Pick* select (MidiMessagePicker& picker, const juce::String& name)
        {
            auto* rootItem = picker.getTree().getRootItem();

            for (int i = 0; i < rootItem->getNumSubItems(); ++i)
                if (auto* row = dynamic_cast<Midimessage_Pick*> (rootItem->getSubItem (i)); row->getName() == name)
                {
                    row->setSelected (true, true);
                    return row;
                }

            return nullptr;
        }

        static juce::DialogWindow* showDialog (MidiMessagePicker& picker) { return showPickerDialog ("Pick MIDI message", picker); }
        static bool closed() { return pickerDialogClosed(); }

        MidiNodeRoot* root = nullptr;
        MidiNode* node = nullptr;
        MidiAddress* address = nullptr;
    };

    // One pick: the row's text, the code the node must hold afterwards and the number of strings
    // it must then have.
    struct KindCase
    {
        const char* name;
        int code;
        int strings;
    };
}

TEST_F (MidiMessagePickerTest, ListsTheKindsOfTheTableInOrder)
{
    MidiMessagePicker picker (&controller, node);
    auto* table = factory.getZombieContainer();
    auto* rootItem = picker.getTree().getRootItem();

    EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (0, 0, 500, 550));
    // 139 is 8 rows ahead of "CC 0", 128 controllers and 3 closing rows. Both sizes are asserted
    // fatally because the loop below indexes up to 138.
    ASSERT_EQ (rootItem->getNumSubItems(), 139);
    ASSERT_EQ (table->getMidiMessageKindNames().size(), 139);

    for (int i = 0; i < 139; ++i)
    {
        auto* row = dynamic_cast<Midimessage_Pick*> (rootItem->getSubItem (i));
        ASSERT_NE (row, nullptr);
        // Names and numbers are parallel arrays: the same index describes the same kind in both.
        EXPECT_EQ (row->getName(), table->getMidiMessageKindNames()[i]);
        EXPECT_EQ (row->getCode(), table->getMidiMessageKindNumbers()[i]);
    }

    // Fixed names catch a change in the table itself, which the loop above would follow without
    // failing. Controller n sits at row n + 8, so "CC 127" is at 135.
    const std::vector<std::pair<int, const char*>> landmarks {
        { 0, "Note" }, { 7, "Channel Pressure" }, { 8, "CC 0" }, { 135, "CC 127" },
        { 136, "All Notes Off" }, { 137, "All Sound Off" }, { 138, "NONE" } };

    for (const auto& [index, name] : landmarks)
        EXPECT_EQ (dynamic_cast<Midimessage_Pick*> (rootItem->getSubItem (index))->getName(), name);

    EXPECT_EQ (dynamic_cast<Midimessage_Pick*> (rootItem->getSubItem (138))->getCode(), -1);
}

TEST_F (MidiMessagePickerTest, RowShowsCaptionAndName)
{
    MidiMessagePicker picker (&controller, node);
    picker.getTree().setBounds (0, 0, 500, 500);
    MessageLoop::pumpFor (10); // the tree lays out its rows
    auto* item = picker.getTree().getRootItem()->getSubItem (8);
    // The row component is the first child of the component that the tree holds for the item.
    auto* row = dynamic_cast<Midimessage_Pick_Component*> (picker.getTree().getItemComponent (item)->getChildComponent (0));
    ASSERT_NE (row, nullptr);

    EXPECT_EQ (row->getNameLabel().getText(), "CC 0");
    EXPECT_EQ (row->getNameLabel().getY(), 18);
    EXPECT_EQ (row->getNameLabel().getWidth(), row->getWidth() - 55);
    // Both start as true, so a false can only have been written by the label. A label that lets
    // clicks through leaves them to the row behind it, and a click on the text then counts as one
    // on the row.
    bool clicks = true, childClicks = true;
    row->getNameLabel().getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
}

TEST_F (MidiMessagePickerTest, PickThenUndoRestoresTheNodeAsItWas)
{
    const auto before = stateOf (*node);
    ASSERT_EQ (before.strings.size(), 2u);
    ASSERT_FALSE (before.instanceStrings.empty());
    // Carries the ratio over to the picked kinds. If 2 strings had 2 instances, the ratio would be
    // 1, so "CC 7" with one string must leave 1 instance and "NONE" with no strings must leave 0.
    const auto instancesPerString = before.instanceStrings.size() / before.strings.size();

    const KindCase cases[] = { { "CC 7", 1007, 1 }, { "NONE", -1, 0 }, { "Pitch Bend", MidiNode::pitchBend, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MidiMessagePicker picker (&controller, node);
        ASSERT_NE (select (picker, c.name), nullptr);

        EXPECT_TRUE (picker.pick());
        drain();
        // The new kind, the replaced strings and their instances must together form a single undo
        // step.
        EXPECT_EQ (undoSteps(), 1);
        auto picked = stateOf (*node);
        EXPECT_EQ (picked.kind, c.code);
        EXPECT_EQ ((int) picked.strings.size(), c.strings);
        EXPECT_EQ (picked.instanceStrings.size(), picked.strings.size() * instancesPerString);

        undo();
        EXPECT_TRUE (stateOf (*node) == before) << "kind, strings, tags, ranges and instances come back";

        commands().redo();
        drain();
        EXPECT_EQ (stateOf (*node).kind, c.code);
        // Brings the node back to its first state, and clearing the history below drops the redo
        // entry too, so the next case again counts from zero.
        undo();
        commands().getUndoManager().clearUndoHistory();
    }
}

TEST_F (MidiMessagePickerTest, PickingTheCurrentKindChangesNothingButIsAStep)
{
    const auto before = stateOf (*node);
    MidiMessagePicker picker (&controller, node);
    select (picker, "Note");

    EXPECT_TRUE (picker.pick());
    EXPECT_EQ (undoSteps(), 1);
    // Equality includes the string pointers, so picking the same kind again must not rebuild the
    // strings; that would lose the second string and the changed range.
    EXPECT_TRUE (stateOf (*node) == before);
}

TEST_F (MidiMessagePickerTest, NothingIsPickedWithoutARowOrANode)
{
    RecordingDialogs dialogs;
    MidiMessagePicker picker (&controller, node);
    ASSERT_NE (showDialog (picker), nullptr);

    EXPECT_FALSE (picker.pick()) << "no row selected";

    select (picker, "CC 7");
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.removeNode (node);
        // Once removed, the node belongs to the caller. It is declared after the lock and so
        // destroyed before it, which means the deletion happens with the model still locked.
        std::unique_ptr<Node> gone (node);
    }
    drain();
    // Drops whatever the removal recorded, so steps or pending commands counted below could only
    // come from pick().
    commands().commit();
    commands().getUndoManager().clearUndoHistory();

    // The row is still selected here, so the missing node is the only reason left to refuse.
    EXPECT_FALSE (picker.pick()) << "the node is gone";
    EXPECT_EQ (undoSteps(), 0);
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent()->getName(), "Pick MIDI message") << "the dialog stays";
    static_cast<juce::Component*> (juce::Component::getCurrentlyModalComponent())
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
    EXPECT_EQ (dialogs.resultCodes(), std::vector<int> { PickerDialog::dismissed });
}

TEST_F (MidiMessagePickerTest, TheButtonClosesWithAppliedAndEscapeWithNothing)
{
    RecordingDialogs dialogs;
    {
        MidiMessagePicker picker (&controller, node);
        auto* dialog = showDialog (picker);
        ASSERT_NE (dialog, nullptr);
        select (picker, "CC 7");
        // Called through the Component base, where keyPressed is public; being virtual, it still
        // reaches the dialog's own handling.
        static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (closed());
        EXPECT_EQ (node->getMessageType(), MidiNode::note) << "Escape applies nothing";
    }
    {
        // The first picker is destroyed at the end of its block, so this one is built fresh and
        // its empty selection shows that nothing is carried over.
        MidiMessagePicker picker (&controller, node);
        ASSERT_NE (showDialog (picker), nullptr);
        EXPECT_EQ (picker.getTree().getNumSelectedItems(), 0) << "a new picker starts unselected";
        select (picker, "CC 7");
        picker.getPickButton().triggerClick();
        EXPECT_TRUE (closed());
    }

    EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { PickerDialog::dismissed, PickerDialog::applied }));
    EXPECT_EQ (node->getMessageType(), 1007);
}

TEST_F (MidiMessagePickerTest, Screenshot)
{
    RecordingDialogs dialogs;
    MidiMessagePicker picker (&controller, node);
    auto* dialog = showDialog (picker);
    ASSERT_NE (dialog, nullptr);
    select (picker, "Pitch Bend");
    auto& tree = picker.getTree();
    waitForFirstRow (tree);
    dialog->setLookAndFeel (&lookAndFeel);
    writeScreenshot (*dialog, "midi-message-picker");
    // The look-and-feel belongs to the fixture, and a component must not keep using one beyond its
    // lifetime, so it is detached once the picture is taken.
    dialog->setLookAndFeel (nullptr);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
}
