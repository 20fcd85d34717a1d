/*
 * Checks which rows the type-tag property panel builds for a tag, which of them can be edited, and
 * when they are built again. A test makes a node in an OSC, MIDI or DMX namespace, puts a tag on
 * it, and gives both to showPanel, which replaces the panel of the fixture. Rows are looked up by
 * name in the current panel, so a lookup after a rebuild finds the new ones. Edits go through the
 * rows' own controls, which brings the undo steps and the panel's response into the same test. The
 * panel for a whole type tag string gets one short test.
 */
#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/NumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/TypeTagPropertyPanel.h"
#include "GUI/Components/PropertyPanels/TypeTagStringPropertyPanel.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Program/ValueChanger.h"

namespace
{
    const juce::StringArray rangeRows { "Use Ranges", "From-Default-To", "Clip" };

    juce::StringArray tagRows (const juce::StringArray& typeRows)
    {
        // "Type Tag" stands twice in the list, first and third; the third row is the one that
        // holds the type choice.
        juce::StringArray rows { "Type Tag", "Name", "Type Tag" };
        rows.addArray (typeRows);
        rows.add ("Description");
        return rows;
    }

    class TypeTagPanelTest : public PanelsFixture
    {
    protected:
        // The panel goes while the controller, gui and look and feel of the base fixture still
        // exist.
        ~TypeTagPanelTest() override { shown.reset(); }

        enum Kind { osc, midi, dmx };

        // Each call adds a new namespace root with one sub-node to the model, so a test that calls
        // it twice has two roots.
        Node* nodeOf (Kind kind)
        {
            Node* root = nullptr;
            Node* sub = nullptr;

            if (kind == osc)
            {
                auto* r = new NodeRoot ("Osc", 1, 3, &controller, true);
                model->insertNodeRoot (r, -1);
                sub = new Node ("Sub", Node::discrete, 3, &controller, true);
                r->insertSubNode (sub, -1);
                root = r;
            }
            else if (kind == midi)
            {
                auto* r = new MidiNodeRoot ("Midi", 1, &controller, true);
                model->insertNodeRoot (r, -1);
                sub = new MidiNode ("Sub", Node::discrete, 3, &controller, true);
                r->insertSubNode (sub, -1);
                root = r;
            }
            else
            {
                auto* r = new DmxNodeRoot ("Dmx", 3, &controller, true);
                model->insertNodeRoot (r, -1);
                sub = new DmxNode ("Sub", Node::discrete, 3, &controller, true);
                r->insertSubNode (sub, -1);
                root = r;
            }

            juce::ignoreUnused (root);
            return sub;
        }

        // A null node puts the tag on a new OSC sub-node, so the tag has a string and a node even
        // when the panel is shown without one. The type is set before the tag joins its string.
        TypeTag* tagOn (Node* node, const juce::String& type)
        {
            auto* tts = new TypeTagString ("Sig", &controller, true);
            (node != nullptr ? node : nodeOf (osc))->addTypeTagString (tts);
            auto* tag = new TypeTag (0, "x", &controller);
            tag->setType (type);
            tts->addTypeTag (tag);
            return tag;
        }

        TypeTagPropertyPanel& showPanel (TypeTag* tag, Node* node)
        {
            // The assignment destroys the previous panel, so a reference returned by an earlier
            // call must not be used after this.
            shown = std::make_unique<TypeTagPropertyPanel> (&controller, &gui);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setTypeTag (tag, node);
            shown->setBounds (0, 0, 400, 800);
            return *shown;
        }

        juce::StringArray rows() { return rowNamesOf (shown->getPropertyPanel()); }
        // The skip says how many rows of that name to pass over: row ("Type Tag", 1) is the second
        // one.
        juce::PropertyComponent* row (const juce::String& name, int skip = 0)
        {
            return rowNamed (shown->getPropertyPanel(), name, skip);
        }

        juce::ComboBox& typeChoice()
        {
            // Needs a shown tag, and a combo box as the first child of the second "Type Tag" row.
            // It is looked up anew at each call because a rebuild makes new rows.
            return *dynamic_cast<juce::ComboBox*> (row ("Type Tag", 1)->getChildComponent (0));
        }

        // Works for tags with a range row alone; for the others the row is not there to be
        // dereferenced. Both fields of the range row are expected to share a kind, and the first
        // one is read.
        int rangeKind()
        {
            return dynamic_cast<NumberPropertyComponent&> (*row ("From-Default-To")).getField (0)
                       .getValueChanger().getValueKind();
        }

        std::unique_ptr<TypeTagPropertyPanel> shown;
    };
}

TEST_F (TypeTagPanelTest, RowsOfEachType)
{
    struct Case
    {
        const char* type;
        juce::StringArray typeRows;
        // A 0 means that the type has no range row, which keeps rangeKind() from being called for
        // it.
        int rangeKind;
    };

    const Case cases[] = {
        { "f", rangeRows, 2 },
        { "i", rangeRows, 3 },
        { "T", rangeRows, 1 },
        { "s", { "Default Value" }, 0 },
        { "B", { "Default" }, 0 },
        { "N", {}, 0 },
        { "b", {}, 0 },
        { "t", {}, 0 },
        { "I", {}, 0 },
    };

    for (const auto& c : cases)
    {
        showPanel (tagOn (nullptr, c.type), nodeOf (osc));
        EXPECT_EQ (rows(), tagRows (c.typeRows)) << c.type;

        if (c.rangeKind != 0)
            EXPECT_EQ (rangeKind(), c.rangeKind) << c.type;

        // Nothing is expected of the picture; this runs the painting code once for each type.
        paintHeadless (*shown);
    }
}

TEST_F (TypeTagPanelTest, OnlyAnOscNamespaceOrNoNodeLetsTheTypeAndRangeBeEdited)
{
    struct Case
    {
        const char* what;
        // A function, so that each namespace is added to the model in the round that uses it and
        // not when the table is built.
        std::function<Node*()> node;
        bool editable;
    };

    const Case cases[] = {
        { "OSC", [this] { return nodeOf (osc); }, true },
        { "MIDI", [this] { return nodeOf (midi); }, false },
        { "DMX", [this] { return nodeOf (dmx); }, false },
        { "no node", [] { return nullptr; }, true },
    };

    for (const auto& c : cases)
    {
        auto* node = c.node();
        auto* tag = tagOn (node, "f");
        // Ranges are on in each case. With them off the range rows would be disabled for that
        // reason, and the effect of the namespace could not be seen.
        tag->setUseRanges (true);
        auto& panel = showPanel (tag, node);
        ASSERT_EQ (rows(), tagRows (rangeRows)) << c.what;
        EXPECT_EQ (row ("Type Tag", 1)->isEnabled(), c.editable) << c.what;
        EXPECT_EQ (row ("Use Ranges")->isEnabled(), c.editable) << c.what;
        EXPECT_EQ (panel.getRangeRow()->isEnabled(), c.editable) << c.what;
        EXPECT_EQ (panel.getClipRow()->isEnabled(), c.editable) << c.what;
        EXPECT_TRUE (row ("Name")->isEnabled()) << c.what;
    }
}

TEST_F (TypeTagPanelTest, UseRangesSwitchesTheRangeRows)
{
    auto* node = nodeOf (osc);
    auto* tag = tagOn (node, "f");
    tag->setUseRanges (false);
    auto& panel = showPanel (tag, node);
    EXPECT_FALSE (panel.getRangeRow()->isEnabled());
    EXPECT_FALSE (panel.getClipRow()->isEnabled());

    // Set through the row and not on the tag, so that the change is undoable and undo() can take
    // it back.
    dynamic_cast<BoolUndoablePropertyComponent&> (*row ("Use Ranges")).setState (true);
    drain();
    EXPECT_TRUE (static_cast<bool> (tag->getUseRangesValue().getValue()));
    EXPECT_TRUE (panel.getRangeRow()->isEnabled());
    EXPECT_TRUE (panel.getClipRow()->isEnabled());

    undo();
    EXPECT_FALSE (panel.getRangeRow()->isEnabled());
}

TEST_F (TypeTagPanelTest, ChoosingATypeIsOneUndoStepAndRebuildsForIt)
{
    auto* node = nodeOf (osc);
    auto* tag = tagOn (node, "s");
    auto& panel = showPanel (tag, node);
    // Closes the undo step left open by the set-up. Otherwise the type change could join it and
    // the count would not go up by one.
    controller.getCommandManager().commit();
    const auto steps = undoSteps();
    const auto builds = panel.getNumRebuilds();

    // The synchronous notification runs the change handler inside this call; the rebuild follows
    // in the drain.
    typeChoice().setSelectedItemIndex (1, juce::sendNotificationSync);   // "i: Integer"
    drain();
    controller.getCommandManager().commit();
    EXPECT_EQ (tag->getType(), "i");
    EXPECT_EQ (undoSteps(), steps + 1);
    // From "s" to "i" the default-value row gives way to three range rows, yet the panel builds
    // once.
    EXPECT_EQ (panel.getNumRebuilds(), builds + 1);
    ASSERT_EQ (rows(), tagRows (rangeRows));
    EXPECT_EQ (rangeKind(), 3);
    EXPECT_EQ (typeChoice().getText(), "i: Integer");

    undo();
    EXPECT_EQ (tag->getType(), "s");
    EXPECT_EQ (rows(), tagRows ({ "Default Value" }));
    EXPECT_EQ (typeChoice().getText(), "s: String");
}

TEST_F (TypeTagPanelTest, ADeletedTagKeepsTheRowsUntilTheNextRebuild)
{
    // The tag belongs to the test and to no string, so it can be deleted while the panel still
    // shows it.
    auto loose = std::make_unique<TypeTag> (0, "Loose", &controller);
    loose->setType ("f");
    auto& panel = showPanel (loose.get(), nullptr);
    {
        // The inner block gives the lock back before the queue is drained.
        const juce::ScopedLock sl (controller.getModelLock());
        loose.reset();
    }
    drain();
    EXPECT_EQ (rows(), tagRows (rangeRows));

    panel.refreshProperties();
    // The refresh finds that the tag is gone and leaves the panel without rows.
    EXPECT_TRUE (rows().isEmpty());
}

TEST_F (TypeTagPanelTest, ATypeTagStringShowsItsNameAndDescription)
{
    auto* tts = new TypeTagString ("Sig", &controller, true);
    nodeOf (osc)->addTypeTagString (tts);
    TypeTagStringPropertyPanel panel (&controller, &gui);
    panel.setLookAndFeel (&lookAndFeel);
    panel.setTypeTagString (tts);
    panel.setBounds (0, 0, 400, 400);
    EXPECT_EQ (rowNamesOf (panel.getPropertyPanel()), juce::StringArray ({ "Type Tag String", "Name", "Description" }));
    paintHeadless (panel);
    panel.setLookAndFeel (nullptr);
}

TEST_F (TypeTagPanelTest, Screenshot)
{
    auto* node = nodeOf (osc);
    auto* tag = tagOn (node, "f");
    tag->setUseRanges (true);
    // An upper end of 127 and ranges switched on make the picture show the range rows enabled and
    // filled.
    tag->setRangeTo (127.0);
    auto& panel = showPanel (tag, node);
    panel.setSize (400, 500);
    MessageLoop::pumpFor (30);   // the number fields show their values asynchronously
    writePanelScreenshot (panel, "type-tag-panel");
}
