/*
 * Checks the property panel's layout and scrolling, and the rows that edit model values as text,
 * numbers or toggles. The layout tests swap in settings with another cell size and compare exact
 * bounds. The editing tests change a row, then look at the model value and the number of undo
 * steps, since an edit by the user should file one step and a change made directly in the model
 * none.
 */
#include "PropertyRowsFixture.h"
#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/MultiBoolPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/NumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/SingleNumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TextUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/Components/PropertyPanels/QelPropertyPanel.h"

namespace
{
    /** Clicks the button as the user does: the click arrives through the message loop. */
    void click (juce::Button& button)
    {
        button.triggerClick();
        MessageLoop::pumpFor (20);
    }

    /** A panel of n title rows of the given height. */
    class RowsPanel : public QelPropertyPanel
    {
    public:
        RowsPanel (Controller* c, GuiFactory* g, int rows, int rowHeight) : QelPropertyPanel (c, g)
        {
            // The rows are created here and handed to the panel, and nothing in this class deletes
            // them. The height is set before a row is added, so the panel lays it out with that
            // height from the start.
            juce::Array<juce::PropertyComponent*> list;

            for (int i = 0; i < rows; ++i)
            {
                auto* row = new TitlePropertyComponent ("Row " + juce::String (i), c, g, 0xff3f3f3f);
                row->setPreferredHeight (rowHeight);
                list.add (row);
            }

            propertyPanel.addProperties (list);
        }
    };

    class PropertyPanelTest : public PropertyRowsFixture
    {
    protected:
        // The controller goes back to the fixture's settings before the member holding the
        // replacement is destroyed, so it never points at a deleted model.
        ~PropertyPanelTest() override { controller.setSettingsModel (&settings); }

        void setCell (int cell, bool touch)
        {
            juce::XmlElement element ("Whatever");
            element.setAttribute ("cellSize", cell);
            // Assigning sized deletes the model of an earlier call, so the controller is moved off
            // it first. This makes it possible to call setCell repeatedly in one test.
            controller.setSettingsModel (&settings);
            sized = std::make_unique<SettingsModel> (element);
            controller.setSettingsModel (sized.get());
            sized->getMouseTouchSwitchValue() = touch;
        }

        std::unique_ptr<SettingsModel> sized;

        // The height is fixed at 25, so a drag made from these points is purely horizontal.
        static ValueChanger::Pointer at (float x) { return { { x, 25.0f }, true, false, 1 }; }

        /** A drag in the field from x 0 to x, then the release. */
        static void drag (ValueComponent& field, float x)
        {
            auto& changer = field.getValueChanger();
            changer.handleMouseDown (at (0.0f));
            changer.handleMouseDrag (at (x));
            changer.handleMouseUp (at (x), true, false);
        }
    };
}

// The rows get the panel's height less one cell. If they need more, the buttons take a strip below
// them, half a cell high with the mouse and a whole cell with touch, and the rows shrink by that
// strip.
TEST_F (PropertyPanelTest, ButtonsShowOnlyWhenTheRowsDoNotFit)
{
    struct Case { int cell; bool touch; int rows; bool buttons; int panelHeight; int buttonHeight; };

    // Eight rows of 50 need 400 but have only 350, so with the mouse 25 goes to the buttons and
    // 325 is left; with touch it is 50 and 300. A cell of 45 leaves 355, and its half, cut to 22,
    // leaves 333.
    for (auto c : { Case { 50, false, 7, false, 350, 0 },   // 350 fits into 400 less a cell
                    Case { 50, false, 8, true, 325, 25 }, Case { 50, true, 8, true, 300, 50 },
                    Case { 45, false, 9, true, 333, 22 } })
    {
        setCell (c.cell, c.touch);
        RowsPanel rows (&controller, &gui, c.rows, 50);
        rows.setBounds (0, 0, 300, 400);

        EXPECT_EQ (rows.getUpButton().isVisible(), c.buttons) << c.rows;
        EXPECT_EQ (rows.getDownButton().isVisible(), c.buttons) << c.rows;
        EXPECT_EQ (rows.getPropertyPanel().getBounds(), juce::Rectangle<int> (0, 0, 300, c.panelHeight)) << c.rows;

        if (c.buttons)
        {
            // The strip starts where the rows end, at 400 - 50 - 25 = 325 in the second case. Each
            // button takes half the width of 300 and is inset by one pixel on all sides, hence 148
            // wide at x 1 and 151.
            const auto top = 400 - c.cell - c.buttonHeight;
            EXPECT_EQ (rows.getUpButton().getBounds(), juce::Rectangle<int> (1, top + 1, 148, c.buttonHeight - 2));
            EXPECT_EQ (rows.getDownButton().getBounds(), juce::Rectangle<int> (151, top + 1, 148, c.buttonHeight - 2));
        }
    }
}

// Half of 45 is cut to 22 and not rounded up to 23. The button is two pixels lower than its strip
// because of the inset, which the check adds back.
TEST_F (PropertyPanelTest, AnOddCellGivesTruncatedTitleAndButtonHeights)
{
    setCell (45, false);
    TitlePropertyComponent title ("Title", &controller, &gui, 0xff3f3f3f);
    RowsPanel rows (&controller, &gui, 20, 45);
    rows.setBounds (0, 0, 300, 400);

    EXPECT_EQ (title.getPreferredHeight(), 22);
    EXPECT_EQ (rows.getUpButton().getHeight() + 2, 22);
}

TEST_F (PropertyPanelTest, UpAndDownScrollByOneCellWithinTheRows)
{
    RowsPanel rows (&controller, &gui, 10, 50);   // 500 high in a view of 325
    rows.setBounds (0, 0, 300, 400);
    auto& view = rows.getPropertyPanel().getViewport();

    // Already at the top, so Up must not scroll to a negative position.
    click (rows.getUpButton());
    EXPECT_EQ (view.getViewPositionY(), 0);

    click (rows.getDownButton());
    EXPECT_EQ (view.getViewPositionY(), 50);

    // From 50, ten more steps of 50 would reach 550, but the view stops at 175, where the last row
    // touches its lower edge.
    for (int i = 0; i < 10; ++i)
        click (rows.getDownButton());

    EXPECT_EQ (view.getViewPositionY(), 500 - 325);
}

TEST_F (PropertyPanelTest, ATextRowEditsItsModelValueAsOneStep)
{
    auto& description = transport().getDescriptionValue();
    // The panel has no rows, as it is needed only for createTextRow.
    RowsPanel rows (&controller, &gui, 0, 50);
    auto row = rows.createTextRow ("Description", 75, &transport(), description, true);
    EXPECT_EQ (row->getPreferredHeight(), 75);

    row->setText ("typed");
    // The edit is checked after the queues have been drained, both for the model value and for the
    // step filed.
    drain();
    EXPECT_EQ (description.toString(), "typed");
    EXPECT_EQ (undoSteps(), 1);

    undo();
    EXPECT_EQ (description.toString(), "");
    EXPECT_EQ (row->getText(), "");
}

//==============================================================================
TEST_F (PropertyPanelTest, NumberAndToggleRowsLayOutTheirColumnsFromTheRight)
{
    // Two columns share the width of 300, so each starts 150 to the left of the next. A field is
    // 50 wide at the right end of its column and its label takes 99 before it, leaving a gap of
    // one pixel: 150 to 249, then 250.
    juce::Array<juce::Value> values { modelValue (1.0), modelValue (2.0) };
    auto& numbers = show (std::make_unique<NumberPropertyComponent> (values, "Position", juce::StringArray { "X", "Y" },
                                                                     juce::Array<int> { 2, 2 }, &controller));
    numbers.setBounds (0, 0, 300, 50);
    EXPECT_EQ (numbers.getField (1).getBounds(), juce::Rectangle<int> (250, 10, 50, 50));
    EXPECT_EQ (numbers.getLabel (1).getBounds(), juce::Rectangle<int> (150, 10, 99, 50));
    EXPECT_EQ (numbers.getField (0).getBounds(), juce::Rectangle<int> (100, 10, 50, 50));
    EXPECT_EQ (numbers.getLabel (0).getBounds(), juce::Rectangle<int> (0, 10, 99, 50));

    // Toggle columns are 150 apart too, but the label is 100 wide and ends 3 pixels before its
    // button: 157 to 257, then 260.
    juce::Array<juce::Value> flags { modelValue (false), modelValue (true) };
    auto& toggles = show (std::make_unique<MultiBoolPropertyComponent> (flags, "Mute", juce::StringArray { "Input", "Output" },
                                                                        &controller));
    toggles.setBounds (0, 0, 300, 50);
    EXPECT_EQ (toggles.getButton (1).getBounds(), juce::Rectangle<int> (260, 10, 50, 50));
    EXPECT_EQ (toggles.getLabel (1).getBounds(), juce::Rectangle<int> (157, 10, 100, 50));
    EXPECT_EQ (toggles.getButton (0).getBounds(), juce::Rectangle<int> (110, 10, 50, 50));
    EXPECT_EQ (toggles.getLabel (0).getBounds(), juce::Rectangle<int> (7, 10, 100, 50));
    EXPECT_FALSE (toggles.getButton (0).getToggleState());
    EXPECT_TRUE (toggles.getButton (1).getToggleState());
}

// Two flags get just one label, which also checks that a missing label is left empty and does not
// stop the row from being built.
TEST_F (PropertyPanelTest, AToggleClickIsOneStepUnlessItChangesNothingOrAnUndoRuns)
{
    juce::Array<juce::Value> flags { modelValue (false), modelValue (true) };
    auto& toggles = show (std::make_unique<MultiBoolPropertyComponent> (flags, "Mute", juce::StringArray { "Input" },
                                                                        &controller));
    auto& input = toggles.getButton (0);

    // The synchronous notification runs the button's click handling before the next line, so the
    // flag can be read straight away.
    input.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (static_cast<bool> (flags[0].getValue()));
    EXPECT_EQ (undoSteps(), 1);

    toggles.getButton (1).setToggleState (true, juce::sendNotificationSync);   // already on
    EXPECT_EQ (undoSteps(), 1);

    // Sets the flag by hand to stand for a running undo. The toggle must then leave the model at
    // true and file nothing, as a step filed now would mix with the undo itself.
    controller.getCommandManager().setUndoRedoInProgress (true);
    input.setToggleState (false, juce::sendNotificationSync);
    controller.getCommandManager().setUndoRedoInProgress (false);
    EXPECT_TRUE (static_cast<bool> (flags[0].getValue()));
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_TRUE (toggles.getLabel (1).getText().isEmpty());   // fewer labels than values

    // The undo must reach the button as well as the model, or the row would go on showing the old
    // state.
    undo();
    EXPECT_FALSE (static_cast<bool> (flags[0].getValue()));
    EXPECT_FALSE (input.getToggleState());
}

TEST_F (PropertyPanelTest, ANumberRowSharesTheModelValue)
{
    juce::Array<juce::Value> values { modelValue (1.5), modelValue (3) };
    auto& numbers = show (std::make_unique<NumberPropertyComponent> (values, "Position", juce::StringArray { "X" },
                                                                     juce::Array<int> { 2 }, &controller));
    EXPECT_EQ (numbers.getField (1).getValueChanger().getValueKind(), 0);   // fewer kinds than values

    numbers.setBounds (0, 0, 300, 50);
    // The field is 50 wide, so 25 pixels add 0.5 and 1.5 becomes 2.0. The result lies above the
    // default range, which sets the drag's scale here but does not clamp the value.
    drag (numbers.getField (0), 25.0f);   // half the field on the default range 0..1
    EXPECT_DOUBLE_EQ (static_cast<double> (values[0].getValue()), 2.0);

    values.getReference (0) = 4.0;   // a model change: no step
    EXPECT_EQ (undoSteps(), 1);

    // The step holds the value from before the drag, so undo gives 1.5 even though the model was
    // set to 4.0 in between.
    undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (values[0].getValue()), 1.5);
    EXPECT_DOUBLE_EQ (static_cast<double> (numbers.getField (0).getValueChanger().getValueObject().getValue()), 1.5);
}

// The limits apply to the user's drags and not to what the model holds. Merely showing a value
// must therefore neither clamp it nor file a step.
TEST_F (PropertyPanelTest, ASingleNumberShowsOutOfRangeModelValuesWithoutRewritingThem)
{
    struct Case { juce::var stored; double minimum, maximum; int kind; };

    // The stored values lie above the maximum, below the minimum, and below the minimum of a whole
    // number range.
    for (auto c : { Case { 10.0, 0.166, 4.166, 2 }, Case { 0.01, 0.166, 4.166, 2 }, Case { 0, 1.0, 200.0, 3 } })
    {
        auto value = modelValue (c.stored);
        auto& row = show (std::make_unique<SingleNumberPropertyComponent> (value, "Speed:", "Multiplier: ", &controller,
                                                                           c.kind, c.minimum, c.maximum));
        // Drained both before and after the refresh, so a delayed rewrite from building the row or
        // from refreshing it would show up in the checks.
        drain();
        row.refresh();
        drain();

        EXPECT_EQ (value.getValue(), c.stored) << c.stored.toString();
        EXPECT_EQ (row.getField().getValueChanger().getValueObject().getValue(), c.stored) << c.stored.toString();
        EXPECT_EQ (undoSteps(), 0);
        // Removes the row before the next case adds its own; the reference to it must not be used
        // after this.
        panel.clear();
    }
}

TEST_F (PropertyPanelTest, ASingleNumberDragIsSlowClampedAndOneStepOnTheModel)
{
    auto& speed = transport().getPlaybackSpeedValue();
    auto& row = show (std::make_unique<SingleNumberPropertyComponent> (speed, "Speed:", "Multiplier: ", &controller, 2,
                                                                       static_cast<double> (0.166f),
                                                                       static_cast<double> (4.166f)));
    row.setBounds (0, 0, 300, 50);
    const auto span = static_cast<double> (4.166f) - static_cast<double> (0.166f);

    // Half the width of a span of about 4.0 would be 2.0, and a tenth of that is 0.2, so the speed
    // goes from 1.0 to about 1.2.
    drag (row.getField(), 25.0f);   // half the field's width, at a tenth of the speed
    EXPECT_NEAR (static_cast<double> (speed.getValue()), 1.0 + 0.5 * span * 0.1, 1.0e-6);
    EXPECT_EQ (undoSteps(), 1);

    // A drag of 5000 pixels is a hundred field widths and would add about 40, far past the limit,
    // so the value stops exactly at the maximum.
    drag (row.getField(), 5000.0f);
    EXPECT_EQ (static_cast<double> (speed.getValue()), static_cast<double> (4.166f));
    EXPECT_EQ (undoSteps(), 2);

    // The step is the model's: it still undoes once the row is gone.
    panel.clear();
    undo();
    // Only the second drag is undone, so the speed returns to about 1.2 and not to the 1.0 it
    // started with.
    EXPECT_NEAR (static_cast<double> (speed.getValue()), 1.0 + 0.5 * span * 0.1, 1.0e-6);
}
