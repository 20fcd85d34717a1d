/*
 * Checks the property panel of one AddressInstance: its rows for each direction, the state and
 * height of the expression row, and the moments at which it reads the model again. A test makes a
 * branch of the model with makeInstance, gives the instance to showPanel and then finds rows by
 * their names. The panel shows what it read when its rows were built, so tests that need a fresh
 * reading change its height to force a rebuild.
 */
#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/AddressInstancePropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/LabelPropertyComponent.h"
#include "Model/AddressInstance.h"
#include "Model/Node.h"
#include "Model/TypeTagString.h"

namespace
{
    constexpr int cell = 50;

    class AddressInstancePanelTest : public PanelsFixture
    {
    protected:
        // The panel was given pointers to the controller, the gui and the look and feel, so it
        // goes while the base class still has them.
        ~AddressInstancePanelTest() override { shown.reset(); }

        // Builds from the outside in: root, node, string, address, then the instance that joins
        // them. A second call in one test adds another "Osc" root and points node at the newer
        // "fader".
        AddressInstance* makeInstance (int direction)
        {
            auto* root = new NodeRoot ("Osc", 1, 3, &controller, true);
            model->insertNodeRoot (root, -1);
            node = new Node ("fader", Node::continuous, 3, &controller, true);
            root->insertSubNode (node, -1);
            auto* tts = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (tts);
            auto* address = addAddress (1);
            auto* ai = new AddressInstance (address, node, tts, "AI", &controller, direction);
            // Enters the instance in the address's own list; a test that deletes the instance has
            // to take it out of there again.
            address->addAddressInstance (ai);
            return ai;
        }

        // Replaces the panel of an earlier call, so a reference returned before is dead
        // afterwards. The bounds come last, when the instance is already set. The default height
        // of 1000 leaves the expression row 1000 - 9 * 50 = 550.
        AddressInstancePropertyPanel& showPanel (AddressInstance* ai, int height = 1000)
        {
            shown = std::make_unique<AddressInstancePropertyPanel> (&controller, &gui);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setAddressInstance (ai);
            shown->setBounds (0, 0, 400, height);
            return *shown;
        }

        juce::StringArray rows() { return rowNamesOf (shown->getPropertyPanel()); }
        juce::PropertyComponent* row (const juce::String& name) { return rowNamed (shown->getPropertyPanel(), name); }

        Node* node = nullptr;
        std::unique_ptr<AddressInstancePropertyPanel> shown;
    };
}

TEST_F (AddressInstancePanelTest, RowsOfEachDirection)
{
    struct Case
    {
        int direction;
        juce::StringArray rows;
    };

    // A source side gives six rows; a destination side gives eight, the extra two being the switch
    // and the expression itself.
    const Case cases[] = {
        { AddressInstance::sourceSide,
          { "Input A. Instance", "Name", "Mute Input", "R.C. Address", "Address Pattern", "Description" } },
        { AddressInstance::destinationSide,
          { "Output A. Instance", "Name", "Mute Output", "Use Expression", "Expression", "R.C. Address",
            "Address Pattern", "Description" } },
    };

    for (const auto& c : cases)
    {
        showPanel (makeInstance (c.direction));
        EXPECT_EQ (rows(), c.rows) << "direction " << c.direction;
        EXPECT_EQ (shown->getExpressionRow() != nullptr, c.direction != AddressInstance::sourceSide);
        // The cast is to a reference, so a row of another type throws std::bad_cast and fails the
        // test.
        EXPECT_TRUE (dynamic_cast<LabelPropertyComponent&> (*row ("Address Pattern")).getText().contains ("fader"));
        paintHeadless (*shown);
    }
}

TEST_F (AddressInstancePanelTest, TheExpressionRowFollowsUseExpressionAndItsUndo)
{
    auto* ai = makeInstance (AddressInstance::destinationSide);
    ai->getUseExpressionValue() = true;
    auto& panel = showPanel (ai);
    ASSERT_TRUE (panel.getExpressionRow()->isEnabled());

    dynamic_cast<BoolUndoablePropertyComponent&> (*row ("Use Expression")).setState (false);
    drain();
    EXPECT_FALSE (static_cast<bool> (ai->getUseExpressionValue().getValue()));
    EXPECT_FALSE (panel.getExpressionRow()->isEnabled());

    undo();
    EXPECT_TRUE (panel.getExpressionRow()->isEnabled());

    // No drain() follows this write, so the disabled row below has to come from the rebuild that
    // setSize causes, not from a change message.
    ai->getUseExpressionValue() = false;
    panel.setSize (400, 900);
    EXPECT_FALSE (panel.getExpressionRow()->isEnabled()) << "a rebuild reads the switch";
}

TEST_F (AddressInstancePanelTest, TheExpressionRowFillsThePanelButForNineCellsAndNeverLessThanOne)
{
    struct Case
    {
        int panelHeight, expressionHeight;
    };

    // With cells of 50, a height of 600 leaves 600 - 450 = 150. At 450 the remainder is 0 and at
    // 300 it is -150, and both are raised to one cell.
    const Case cases[] = {
        { 1000, 1000 - 9 * cell },
        { 600, 600 - 9 * cell },
        { 9 * cell, cell },       // nothing left
        { 300, cell },            // lower than nine cells
        { 0, cell },
    };

    auto& panel = showPanel (makeInstance (AddressInstance::destinationSide));

    for (const auto& c : cases)
    {
        panel.setSize (400, c.panelHeight);
        // The row is asked for again after each resize, because a rebuild may have replaced it.
        ASSERT_NE (panel.getExpressionRow(), nullptr);
        EXPECT_EQ (panel.getExpressionRow()->getPreferredHeight(), c.expressionHeight) << "panel " << c.panelHeight;
        paintHeadless (panel);
    }

    int total = 0;
    panel.setSize (400, 1000);

    for (auto* r : rowsOf (panel.getPropertyPanel()))
        total += r->getPreferredHeight();

    // Of the 950 in use the expression row takes 550, so the other rows share 400, which is eight
    // cells. The ninth cell subtracted from the panel's height is the free one.
    EXPECT_EQ (total, 1000 - cell) << "one cell stays free";
}

TEST_F (AddressInstancePanelTest, TheAddressPatternIsASnapshotUntilTheNextRebuild)
{
    auto* ai = makeInstance (AddressInstance::destinationSide);
    auto& panel = showPanel (ai);
    // Looks the row up on each call, so it also reads the right text after a rebuild.
    auto pattern = [this] { return dynamic_cast<LabelPropertyComponent&> (*row ("Address Pattern")).getText(); };
    const auto before = pattern();
    ASSERT_TRUE (before.contains ("fader"));

    node->getIDValue() = "knob";
    // Gives a pending update the chance to arrive; the unchanged text then shows that the row does
    // not follow the node's ID.
    drain();
    EXPECT_EQ (pattern(), before);

    panel.setSize (400, 990);
    EXPECT_TRUE (pattern().contains ("knob")) << pattern();
}

TEST_F (AddressInstancePanelTest, ADeletedInstanceKeepsTheRowsUntilTheNextRebuild)
{
    auto* ai = makeInstance (AddressInstance::sourceSide);
    auto& panel = showPanel (ai);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        // The instance leaves its address before it is deleted, so the address keeps no pointer to
        // it. The panel is not told.
        ai->getAddress()->removeAddressInstance (ai);
        delete ai;
    }
    drain();
    EXPECT_EQ (rows().size(), 6);

    // The rebuild must notice that its instance is gone and end with no rows at all.
    panel.setSize (400, 900);
    EXPECT_TRUE (rows().isEmpty());
}

TEST_F (AddressInstancePanelTest, Screenshot)
{
    auto* ai = makeInstance (AddressInstance::destinationSide);
    ai->getUseExpressionValue() = true;
    auto& panel = showPanel (ai, 700);
    drain();
    writePanelScreenshot (panel, "address-instance-panel");
}
