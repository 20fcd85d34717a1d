/*
 * Saves a project as text while its transport plays and running pairs exist, then reads that text
 * into a second model. The interpolator that comes back must keep its names, refer to the
 * transport of its own model and hold an empty pair list. The fixture's helper parses and reads;
 * the test then compares the two written forms.
 */
#include "timeline/GlideFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Presets/PresetRunningPairBase.h"
#include "Operations/ProjectDocumentLoader.h"
#include "Operations/ReadModel.h"

using namespace ReaderSupport;

namespace
{
    class InterpolatorRoundTrip : public GlideFixture
    {
    protected:
        std::unique_ptr<Model> readBack (const juce::String& text)
        {
            // A failed parse is recorded as a test failure and then yields null, so a caller has
            // to check the result before using it.
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            ReadModel reader (&controller, nullptr, kindsWithTestAddresses());
            auto read = reader.readModelDocument (*loaded.document, "test");
            drain();
            return read;
        }
    };
}

// Running pairs live only while the transport plays: the list is written and read empty.
TEST_F (InterpolatorRoundTrip, ThePairListIsWrittenEmptyAndReadOnTheReadTransport)
{
    place (1000, 3000, clip);
    transport()->play();
    // Without at least one live pair here, the empty list found after the read would prove
    // nothing.
    ASSERT_GT (interpolator()->getNumPairs(), 0);

    const auto text = documentText (*model, &controller);
    EXPECT_TRUE (text.contains (R"(<TimelineInterpolator V="1" ID="TimelineInterpolator">)"));

    auto read = readBack (text);
    ASSERT_NE (read, nullptr);
    auto* readInterpolator = read->getTimelineInterpolator();
    ASSERT_NE (readInterpolator, nullptr);
    EXPECT_EQ (readInterpolator->getName(), "TimelineInterpolator");
    EXPECT_EQ (readInterpolator->getTransport(), read->getGlobalTransport());
    ASSERT_NE (readInterpolator->getRunningPairs(), nullptr);
    EXPECT_EQ (readInterpolator->getRunningPairs()->getName(), "RunningPairs");
    EXPECT_EQ (readInterpolator->getNumPairs(), 0);
    EXPECT_FALSE (readInterpolator->isActive());

    // Written again, the read model gives the same text.
    transport()->stop();
    // Only the interpolator's element is compared, with both its tags included, so differences
    // elsewhere in the project do not matter.
    EXPECT_EQ (documentText (*read, &controller).fromFirstOccurrenceOf ("<TimelineInterpolator", true, false)
                                                .upToFirstOccurrenceOf ("</TimelineInterpolator>", true, false),
               text.fromFirstOccurrenceOf ("<TimelineInterpolator", true, false)
                   .upToFirstOccurrenceOf ("</TimelineInterpolator>", true, false));
}
