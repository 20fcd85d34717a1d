// The window rows' pieces that decide figures without a display: the sender's pacing,
// the click percentiles with given-up clicks, and the results file's two parts.
#include "../ClickSeries.h"
#include "../FaderFlood.h"
#include "../ResultsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

TEST (FaderFloodPacing, EverySecondCarriesTheRateAndSlotsDifferByOneAtMost)
{
    for (double rate : { 1000.0, 10000.0, 100000.0, 333.0, 2500.5 })
    {
        std::int64_t previous = 0, fewest = 1 << 30, most = 0;

        for (std::int64_t slot = 0; slot < 3000; ++slot)
        {
            const auto due = FaderFlood::dueBySlot (rate, slot);
            fewest = std::min (fewest, due - previous);
            most = std::max (most, due - previous);
            previous = due;
        }

        EXPECT_EQ (previous, static_cast<std::int64_t> (rate * 3)) << rate;
        EXPECT_LE (most - fewest, 1) << rate;
    }
}

TEST (ClickSeriesPercentiles, GivenUpClicksDecideTheTopRanksAsAtLeast)
{
    struct Case { std::vector<double> answered; int givenUp; double fraction; const char* shown; };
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
        text << std::ifstream (path).rdbuf();
        return text.str();
    };
    const std::string window = std::string (ResultsFile::windowHeading) + "\n\nwindow rows\n";

    std::remove (path.c_str());
    ASSERT_TRUE (ResultsFile::write (path, std::string ("# road\n\nroad rows\n\ncauses by hand\n"), std::nullopt));
    ASSERT_TRUE (ResultsFile::write (path, std::nullopt, window));
    EXPECT_EQ (read(), "# road\n\nroad rows\n\ncauses by hand\n\n" + window);

    ASSERT_TRUE (ResultsFile::write (path, std::string ("# road\n\nnew rows\n"), std::nullopt));
    EXPECT_EQ (read(), "# road\n\nnew rows\n\n" + window);

    ASSERT_TRUE (ResultsFile::write (path, std::nullopt, std::string (ResultsFile::windowHeading) + "\n\nnewer\n"));
    EXPECT_EQ (read(), "# road\n\nnew rows\n\n" + std::string (ResultsFile::windowHeading) + "\n\nnewer\n");
    std::remove (path.c_str());
}
