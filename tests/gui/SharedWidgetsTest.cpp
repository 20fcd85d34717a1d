/*
 * Checks four small widgets: a value readout that changes colour, an address label, a toggling
 * button and an icon button. For the readout, values go in through setValue, processGuiQueue runs
 * the queued hops on the test's own thread, and clock.advance moves the time that decides the
 * colour, so the steps must come in that order. The button tests depend on the framework's queue
 * instead and pump it after triggerClick. Reading a widget before its queue has run gives the old
 * state, which some tests check on purpose.
 */
#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "support/MessageLoop.h"

#include <thread>

namespace
{
using SharedWidgets = GuiFixture;

// Runs the framework's queue (where triggerClick posts) for a moment.
void deliverCommandMessages() { MessageLoop::pumpFor (50); }
} // namespace

TEST_F (SharedWidgets, ActivityLedShowsEachKindOfValue)
{
    struct Case { int kind; juce::var value; const char* text; };
    // The kind picks the format, whatever type the value has. Under kind 3, 2.7 is cut to 2 and
    // not rounded, while an empty value gives dashes. Under kind 2, 0.12345 keeps three decimals,
    // yet text gives a plain "0" and not "0.000".
    const Case cases[] {
        { 3, 42, "42" },        { 3, 2.7, "2" },          { 3, "text", "0" },     { 3, juce::var(), "---" },
        { 2, 1, "1.000" },      { 2, 0.12345, "0.123" },  { 2, "text", "0" },
        { 5, 1, "Multiple" },   { 1, "hello", "hello" },  { 1, 3.5, ">>>" },      { 4, "a", "a" },
        { 7, 1, ">>>" },        { 8, "b", "b" },          { 6, 1, "---" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " " + c.value.toString());
        // A new readout for each case, so no text left by the case before can satisfy the check.
        ActivityLed led (&controller, juce::var(), 0);
        led.setValueKind (c.kind);
        led.setValue (c.value);
        controller.processGuiQueue (1.0e9);
        EXPECT_EQ (led.getText(), c.text);
    }
}

TEST_F (SharedWidgets, ActivityLedStaysRedUntil200MsAfterTheLastValue)
{
    ActivityLed led (&controller, juce::var(), 0);
    led.setValueKind (3);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::idleColour));

    led.setValue (1);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::flashColour));

    clock.advance (150);
    led.setValue (2);
    controller.processGuiQueue (1.0e9);
    clock.advance (150); // 300 after the first value, 150 after the last
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::flashColour));
    EXPECT_EQ (led.getText(), "2");

    // 150 + 49 makes 199 ms since the last value, still red; one more makes 200, and the limit
    // itself already counts as idle.
    clock.advance (49);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::flashColour));
    clock.advance (1);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::idleColour));

    // A value whose hop runs late still fades 200 ms after it arrived.
    led.setValue (3);
    // 120 ms before the hop and 80 after it make 200 since arrival. If the time were taken when
    // the hop runs, the readout would still be red at the last check.
    clock.advance (120);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::flashColour));
    clock.advance (80);
    EXPECT_EQ (led.getTextColour(), juce::Colour (ActivityLed::idleColour));
}

// Values arrive on engine threads at message rate: a flood queues one hop, and only the
// message thread touches the label.
TEST_F (SharedWidgets, ActivityLedFedByAnEngineThreadQueuesAtMostOneHop)
{
    ActivityLed led (&controller, juce::var(), 0);
    led.setValueKind (3);
    // Only the difference is checked later, so hops already waiting here do not disturb the count.
    const auto queuedBefore = controller.getGuiQueueSize();

    std::thread engine ([&led] { for (int i = 1; i <= 10000; ++i) led.setValue (i); });
    // Joining first means that all 10000 values are in before the queue is looked at, and no hop
    // has run in between.
    engine.join();

    EXPECT_EQ (controller.getGuiQueueSize() - queuedBefore, 1);
    EXPECT_EQ (led.getText(), "---");
    controller.processGuiQueue (1.0e9);
    // The single hop shows the newest value, not the one that queued it.
    EXPECT_EQ (led.getText(), "10000");

    // A queued change message reaches it on the message thread the same way.
    ViewHop::post (controller, &led, juce::var (7), 0);
    // Two runs, because a hop delivered by the first may queue another, which the second then
    // picks up.
    controller.processGuiQueue (1.0e9);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (led.getText(), "7");
}

// Has no expectations of its own: it passes if neither the waiting hop nor the passing time
// reaches the deleted readout. The 500 ms lie well beyond the 200 ms fade.
TEST_F (SharedWidgets, ActivityLedGoneBeforeItsHopIsNeverCalled)
{
    auto led = std::make_unique<ActivityLed> (&controller, juce::var(), 0);
    led->setValue (1);
    led.reset();
    controller.processGuiQueue (1.0e9);
    clock.advance (500);
}

TEST_F (SharedWidgets, AddressPartLabelKeepsTheNonEmptyPartsAndTheWholeText)
{
    AddressPartLabel label (&controller);
    label.setAddress ("/a//b/");
    EXPECT_EQ (label.getParts(), juce::StringArray ("a", "b"));
    EXPECT_EQ (label.getText(), "/a//b/");

    // Earlier parts grey, the last in white: the brightest pixel of each part.
    label.setBounds (0, 0, 200, 20);
    label.setAddress ("/mmm/mmm");
    const auto image = paint (label);
    const auto& font = settings.getPlainFont();
    const int firstPartEnd = label.getBorderSize().getLeft() + (int) std::ceil (font.getStringWidthFloat ("/"))
                           + (int) std::ceil (font.getStringWidthFloat ("mmm")) - 2; // the next "/" may bleed in
    // The brightest red value on each side of the boundary stands for that part's colour, since
    // smoothed glyph edges are darker than the colour they are drawn in. Red alone will do, as
    // grey and white have equal channels.
    juce::uint8 first = 0, last = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto p = image.getPixelAt (x, y); p.getAlpha() == 0xff) // edge pixels unpremultiply inexactly
                (x < firstPartEnd ? first : last) = juce::jmax (x < firstPartEnd ? first : last, p.getRed());
    EXPECT_EQ (first, 0xb6);
    EXPECT_EQ (last, 0xff);
}

TEST_F (SharedWidgets, OpenCloseButtonTogglesOnARealClickOnly)
{
    for (const bool withTexts : { false, true })
    {
        SCOPED_TRACE (withTexts ? "texts" : "triangle");
        auto button = withTexts ? std::make_unique<OpenCloseButton> (&controller, "Open", "Closed")
                                : std::make_unique<OpenCloseButton> (&controller);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
        EXPECT_TRUE (button->getName().isEmpty());
        // A JUCE button goes into its down state only while visible, so without this the press
        // below would not count as a click.
        button->setVisible (true);

        button->triggerClick();
        deliverCommandMessages();
        EXPECT_FALSE (button->getToggleState());

        // The centre of the 50 by 50 button, used for press and release alike, so that the release
        // also falls inside it.
        const auto click = mouseAt (*button, { 25.0f, 25.0f });
        auto& asComponent = static_cast<juce::Component&> (*button); // the handlers are protected in Button
        asComponent.mouseDown (click);
        asComponent.mouseUp (click);
        EXPECT_TRUE (button->getToggleState());
    }
}

TEST_F (SharedWidgets, MomentaryIconButtonNeverStaysOnAndIsDrawnLighter)
{
    // Apart from their names the two buttons differ only in the argument after the dot: with 1 the
    // click leaves no toggle state behind, with 0 it does.
    XandrelIconButton up (&controller, &gui, "Up", "Up", 1.0f, XandrelIconButton::dot, 1,
                          juce::DrawableButton::ImageOnButtonBackground);
    XandrelIconButton lamp (&controller, &gui, "Lamp", "Lamp", 1.0f, XandrelIconButton::dot, 0,
                            juce::DrawableButton::ImageOnButtonBackground);
    EXPECT_EQ (up.getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    EXPECT_EQ (up.getName(), "Up");

    up.triggerClick();
    lamp.triggerClick();
    deliverCommandMessages();
    EXPECT_FALSE (up.getToggleState());
    EXPECT_TRUE (lamp.getToggleState());

    // The dot, at (19, 4) with diameter 13: lighter base when momentary, the toggled
    // colour when on, darker base when off.
    const auto dotColour = [this] (XandrelIconButton& b)
    {
        b.setState (juce::Button::buttonNormal); // past the click's flash
        // The middle of the dot: 19 + 6 and 4 + 6, clear of its smoothed edge.
        return paint (b).getPixelAt (25, 10);
    };
    EXPECT_EQ (dotColour (up), juce::Colour (0xff3f3f3f).brighter (0.4f));
    EXPECT_EQ (dotColour (lamp), juce::Colour (0xff5cf700));
    lamp.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (dotColour (lamp), juce::Colour (0xff3f3f3f).darker (0.4f));
}
