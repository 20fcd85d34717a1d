/*
 * Checks how a box of value controllers picks, sizes, binds and rebuilds its widgets for the type
 * tags of a signature. The layout is tested alone with plain numbers. The other tests go through
 * signatureOf, which puts a signature on node y, and boxFor, which sets y's control type, builds
 * the box and drains the queued work before returning it. Model changes reach a box through that
 * queue, so a test drains before it looks for their effect. Boxes alive in one test share y, so a
 * new control type set for one reaches the others too.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/AutoControllerContainer.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ColourController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerBoxLayout.h"
#include "GUI/Components/CommonComponents/ControllerComponents/EnvelopeController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/StringController.h"

namespace
{
    using R = juce::Rectangle<int>;
    using Slot = ControllerBoxLayout::Slot;

    /** The kinds of a box's controllers in order: N numerical, S string, C colour,
        E envelope, - an empty slot. */
    juce::String kindsOf (const AutoControllerContainer& box)
    {
        juce::String kinds;

        for (int i = 0; i < box.getNumControllers(); ++i)
        {
            auto* c = box.getController (i);
            // The casts are tried in order. A null controller fails them all, since dynamic_cast
            // of null gives null, and ends as "-"; a controller of some other class would read "-"
            // as well. A box for "fTs" thus gives "N-S".
            kinds << (dynamic_cast<NumericalController*> (c) != nullptr  ? "N"
                      : dynamic_cast<StringController*> (c) != nullptr   ? "S"
                      : dynamic_cast<ColourController*> (c) != nullptr   ? "C"
                      : dynamic_cast<EnvelopeController*> (c) != nullptr ? "E" : "-");
        }

        return kinds;
    }

    class ControllerBoxTest : public ValueControllersFixture
    {
    protected:
        /** A signature on y with its numeric tags ranged 0 to 1 (ranges "r"), none ("-"),
            or all but the last ("l", whose last tag is unranged), or 0 to 0 for the last ("e"). */
        TypeTagString* signatureOf (const juce::String& types, char ranges = 'r')
        {
            auto* tts = makeSignature (types);

            for (int i = 0; i < tts->getNumTypeTags(); ++i)
            {
                auto* tag = tts->getTypeTag (i);
                const bool last = i == tts->getNumTypeTags() - 1;

                // For "ff", 'r' gives both tags 0 to 1, 'l' ranges the first and leaves the second
                // alone, and 'e' gives the second 0 to 0. With a single tag 'l' ranges nothing,
                // because that tag is also the last.
                if (ranges == 'r' || (ranges == 'l' && ! last) || ranges == 'e')
                    ranged (tag, 0.0, ranges == 'e' && last ? 0.0 : 1.0);
            }

            return tts;
        }

        // The control type goes on the node first and the instance is bound before the rebuild, so
        // the controllers are built for the final type and binding. The preferred size is read
        // after the rebuild because it depends on those controllers. The drain then runs what
        // these steps queued, so a test starts from a settled box. Without an instance the
        // controllers stay unbound and edit the tags' defaults.
        std::unique_ptr<AutoControllerContainer> boxFor (TypeTagString* tts, int controlType, bool grid = true,
                                                         AddressInstance* instance = nullptr, int binding = 2)
        {
            y->setControlType (controlType);
            auto box = std::make_unique<AutoControllerContainer> (&controller, y, tts, grid, controlType);

            if (instance != nullptr)
                box->setAddressInstance (instance, binding);

            box->rebuild();
            box->setSize (box->getPreferredSize().x, box->getPreferredSize().y);
            drain();
            return box;
        }

        /** The box painted as the message loop leaves it: the widgets' labels updated. */
        juce::Image shown (AutoControllerContainer& box)
        {
            for (int i = 0; i < box.getNumControllers(); ++i)
                if (auto* numerical = dynamic_cast<NumericalController*> (box.getController (i)))
                    numerical->getValueComponent().handleUpdateNowIfNeeded();

            return onGround (box);
        }
    };
}

TEST (ControllerBoxLayout, PlacesTheSlotsAsTheGridAndListExamplesSay)
{
    struct Case
    {
        const char* name;
        std::vector<Slot> slots;
        int style;
        bool grid;
        std::vector<R> bounds;
        int width, height;
    };

    // The first flag marks a slot with a range, the second one that holds text; an unranged number
    // has neither.
    const Slot plain, rangedSlot { true, false }, text { false, true };

    // Bounds are listed in slot order. An unranged slot takes one 50 cell, a ranged knob half the
    // width (100 by 100), and a ranged bar the full 200 along its length. A short last row is
    // pushed to the right: the third knob starts at x 100, and the last two of six cells at 100
    // and 150. In a horizontal list the unranged cells step by 40 and overlap by 10, so three need
    // 2 * 40 + 50 = 130. An unranged slot beside a knob is centred in its own 100 square, hence x
    // 125 and y 25.
    const std::vector<Case> cases {
        { "knobs, grid, 3 ranged", { rangedSlot, rangedSlot, rangedSlot }, 3, true,
          { R (0, 0, 100, 100), R (100, 0, 100, 100), R (100, 100, 100, 100) }, 200, 200 },
        { "vertical bars, grid, 6 unranged", { plain, plain, plain, plain, plain, plain }, 2, true,
          { R (0, 0, 50, 50), R (50, 0, 50, 50), R (100, 0, 50, 50), R (150, 0, 50, 50),
            R (100, 50, 50, 50), R (150, 50, 50, 50) }, 200, 100 },
        { "horizontal, list, 3 unranged", { plain, plain, plain }, 1, false,
          { R (150, 0, 50, 50), R (150, 40, 50, 50), R (150, 80, 50, 50) }, 200, 130 },
        { "horizontal, grid, ranged and string", { rangedSlot, text, plain }, 1, true,
          { R (0, 0, 200, 50), R (0, 50, 200, 50), R (150, 100, 50, 50) }, 200, 150 },
        { "vertical bars, list, 2 ranged", { rangedSlot, rangedSlot }, 2, false,
          { R (0, 0, 50, 200), R (50, 0, 50, 200) }, 100, 200 },
        { "knobs, list, ranged beside unranged", { rangedSlot, plain }, 3, false,
          { R (0, 0, 100, 100), R (125, 25, 50, 50) }, 200, 100 },
        { "colour style stacks as style 1", { plain, plain }, 4, true,
          { R (150, 0, 50, 50), R (150, 50, 50, 50) }, 200, 100 },
        { "no tags", {}, 1, false, {}, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // The cell size is 50 and the full width 200. The preferred width can be less than that:
        // two ranged vertical bars in a list ask for 2 * 50 = 100, and a box without slots for 0
        // by 0.
        const auto layout = ControllerBoxLayout::layOut (c.slots, c.style, c.grid, 50, 200);
        EXPECT_EQ (layout.bounds, c.bounds) << c.name;
        EXPECT_EQ (layout.preferredWidth, c.width) << c.name;
        EXPECT_EQ (layout.preferredHeight, c.height) << c.name;
    }
}

TEST_F (ControllerBoxTest, TheControlTypeAndTheTagsChooseTheControllers)
{
    struct Case { const char* types; char ranges; int controlType; const char* kinds; int width, height; };

    // Colour and envelope use a single 200 by 200 controller for all the tags. When the tags do
    // not suit such a type, the box falls back to one controller per tag, stacked: "ff" with an
    // unranged tag in style 6 is 2 * 50 = 100 high. Style 7 yields no controllers and no size.
    for (auto c : { Case { "fff", 'r', 1, "NNN", 200, 150 },
                    Case { "ffi", 'r', 4, "NNN", 200, 150 },     // mixed types are no colour
                    Case { "fff", 'r', 4, "C", 200, 200 },
                    Case { "iiii", '-', 5, "C", 200, 200 },
                    Case { "ff", 'r', 6, "E", 200, 200 },
                    Case { "ff", 'l', 6, "NN", 200, 100 },       // one tag unranged
                    Case { "ff", 'e', 6, "NN", 200, 100 },       // one range from 0 to 0
                    Case { "fff", 'r', 6, "E", 200, 200 },
                    Case { "ii", 'r', 2, "NN", 200, 200 },       // side by side, ranged: a row W high
                    Case { "fs", 'r', 2, "NS", 200, 100 },       // a string stacks them
                    Case { "fTs", '-', 3, "N-S", 200, 150 },     // "T" keeps its empty slot
                    Case { "f", 'r', 3, "N", 200, 100 },
                    Case { "ff", 'r', 7, "", 0, 0 } })
    {
        auto* tts = signatureOf (c.types, c.ranges);
        auto box = boxFor (tts, c.controlType);

        EXPECT_EQ (kindsOf (*box), c.kinds) << c.types << " style " << c.controlType;
        EXPECT_EQ (box->getPreferredSize(), juce::Point<int> (c.width, c.height)) << c.types << " style " << c.controlType;
        // The box lives until the end of the pass, so it is still there when its signature is
        // taken off the node and has to cope with that.
        takeOff (tts);
    }
}

TEST_F (ControllerBoxTest, EnvelopeAndColourBoxesAcceptOnlyTheirTags)
{
    // An envelope needs at least two tags, all numeric, each with a range whose ends differ;
    // floats and integers may mix. A colour needs three or four tags of one numeric type, ranged
    // or not. Format 1 stands for no colour, and the HSV number of a colour is its RGB number plus
    // 4: "fff" gives 2 and 6.
    struct Case { const char* types; char ranges; bool envelope; int rgbFormat, hsvFormat; };

    for (auto c : { Case { "ff", 'r', true, 1, 1 },
                    Case { "fi", 'r', true, 1, 1 },
                    Case { "f", 'r', false, 1, 1 },
                    Case { "fs", 'r', false, 1, 1 },
                    Case { "ff", 'l', false, 1, 1 },
                    Case { "ff", 'e', false, 1, 1 },
                    Case { "fff", '-', false, 2, 6 },
                    Case { "ffff", 'r', true, 3, 7 },
                    Case { "iii", '-', false, 4, 8 },
                    Case { "iiii", '-', false, 5, 9 },
                    Case { "ffi", 'r', true, 1, 1 },
                    Case { "sss", '-', false, 1, 1 } })
    {
        auto* tts = signatureOf (c.types, c.ranges);
        EXPECT_EQ (EnvelopeController::isEnvelopeCapable (tts), c.envelope) << c.types << " " << c.ranges;
        // The colour format depends on the node's current control type as well as on the tags, so
        // the type is set before each call. The envelope check reads the signature alone.
        y->setControlType (Node::colourRgbA);
        EXPECT_EQ (ColourController::getColourFormat (tts, y), c.rgbFormat) << c.types;
        y->setControlType (Node::colourHsvA);
        EXPECT_EQ (ColourController::getColourFormat (tts, y), c.hsvFormat) << c.types;
        takeOff (tts);
    }

    auto* reversed = makeSignature ("ff");
    ranged (reversed->getTypeTag (0), 1.0, 0.0);
    ranged (reversed->getTypeTag (1), 1.0, 0.0);
    EXPECT_TRUE (EnvelopeController::isEnvelopeCapable (reversed)) << "a reversed range is a range";
}

TEST_F (ControllerBoxTest, BoundControllersFollowTheInstanceAndASingleTagHasNoName)
{
    auto* tts = signatureOf ("fs");
    auto* instance = makeInstance (tts, AddressInstance::sourceSide);
    // Both values are stored before the box exists, so the controllers have to fetch them from the
    // instance; no change made afterwards would bring them 0.75 or "cue 5".
    instance->getTypeTagInstance (0)->setValue (0.75, false);
    instance->getTypeTagInstance (1)->setValue ("cue 5", false);
    auto box = boxFor (tts, Node::horizontalSlider, true, instance, 2);

    auto* numerical = dynamic_cast<NumericalController*> (box->getController (0));
    auto* text = dynamic_cast<StringController*> (box->getController (1));
    ASSERT_NE (numerical, nullptr);
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (static_cast<double> (numerical->getValueComponent().getValueChanger().getValueObject().getValue()), 0.75);
    EXPECT_EQ (text->getLabel().getText(), "cue 5");
    EXPECT_NE (numerical->getNameLabel().getParentComponent(), nullptr) << "two tags: each has its name";

    // This box has one tag and no instance. The name label still exists as an object, but without
    // a parent component it is not drawn.
    auto* single = signatureOf ("f");
    auto one = boxFor (single, Node::horizontalSlider);
    auto* alone = dynamic_cast<NumericalController*> (one->getController (0));
    ASSERT_NE (alone, nullptr);
    EXPECT_EQ (alone->getNameLabel().getParentComponent(), nullptr);
}

TEST_F (ControllerBoxTest, DisablingTheBoxDisablesEveryControllerAndBlocksClicks)
{
    auto box = boxFor (signatureOf ("ffs"), Node::horizontalSlider);
    box->setEnabled (false);

    for (int i = 0; i < box->getNumControllers(); ++i)
        EXPECT_FALSE (box->getController (i)->isEnabled()) << i;

    // Both flags start as true, so a false must come from the call. The box itself lets clicks
    // through in either state; enabling it changes just whether its children get them.
    bool self = true, children = true;
    box->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    box->setEnabled (true);
    box->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_TRUE (box->getController (0)->isEnabled());
}

TEST_F (ControllerBoxTest, ARangeOrControlTypeChangeRebuildsOnceButALiveDefaultKeepsTheDraggedController)
{
    auto* tts = signatureOf ("ff");
    auto box = boxFor (tts, Node::horizontalSlider);
    auto* numerical = dynamic_cast<NumericalController*> (box->getController (0));
    ASSERT_NE (numerical, nullptr);
    // A SafePointer turns null when its component is deleted, so a new controller cannot pass for
    // the old one even at the same memory address.
    juce::Component::SafePointer<juce::Component> first (numerical);

    // An unbound controller drags the tag's "Default" live; the drag goes on across hops.
    auto& widget = numerical->getValueComponent();
    // The pointer moves along the middle of a bar 50 high. The widget is a reference into the
    // controller, so the check after the drain has to end the test before mouseUp if that
    // controller is gone.
    widget.mouseDown (mouseEventOn (widget, { 10.0f, 25.0f }));
    widget.mouseDrag (mouseEventOn (widget, { 90.0f, 25.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
    drain();
    ASSERT_NE (first.getComponent(), nullptr) << "a new Default rebuilt the box under the user's drag";
    widget.mouseUp (mouseEventOn (widget, { 90.0f, 25.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
    drain();
    EXPECT_NE (static_cast<double> (tts->getTypeTag (0)->getDefaultValue().getValue()), 0.0);
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (first.getComponent(), box->getController (0));

    // The second tag's range changes while the pointer watches the first tag's controller: a
    // rebuild replaces the whole box, not just the controller of the changed tag.
    tts->getTypeTag (1)->setRangeTo (2.0);
    tts->getTypeTag (1)->setRangeFrom (-1.0);
    EXPECT_EQ (first.getComponent(), box->getController (0)) << "rebuilt only in the hop";
    drain();
    EXPECT_EQ (first.getComponent(), nullptr);

    // Three changes wait for one drain and the last decides. The second tag now runs from -1 to 2,
    // still two different ends, so an envelope remains possible.
    y->setControlType (Node::envelope);
    y->setControlType (Node::knob);
    y->setControlType (Node::envelope);
    drain();
    EXPECT_EQ (kindsOf (*box), "E");
}

TEST_F (ControllerBoxTest, ScreenshotsOfAGridBoxAndAListBox)
{
    auto* tts = signatureOf ("fif");
    ranged (tts->getTypeTag (1), 0.0, 127.0);
    auto* instance = makeInstance (tts, AddressInstance::sourceSide);
    instance->setHasBeenSet (true);
    instance->getTypeTagInstance (0)->setValue (0.3, false);
    instance->getTypeTagInstance (1)->setValue (80, false);
    instance->getTypeTagInstance (2)->setValue (0.55, false);

    auto grid = boxFor (tts, Node::knob, true, instance, 2);
    EXPECT_EQ (grid->getPreferredSize(), juce::Point<int> (200, 200));
    // The picture is taken before the next boxFor call, which changes y's control type and so
    // rebuilds this box too.
    writeScreenshotImage (shown (*grid), "controller-box-grid");

    auto list = boxFor (tts, Node::verticalSlider, false, instance, 2);
    EXPECT_EQ (list->getPreferredSize(), juce::Point<int> (150, 200));
    writeScreenshotImage (shown (*list), "controller-box-list");

    // The string makes the controllers stack in spite of the vertical style, and 'l' leaves the
    // integer unranged, so the picture holds both forms of number.
    auto* mixed = signatureOf ("fsi", 'l');
    auto stacked = boxFor (mixed, Node::verticalSlider, true);
    EXPECT_EQ (kindsOf (*stacked), "NSN");
    writeScreenshotImage (shown (*stacked), "controller-box-stacked");
}
