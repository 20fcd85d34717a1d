/*
 * Works the colour selector without a controller and checks its layout, its limits, its drag
 * states and the change messages a listener receives. The mouse handlers are called directly and
 * change the selector's components and dragState at once, while the listener hears of it only when
 * messages() runs the loop. Several changes before such a run arrive as one call.
 */
#include "GuiTestSupport.h"
#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/ControllerComponents/XandrelColourSelector.h"

#include <gtest/gtest.h>

namespace
{
    struct CountingListener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    };

    class ColourSelectorTest : public ::testing::Test
    {
    protected:
        /** The colour controller's selector: 194 x 145, edge 2, field gap 5. */
        std::unique_ptr<XandrelColourSelector> make (bool withAlpha)
        {
            // The first argument is a colour format: 9 has four components and so an alpha strip,
            // 8 has three and none.
            auto s = std::make_unique<XandrelColourSelector> (withAlpha ? 9 : 8, 2, 5);
            s->setColour (XandrelColourSelector::backgroundColourId, juce::Colour (0xff3f3f3f));
            s->setBounds (0, 0, 194, 145);
            // The listener is a member of the fixture and the selectors are locals of the tests,
            // so it outlives the selectors that point to it.
            s->addChangeListener (&listener);
            return s;
        }

        // Counts the calls that arrive while the loop runs for 20 ms. The counter is reset first,
        // but changes made earlier and not yet delivered are included, so a call whose result is
        // dropped clears out what is waiting.
        int messages()
        {
            listener.calls = 0;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            return listener.calls;
        }

        static void press (juce::Component& strip, juce::Point<float> at)   { strip.mouseDown (mouseEventOn (strip, at)); }
        static void dragTo (juce::Component& strip, juce::Point<float> at)
        {
            strip.mouseDrag (mouseEventOn (strip, at, juce::ModifierKeys::leftButtonModifier, 1, true));
        }
        static void release (juce::Component& strip, juce::Point<float> at)
        {
            strip.mouseUp (mouseEventOn (strip, at, juce::ModifierKeys::leftButtonModifier, 1, true));
        }

        CountingListener listener;
    };
}

TEST_F (ColourSelectorTest, TheStripsAreLaidOutFromTheSelectorsSize)
{
    // With an edge of 2, the height of 145 leaves 145 - 2 * 2 = 141 for the strips. With alpha the
    // field ends at 132 and the hue strip starts at 136, a gap of 4. Without alpha the field is
    // 159 wide instead of 130 and the alpha rectangle is empty.
    struct Case { bool alpha; juce::Rectangle<int> field, hue, alphaStrip; };

    for (auto c : { Case { true, { 2, 2, 130, 141 }, { 136, 2, 27, 141 }, { 167, 2, 27, 141 } },
                    Case { false, { 2, 2, 159, 141 }, { 165, 2, 27, 141 }, {} } })
    {
        const auto l = XandrelColourSelector::layoutFor (194, 145, 2, c.alpha);
        EXPECT_EQ (l.colourSpace, c.field) << c.alpha;
        EXPECT_EQ (l.hue, c.hue) << c.alpha;
        EXPECT_EQ (l.alpha, c.alphaStrip) << c.alpha;
    }

    // At this width the strip has reached its limit: 50 less the edge of 2 gives 48.
    EXPECT_EQ (XandrelColourSelector::layoutFor (1000, 145, 2, false).hue.getWidth(), 48) << "the strips stop at 50";
}

TEST_F (ColourSelectorTest, ANewSelectorShowsWhiteAndASameColourSendsNothing)
{
    auto selector = make (true);
    EXPECT_EQ (selector->getCurrentColour(), juce::Colour (0xffffffff));
    EXPECT_EQ (selector->getHue(), 0.0f);
    EXPECT_EQ (selector->getSaturation(), 0.0f);
    EXPECT_EQ (selector->getBrightness(), 1.0f);
    EXPECT_EQ (selector->dragState, XandrelColourSelector::idle);
    messages();

    selector->setCurrentColour (juce::Colour (0xffffffff));
    EXPECT_EQ (messages(), 0);
    selector->setCurrentColour (juce::Colour (0x80ff0000));
    selector->setCurrentColour (juce::Colour (0x8000ff00));
    EXPECT_EQ (messages(), 1) << "coalesced";
    EXPECT_NEAR (selector->getAlpha(), 128.0f / 255.0f, 1.0e-6);
}

TEST_F (ColourSelectorTest, DragsClampToTheStripsAndKeepTheOtherComponents)
{
    // Half saturation and brightness keep the hue visible in the colour. With either at 0, red,
    // green and blue would be equal and the checks on them would say nothing.
    auto selector = make (true);
    selector->setCurrentColour (juce::Colour::fromHSV (0.5f, 0.5f, 0.5f, 1.0f));
    auto& hue = selector->getHueStrip();

    struct Case { float y; float hue; };
    // Both points lie outside the strip, one above and one below it. The hue stops at 0 and at 1,
    // and the 1 is not wrapped round to 0 although both are the same red.
    for (auto c : { Case { -40.0f, 0.0f }, Case { 500.0f, 1.0f } })
    {
        dragTo (hue, { 10.0f, c.y });
        EXPECT_EQ (selector->getHue(), c.hue);
        const auto colour = selector->getCurrentColour();
        EXPECT_GT (colour.getRed(), colour.getGreen()) << "both ends are red";
        EXPECT_EQ (colour.getGreen(), colour.getBlue()) << "both ends are red";
    }

    auto* alpha = selector->getAlphaStrip();
    ASSERT_NE (alpha, nullptr);
    // Read from the selector and not assumed to be 0.5, since a colour holds 8 bits per channel
    // and the way through it can shift the value a little.
    const auto saturationBefore = selector->getSaturation();
    dragTo (*alpha, { 10.0f, -10.0f });
    EXPECT_EQ (selector->getCurrentColour().getAlpha(), 255);
    dragTo (*alpha, { 10.0f, 500.0f });
    EXPECT_EQ (selector->getCurrentColour().getAlpha(), 0);
    EXPECT_EQ (selector->getSaturation(), saturationBefore);

    auto opaque = make (false);
    EXPECT_EQ (opaque->getAlphaStrip(), nullptr);
    dragTo (opaque->getColourSpace(), { 40.0f, 40.0f });
    EXPECT_EQ (opaque->getCurrentColour().getAlpha(), 255);
}

TEST_F (ColourSelectorTest, APressMarksTheDragAndTheReleaseAlwaysSendsOne)
{
    auto selector = make (false);
    messages();
    auto& field = selector->getColourSpace();

    // The marker of white sits at the top left: a press there changes nothing.
    press (field, { 5.0f, 5.0f });
    // The state changes with the press itself, even when the colour does not and no message is
    // sent.
    EXPECT_EQ (selector->dragState, XandrelColourSelector::pressed);
    EXPECT_EQ (messages(), 0);
    release (field, { 5.0f, 5.0f });
    EXPECT_EQ (selector->dragState, XandrelColourSelector::released);
    EXPECT_EQ (messages(), 1);

    // Set back by hand, so the second gesture starts from the same state as the first.
    selector->dragState = XandrelColourSelector::idle;
    press (field, { 60.0f, 60.0f });
    dragTo (field, { 80.0f, 70.0f });
    EXPECT_EQ (messages(), 1);
    EXPECT_EQ (selector->dragState, XandrelColourSelector::pressed);
    EXPECT_GT (selector->getSaturation(), 0.0f);
}

TEST_F (ColourSelectorTest, DisabledStripsDrawAtHalfAlpha)
{
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ (XandrelColourSelector::forEnablement (juce::Colour (0xffff0000), false).getAlpha(), 128);
    EXPECT_EQ (XandrelColourSelector::forEnablement (juce::Colour (0xffff0000), true).getAlpha(), 255);

    auto selector = make (true);
    selector->setCurrentColour (juce::Colour (0xffe07020));
    const auto enabled = selector->createComponentSnapshot (selector->getLocalBounds(), true);
    writeScreenshotImage (enabled, "colour-selector");

    selector->setEnabled (false);
    const auto disabled = selector->createComponentSnapshot (selector->getLocalBounds(), true);
    writeScreenshotImage (disabled, "colour-selector-disabled");

    // The alpha strip's bottom, opaque white over the grey ground.
    const auto at = juce::Point<int> (180, 136);
    // The point is inside the alpha strip, which spans 167 to 194 across and 2 to 143 down, close
    // to its lower end.
    EXPECT_EQ (enabled.getPixelAt (at.x, at.y).getBrightness() > disabled.getPixelAt (at.x, at.y).getBrightness(), true);
}
