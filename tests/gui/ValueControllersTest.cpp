/*
 * Drives the numerical and string controllers by simulated mouse drags and label edits, and checks
 * what reaches the model, the labels and the undo history. The fixture holds one signature with
 * three arguments and one instance of it, and a test binds a controller to an argument in one of
 * three modes. Model changes reach the components through a queue, so the tests call drain()
 * between a write and the check of what is shown. Where undo steps are counted from zero after a
 * setup write, the history is cleared first.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/StringController.h"

namespace
{
    class ValueControllersTest : public ValueControllersFixture
    {
    protected:
        ValueControllersTest()
        {
            // Argument 0 is a float from 0 to 1, argument 1 an integer from 0 to 127 and argument
            // 2 a string without a range; the tests pick their arguments by these indices.
            signature = makeSignature ("fis");
            ranged (signature->getTypeTag (0), 0.0, 1.0);
            ranged (signature->getTypeTag (1), 0.0, 127.0);
            instance = makeInstance (signature, AddressInstance::sourceSide);
        }

        TypeTag* tag (int i) const               { return signature->getTypeTag (i); }
        TypeTagInstance* argument (int i) const  { return instance->getTypeTagInstance (i); }

        // The controller comes back sized but not bound: it knows the tag, and a test that needs
        // an argument's value must call setTypeTagInstance itself. The size matters for drags,
        // whose pixel distances are turned into values.
        std::unique_ptr<NumericalController> makeNumerical (int tagIndex, int shape = NumericalController::horizontalBar)
        {
            auto c = std::make_unique<NumericalController> (&controller, tag (tagIndex), ValueChanger::horizontal, shape,
                                                            true, juce::Colour (XandrelColours::orange));
            c->setBounds (0, 0, 200, 50);
            return c;
        }

        /** A press at x 10, a drag to x, a release there, as the user's hand. */
        static void drag (NumericalController& c, float x, const std::function<void()>& whileDragging = {})
        {
            auto& widget = c.getValueComponent();
            widget.mouseDown (mouseEventOn (widget, { 10.0f, 25.0f }));
            widget.mouseDrag (mouseEventOn (widget, { x, 25.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));

            // Runs between the last move and the release, so a test can see what has been written
            // while the gesture is still open and no release has finished it.
            if (whileDragging)
                whileDragging();

            widget.mouseUp (mouseEventOn (widget, { x, 25.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
        }

        TypeTagString* signature = nullptr;
        // Tests reach the arguments through this pointer, so a test that deletes the instance sets
        // it to null and must not call argument() afterwards.
        AddressInstance* instance = nullptr;
    };
}

TEST_F (ValueControllersTest, TheRangeLabelsShowTheTagsRangeInItsType)
{
    struct Case { const char* type; bool useRanges; double from, to; const char* start; const char* end; float min, max; };

    // A float tag shows one decimal, so -2.25 reads "-2.2" while the changer's minimum stays at
    // -2.25. An integer tag does not round its range: 0.5 stays "0.5" and a million turns into
    // "1e+06". With ranges off the labels are empty and both bounds are 0, whatever range the tag
    // still holds.
    for (auto c : { Case { "i", true, 0.0, 127.0, "0", "127", 0.0f, 127.0f },
                    Case { "f", true, 0.0, 1.0, "0.0", "1.0", 0.0f, 1.0f },
                    Case { "f", true, -2.25, 1000.0, "-2.2", "1000.0", -2.25f, 1000.0f },
                    Case { "i", true, 0.5, 1.0e6, "0.5", "1e+06", 0.5f, 1.0e6f },
                    Case { "f", false, 0.0, 1.0, "", "", 0.0f, 0.0f },
                    Case { "i", false, 0.0, 127.0, "", "", 0.0f, 0.0f } })
    {
        auto* t = tag (0);
        t->setType (c.type);
        t->setRangeFrom (c.from);
        t->setRangeTo (c.to);
        t->setUseRanges (c.useRanges);
        // Built after the tag is set up, so these checks cover what the controller reads when it
        // is made; the next test covers a change made later.
        auto numerical = makeNumerical (0);

        EXPECT_EQ (numerical->getRangeStartLabel().getText(), c.start) << c.type << " " << c.from;
        EXPECT_EQ (numerical->getRangeEndLabel().getText(), c.end) << c.type << " " << c.to;
        EXPECT_EQ (numerical->getValueComponent().getValueChanger().getMinimum(), c.min) << c.type;
        EXPECT_EQ (numerical->getValueComponent().getValueChanger().getMaximum(), c.max) << c.type;
        EXPECT_EQ (numerical->getRangeStartLabel().isVisible(), c.useRanges);
        EXPECT_EQ (numerical->getTypeLabel().getText(), c.type);
    }
}

TEST_F (ValueControllersTest, TurningRangesOffUpdatesTheLabelsAndBoundsAfterTheHop)
{
    auto numerical = makeNumerical (1);
    ASSERT_EQ (numerical->getRangeEndLabel().getText(), "127");

    tag (1)->setUseRanges (false);
    EXPECT_EQ (numerical->getRangeEndLabel().getText(), "127");   // not touched in the model's callback
    // Runs the queued update. The maximum then falls to 0, the same bounds that a controller built
    // with ranges off gets.
    drain();
    EXPECT_EQ (numerical->getRangeEndLabel().getText(), "");
    EXPECT_EQ (numerical->getValueComponent().getValueChanger().getMaximum(), 0.0f);
}

TEST_F (ValueControllersTest, EachBindingModeDragsItsOwnModelValueAsOneUndoStep)
{
    struct Case { int mode; const char* moved; };

    // The modes bind the message value, the value and the tag's default in this order. The default
    // belongs to the tag in the signature, not to the instance.
    for (auto c : { Case { 1, "MessageValue" }, Case { 2, "Value" }, Case { 3, "Default" } })
    {
        auto* arg = argument (0);
        auto& messageValue = arg->getMessageValueObject();
        auto& value = arg->getValueObject();
        auto& defaultValue = tag (0)->getDefaultValue();
        messageValue = 0.25;
        value = 0.25;
        defaultValue = 0.25;
        // The three resets must not count as steps, and the pending updates they cause are drained
        // before the controller exists, so what follows comes from the drag alone.
        commands().getUndoManager().clearUndoHistory();
        drain();

        auto numerical = makeNumerical (0);
        numerical->setTypeTagInstance (arg, c.mode);
        drain();
        const juce::String moved (c.moved);
        juce::var seenWhileDragging;

        drag (*numerical, 110.0f, [&]
        {
            // Sampled before the mouse button is released, which shows that the drag writes to the
            // model as it moves and not just at its end.
            seenWhileDragging = (moved == "MessageValue" ? messageValue : moved == "Value" ? value : defaultValue).getValue();
        });
        drain();

        EXPECT_NE (static_cast<double> (seenWhileDragging), 0.25) << c.moved << ": written live during the drag";
        // Compares "has it moved" with "is it the bound one" for all three values, so a write that
        // strays into a value of another mode fails as surely as a missing one.
        EXPECT_EQ (static_cast<double> (messageValue.getValue()) != 0.25, moved == "MessageValue") << c.moved;
        EXPECT_EQ (static_cast<double> (value.getValue()) != 0.25, moved == "Value") << c.moved;
        EXPECT_EQ (static_cast<double> (defaultValue.getValue()) != 0.25, moved == "Default") << c.moved;
        EXPECT_EQ (undoSteps(), 1) << c.moved;

        // The fixture's undo() also drains, so the widget has received the restored 0.25 by the
        // time it is checked below.
        undo();
        EXPECT_EQ (static_cast<double> (messageValue.getValue()), 0.25) << c.moved;
        EXPECT_EQ (static_cast<double> (value.getValue()), 0.25) << c.moved;
        EXPECT_EQ (static_cast<double> (defaultValue.getValue()), 0.25) << c.moved;
        EXPECT_EQ (static_cast<double> (numerical->getValueComponent().getValueChanger().getValueObject().getValue()), 0.25)
            << c.moved << ": the widget follows the undo";
    }
}

TEST_F (ValueControllersTest, ADragClampsToTheRangeAndAnIntegerTagGetsIntegers)
{
    auto numerical = makeNumerical (1);
    numerical->setTypeTagInstance (argument (1), NumericalController::valueBinding);
    // x 5000 lies far beyond the 200 pixel wide controller, so the unclamped value would be well
    // above 127.
    drag (*numerical, 5000.0f);
    drain();

    const auto written = argument (1)->getValueObject().getValue();
    // The type is checked apart from the number, since a double of 127.0 would pass the comparison
    // below after its cast.
    EXPECT_TRUE (written.isInt()) << written.toString();
    EXPECT_EQ (static_cast<int> (written), 127);
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (ValueControllersTest, TheLedFlashesWithTheBoundValueOnly)
{
    struct Case { int mode; const char* led; };

    for (auto c : { Case { 1, "0.700" }, Case { 2, "0.300" }, Case { 3, "---" } })
    {
        auto numerical = makeNumerical (0);
        numerical->setTypeTagInstance (argument (0), c.mode);
        drain();
        // Read once the binding has settled. Mode 3 is compared with this text, because neither of
        // the two writes below may change the LED of a controller bound to the default.
        const auto before = numerical->getActivityLed().getText();

        // Both values are written in all three modes, so the text tells which one the LED follows:
        // 0.7 for the message value, 0.3 for the sent one.
        argument (0)->setMessageValue (0.7);
        argument (0)->setSentValue (0.3);
        drain();

        EXPECT_EQ (numerical->getActivityLed().getText(), c.mode == 3 ? before : juce::String (c.led)) << c.mode;
    }
}

TEST_F (ValueControllersTest, TheOnlyTagWithoutNameAndTheLayoutsByShape)
{
    // Passes false where makeNumerical passes true; the name label is then hidden.
    NumericalController unnamed (&controller, tag (0), ValueChanger::horizontal, NumericalController::knob, false,
                                 juce::Colour (XandrelColours::orange));
    EXPECT_FALSE (unnamed.getNameLabel().isVisible());

    // In the ranged bar the value starts at half a cell, 25. The type label starts at -24 and is
    // 49 wide, so it ends at 25, just where the bar begins, and its y of 15 centres 20 pixels in
    // 50. Without a range the value takes the last cell, from 200 - 50 = 150.
    struct Case { int shape; bool ranged; juce::Rectangle<int> value, type; bool ranges; };
    // Cell 50, label height 20, a controller of 200 x 50.
    for (auto c : { Case { 0, false, { 150, 0, 49, 50 }, { 0, 31, 49, 20 }, false },
                    Case { 1, false, { 150, 0, 49, 50 }, { 0, 31, 49, 20 }, false },
                    Case { 1, true, { 25, 0, 174, 50 }, { -24, 15, 49, 20 }, true },
                    Case { 2, true, { 150, 0, 49, 50 }, { 138, 35, 40, 20 }, true },
                    Case { 0, true, { 13, 0, 174, 50 }, { 0, 32, 24, 20 }, true } })
    {
        // A static calculation from plain numbers, so the layouts can be checked without building
        // a controller.
        const auto l = NumericalController::layoutFor (c.shape, c.ranged, 200, 50, 50, 20);
        EXPECT_EQ (l.value, c.value) << c.shape << c.ranged;
        EXPECT_EQ (l.type, c.type) << c.shape << c.ranged;
        EXPECT_EQ (l.rangesShown, c.ranges) << c.shape << c.ranged;
    }
}

//==============================================================================
TEST_F (ValueControllersTest, TheStringFieldFilesOneStepPerTypedTextAndNoneForBinding)
{
    argument (2)->getValueObject() = "before";
    // The setup write is cleared away, so the counts below start from zero.
    commands().getUndoManager().clearUndoHistory();
    drain();

    StringController field (&controller);
    EXPECT_EQ (field.getWidth(), 200);
    EXPECT_EQ (field.getHeight(), 50);
    EXPECT_EQ (field.getTypeLabel().getText(), "s");

    field.setTypeTagInstance (argument (2), 2);
    drain();
    EXPECT_EQ (field.getLabel().getText(), "before");
    EXPECT_EQ (undoSteps(), 0) << "binding is no edit";

    // juce::Label::setText notifies its listeners only if the text differs, so this call brings no
    // edit to the controller.
    field.getLabel().setText ("before", juce::sendNotificationSync);
    EXPECT_EQ (undoSteps(), 0) << "the same text is no edit";

    // The synchronous notification runs the label's listeners before setText returns, as the end
    // of typing would.
    field.getLabel().setText ("typed", juce::sendNotificationSync);
    drain();
    EXPECT_EQ (argument (2)->getValueObject().toString(), "typed");
    EXPECT_EQ (undoSteps(), 1);

    undo();
    EXPECT_EQ (argument (2)->getValueObject().toString(), "before");
    EXPECT_EQ (field.getLabel().getText(), "before");
}

TEST_F (ValueControllersTest, TheStringFieldInMessageModeEditsTheMessageValue)
{
    // A new tag's value is the number 0: typed words are no number and still an edit.
    ASSERT_FALSE (argument (2)->getMessageValueObject().getValue().isString());
    StringController field (&controller);
    field.setTypeTagInstance (argument (2), 1);
    field.getLabel().setText ("sent", juce::sendNotificationSync);
    drain();

    EXPECT_EQ (argument (2)->getMessageValueObject().toString(), "sent");
    // Guards against a write to both values: message mode must leave the argument's own value
    // alone.
    EXPECT_NE (argument (2)->getValueObject().toString(), "sent");
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (ValueControllersTest, AnUnboundOrOrphanedStringFieldEditsNothing)
{
    StringController unbound (&controller);
    EXPECT_EQ (unbound.getLabel().getText(), "");
    unbound.getLabel().setText ("x", juce::sendNotificationSync);
    drain();
    EXPECT_EQ (undoSteps(), 0);

    StringController field (&controller);
    field.setTypeTagInstance (argument (2), 2);
    field.getLabel().setText ("last", juce::sendNotificationSync);
    drain();
    ASSERT_EQ (undoSteps(), 1);

    {
        // The model is changed under its lock, as the other threads expect. The field is still
        // bound here and outlives the argument it shows.
        const juce::ScopedLock modelLock (controller.getModelLock());
        address->removeAddressInstance (instance);
        delete instance;
        instance = nullptr;
    }
    drain();

    // The field keeps its last text once the argument is gone. Later edits change the label but
    // file nothing, so the count stays at the one step from before.
    EXPECT_EQ (field.getLabel().getText(), "last");
    field.getLabel().setText ("later", juce::sendNotificationSync);
    drain();
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (ValueControllersTest, Screenshots)
{
    argument (0)->getValueObject() = 0.6;
    argument (1)->getValueObject() = 90;
    argument (2)->getValueObject() = "/cue/go";
    drain();

    // Declared before the controllers, so they are destroyed first and take themselves off the
    // sheet.
    juce::Component sheet;
    sheet.setSize (420, 230);
    auto bar = makeNumerical (0);
    auto knob = makeNumerical (1, NumericalController::knob);
    auto vertical = std::make_unique<NumericalController> (&controller, tag (0), ValueChanger::vertical,
                                                           NumericalController::verticalBar, true,
                                                           juce::Colour (XandrelColours::green));
    StringController text (&controller);

    for (auto* c : { bar.get(), knob.get(), vertical.get() })
        c->setTypeTagInstance (c == knob.get() ? argument (1) : argument (0), 2);

    text.setTypeTagInstance (argument (2), 2);
    drain();

    // The widgets refresh through a deferred update; running it now puts the bound values into the
    // picture.
    for (auto* c : { bar.get(), knob.get(), vertical.get() })
        c->getValueComponent().handleUpdateNowIfNeeded();

    bar->setBounds (10, 10, 200, 50);
    knob->setBounds (10, 70, 200, 100);
    vertical->setBounds (220, 10, 50, 200);
    text.setTopLeftPosition (10, 175);

    for (juce::Component* c : { static_cast<juce::Component*> (bar.get()), static_cast<juce::Component*> (knob.get()),
                                static_cast<juce::Component*> (vertical.get()), static_cast<juce::Component*> (&text) })
        sheet.addAndMakeVisible (c);

    struct Ground : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (XandrelColours::grey)); }
    } ground;
    ground.setBounds (sheet.getLocalBounds());
    sheet.addAndMakeVisible (ground);
    // The ground was added last and would cover the controllers if it stayed in front.
    ground.toBack();

    writeScreenshotImage (paint (sheet), "value-controllers");
}
