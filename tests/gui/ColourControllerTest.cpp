/*
 * Drives a colour controller bound to the values of an address instance, or to the defaults of its
 * type tags when unbound, and checks conversion, live writing and undo. A press, drag or release
 * goes to the selector's colour field, which answers with a change message; the controller handles
 * it later, writes the components and files one undo step for a gesture that changed something.
 * settle() runs that path to its end, so where a test calls it decides how many notifications a
 * gesture is split into.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/ColourController.h"
#include "Operations/ValueChangeMessage.h"

namespace
{
    class ColourControllerTest : public ValueControllersFixture
    {
    protected:
        // Sets the control type on y as well as making the tags, since the format is derived from
        // both. It has to come before make(), which works out the format when it constructs the
        // controller.
        TypeTagString* colourSignature (const juce::String& types, int controlType)
        {
            y->setControlType (controlType);
            return makeSignature (types);
        }

        std::unique_ptr<ColourController> make (TypeTagString* tts)
        {
            auto c = std::make_unique<ColourController> (&controller, y, tts, ColourController::getColourFormat (tts, y));
            c->setBounds (0, 0, 200, 200);
            return c;
        }

        /** Change messages, then the hops. */
        void settle()
        {
            // The change messages must come first: handling them queues further work, which
            // drain() then runs. In the other order that work could still be waiting when the test
            // reads the values.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            drain();
        }

        // Calls the field's mouse handler directly, so the selector reacts at once but its
        // notification waits for the message loop. A press, drag and release in a row can thus
        // reach the controller as one.
        static void press (ColourController& c, juce::Point<float> at)
        {
            auto& field = c.getSelector().getColourSpace();
            field.mouseDown (mouseEventOn (field, at));
        }
        static void dragTo (ColourController& c, juce::Point<float> at)
        {
            auto& field = c.getSelector().getColourSpace();
            field.mouseDrag (mouseEventOn (field, at, juce::ModifierKeys::leftButtonModifier, 1, true));
        }
        static void release (ColourController& c, juce::Point<float> at)
        {
            auto& field = c.getSelector().getColourSpace();
            field.mouseUp (mouseEventOn (field, at, juce::ModifierKeys::leftButtonModifier, 1, true));
        }

        // Reads the instance's components, either the message values or the plain ones. As
        // doubles, integer and float arguments compare in the same way.
        static std::vector<double> values (AddressInstance* ai, bool message)
        {
            std::vector<double> v;
            for (int i = 0; i < ai->getNumTypeTagInstances(); ++i)
            {
                auto* tti = ai->getTypeTagInstance (i);
                v.push_back (static_cast<double> ((message ? tti->getMessageValueObject() : tti->getValueObject()).getValue()));
            }
            return v;
        }
    };
}

TEST_F (ColourControllerTest, TheFormatComesFromTheControlTypeAndTheTags)
{
    struct Case { const char* types; int controlType; int format; };

    // The formats can be counted up: 2 for three floats with control type 4, plus 1 for a fourth
    // component, plus 2 for integers, plus 4 for control type 5. So iiii with type 5 gives 2 + 1 +
    // 2 + 4 = 9. Mixed tags, strings, other counts and control type 1 fall back to 1.
    for (auto c : { Case { "fff", 4, 2 }, Case { "ffff", 4, 3 }, Case { "iii", 4, 4 }, Case { "iiii", 4, 5 },
                    Case { "fff", 5, 6 }, Case { "ffff", 5, 7 }, Case { "iii", 5, 8 }, Case { "iiii", 5, 9 },
                    Case { "ffi", 4, 1 }, Case { "ff", 4, 1 }, Case { "fffff", 5, 1 }, Case { "fff", 1, 1 },
                    Case { "sss", 4, 1 } })
    {
        auto* tts = colourSignature (c.types, c.controlType);
        EXPECT_EQ (ColourController::getColourFormat (tts, y), c.format) << c.types << " " << c.controlType;
    }
}

TEST_F (ColourControllerTest, ColoursConvertToAndFromTheComponentsByFormat)
{
    struct ToColour { int format; std::array<float, 4> c; juce::uint32 argb; };

    // In format 4 a component outside 0 to 255 wraps to a byte and is not clamped: 300 is 256 +
    // 44, so red becomes 0x2c, and -1 becomes 0xff. The fourth value, 1, is not used there, as the
    // format has three components and the colour comes out opaque.
    for (auto t : { ToColour { 4, { 300.0f, -1.0f, 255.0f, 1.0f }, 0xff2cffff },
                    ToColour { 5, { 1.0f, 2.0f, 3.0f, 128.0f }, 0x80010203 },
                    ToColour { 2, { 1.0f, 0.0f, 0.0f, 1.0f }, 0xffff0000 },
                    ToColour { 3, { 0.0f, 0.0f, 1.0f, 0.0f }, 0x000000ff },
                    ToColour { 8, { 0.0f, 255.0f, 255.0f, 1.0f }, 0xffff0000 },
                    ToColour { 6, { 0.0f, 1.0f, 1.0f, 1.0f }, 0xffff0000 },
                    ToColour { 1, { 1.0f, 1.0f, 1.0f, 1.0f }, 0x00000000 } })
        EXPECT_EQ (ColourController::colourFromComponents (t.format, t.c).getARGB(), t.argb) << t.format;

    struct ToValues { int format; juce::uint32 argb; std::vector<double> values; bool ints; };

    // Of these, formats 4 and 5 yield integers. Format 8 scales hue, saturation and brightness to
    // 255 but does not return them as ints, and format 7 keeps the hue and saturation of red
    // although its alpha is 0.
    for (auto t : { ToValues { 8, 0xffff0000, { 0.0, 255.0, 255.0 }, false },
                    ToValues { 4, 0xff102030, { 16, 32, 48 }, true },
                    ToValues { 5, 0x80102030, { 16, 32, 48, 128 }, true },
                    ToValues { 2, 0xffff0000, { 1.0, 0.0, 0.0 }, false },
                    ToValues { 7, 0x00ff0000, { 0.0, 1.0, 1.0, 0.0 }, false } })
    {
        const auto v = ColourController::componentsFromColour (t.format, juce::Colour (t.argb));
        ASSERT_EQ (v.size(), t.values.size()) << t.format;

        for (size_t i = 0; i < v.size(); ++i)
        {
            EXPECT_NEAR (static_cast<double> (v[i]), t.values[i], 1.0e-6) << t.format << " " << i;
            EXPECT_EQ (v[i].isInt(), t.ints) << t.format << " " << i;
        }
    }

    // Green's hue is a third of the way round the circle, and 255 / 3 = 85. The tolerance leaves
    // room for rounding.
    const auto green = ColourController::componentsFromColour (8, juce::Colour (0xff00ff00));
    EXPECT_NEAR (static_cast<double> (green[0]), 85.0, 0.01);
}

TEST_F (ColourControllerTest, ADragWritesLiveAndFilesOneStepThatRestoresThePressValues)
{
    auto* tts = colourSignature ("fff", 4);
    auto* ai = makeInstance (tts, AddressInstance::sourceSide);
    for (int i = 0; i < 3; ++i)
        ai->getTypeTagInstance (i)->getMessageValueObject() = 0.5;

    auto controller_ = make (tts);
    auto& colour = *controller_;
    colour.setAddressInstance (ai, ColourController::messageValueBinding);
    settle();
    EXPECT_EQ (colour.getCaption(), "Current");
    const auto before = values (ai, true);

    // An edit before the drag, not yet filed: it stays a step of its own.
    auto& earlier = tts->getTypeTag (0)->getDefaultValue();
    // Changes a default while the controller is bound to the message values, so the two edits
    // touch different values and undoing the drag must leave this one at 0.9.
    commands().perform (std::make_unique<ValueChangeMessage> (&earlier, juce::var (0.9), [] { return true; }));

    // With settle() after each part, the press, the drag and the release arrive as separate
    // notifications, which must still end up in a single step.
    press (colour, { 20.0f, 20.0f });
    settle();
    EXPECT_NE (values (ai, true), before) << "written at the press";
    dragTo (colour, { 100.0f, 60.0f });
    settle();
    const auto live = values (ai, true);
    release (colour, { 100.0f, 60.0f });
    settle();

    EXPECT_EQ (values (ai, true), live);
    // One step for the earlier edit and one for the whole gesture.
    EXPECT_EQ (undoSteps(), 2);

    undo();
    EXPECT_EQ (values (ai, true), before);
    EXPECT_EQ (static_cast<double> (earlier.getValue()), 0.9) << "the earlier edit is a step of its own";
    // The selector keeps a colour of its own, so undo has to bring it back along with the model's.
    EXPECT_EQ (colour.getSelector().getCurrentColour(), colour.getModelColour());
}

TEST_F (ColourControllerTest, APressDragAndReleaseInOneNotificationStillRestoresThePressValues)
{
    auto* tts = colourSignature ("iiii", 4);
    auto* ai = makeInstance (tts, AddressInstance::sourceSide);
    for (int i = 0; i < 4; ++i)
        ai->getTypeTagInstance (i)->getValueObject() = 200;

    auto colour = make (tts);
    colour->setAddressInstance (ai, ColourController::valueBinding);
    settle();
    const auto before = values (ai, false);

    // There is no settle() in between, so the controller is first notified when the gesture is
    // already over. The undo step must still hold the values from before the press.
    press (*colour, { 30.0f, 30.0f });
    dragTo (*colour, { 90.0f, 50.0f });
    release (*colour, { 90.0f, 50.0f });
    settle();
    ASSERT_NE (values (ai, false), before);
    EXPECT_EQ (undoSteps(), 1);

    undo();
    EXPECT_EQ (values (ai, false), before) << "not the void of a first drag";
}

TEST_F (ColourControllerTest, APressThatChangesNothingFilesNothing)
{
    auto* tts = colourSignature ("fff", 4);
    for (int i = 0; i < 3; ++i)
        tts->getTypeTag (i)->getDefaultValue() = 1.0;   // white: the marker at the field's top left

    auto colour = make (tts);
    settle();
    // White has no saturation and full brightness, which is what this point of the field stands
    // for, so the colour stays the same. The release notifies anyway, and the controller must not
    // file a step for it.
    press (*colour, { 5.0f, 5.0f });
    release (*colour, { 5.0f, 5.0f });
    settle();
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (ColourControllerTest, AnUnboundControllerDragsTheDefaults)
{
    // Control type 5 stores hue, saturation and brightness, so tag 1 is the saturation. It starts
    // at 0, and undo has to bring it back there.
    auto* tts = colourSignature ("fff", 5);
    auto colour = make (tts);
    EXPECT_EQ (colour->getCaption(), "Default");
    settle();

    press (*colour, { 60.0f, 30.0f });
    release (*colour, { 60.0f, 30.0f });
    settle();
    EXPECT_GT (static_cast<double> (tts->getTypeTag (1)->getDefaultValue().getValue()), 0.0) << "saturation";
    EXPECT_EQ (undoSteps(), 1);
    undo();
    EXPECT_EQ (static_cast<double> (tts->getTypeTag (1)->getDefaultValue().getValue()), 0.0);
}

TEST_F (ColourControllerTest, AnArrivingValueMovesSwatchAndSelectorAndWritesNothing)
{
    auto* tts = colourSignature ("iii", 4);
    auto* ai = makeInstance (tts, AddressInstance::sourceSide);
    auto colour = make (tts);
    colour->setAddressInstance (ai, ColourController::messageValueBinding);
    settle();

    // Only two components are set and the third reads 0. In hex 255, 128 and 0 are ff, 80 and 00,
    // the colour expected below.
    ai->getTypeTagInstance (0)->setMessageValue (255);
    ai->getTypeTagInstance (1)->setMessageValue (128);
    EXPECT_NE (colour->getModelColour(), juce::Colour (0xffff8000)) << "after the hop only";
    settle();

    EXPECT_EQ (colour->getModelColour(), juce::Colour (0xffff8000));
    EXPECT_EQ (colour->getSelector().getCurrentColour(), juce::Colour (0xffff8000));
    // The selector has taken on a new colour too, and that must not be mistaken for an edit by the
    // user: the components keep their exact values and no step is filed.
    EXPECT_EQ (values (ai, true), (std::vector<double> { 255, 128, 0 }));
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (ColourControllerTest, TheSwatchIsDrawnAtHalfAlphaWhileDisabled)
{
    auto* tts = colourSignature ("iiii", 4);
    auto* ai = makeInstance (tts, AddressInstance::sourceSide);
    const int rgba[] = { 224, 112, 32, 255 };
    for (int i = 0; i < 4; ++i)
        ai->getTypeTagInstance (i)->getValueObject() = rgba[i];

    auto colour = make (tts);
    colour->setAddressInstance (ai, ColourController::valueBinding);
    settle();

    auto enabled = paint (*colour);
    writeScreenshotImage (onGround (*colour), "colour-controller");
    colour->setEnabled (false);
    auto disabled = paint (*colour);
    writeScreenshotImage (onGround (*colour), "colour-controller-disabled");

    // The point lies in the swatch, where the enabled controller shows the plain colour: 224, 112
    // and 32 are e0, 70 and 20 in hex. At half alpha the ground shows through and the pixel gets
    // darker.
    EXPECT_EQ (enabled.getPixelAt (150, 30), juce::Colour (0xffe07020));
    EXPECT_LT (disabled.getPixelAt (150, 30).getBrightness(), enabled.getPixelAt (150, 30).getBrightness());
}
