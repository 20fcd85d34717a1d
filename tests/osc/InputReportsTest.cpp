/*
 * Feeds InputReports with faults and dropped messages and checks the lines it hands to its
 * callback. The times are plain millisecond numbers chosen by the tests, so nothing has to wait.
 * The callback stores each line as kind and text in posted, and take() empties that list so that a
 * check sees only what came since the last one.
 */
#include "OSC/InputReports.h"

#include <gtest/gtest.h>

namespace
{
    class InputReportsTest : public ::testing::Test
    {
    protected:
        juce::StringArray take() { return std::exchange (posted, {}); }

        juce::StringArray posted;
        // Declared after posted, which its callback writes to, so it is destroyed first. The 100
        // appears in the drop lines as the number waiting.
        InputReports reports { [this] (int kind, const juce::String& text) { posted.add (juce::String (kind) + " " + text); },
                               [] { return juce::String ("Loc"); }, 100 };
    };

    const juce::String times = juce::String (juce::CharPointer_UTF8 ("\xc3\x97"));
}

TEST_F (InputReportsTest, AFloodOfOneFaultIsReportedInFullFiveTimesThenSummedUpOnceASecond)
{
    for (int i = 0; i < 1000; ++i)
        reports.fault (2, "OSC Malformed Packet, on Port 9000", "OSC Malformed Packet, on Port 9000: #" + juce::String (i), i);

    auto first = take();
    ASSERT_EQ (first.size(), 5) << first.joinIntoString ("\n");
    EXPECT_EQ (first[4], "2 OSC Malformed Packet, on Port 9000: #4");

    // A second after the last report in full, the 995 counted and this one come as one line.
    reports.fault (2, "OSC Malformed Packet, on Port 9000", "x", 1004);
    auto summary = take();
    ASSERT_EQ (summary.size(), 1);
    EXPECT_TRUE (summary[0].startsWith ("2 OSC Malformed Packet, on Port 9000 " + times + "996")) << summary[0];

    // Counted after that, and told by a flush once the second is over.
    reports.fault (2, "OSC Malformed Packet, on Port 9000", "x", 1200);
    // The summary came at 1004, so its second ends at 2004 and a flush at 1500 must stay silent.
    reports.flush (1500);
    EXPECT_TRUE (take().isEmpty());
    reports.flush (2004);
    EXPECT_EQ (take().size(), 1);

    // After a quiet second the kind starts afresh.
    reports.fault (2, "OSC Malformed Packet, on Port 9000", "again", 4000);
    EXPECT_EQ (take(), juce::StringArray ("2 again"));
}

TEST_F (InputReportsTest, KindsAreCountedApart)
{
    for (int i = 0; i < 7; ++i)
    {
        reports.fault (2, "A", "a", 10);
        reports.fault (3, "B", "b", 10);
    }

    // Of seven faults at time 10, each kind posts five in full and counts two: 10 lines now, and
    // one summary of 2 per kind at 1010.
    EXPECT_EQ (take().size(), 10);
    reports.flush (1010);
    auto summaries = take();
    summaries.sort (false);
    EXPECT_EQ (summaries.size(), 2);
    EXPECT_TRUE (summaries[0].startsWith ("2 A " + times + "2")) << summaries[0];
    EXPECT_TRUE (summaries[1].startsWith ("3 B " + times + "2")) << summaries[1];
}

TEST_F (InputReportsTest, DropsAreToldAtOnceThenOnceASecondWithTheirCount)
{
    reports.dropped (0);
    EXPECT_EQ (take(), juce::StringArray ("2 OSC input dropped on location \"Loc\": 1 message while the controller had 100 waiting"));

    // These 499 drops are only counted. The first was told at 0, so their line is due at 1000 and
    // leaves that one out, while the total includes it and is 500.
    for (int i = 1; i < 500; ++i)
        reports.dropped (i);

    EXPECT_TRUE (take().isEmpty());
    reports.flush (999);
    EXPECT_TRUE (take().isEmpty());
    reports.flush (1000);
    EXPECT_EQ (take(), juce::StringArray ("2 OSC input dropped on location \"Loc\": 499 messages while the controller had 100 waiting"));
    EXPECT_EQ (reports.getTotalDropped(), 500);
}
