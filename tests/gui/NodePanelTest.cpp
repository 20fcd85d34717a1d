/*
 * Checks a property panel that shows a node's values as rows: which rows each kind of node gets,
 * how edits and undo pass between row and node, and what remains after the node is deleted. The
 * fixture builds a root of the wanted kind, optionally with a sub-node, and puts a panel on it. A
 * table of cases runs one test over the node kinds, while the other tests look up single rows by
 * name.
 */
#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PropertyPanels/NodePropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"

namespace
{
    const juce::StringArray commonRows { "Direction", "Behaviour", "Mute", "Position", "Pref. handling", "Description" };

    juce::StringArray withCommonRows (juce::StringArray rows)
    {
        // The rows are a copy, so the shared list stays unchanged. The common rows go last: a DMX
        // node's 2 own rows make 8 in all.
        rows.addArray (commonRows);
        return rows;
    }

    class NodePanelTest : public PanelsFixture
    {
    public:
        /** A root of the kind in the model, holding one sub-node of the sub kind. */
        template <typename Root, typename Sub>
        Node* inRoot (std::unique_ptr<Root> root, bool wantSub)
        {
            // The model is given a plain pointer, so the unique_ptr lets go first and the root
            // stays usable here.
            auto* raw = root.release();
            model->insertNodeRoot (raw, -1);

            if (! wantSub)
                return raw;

            auto* sub = new Sub ("Sub", Node::discrete, 3, &controller, true);
            raw->insertSubNode (sub, -1);
            return sub;
        }

        // These builders are public because the lambdas in the case table call them from outside
        // the class.
        Node* oscRoot (bool sub)  { return inRoot<NodeRoot, Node> (std::make_unique<NodeRoot> ("Osc", 1, 3, &controller, true), sub); }
        Node* midiRoot (bool sub) { return inRoot<MidiNodeRoot, MidiNode> (std::make_unique<MidiNodeRoot> ("Midi", 1, &controller, true), sub); }
        Node* dmxRoot (bool sub)  { return inRoot<DmxNodeRoot, DmxNode> (std::make_unique<DmxNodeRoot> ("Dmx", 3, &controller, true), sub); }

    protected:
        // The panel uses the fixture's controller and look-and-feel, so it has to go before they
        // do.
        ~NodePanelTest() override { shown.reset(); }

        NodePropertyPanel& showPanel (Node* node)
        {
            // Replaces any earlier panel, so a reference returned by a previous call is no longer
            // valid.
            shown = std::make_unique<NodePropertyPanel> (&controller, &gui);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setNode (node);
            shown->setBounds (0, 0, 400, 1000);
            return *shown;
        }

        // Names can repeat: a MIDI node has two "Override" rows, and the default skip gives the
        // one for the input channel.
        juce::PropertyComponent* row (const juce::String& name, int skip = 0)
        {
            return rowNamed (shown->getPropertyPanel(), name, skip);
        }

        /** The combo box of a choice row. */
        juce::ComboBox& choice (const juce::String& name)
        {
            auto* r = dynamic_cast<juce::ChoicePropertyComponent*> (row (name));
            jassert (r != nullptr);
            // A choice row holds its combo box as its first child. The name must belong to a
            // choice row, since the result is dereferenced.
            return *dynamic_cast<juce::ComboBox*> (r->getChildComponent (0));
        }

        juce::String shownChoice (const juce::String& name) { return choice (name).getText(); }

        std::unique_ptr<NodePropertyPanel> shown;
    };

    struct NodeCase
    {
        const char* what;
        // A function rather than a node, because the table is built before any fixture, and so any
        // model, exists.
        std::function<Node* (NodePanelTest&)> make;
        juce::StringArray rows;

        // GoogleTest finds this by argument-dependent lookup and prints the case's name in
        // messages instead of its raw bytes.
        friend void PrintTo (const NodeCase& c, std::ostream* os) { *os << c.what; }
    };

    const NodeCase nodeCases[] = {
        { "plain node", [] (NodePanelTest& t) { return t.oscRoot (true); },
          withCommonRows ({ "Node", "ID/Address Part" }) },
        { "OSC namespace root", [] (NodePanelTest& t) { return t.oscRoot (false); },
          withCommonRows ({ "Namespace", "Name", "Auto-Build" }) },
        { "MIDI root", [] (NodePanelTest& t) { return t.midiRoot (false); },
          withCommonRows ({ "MIDI Root Node", "Name" }) },
        { "MIDI node", [] (NodePanelTest& t) { return t.midiRoot (true); },
          withCommonRows ({ "MIDI Node", "Name", "MIDI Message", "Override", "Input Channel", "Override",
                            "Output Channel" }) },
        { "DMX root", [] (NodePanelTest& t) { return t.dmxRoot (false); },
          withCommonRows ({ "DMX Root Node", "Name" }) },
        { "DMX node", [] (NodePanelTest& t) { return t.dmxRoot (true); },
          withCommonRows ({ "DMX Node", "Name" }) },
    };
}

class NodePanelKinds : public NodePanelTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P (NodePanelKinds, RowsOfTheKind)
{
    showPanel (GetParam().make (*this));
    // Compares the order as well as the names.
    EXPECT_EQ (rowNamesOf (shown->getPropertyPanel()), GetParam().rows);
    paintHeadless (*shown);
}

// GoogleTest allows only letters, digits and underscores in these names, so "plain node" becomes
// "plain_node".
INSTANTIATE_TEST_SUITE_P (Kinds, NodePanelKinds, ::testing::ValuesIn (nodeCases),
                          [] (const auto& info) { return juce::String (info.param.what).replaceCharacter (' ', '_').toStdString(); });

TEST_F (NodePanelTest, ChannelRowsFollowTheirOverrides)
{
    auto* node = dynamic_cast<MidiNode*> (midiRoot (true));
    node->getInputOverrideValue() = false;
    node->getOutputOverrideValue() = false;
    auto& panel = showPanel (node);
    EXPECT_FALSE (panel.getInputChannelRow()->isEnabled());
    EXPECT_FALSE (panel.getOutputChannelRow()->isEnabled());
    // Taken after the panel is built, so only the edit below can account for a higher count.
    const int changes = owner.changeCount.load();

    dynamic_cast<BoolUndoablePropertyComponent&> (*row ("Override")).setState (true);
    drain();
    EXPECT_TRUE (panel.getInputChannelRow()->isEnabled());
    EXPECT_FALSE (panel.getOutputChannelRow()->isEnabled());
    EXPECT_GT (owner.changeCount.load(), changes);

    undo();
    EXPECT_FALSE (panel.getInputChannelRow()->isEnabled());
}

TEST_F (NodePanelTest, ChoicesShowTheStoredValues)
{
    auto* node = dynamic_cast<MidiNode*> (midiRoot (true));
    node->getControlTypeValue() = 4;
    node->getInputChannelValue() = 7;
    node->getOutputChannelValue() = 20;
    showPanel (node);

    EXPECT_EQ (shownChoice ("Pref. handling"), "Colour RGB(A)");
    EXPECT_EQ (shownChoice ("Input Channel"), "7");
    EXPECT_EQ (choice ("Output Channel").getSelectedItemIndex(), -1) << "outside 1 to 16";
}

TEST_F (NodePanelTest, NewOscRootBuildsAutomatically)
{
    showPanel (oscRoot (false));
    auto& autoBuild = dynamic_cast<BoolUndoablePropertyComponent&> (*row ("Auto-Build"));
    EXPECT_TRUE (autoBuild.getState());
}

TEST_F (NodePanelTest, ChoosingDiscreetIsOneUndoStep)
{
    auto* node = oscRoot (true);
    node->getContinuityValue() = 1;
    showPanel (node);
    // Closes off anything pending, so that it cannot join the step counted below.
    controller.getCommandManager().commit();
    const auto steps = undoSteps();

    choice ("Behaviour").setSelectedItemIndex (1, juce::sendNotificationSync);
    drain();
    controller.getCommandManager().commit();
    // The item at index 1 is stored as 2, so the stored values here are one above the list index.
    EXPECT_EQ (static_cast<int> (node->getContinuityValue().getValue()), 2);
    EXPECT_EQ (undoSteps(), steps + 1);

    undo();
    EXPECT_EQ (static_cast<int> (node->getContinuityValue().getValue()), 1);
}

TEST_F (NodePanelTest, Screenshot)
{
    auto& panel = showPanel (midiRoot (true));
    panel.setSize (400, 900);
    MessageLoop::pumpFor (30);   // the number fields show their values asynchronously
    writePanelScreenshot (panel, "node-panel-midi");
}

TEST_F (NodePanelTest, DeletedNodeKeepsTheRowsUntilTheNextRebuild)
{
    // Never put into the model, so the test owns it and can delete it while the panel still shows
    // it.
    auto loose = std::make_unique<MidiNode> ("Loose", Node::discrete, 3, &controller, true);
    auto& panel = showPanel (loose.get());
    const auto rows = rowNamesOf (panel.getPropertyPanel()).size();

    {
        const juce::ScopedLock sl (controller.getModelLock());
        loose.reset();
    }
    drain();
    EXPECT_EQ (rowNamesOf (panel.getPropertyPanel()).size(), rows);
    // Deletion alone does not rebuild the panel; this refresh finds the node gone and leaves no
    // rows.
    panel.refreshProperties();
    EXPECT_TRUE (rowNamesOf (panel.getPropertyPanel()).isEmpty());
}
