/*
 * Tests the value widget and the string widget on their own, without a model document behind them.
 * Input arrives as simulated mouse events or label text, or is written straight into the value
 * object, and the checks read the label, the painted pixels, the value and the undo history.
 * Widget refreshes are deferred, so the helpers run the pending update before anything is read.
 * The last test has no expectations and renders a row of widgets to a screenshot.
 */
#include "GuiTestSupport.h"

#include "GUI/Components/CommonComponents/StringValueComponent.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Patterns/ScopedLockingValueSource.h"

#include <thread>

namespace
{
    const juce::Colour orange (0xffe07020);

    class ValueWidgetsTest : public CommandKeysFixture
    {
    protected:
        // Returns a visible widget of 200 x 50 whose first update has already run, so colours and
        // text read from it are settled. The width is what the pixel positions and drag distances
        // in the tests are based on.
        std::unique_ptr<ValueComponent> makeWidget (int kind, int style = ValueComponent::horizontalBar,
                                                    juce::Value* shared = nullptr, juce::Colour bar = orange)
        {
            auto widget = std::make_unique<ValueComponent> (&controller, ValueChanger::horizontal, style,
                                                            ValueComponent::filled, 0, shared, 0, bar);
            widget->getValueChanger().setValueKind (kind);
            widget->setBounds (0, 0, 200, 50);
            widget->setVisible (true);
            widget->handleUpdateNowIfNeeded();
            return widget;
        }

        // Writes the value object itself and does not go through the changer's setValue, then runs
        // the pending update so the label can be read straight away.
        static void show (ValueComponent& widget, const juce::var& value)
        {
            widget.getValueChanger().getValueObject() = value;
            widget.handleUpdateNowIfNeeded();
        }

        static juce::Colour textColour (ValueComponent& widget)
        {
            return widget.getLabel().findColour (juce::Label::textColourId);
        }

        void press (ValueComponent& widget, juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            widget.mouseDown (mouseEventOn (widget, at, mods));
        }

        // The dragged flag must match what came before: it lets the widget tell the end of a drag
        // from a click.
        void release (ValueComponent& widget, juce::Point<float> at, bool dragged,
                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            widget.mouseUp (mouseEventOn (widget, at, mods, 1, dragged));
        }
    };
}

TEST_F (ValueWidgetsTest, TheLabelShowsEachKindInItsTextAndColour)
{
    struct Case { int kind; juce::var value; const char* text; bool visible; juce::uint32 colour; };
    // Marks rows where the text colour must stay as it was before the value was shown. It is a
    // fully transparent colour that no row expects as a real result.
    const juce::uint32 unchanged = 0;

    // Kind 2 prints three decimals and kind 3 whole numbers, and both mute an exact zero, in two
    // different greys. NaN does not equal zero and so stays white. Kinds 4, 7 and 8 turn the
    // number into words, kind 5 sets a text but hides it, and kinds 1 and 6 show none.
    for (auto c : { Case { 2, 0.0, "0.000", true, 0xff808080 }, Case { 2, 0.5, "0.500", true, 0xffffffff },
                    Case { 2, std::nan (""), "nan", true, 0xffffffff }, Case { 3, 0, "0", true, 0xffaaaaaa },
                    Case { 3, 7, "7", true, 0xffffffff }, Case { 8, 1, "true", true, unchanged },
                    Case { 8, 0, "false", true, unchanged }, Case { 4, 1, "Forward", true, unchanged },
                    Case { 4, 0, "-", true, unchanged }, Case { 7, 1, "Bang", true, unchanged },
                    Case { 7, 0, "-", true, unchanged }, Case { 5, 3, "Multiple", false, unchanged },
                    Case { 1, 3, "", false, unchanged }, Case { 6, 3, "", false, unchanged } })
    {
        auto widget = makeWidget (c.kind);
        const auto before = textColour (*widget);
        show (*widget, c.value);
        // Compared in lower case, so the spelling of the NaN text does not matter.
        EXPECT_EQ (widget->getLabel().getText().toLowerCase(), juce::String (c.text).toLowerCase()) << c.kind << " " << c.value.toString();
        EXPECT_EQ (widget->getLabel().isVisible(), c.visible) << c.kind;
        EXPECT_EQ (textColour (*widget), c.colour == unchanged ? before : juce::Colour (c.colour)) << c.kind << " " << c.value.toString();
    }

    // With the show-set-state flag a value stays muted until the changer sets one.
    auto shared = ScopedLockingValueSource::makeValue (0.5);
    auto widget = makeWidget (2, ValueComponent::horizontalBar, &shared);
    // With this flag the colour tells whether a value was set, not whether it is zero: 0.5 is
    // muted here, and the 0.0 set through the changer below is white.
    widget->getValueChanger().setViewFlag (0, true);
    widget->updateLabelText();
    EXPECT_EQ (textColour (*widget), juce::Colour (0xff808080));
    widget->getValueChanger().setValue (0.0, false);
    widget->handleUpdateNowIfNeeded();
    EXPECT_EQ (textColour (*widget), juce::Colours::white);
}

TEST_F (ValueWidgetsTest, TypedTextSetsItsLeadingNumberClampedAsOneUndoStep)
{
    struct Case { int kind; const char* typed; juce::var expected; };

    // The leading number is read and the rest ignored, then the result is clamped to 5 to 100.
    // "12abc" gives 12, "250" gives 100 and "-3" gives 5. "abc" has no number, counts as 0 and so
    // ends at 5 as well.
    for (auto c : { Case { 3, "12abc", 12 }, Case { 3, "abc", 5 }, Case { 3, "  -3", 5 }, Case { 3, "+40", 40 },
                    Case { 3, "250", 100 }, Case { 2, "7.5xyz", 7.5 }, Case { 2, "abc", 5.0 } })
    {
        auto widget = makeWidget (c.kind);
        auto& changer = widget->getValueChanger();
        changer.setMinimum (5.0f);
        changer.setMaximum (100.0f);
        changer.enableClamping (true);
        // The history carries over from row to row, so a row is measured against its own starting
        // count. Text that had to be clamped still files one step.
        const int steps = undoSteps();

        widget->getLabel().setText (c.typed, juce::sendNotificationSync);
        EXPECT_EQ (changer.getValueObject().getValue(), c.expected) << c.typed;
        EXPECT_EQ (undoSteps(), steps + 1) << c.typed;
    }
}

TEST_F (ValueWidgetsTest, ADragCommitsOnceAClickWithoutOneNothingAndASwitchClickOneStep)
{
    auto widget = makeWidget (2);
    auto& value = widget->getValueChanger().getValueObject();
    value = 0.0;

    press (*widget, { 10.0f, 25.0f });
    EXPECT_EQ (widget->getHighlightState(), ValueComponent::pressed);
    // Ten moves cover 100 of the widget's 200 pixels, which takes the value from 0 to 0.5. They
    // are filed together as one step on release.
    for (float x = 20.0f; x <= 110.0f; x += 10.0f)
        widget->mouseDrag (mouseEventOn (*widget, { x, 25.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
    release (*widget, { 110.0f, 25.0f }, true);

    EXPECT_NEAR (static_cast<double> (value.getValue()), 0.5, 1.0e-6);
    EXPECT_EQ (undoSteps(), 1);

    // Press and release at the same place leave the value and the history alone but raise the
    // click count, which the drag before did not.
    press (*widget, { 50.0f, 25.0f });
    release (*widget, { 50.0f, 25.0f }, false);
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (widget->getValueChanger().getClickCount(), 1);

    controller.getCommandManager().undo();
    // The value is back before the GUI queue has run; the queue only brings the display up to
    // date.
    EXPECT_EQ (value.getValue(), juce::var (0.0));
    controller.processGuiQueue (1.0e9);

    // A boolean toggles on a left click: one step, undone at one press of Undo.
    auto toggle = makeWidget (8);
    auto& flag = toggle->getValueChanger().getValueObject();
    flag = 0;
    // Counted afresh, since the undo above has already changed the history.
    const int steps = undoSteps();
    press (*toggle, { 50.0f, 25.0f });
    release (*toggle, { 50.0f, 25.0f }, false);
    EXPECT_EQ (static_cast<int> (flag.getValue()), 1);
    EXPECT_EQ (undoSteps(), steps + 1);
    toggle->handleUpdateNowIfNeeded();
    EXPECT_EQ (toggle->getLabel().getText(), "true");
}

TEST_F (ValueWidgetsTest, BarsPaintTheNormalisedValueAndOnlyTheFirstBrightColourIsDarkened)
{
    auto white = makeWidget (2, ValueComponent::horizontalBar, nullptr, juce::Colours::white);
    EXPECT_NEAR (ValueComponent::perceivedBrightness (white->getBarColour()), 0.6f, 0.01f);
    // White is scaled to 0.6 of full: 255 x 0.6 = 153, which is 0x99. Yellow is scaled the same
    // way with its blue left at 0, while orange is dim enough to pass unchanged.
    EXPECT_EQ (white->getBarColour(), juce::Colour (0xff999999));
    auto yellow = makeWidget (2, ValueComponent::horizontalBar, nullptr, juce::Colour (0xffffff00));
    EXPECT_EQ (yellow->getBarColour(), juce::Colour (0xff999900));
    auto dim = makeWidget (2, ValueComponent::horizontalBar, nullptr, orange);
    EXPECT_EQ (dim->getBarColour(), orange) << ValueComponent::perceivedBrightness (orange);

    const juce::Colour background (0xff3f3f3f), outOfRange (0xfff7ea00);
    struct Case { int kind; int style; juce::var value; juce::Point<int> at; juce::Colour expected; };

    // At 0.5 the bar fills 100 of 200 pixels, so x 50 has the bar colour and x 150 the background.
    // Values beyond the range show the warning colour at the edge they cross: x 198 for 1.5, x 2
    // for -0.5. Kind 5 paints no bar even at 1.0, and a true boolean fills the whole width.
    for (auto c : { Case { 2, ValueComponent::horizontalBar, 0.5, { 50, 25 }, orange },
                    Case { 2, ValueComponent::horizontalBar, 0.5, { 150, 25 }, background },
                    Case { 2, ValueComponent::horizontalBar, 1.5, { 198, 25 }, outOfRange },
                    Case { 2, ValueComponent::horizontalBar, -0.5, { 2, 25 }, outOfRange },
                    Case { 5, ValueComponent::horizontalBar, 1.0, { 50, 25 }, background },
                    Case { 8, ValueComponent::horizontalBar, 1, { 150, 25 }, orange },
                    Case { 2, ValueComponent::verticalBar, 1.0, { 5, 30 }, orange },
                    Case { 2, ValueComponent::knob, 2.0, { 100, 25 }, background } })
    {
        auto widget = makeWidget (c.kind, c.style);
        widget->setBarHidden (0);
        // Called by hand, because juce calls it only when the size changes and makeWidget has
        // already set the size.
        widget->resized();
        show (*widget, c.value);
        widget->getLabel().setVisible (false);   // only the figure
        const auto image = widget->createComponentSnapshot (widget->getLocalBounds());
        EXPECT_EQ (image.getPixelAt (c.at.x, c.at.y), c.expected)
            << c.kind << "/" << c.style << "/" << c.value.toString() << " at " << c.at.toString();
    }
}

//==============================================================================
TEST_F (ValueWidgetsTest, TypingIntoAStringWidgetIsAnUndoStepOnlyWhenAValueIsBound)
{
    StringValueComponent text (&controller);
    text.setBounds (0, 0, 200, 50);

    // Without a bound value the label still takes the text, but there is nothing to undo and no
    // step is filed.
    text.getLabel().setText ("unbound", juce::sendNotificationSync);
    EXPECT_EQ (text.getLabel().getText(), "unbound");
    EXPECT_EQ (undoSteps(), 0);

    auto bound = ScopedLockingValueSource::makeValue ("old");
    text.setModelValue (bound);
    EXPECT_EQ (text.getLabel().getText(), "old");

    struct Finished : public StringValueComponent::Listener
    {
        void editingFinished() override { ++calls; }
        int calls = 0;
    } finished;

    // Registered after the first label change and the binding, so the count covers the editor
    // session alone.
    text.addListener (&finished);
    const int marksBefore = owner.changeCount;
    text.getLabel().showEditor();
    // Asserted because the next line uses the editor, which exists only while the label is being
    // edited.
    ASSERT_NE (text.getLabel().getCurrentTextEditor(), nullptr);
    text.getLabel().getCurrentTextEditor()->setText ("typed");
    // False keeps the typed text, so closing the editor here commits it; true would throw it away.
    text.getLabel().hideEditor (false);

    EXPECT_EQ (finished.calls, 1);
    EXPECT_EQ (bound.getValue(), juce::var ("typed"));
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_GT (owner.changeCount, marksBefore) << "the document is marked changed";
    // The listener is declared after the widget and is destroyed first, so it must be taken off
    // before the scope ends.
    text.removeListener (&finished);

    // Text that reaches the label while an undo or redo runs files nothing.
    controller.getCommandManager().setUndoRedoInProgress (true);
    text.getLabel().setText ("during undo", juce::sendNotificationSync);
    // Reset at once, since the command manager belongs to the fixture and not to this widget.
    controller.getCommandManager().setUndoRedoInProgress (false);
    EXPECT_EQ (bound.getValue(), juce::var ("typed"));
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (ValueWidgetsTest, TheOwnValueWrittenOnAnyThreadReachesTheLabelOnTheMessageThreadWithoutAStep)
{
    StringValueComponent text (&controller);
    auto bound = ScopedLockingValueSource::makeValue ("model");
    text.setModelValue (bound);

    // Writes the widget's own value object, which is separate from the bound one: the binding
    // keeps "model" to the end of the test.
    std::thread writer ([&text] { text.getValueObject() = "from the engine"; });
    writer.join();
    EXPECT_EQ (text.getLabel().getText(), "model") << "the label is not touched off the message thread";

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (text.getLabel().getText(), "from the engine");

    // On the message thread the label follows within the assignment, with no queue to run.
    text.getValueObject() = "shown at once";
    EXPECT_EQ (text.getLabel().getText(), "shown at once");

    EXPECT_EQ (bound.getValue(), juce::var ("model"));
    EXPECT_EQ (undoSteps(), 0);
}

//==============================================================================
TEST_F (ValueWidgetsTest, ARowOfEveryKindOfWidget)
{
    struct Strip : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff191919)); }
    } strip;

    struct Entry { int kind; int style; int frame; juce::var value; const char* caption; };
    const Entry entries[] { { 2, ValueComponent::knob, ValueComponent::outlineOnly, 0.65, "float knob" },
                            { 2, ValueComponent::horizontalBar, ValueComponent::filled, 0.0, "float 0" },
                            { 3, ValueComponent::horizontalBarCentredText, ValueComponent::filled, 64, "int bar" },
                            { 3, ValueComponent::verticalBar, ValueComponent::outlineOnly, 90, "int vertical" },
                            { 2, ValueComponent::horizontalBar, ValueComponent::outlineOnly, 1.4, "above range" },
                            { 4, ValueComponent::horizontalBar, ValueComponent::filled, 1, "forward" },
                            { 5, ValueComponent::horizontalBar, ValueComponent::filled, 1, "multiple" },
                            { 7, ValueComponent::horizontalBar, ValueComponent::filled, 1, "bang" },
                            { 8, ValueComponent::horizontalBar, ValueComponent::filled, 1, "boolean" },
                            { 1, ValueComponent::horizontalBar, ValueComponent::filled, 0, "none" } };

    juce::OwnedArray<ValueComponent> widgets;
    juce::OwnedArray<juce::Label> captions;
    const int w = 110, h = 50;
    int x = 4;

    for (auto& e : entries)
    {
        auto* widget = widgets.add (new ValueComponent (&controller, ValueChanger::horizontal, e.style, e.frame, 0,
                                                        nullptr, 0, juce::Colour (0xff5cf700)));
        auto& changer = widget->getValueChanger();
        changer.setValueKind (e.kind);
        // The integer bars run to 127, so 64 fills about half. The others end at 1, which puts the
        // 1.4 of the fifth entry above the range.
        changer.setMaximum (e.kind == 3 ? 127.0f : 1.0f);
        widget->setBarHidden (0);
        // The vertical bar is twice as high as the rest, 100 pixels, and the strip's height below
        // allows for it.
        widget->setBounds (x, 24, w, e.style == ValueComponent::verticalBar ? 2 * h : h);
        changer.getValueObject() = e.value;
        widget->handleUpdateNowIfNeeded();
        strip.addAndMakeVisible (widget);

        auto* caption = captions.add (new juce::Label ({}, e.caption));
        caption->setColour (juce::Label::textColourId, juce::Colours::lightgrey);
        caption->setBounds (x, 2, w, 20);
        strip.addAndMakeVisible (caption);
        x += w + 4;
    }

    StringValueComponent text (&controller);
    text.getValueObject() = "text value";
    text.setBounds (x, 24, 2 * w, h);
    strip.addAndMakeVisible (text);
    x += 2 * w + 4;

    // Ten widgets take 114 pixels apiece from x 4, reaching 1144; the text field adds 220 + 4, so
    // the strip is 1368 wide and 24 + 100 + 4 = 128 high.
    strip.setSize (x, 24 + 2 * h + 4);
    writeScreenshot (strip, "value-widgets");
    // The strip does not own its children: the arrays and the stack do, so they are detached
    // before they are destroyed.
    strip.removeAllChildren();
}
