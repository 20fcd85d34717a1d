/*
 * Pins down the project file as WriteModel produces it. Each test writes a model to a temporary
 * file and looks at the bytes that arrived there, first against a complete expected document and
 * then through JUCE's own XML parser and a second write.
 */
#include "support/EngineFixture.h"

#include "Operations/WriteModel.h"

namespace
{
    class ProjectDocument : public EngineFixture
    {
    protected:
        // The file is loaded as raw bytes and decoded without touching line ends, so the tests see
        // the CR LF pairs that are really on disk.
        juce::String writeAndLoad (Model& m)
        {
            WriteModel writer (&controller);
            EXPECT_TRUE (writeModelFile (writer, file.getFile(), m).wasOk());
            juce::MemoryBlock bytes;
            file.getFile().loadFileAsData (bytes);
            return bytes.toString();
        }

        juce::TemporaryFile file { ".qel" };
    };

    // The document of a model as it is made; "Global" stays empty while no built-in
    // objects are registered.
    const char* const newModelDocument = R"(<?xml version="1.0" encoding="UTF-8"?>

<Xandrel-Model Version="1" User="" QEL_Version="0.13.0">
  <Model V="8" ID="QEL">
    <Composite V="1" ID="Locations"/>
    <Composite V="1" ID="Nodes"/>
    <Composite V="1" ID="Addresses"/>
    <Composite V="1" ID="Controllers"/>
    <Composite V="1" ID="States"/>
    <Collection V="2" ID="Global"/>
    <Composite V="1" ID="GlobalTransport">
      <GlobalTransport V="4" ID="GlobalTransport" Start="0" CurrentTime="0" End="120000"
                       TotalDuration="120000" LoopPoints="true" Zoom="8" ViewPosition="0"
                       PlaybackSpeed="1" TimeFormat="HoursMinutesSeconds" TimesigNumerator="4"
                       TimesigDenominator="4" FollowScroll="true" Snap="1" LaneChoice="Interpolated"/>
    </Composite>
    <Composite V="1" ID="TimelineLanes">
      <StateTimelineLane V="2" ID="State_TimelineLane">
        <Composite V="1" ID="Keyframes"/>
      </StateTimelineLane>
    </Composite>
    <Composite V="1" ID="Recordings"/>
    <Composite V="1" ID="RecordingLanes"/>
    <Composite V="1" ID="TimelineInterpolator">
      <TimelineInterpolator V="1" ID="TimelineInterpolator">
        <Composite V="1" ID="RunningPairs"/>
      </TimelineInterpolator>
    </Composite>
    <Var name="InterpolationSpeed" type="3" value="5.0"/>
  </Model>
</Xandrel-Model>
)";
}

TEST_F (ProjectDocument, NewModelIsWrittenExactlyWithCrLfLineEnds)
{
    const auto text = writeAndLoad (*model);
    // The expected document is a raw string literal with plain LF line ends, so each LF is widened
    // to CR LF before the comparison.
    EXPECT_EQ (text, juce::String (newModelDocument).replace ("\n", "\r\n"));
    // Once the CR LF pairs are removed, an LF that is still there was written without its CR.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
}

TEST_F (ProjectDocument, TextParsesBackAndIsTheSameOnEveryWrite)
{
    // The text mixes characters outside ASCII, a line break, markup characters and quotes. The
    // line break matters most: an XML parser may turn a raw one inside an attribute into a space,
    // so it has to be written as a character reference to come back.
    const auto description = juce::String::fromUTF8 ("B\xc3\xbchne \xe2\x86\x92 2\nline <two> & \"three\"");
    model->getList (Model::locationsList)->setDescription (description);
    const auto first = writeAndLoad (*model);

    auto parsed = juce::XmlDocument::parse (first);
    ASSERT_NE (parsed, nullptr);
    auto* locations = parsed->getChildByName ("Model")->getChildByAttribute ("ID", "Locations");
    ASSERT_NE (locations, nullptr);
    EXPECT_EQ (locations->getStringAttribute ("Description"), description);

    // The second write goes to the same file, so equal text shows both that the old content was
    // replaced and that writing left the model unchanged.
    EXPECT_EQ (writeAndLoad (*model), first);
}
