// The window rows' pieces that decide figures without a display: the sender's pacing,
// the click percentiles with given-up clicks, the rows over rounds, and the results
// file's two parts.
#include "../ClickSeries.h"
#include "../FaderFlood.h"
#include "../ResultsFile.h"
#include "../WindowTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

// dueBySlot gives a running total, so what one slot sends is its difference from the slot before.
// The 3000 slots stand for three seconds, which makes a slot one millisecond: at 333 a second a
// slot carries 0 or 1 message, at 2500.5 it carries 2 or 3.
TEST (FaderFloodPacing, EverySecondCarriesTheRateAndSlotsDifferByOneAtMost)
{
    for (double rate : { 1000.0, 10000.0, 100000.0, 333.0, 2500.5 })
    {
        // previous starts at 0 so that the first slot's share is checked too, and fewest starts
        // above any share these rates can give.
        std::int64_t previous = 0, fewest = 1 << 30, most = 0;

        for (std::int64_t slot = 0; slot < 3000; ++slot)
        {
            const auto due = FaderFlood::dueBySlot (rate, slot);
            fewest = std::min (fewest, due - previous);
            most = std::max (most, due - previous);
            previous = due;
        }

        // The cast drops the fraction: 2500.5 a second makes 7501.5 over three seconds, and 7501
        // is expected.
        EXPECT_EQ (previous, static_cast<std::int64_t> (rate * 3)) << rate;
        EXPECT_LE (most - fewest, 1) << rate;
    }
}

TEST (ClickSeriesPercentiles, GivenUpClicksDecideTheTopRanksAsAtLeast)
{
    struct Case { std::vector<double> answered; int givenUp; double fraction; const char* shown; };
    // The expected texts fit the nearest rank, the fraction times the count rounded up, with
    // given-up clicks ranked above the answered ones. Three answered and one given up put 0.5 at
    // rank 2, "2.0", and 0.99 at rank 4, the given-up click. With 20 clicks 0.99 gives rank 20, so
    // the single slow one decides.
    const std::vector<Case> cases {
        { { 5, 1, 3, 2, 4 }, 0, 0.5, "3.0" },
        { { 5, 1, 3, 2, 4 }, 0, 1.0, "5.0" },
        { { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 250 }, 0, 0.99, "250" },
        { { 1, 2, 3 }, 1, 0.5, "2.0" },
        { { 1, 2, 3 }, 1, 0.99, "≥ 5000" },
        { { 1 }, 2, 0.5, "≥ 5000" },
        { {}, 0, 0.5, "–" },
    };

    for (auto& c : cases)
    {
        ClickSeries series (5000);

        for (auto ms : c.answered)
            series.addAnswered (ms);

        for (int i = 0; i < c.givenUp; ++i)
            series.addGivenUp();

        EXPECT_EQ (series.format (c.fraction), c.shown) << c.answered.size() << " answered, " << c.givenUp << " given up, " << c.fraction;
    }
}

TEST (ResultsFileParts, ARunWritesItsPartAndKeepsTheOther)
{
    const std::string path = ::testing::TempDir() + "results-parts.md";
    const auto read = [&path]
    {
        std::stringstream text;
        // The file is opened afresh at each call, so every check sees what the last write left on
        // disk.
        text << std::ifstream (path).rdbuf();
        return text.str();
    };
    const std::string window = std::string (ResultsFile::windowHeading) + "\n\nwindow rows\n";

    // A file left by an earlier run would be kept as the other part and spoil the first
    // comparison.
    std::remove (path.c_str());
    ASSERT_TRUE (ResultsFile::write (path, std::string ("# road\n\nroad rows\n\ncauses by hand\n"), std::nullopt));
    ASSERT_TRUE (ResultsFile::write (path, std::nullopt, window));
    // Writing the window part leaves the first part as it was, with the lines below its rows, and
    // one blank line parts the two.
    EXPECT_EQ (read(), "# road\n\nroad rows\n\ncauses by hand\n\n" + window);

    ASSERT_TRUE (ResultsFile::write (path, std::string ("# road\n\nnew rows\n"), std::nullopt));
    // A new first part replaces the old one whole, so "causes by hand" is gone while the window
    // part stays.
    EXPECT_EQ (read(), "# road\n\nnew rows\n\n" + window);

    ASSERT_TRUE (ResultsFile::write (path, std::nullopt, std::string (ResultsFile::windowHeading) + "\n\nnewer\n"));
    EXPECT_EQ (read(), "# road\n\nnew rows\n\n" + std::string (ResultsFile::windowHeading) + "\n\nnewer\n");
    std::remove (path.c_str());
}

namespace
{
    WindowBench::Figures run (const char* load, WindowBench::View view, int round, double p50us, const char* problem = "")
    {
        WindowBench::Figures f;
        // The rate is 10000 whatever the name says, so costLimit gives 0.05 for each of these
        // runs.
        f.load = { load, 10000, 0 };
        f.view = view;
        f.round = round;
        f.problem = problem;
        f.clicks.addAnswered (10 + round);
        f.backMs = 10.0 * (round + 1);
        // All that was sent arrived, 10000 a second in every run, so the rate loss is 0 and the
        // cost comes from latency alone.
        f.sent = f.delivered = 100000;
        f.floodSeconds = 10;
        f.p50us = p50us;
        f.p99us = 2 * p50us;
        f.maxUs = 1000 + round;
        return f;
    }
}

// Rows gather a load's view over its rounds; the open view's cost compares medians, and
// a failed round counts for nothing but its remark.
TEST (WindowRowsOverRounds, GatherByLoadAndViewAndCompareMedians)
{
    using View = WindowBench::View;
    WindowBench::Result result;
    // The views alternate as in a real measurement; gather must still bring them together, in the
    // order of first appearance: idle and main at the first load, then idle and main at the
    // second.
    result.runs = { run ("10 000/s", View::idle, 0, 160), run ("10 000/s", View::main, 0, 171),
                    run ("10 000/s", View::idle, 1, 171), run ("10 000/s", View::main, 1, 154),
                    run ("10 000/s", View::idle, 2, 145), run ("10 000/s", View::main, 2, 0, "the view did not open"),
                    run ("100 000/s", View::idle, 0, 200), run ("100 000/s", View::main, 0, 0, "no program") };

    const auto rows = WindowTable::gather (result.runs);
    ASSERT_EQ (rows.size(), 4u);

    const auto& idle = rows[0];
    EXPECT_EQ (idle.view, View::idle);
    EXPECT_EQ (idle.ran, 3);
    // The rounds' 160, 171 and 145 sort to 145, 160, 171.
    EXPECT_DOUBLE_EQ (idle.p50us(), 160);
    EXPECT_DOUBLE_EQ (idle.p99us(), 320);
    EXPECT_EQ (idle.clicks.getCount(), 3);
    // The slowest of 10, 20 and 30 ms, not their mean.
    EXPECT_DOUBLE_EQ (idle.backMs, 30);
    EXPECT_EQ (idle.sent, 300000);
    EXPECT_DOUBLE_EQ (idle.deliveredRate(), 10000);
    EXPECT_DOUBLE_EQ (idle.maxUs, 1002);

    const auto& main = rows[1];
    EXPECT_EQ (main.ran, 2);
    EXPECT_EQ (main.problem, "the view did not open");
    // The mean of 154 and 171. Had the failed round's 0 been counted, the median would be 154.
    EXPECT_DOUBLE_EQ (main.p50us(), 162.5);
    // 2.5 / 160 is 0.015625, which the goal line below shows as +1.6 %.
    EXPECT_DOUBLE_EQ (WindowTable::routingCost (main, idle), 162.5 / 160 - 1);

    EXPECT_EQ (rows[3].ran, 0);

    const WindowTable table (result);
    // The rounds stand in the order they ran, 171 before 154, although the median sorts them.
    EXPECT_NE (table.formatTable().find ("p50 by round: 171, 154 µs; a round failed: the view did not open"), std::string::npos);
    const auto goals = table.formatGoals();
    EXPECT_NE (goals.find ("- met: window, 10 000/s, main page (Live): routing cost against the idle page ≤ 5 % (+1.6 %"), std::string::npos) << goals;
    EXPECT_NE (goals.find ("- MISSED: window, 100 000/s, main page (Live): did not run (no program)"), std::string::npos) << goals;
}

TEST (WindowRowsOverRounds, MedianOfOddAndEvenCounts)
{
    EXPECT_DOUBLE_EQ (WindowTable::median ({}), 0);
    EXPECT_DOUBLE_EQ (WindowTable::median ({ 3 }), 3);
    // Unsorted on purpose: without the sort the middle element would be 1.
    EXPECT_DOUBLE_EQ (WindowTable::median ({ 5, 1, 3 }), 3);
    EXPECT_DOUBLE_EQ (WindowTable::median ({ 4, 1, 3, 2 }), 2.5);
}
