/*
 * Checks the picker that assigns a namespace root to an address: which roots it lists, which row
 * starts selected, how Pick, Clear and Escape end its dialog, and where its parts are laid out.
 * The fixture adds an OSC, a MIDI and a DMX root to the model; each test then builds a NodePicker
 * over an address or opens one through a property row. Results are read from the address, the undo
 * count and the recorded dialog codes, after drain() where queued work has to finish first.
 */
#include "PanelsFixture.h"
#include "PickerDialogSupport.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/NodePickNode.h"
#include "GUI/Components/PickerComponents/NodePicker.h"
#include "GUI/Components/PickerComponents/Node_Pick_NodeComponent.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickNodePropertyComponent.h"
#include "Model/Addresses/DmxAddress.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"

namespace
{
    class NodePickerTest : public PanelsFixture
    {
    protected:
        NodePickerTest()
        {
            osc = addRoot (std::make_unique<NodeRoot> ("Lights", Node::discrete, 3, &controller, true));
            midi = addRoot (std::make_unique<MidiNodeRoot> ("Keys", Node::discrete, &controller, true));
            dmx = addRoot (std::make_unique<DmxNodeRoot> ("Dimmers", 1, &controller, true));
        }

        // This body runs before the base class destructor, so the commands are dropped while
        // everything the base fixture owns still exists.
        ~NodePickerTest() override { controller.getCommandManager().clear(); }

        // The unique_ptr gives up ownership before the insert, so the returned pointer is for
        // looking at the node and must not be deleted by a test. Index -1 appends.
        Node* addRoot (std::unique_ptr<Node> root)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            auto* added = root.release();
            model->insertNodeRoot (added, -1);
            return added;
        }

        // Reads the direct children of the root item in display order, so comparing the result
        // checks order as well as content. The cast is not tested: every top row has to be a
        // NodePickNode.
        static juce::StringArray namesOf (NodePicker& picker)
        {
            juce::StringArray names;
            auto* root = picker.getTree().getRootItem();

            for (int i = 0; i < root->getNumSubItems(); ++i)
                names.add (dynamic_cast<NodePickNode*> (root->getSubItem (i))->getNode()->getName());

            return names;
        }

        // Matches by pointer, so roots of equal name are told apart. Returns nullptr when the
        // picker does not list the node.
        static NodePickNode* rowOf (NodePicker& picker, Node* node)
        {
            auto* root = picker.getTree().getRootItem();

            for (int i = 0; i < root->getNumSubItems(); ++i)
                if (auto* row = dynamic_cast<NodePickNode*> (root->getSubItem (i)); row->getNode() == node)
                    return row;

            return nullptr;
        }

        static juce::DialogWindow* showDialog (NodePicker& picker) { return showPickerDialog ("Pick Namespace", picker); }
        static bool closed() { return pickerDialogClosed(); }

        int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

        Node* osc = nullptr;
        Node* midi = nullptr;
        Node* dmx = nullptr;
    };

    // One row of the table of address kinds. The expected names come from a function because the
    // built-in DMX root depends on the direction of an address that exists only once the loop has
    // made it.
    struct KindCase
    {
        const char* what;
        int kind;
        std::function<juce::StringArray (Address&)> expected;
    };
}

TEST_F (NodePickerTest, OffersTheRootsThatFitTheAddressKind)
{
    auto* defaults = container.get();
    const KindCase cases[] = {
        { "OSC", Address::oscAddress, [] (Address&) { return juce::StringArray { "Lights" }; } },
        { "internal", Address::internalAddress, [] (Address&) { return juce::StringArray { "Lights" }; } },
        { "MIDI", Address::midiAddress, [&] (Address&) {
              return juce::StringArray { defaults->getDefaultMidiNamespace()->getName(), "Keys" }; } },
        { "DMX", Address::dmxAddress, [&] (Address& a) {
              auto* builtIn = defaults->getDefaultDmxNamespace (dynamic_cast<DmxAddress&> (a).getDirection());
              return juce::StringArray { builtIn->getName(), "Dimmers" }; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Declared ahead of the picker, so it is destroyed after it and the address outlives the
        // picker that points to it. Only the internal case fills it; the other addresses come from
        // addAddress().
        std::unique_ptr<InternalAddress> loose;
        auto* address = c.kind == Address::internalAddress
                            ? (loose = std::make_unique<InternalAddress> ("Loose", &controller, false)).get()
                            : addAddress (c.kind);
        NodePicker picker (&controller, address);
        // For a MIDI address this expects the built-in MIDI namespace first and "Keys" second,
        // with neither "Lights" nor "Dimmers" in the list.
        EXPECT_EQ (namesOf (picker), c.expected (*address));
    }
}

TEST_F (NodePickerTest, SelectorsNodeIsSelectedAndRowsShowTheRoot)
{
    auto* address = addAddress (Address::oscAddress);
    // The selection is made before the picker exists, and no row is clicked afterwards, so a
    // selected row can only come from the picker taking over the selector's node.
    controller.getSelector().selectNode (osc);
    NodePicker picker (&controller, address);
    picker.getTree().setBounds (0, 0, 500, 500);
    MessageLoop::pumpFor (10); // the tree lays out its rows

    auto* row = rowOf (picker, osc);
    ASSERT_NE (row, nullptr);
    EXPECT_TRUE (row->isSelected());
    EXPECT_EQ (picker.getTree().getNumSelectedItems(), 1);

    // The tree's component for an item wraps the row's own component, which is its first child.
    auto* shown = dynamic_cast<Node_Pick_NodeComponent*> (picker.getTree().getItemComponent (row)->getChildComponent (0));
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getNameLabel().getText(), "Lights");
    EXPECT_EQ (shown->getPathLabel().getText(), osc->getPathValue().toString());
    EXPECT_EQ (shown->getDirectionLabel().getText(), "Bidirectional");
    EXPECT_EQ (shown->getPathLabel().getY(), 18);
    EXPECT_EQ (shown->getDirectionLabel().getY(), 33);
}

TEST_F (NodePickerTest, PickAndClearAreOneStepEachClosingWithApplied)
{
    RecordingDialogs dialogs;
    auto* address = addAddress (Address::oscAddress);
    auto* ownRoot = address->getNode();
    // Making the address may have left steps behind; with the history emptied, the counts of 1 and
    // 2 below belong to Pick and Clear alone.
    controller.getCommandManager().getUndoManager().clearUndoHistory();
    {
        // The picker lives in its own block and is gone before drain(), so whatever the pick left
        // queued has to finish without it.
        NodePicker picker (&controller, address);
        ASSERT_NE (showDialog (picker), nullptr);
        rowOf (picker, osc)->setSelected (true, true);
        picker.getPickButton().triggerClick();
        EXPECT_TRUE (closed());
    }
    drain();
    EXPECT_EQ (address->getNode(), osc);
    EXPECT_EQ (undoSteps(), 1);
    {
        NodePicker picker (&controller, address);
        ASSERT_NE (showDialog (picker), nullptr);
        picker.getClearButton().triggerClick();
        EXPECT_TRUE (closed());
    }
    drain();
    EXPECT_EQ (address->getNode(), nullptr);
    EXPECT_EQ (undoSteps(), 2);
    EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { PickerDialog::applied, PickerDialog::applied }));

    // The address went from its own root to osc and then to no root. Two undos walk that back one
    // value at a time, which shows that each button made a separate step.
    undo();
    EXPECT_EQ (address->getNode(), osc);
    undo();
    EXPECT_EQ (address->getNode(), ownRoot);
}

TEST_F (NodePickerTest, EscapeAndAMissingRowOrAddressApplyNothing)
{
    RecordingDialogs dialogs;
    // The test owns this address itself, so that it can destroy it later while a picker still
    // refers to it.
    auto loose = std::make_unique<InternalAddress> ("Loose", &controller, false);
    auto* address = loose.get();
    auto* ownRoot = address->getNode();

    NodePicker picker (&controller, address);
    auto* dialog = showDialog (picker);
    ASSERT_NE (dialog, nullptr);
    // A refused pick leaves the dialog open, which is why the Escape below can still be sent to
    // the same window.
    EXPECT_FALSE (picker.pick()) << "no row selected";

    rowOf (picker, osc)->setSelected (true, true);
    // keyPressed is virtual, so the call through Component still reaches the window's own key
    // handling.
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
    EXPECT_EQ (address->getNode(), ownRoot);

    // The same picker is shown a second time, and now its address is destroyed under the open
    // dialog. The model lock is held for the deletion, as for other changes to the model.
    ASSERT_NE (showDialog (picker), nullptr);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        loose.reset();
    }
    drain();
    EXPECT_FALSE (picker.pick()) << "the address is gone";
    EXPECT_FALSE (picker.clear());
    // Neither a finished step nor a pending command may remain: both calls have to give up before
    // they queue anything.
    EXPECT_EQ (undoSteps(), 0);
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
    static_cast<juce::Component*> (juce::Component::getCurrentlyModalComponent())
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
    EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { PickerDialog::dismissed, PickerDialog::dismissed }));
}

TEST_F (NodePickerTest, TheRowsNextPickerListsTheModelAsItIsThen)
{
    RecordingDialogs dialogs;
    auto* address = addAddress (Address::oscAddress);
    auto& row = show (std::make_unique<PickNodePropertyComponent> ("Namespace", address, &controller));

    row.getPickButton().triggerClick();
    // The dialog opens some time after the click, so the loop is pumped until a modal component
    // appears, for at most 2000 ms.
    MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
    auto* first = dynamic_cast<NodePicker*> (row.getPicker());
    ASSERT_NE (first, nullptr);
    EXPECT_FALSE (namesOf (*first).contains ("Later"));
    static_cast<juce::Component*> (juce::Component::getCurrentlyModalComponent())
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (closed());

    addRoot (std::make_unique<NodeRoot> ("Later", Node::discrete, 3, &controller, true));
    row.getPickButton().triggerClick();
    MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
    // The picker is fetched from the row again after the second click, because the first one
    // belonged to a dialog that has closed. "Later" was added in between, so a list kept from the
    // first opening would fail here.
    auto* second = dynamic_cast<NodePicker*> (row.getPicker());
    ASSERT_NE (second, nullptr);
    EXPECT_TRUE (namesOf (*second).contains ("Later"));
    static_cast<juce::Component*> (juce::Component::getCurrentlyModalComponent())
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
    panel.clear();
}

TEST_F (NodePickerTest, TouchModeDoublesTheButtons)
{
    auto* address = addAddress (Address::oscAddress);

    for (const bool touch : { false, true })
    {
        SCOPED_TRACE (touch ? "touch" : "mouse");
        controller.setMouseTouchEnabled (touch);
        NodePicker picker (&controller, address);
        // No window lays the picker out in this test, so resized() is called directly.
        picker.resized();
        // With 25 the tree is 525 high and the buttons start at y 525; with 50 the tree is 500
        // high and they start at y 500. The outer size stays 500 by 550 in both modes.
        const int bh = touch ? 50 : 25;

        EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (0, 0, 500, 550));
        EXPECT_EQ (picker.getTree().getBounds(), juce::Rectangle<int> (0, 0, 500, 550 - bh));
        EXPECT_EQ (picker.getPickButton().getBounds(), juce::Rectangle<int> (0, 550 - bh, 250, bh));
        EXPECT_EQ (picker.getClearButton().getBounds(), juce::Rectangle<int> (250, 550 - bh, 250, bh));
    }

    // The loop ends in touch mode, so the switch is turned off again.
    controller.setMouseTouchEnabled (false);
}

TEST_F (NodePickerTest, Screenshot)
{
    RecordingDialogs dialogs;
    auto* address = addAddress (Address::oscAddress);
    NodePicker picker (&controller, address);
    auto* dialog = showDialog (picker);
    ASSERT_NE (dialog, nullptr);
    rowOf (picker, osc)->setSelected (true, true);
    auto& tree = picker.getTree();
    waitForFirstRow (tree);
    // A component does not own its look-and-feel, so the dialog gets it just for the picture and
    // lets go of it before closing.
    dialog->setLookAndFeel (&lookAndFeel);
    writeScreenshot (*dialog, "node-picker");
    dialog->setLookAndFeel (nullptr);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (closed());
}
