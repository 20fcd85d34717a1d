/*
 * Tests the envelope, a row of handles, one per type tag, whose heights show values on one shared
 * vertical range. The fixture class makes signatures, binds an envelope to an address instance and
 * plays mouse drags on a handle. A drag writes into the bound value at a limited rate set by the
 * test clock, and model changes come back to the handles through drain(). The tests therefore
 * drain before they look at a handle that the model should have moved.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/EnvelopeController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/EnvelopeHandle.h"
#include "GUI/Components/CommonComponents/ControllerComponents/XandrelEnvelope.h"

namespace
{
    class EnvelopeTest : public ValueControllersFixture
    {
    protected:
        /** A signature of "f" tags on y with the given ranges and defaults. */
        TypeTagString* tagsWith (const std::vector<juce::Range<double>>& ranges, const std::vector<double>& defaults = {})
        {
            auto* tts = makeSignature (juce::String::repeatedString ("f", (int) ranges.size()));

            // A default list shorter than the range list is filled up with 0.0, so most tests can
            // leave it out.
            for (size_t i = 0; i < ranges.size(); ++i)
            {
                auto* tag = tts->getTypeTag ((int) i);
                ranged (tag, ranges[i].getStart(), ranges[i].getEnd());
                tag->setDefault (i < defaults.size() ? defaults[i] : 0.0);
            }

            return tts;
        }

        // Swaps the two ends, turning 0..1 into 1..0. This is done on the tag because a
        // juce::Range cannot hold a start above its end. Both ends are read before either is
        // written, or the second setter would get the value the first one had just stored.
        static void reverseRange (TypeTag* tag)
        {
            const auto from = tag->getRangeFrom(), to = tag->getRangeTo();
            tag->setRangeFrom (to);
            tag->setRangeTo (from);
        }

        /** A press on the handle's centre, drags by the offsets in turn, and a release, in
            the envelope's coordinates as the user's hand. */
        static void drag (XandrelEnvelope& envelope, EnvelopeHandle& handle, std::vector<juce::Point<float>> moves,
                          const std::function<void (int)>& afterMove = {})
        {
            // Taken once, while the handle is still at rest. Each offset counts from this point
            // and not from the previous move, so { 0, -15 } followed by { 0, -30 } ends 30 pixels
            // up, not 45.
            const auto press = handle.getBounds().getCentre().toFloat();
            handle.mouseDown (mouseEventOn (envelope, press));

            for (size_t i = 0; i < moves.size(); ++i)
            {
                handle.mouseDrag (mouseEventOn (envelope, press + moves[i], juce::ModifierKeys::leftButtonModifier, 1, true));

                if (afterMove)
                    afterMove ((int) i);
            }

            // The release happens at the last offset, or at the press itself if there were no
            // moves; the last argument tells the handle whether the mouse was dragged in between.
            handle.mouseUp (mouseEventOn (envelope, press + (moves.empty() ? juce::Point<float>() : moves.back()),
                                          juce::ModifierKeys::leftButtonModifier, 1, ! moves.empty()));
        }

        // Binding 2 ties the handles to the instance's Value objects, which value() returns;
        // binding 1 uses the message values instead. Each instance value is 0.25 before the
        // envelope is bound, which gives the drag tests a known start.
        std::unique_ptr<EnvelopeController> boundEnvelope (TypeTagString* tts, int binding = 2)
        {
            instance = makeInstance (tts, AddressInstance::sourceSide);

            for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
                instance->getTypeTagInstance (i)->setValue (0.25, false);

            auto envelope = std::make_unique<EnvelopeController> (&controller, y, tts);
            envelope->setBounds (0, 0, 200, 200);
            envelope->setAddressInstance (instance, binding);
            drain();
            // Comes after drain(), so that whatever the setup still had waiting is filed before
            // the history is emptied. A test can then count its own undo steps from zero.
            commands().getUndoManager().clearUndoHistory();
            return envelope;
        }

        // Usable only after boundEnvelope(), which sets the instance.
        juce::Value& value (int i) { return instance->getTypeTagInstance (i)->getValueObject(); }

        AddressInstance* instance = nullptr;
    };
}

TEST_F (EnvelopeTest, TheRangeSpansBothEndsOfEveryTagAndPlacesTheHandles)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Range<double>> ranges;
        std::vector<int> reversed;   // tags whose range runs from its end to its start
        std::vector<double> defaults;
        double yMin, yMax;
        std::vector<juce::Point<int>> handles;
    };

    // Heights run from 150 at the bottom to 0 at the top: on 0..1 a default of 0.25 gives 150 - 37
    // = 113. Defaults outside the shared range are clamped, so 2.0 lands at 0 and -3.0 at 150. In
    // the last case the tags run 2..1 and 1..0; the lowest start and the highest end are both 1,
    // so the range 0..2 appears only if both ends of each tag count.
    const std::vector<Case> cases {
        { "0..1 and 0..127", { { 0.0, 1.0 }, { 0.0, 127.0 } }, {}, { 0.0, 127.0 }, 0.0, 127.0, { { 25, 150 }, { 112, 0 } } },
        { "four tags", { { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 } }, {}, { 0.0, 0.5, 1.0, 0.25 }, 0.0, 1.0,
          { { 25, 150 }, { 68, 75 }, { 111, 0 }, { 154, 113 } } },
        { "both reversed", { { 0.0, 1.0 }, { 0.0, 1.0 } }, { 0, 1 }, { 0.25, 2.0 }, 0.0, 1.0, { { 25, 113 }, { 112, 0 } } },
        { "starts at or above every end", { { 1.0, 2.0 }, { 0.0, 1.0 } }, { 0, 1 }, { 1.5, -3.0 }, 0.0, 2.0,
          { { 25, 38 }, { 112, 150 } } },
    };

    for (const auto& c : cases)
    {
        auto* tts = tagsWith (c.ranges, c.defaults);

        // The reversal has to come before the envelope is made, as the range and handle places are
        // read straight after construction.
        for (auto i : c.reversed)
            reverseRange (tts->getTypeTag (i));

        ASSERT_TRUE (EnvelopeController::isEnvelopeCapable (tts)) << c.name;
        EnvelopeController envelopeController (&controller, y, tts);
        auto* envelope = envelopeController.getEnvelope();
        ASSERT_NE (envelope, nullptr) << c.name;
        EXPECT_EQ (envelope->getYMin(), c.yMin) << c.name;
        EXPECT_EQ (envelope->getYMax(), c.yMax) << c.name;
        ASSERT_EQ (envelope->getNumHandles(), (int) c.handles.size()) << c.name;

        for (int i = 0; i < envelope->getNumHandles(); ++i)
        {
            EXPECT_EQ (envelope->getHandle (i)->getPosition(), c.handles[(size_t) i]) << c.name << " handle " << i;
            EXPECT_EQ (envelope->getHandle (i)->getWidth(), 25) << c.name;
            EXPECT_FALSE (envelope->getHandle (i)->isBound()) << c.name;
        }

        // Each case puts its own signature on y and takes it off again, so the next one starts
        // without it.
        takeOff (tts);
    }
}

TEST_F (EnvelopeTest, AnEmptyRangeGivesNoEnvelopeAndTheMappingStaysInside)
{
    // Both tags run from 3 to 3, so the shared range has no height and a value could not be turned
    // into a position.
    auto* flat = tagsWith ({ { 3.0, 3.0 }, { 3.0, 3.0 } });
    EnvelopeController none (&controller, y, flat);
    EXPECT_EQ (none.getEnvelope(), nullptr);

    auto* tts = tagsWith ({ { -1.0, 1.0 }, { 0.0, 1.0 } });
    EnvelopeController envelopeController (&controller, y, tts);
    auto& envelope = *envelopeController.getEnvelope();

    struct Case { double value; int y; };

    // The shared range is -1..1: 0.0 falls halfway at 75, while 7.0 and -9.0 stop at the top and
    // the bottom instead of leaving the envelope.
    for (auto c : { Case { -1.0, 150 }, Case { 1.0, 0 }, Case { 0.0, 75 }, Case { 7.0, 0 }, Case { -9.0, 150 } })
        EXPECT_EQ (envelope.getYForValue (c.value), c.y) << c.value;

    EXPECT_EQ (envelope.getYValueForY (0), 1.0);
    EXPECT_EQ (envelope.getYValueForY (150), -1.0);
    EXPECT_EQ (envelope.getYValueForY (500), -1.0);
    EXPECT_EQ (envelope.getXValueForX (75), 0.5);
    EXPECT_EQ (envelope.getXForValue (0.5), 75);
    EXPECT_EQ (envelope.clampYValue (3.0), 1.0);
}

TEST_F (EnvelopeTest, AHandleDragMovesOnlyUpAndDownAndIsOneUndoStepBackToThePress)
{
    auto envelopeController = boundEnvelope (tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 } }));
    auto& envelope = *envelopeController->getEnvelope();
    auto& handle = *envelope.getHandle (0);
    const int x = handle.getX();
    ASSERT_EQ (handle.getY(), envelope.getYForValue (0.25));

    // The second move goes far past the top, so the handle has to stop at 0 with the value 1.0.
    // The sideways parts, 30 and -40, must have no effect.
    drag (envelope, handle, { { 30.0f, -20.0f }, { -40.0f, -400.0f } });
    drain();

    EXPECT_EQ (handle.getX(), x) << "the handle keeps its line";
    EXPECT_EQ (handle.getY(), 0);
    EXPECT_EQ (static_cast<double> (value (0).getValue()), 1.0) << "the top is the range's end";
    EXPECT_EQ (static_cast<double> (value (1).getValue()), 0.25);
    EXPECT_EQ (undoSteps(), 1);

    // One undo skips the value written on the way and returns to the one from before the press.
    undo();
    EXPECT_EQ (static_cast<double> (value (0).getValue()), 0.25);
    EXPECT_EQ (handle.getY(), envelope.getYForValue (0.25)) << "the undone value moves the handle back";

    // Down to the bottom: the range's start, with the touch switch off.
    drag (envelope, handle, { { 0.0f, 400.0f } });
    drain();
    EXPECT_EQ (handle.getY(), 150);
    EXPECT_EQ (static_cast<double> (value (0).getValue()), 0.0);
}

TEST_F (EnvelopeTest, TheDragWritesAtMostOncePerStepAndItsLastPositionAtTheRelease)
{
    auto envelopeController = boundEnvelope (tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 } }));
    auto& envelope = *envelopeController->getEnvelope();
    auto& handle = *envelope.getHandle (1);
    std::vector<double> seen;

    // The handle starts at 113, so the moves put it at 98, 83, 68 and 53. The value is read after
    // each move, and the clock goes on by one step interval after the second. The value for 98 is
    // there at once, 83 shows up at the third move, 68 is never seen, and 53 arrives with the
    // release.
    drag (envelope, handle, { { 0.0f, -15.0f }, { 0.0f, -30.0f }, { 0.0f, -45.0f }, { 0.0f, -60.0f } }, [&] (int move)
    {
        seen.push_back (static_cast<double> (value (1).getValue()));

        if (move == 1)
            clock.advance (ValueChanger::defaultStepIntervalMs);
    });
    drain();

    ASSERT_EQ (seen.size(), 4u);
    EXPECT_EQ (seen[0], envelope.getYValueForY (113 - 15)) << "the first write goes at once";
    EXPECT_EQ (seen[1], seen[0]) << "held back within the step";
    EXPECT_EQ (seen[2], envelope.getYValueForY (113 - 30)) << "the held-back one goes when the step is over";
    EXPECT_EQ (seen[3], seen[2]) << "held back within the next step";
    EXPECT_EQ (static_cast<double> (value (1).getValue()), envelope.getYValueForY (113 - 60)) << "the release writes the last";
    EXPECT_EQ (undoSteps(), 1);
    undo();
    EXPECT_EQ (static_cast<double> (value (1).getValue()), 0.25);
}

TEST_F (EnvelopeTest, AModelValueMovesItsHandleWithoutWritingBack)
{
    auto envelopeController = boundEnvelope (tagsWith ({ { 0.0, 1.0 }, { 0.0, 127.0 } }), 1);
    auto& handle = *envelopeController->getEnvelope()->getHandle (1);
    auto& messageValue = instance->getTypeTagInstance (1)->getMessageValueObject();
    messageValue = 0.0;
    drain();
    ASSERT_EQ (handle.getY(), 150);

    // 63.3 of 127 is 74.76 pixels, cut to 74, so the handle stands at 76. Reading the value back
    // from that pixel would give about 62.65; an envelope that wrote its position back would
    // therefore change the number checked below.
    messageValue = 63.3;   // between two pixels
    EXPECT_EQ (handle.getY(), 150) << "moved only in the hop";
    drain();
    EXPECT_EQ (handle.getY(), 150 - (int) (63.3 / 127.0 * 150));
    EXPECT_EQ (static_cast<double> (messageValue.getValue()), 63.3);
    EXPECT_EQ (static_cast<double> (handle.getValue()), 63.3);
    EXPECT_EQ (undoSteps(), 0);
    EXPECT_EQ (static_cast<double> (value (1).getValue()), 0.25) << "binding 1 leaves the Value alone";
}

TEST_F (EnvelopeTest, AnUnboundEnvelopeShowsTheDefaultsAndEditsNothingInTheModel)
{
    auto* tts = tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 } }, { 0.5, 0.0 });
    EnvelopeController envelopeController (&controller, y, tts);
    auto& envelope = *envelopeController.getEnvelope();
    auto& handle = *envelope.getHandle (0);
    EXPECT_EQ (static_cast<double> (handle.getValue()), 0.5);

    drag (envelope, handle, { { 0.0f, -400.0f } });
    drain();
    EXPECT_EQ (static_cast<double> (handle.getValue()), 1.0);
    // The handle took its start from the default but must not share the tag's Value object, or
    // this drag would have edited the signature.
    EXPECT_EQ (static_cast<double> (tts->getTypeTag (0)->getDefaultValue().getValue()), 0.5);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (EnvelopeTest, AClickOnTheBackgroundNotifiesOnceAndADragNothing)
{
    struct Clicks : XandrelEnvelope::Listener
    {
        void envelopeClicked() override { ++count; }
        int count = 0;
    } clicks;

    auto* tts = tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 } });
    EnvelopeController envelopeController (&controller, y, tts);
    auto& envelope = *envelopeController.getEnvelope();
    // The listener is declared before the envelope and so outlives it; it is still taken off at
    // the end, while both exist.
    envelope.addListener (&clicks);

    // The release alone decides, so no press is sent. x = 190 lies to the right of both handles,
    // which end at 50 and 137, and so hits the background. The second call differs just in its
    // last argument, which marks the mouse as dragged.
    envelope.mouseUp (mouseEventOn (envelope, { 190.0f, 10.0f }));
    EXPECT_EQ (clicks.count, 1);
    envelope.mouseUp (mouseEventOn (envelope, { 190.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
    EXPECT_EQ (clicks.count, 1);
    envelope.removeListener (&clicks);
}

TEST_F (EnvelopeTest, ScreenshotOfAnEnvelopeAndItsHalfAlphaWhenDisabled)
{
    auto envelopeController = boundEnvelope (tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 } }));

    for (auto [i, v] : { std::pair { 0, 0.2 }, std::pair { 1, 0.5 }, std::pair { 2, 0.9 }, std::pair { 3, 0.35 } })
        value (i) = v;

    // The values were set in the model, and the handles take their new places only here, before
    // anything is painted.
    drain();
    writeScreenshotImage (onGround (*envelopeController), "envelope");
    const auto image = paint (*envelopeController);
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colour (0xff191919));

    // The line joins the handles' centres.
    auto* envelope = envelopeController->getEnvelope();
    // The two handles cover x from 25 to 50 and from 68 to 93. The point halfway between their
    // centres is at about 58, clear of both, so a bright pixel there must come from the line.
    const auto middle = (envelope->getHandle (0)->getBounds().getCentre() + envelope->getHandle (1)->getBounds().getCentre()) / 2;
    EXPECT_GT (image.getPixelAt (middle.x, middle.y).getBrightness(), 0.5f);

    envelopeController->setEnabled (false);
    // The same pixel was opaque a moment ago; 0x80 out of 0xff is half.
    EXPECT_EQ (paint (*envelopeController).getPixelAt (10, 10).getAlpha(), 0x80);
    writeScreenshotImage (onGround (*envelopeController), "envelope-disabled");
}

TEST_F (EnvelopeTest, WithTheTouchSwitchOnHandlesAreACellWideAndStopHalfACellAboveTheBottom)
{
    // Switched on before the envelope is built, so that the handles are made for touch from the
    // start, and switched off again at the end of the test.
    controller.getSettingsModel()->getMouseTouchSwitchValue() = true;
    auto envelopeController = boundEnvelope (tagsWith ({ { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 }, { 0.0, 1.0 } }));
    auto& envelope = *envelopeController->getEnvelope();

    // The step between handles is 43 pixels, as without touch, but the first one starts at 0
    // instead of 25. At 50 pixels wide, neighbours overlap by 7.
    for (auto [i, x] : { std::pair { 0, 0 }, std::pair { 1, 43 }, std::pair { 2, 86 }, std::pair { 3, 129 } })
    {
        EXPECT_EQ (envelope.getHandle (i)->getX(), x) << i;
        EXPECT_EQ (envelope.getHandle (i)->getWidth(), 50) << i;
    }

    auto& handle = *envelope.getHandle (2);
    drag (envelope, handle, { { 0.0f, 400.0f } });
    // The lowest place is 126: the height of 200 less the 50 of the handle and half a cell of 25,
    // plus one. The drag asked for 400 pixels down, so this is the limit and not the distance
    // moved.
    EXPECT_EQ (handle.getY(), 200 - 50 - 25 + 1);
    EXPECT_GT (static_cast<double> (value (2).getValue()), 0.0) << "the lowest values cannot be reached by dragging";
    controller.getSettingsModel()->getMouseTouchSwitchValue() = false;
}
