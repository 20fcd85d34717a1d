/*
 * Clicks the transport panel's buttons and checks the transport behind them. A test first puts the
 * transport into a known state, clicks, and then reads the transport back instead of the panel's
 * looks. Time passes when a test advances the fixture's clock, so positions can be compared
 * without waiting. The last test sets the panel beside a ruler in a plain host and paints both in
 * two time formats.
 */
#include "GuiFixture.h"

#include "GUI/Components/TimelineWindow/TransportPanel.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRuler.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/MessageClip.h"

namespace
{
    class TransportPanelTest : public GuiFixture
    {
    protected:
        TransportPanelTest()
        {
            panel = std::make_unique<TransportPanel> (&controller, &gui);
            panel->setBounds (0, 0, 196, 50);
        }

        ~TransportPanelTest() override { panel.reset(); }

        GlobalTransport& transport() { return *model->getGlobalTransport(); }

        std::unique_ptr<TransportPanel> panel;
    };
}

TEST_F (TransportPanelTest, StopWhenStoppedRewindsToTheLoopStartOrToTheBeginning)
{
    struct Case { bool loop; juce::int64 target; };

    // The loop start is 4000 in both rounds. With the loop on, Stop goes from 7000 to 4000; with
    // it off the same loop start is ignored and the time becomes 0.
    for (const auto& c : { Case { true, 4000 }, Case { false, 0 } })
    {
        transport().setLoopEnabled (c.loop);
        transport().getLoopStartValue() = juce::var ((juce::int64) 4000);
        transport().setCurrentTime (7000);
        drain();

        clickButton (panel->getStopButton());
        EXPECT_EQ (transport().computeCurrentTime(), c.target) << "loop " << (int) c.loop;
    }
}

TEST_F (TransportPanelTest, PlayWhilePlayingStopsAndStopWhilePlayingOnlyStops)
{
    transport().setCurrentTime (3000);
    clickButton (panel->getPlayButton());
    EXPECT_TRUE (transport().isPlaying());

    clock.advance (500);
    clickButton (panel->getPlayButton());
    EXPECT_FALSE (transport().isPlaying());
    // A lower bound is enough: the position started at 3000, and the check does not depend on how
    // much of the 500 was counted.
    EXPECT_GE (transport().computeCurrentTime(), 3000) << "a stop, not a rewind";

    clickButton (panel->getPlayButton());
    clickButton (panel->getStopButton());
    EXPECT_FALSE (transport().isPlaying());
    EXPECT_GE (transport().computeCurrentTime(), 3000);
}

TEST_F (TransportPanelTest, RecordSwitchesToTheKeyLaneAndPlaysAndRecordAgainStopsOnlyRecording)
{
    transport().setLaneChoice (MessageClip::interpolatedLane);
    clickButton (panel->getRecordButton());
    EXPECT_EQ (transport().getLaneChoice(), (int) MessageClip::keyLane);
    EXPECT_TRUE (transport().isRecording());
    EXPECT_TRUE (transport().isPlaying());

    clickButton (panel->getRecordButton());
    EXPECT_FALSE (transport().isRecording());
    EXPECT_TRUE (transport().isPlaying()) << "playback goes on";

    // Playback is still on here, so Stop has both recording and playing to end.
    clickButton (panel->getRecordButton());
    clickButton (panel->getStopButton());
    EXPECT_FALSE (transport().isRecording());
    EXPECT_FALSE (transport().isPlaying());
}

TEST_F (TransportPanelTest, LoopShowsTheSwitchAsItWasAndWritesIt)
{
    // Relies on looping being on in a new transport; the two clicks then go off and on again.
    EXPECT_TRUE (panel->getLoopButton().getToggleState());
    clickButton (panel->getLoopButton());
    EXPECT_FALSE (transport().isLoopEnabled());
    clickButton (panel->getLoopButton());
    EXPECT_TRUE (transport().isLoopEnabled());
}

TEST_F (TransportPanelTest, TheTransportPanelAndRulerInAHost)
{
    TimelineWindowController windowController { &controller, nullptr };
    juce::Component host;
    TimelineRuler ruler (&controller, &windowController);
    host.addAndMakeVisible (*panel);
    host.addAndMakeVisible (ruler);
    host.setBounds (0, 0, 1000, 80);
    panel->setBounds (2, 29, 196, 50);
    ruler.setBounds (200, 2, 798, 25);
    transport().setCurrentTime (6500);
    drain();

    for (const auto& [format, name] : { std::pair { 1, "timeline-transport-clock" }, std::pair { 2, "timeline-transport-musical" } })
    {
        transport().setTimeFormat (format);
        drain();
        const auto image = paint (host);
        writeScreenshot (image, name);
        // The point (210, 10) lies in the ruler, which starts at x 200. The point (100, 10) is
        // bare host, because the panel begins at y 29.
        EXPECT_NE (image.getPixelAt (210, 10), image.getPixelAt (100, 10)) << "the ruler shows beside the panel";
    }

    // The host does not own its children, and the panel lives on in the fixture after the host is
    // gone.
    host.removeAllChildren();
}
