/*
 * Writes a recorder with one take, reads the text back and checks the copy field by field, then
 * repeats the read with the text altered to look older or broken. The fixture puts the recorder
 * and its location into the controller's open model, which the tests write with documentText.
 * readText turns the text into a separate model that the fixture keeps in read, so original and
 * copy exist side by side and are matched by path.
 */
#include "support/BuiltInsFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Locations/InternalLocation.h"
#include "Model/MappingEntities/Recorder.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    /** A recorder restricted to location A with one take of 3 messages (2 share an
        address pattern; one has 3 arguments, one no location). */
    class RecorderRoundTrip : public BuiltInsFixture
    {
    protected:
        RecorderRoundTrip()
        {
            // The location is added to the model as well as given to the recorder, so that the
            // written references to it have a target when they are read.
            a = new InternalLocation ("", "A", &controller);
            controller.addLocation (a, -1);

            recorder = new Recorder ("Rec", &controller, true);
            controller.addMappingEntity (recorder, -1);
            recorder->setLocation (a, false);
            recorder->setEcho (true);
            recorder->setLooping (true);

            auto* take = new RecorderTake ("Take", &controller, true);
            recorder->addTake (take);
            // Messages name their address by position in this table: index 0 is "/x" and index 1
            // is "/y". Two of the three messages use index 0.
            take->getAddressTable().addArray ({ "/x", "/y" });
            take->addLocation (a);
            addMessage (*take, 0, 0, { 1, 2.5, "three" }, a);
            addMessage (*take, 1, 250, { 4 }, nullptr);
            addMessage (*take, 0, 900, {}, a);
            // The end equals the time of the last message. Start, current and end differ from each
            // other, so values that were swapped on reading would be noticed.
            take->getEndValue() = juce::var (juce::int64 (900));
            take->getStartValue() = juce::var (juce::int64 (100));
            take->getCurrentValue() = juce::var (juce::int64 (300));
            take->setTimeOfRecording ("26/12/2026 21:00");
        }

        ~RecorderRoundTrip() override { read.reset(); }

        // Every message gets the type tags "ifs" and the time tag 7, whatever its values are; only
        // the values, time, address index and location vary. A null location stands for a message
        // without a source.
        void addMessage (RecorderTake& take, int index, juce::int64 time, juce::Array<juce::var> values, Location* from)
        {
            auto* message = new RecorderMessage ("msg", &controller);
            message->setMessage ("ifs", values, 7, time, index, from);
            take.addMessage (message);
        }

        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            ReadModel reader (&controller, nullptr);
            auto result = reader.readModelDocument (*loaded.document, "test");
            // Lets pending work finish before the caller looks at the model.
            drain();
            return result;
        }

        InternalLocation* a = nullptr;
        Recorder* recorder = nullptr;
        std::unique_ptr<Model> read;
    };
}

TEST_F (RecorderRoundTrip, ARecorderWithItsTakesReadsBackAsWritten)
{
    const auto text = documentText (*model, &controller);
    EXPECT_TRUE (text.contains ("SourceLocation=\"")) << text;
    read = readText (text);
    ASSERT_NE (read, nullptr);

    // The path is taken from the original recorder and looked up in the read model, so the test
    // also requires the copy to sit in the same place.
    auto* copy = dynamic_cast<Recorder*> (Comp::findComponentByPath (read.get(), recorder->updatePath().toString()));
    ASSERT_NE (copy, nullptr);
    EXPECT_TRUE (copy->isEcho());
    EXPECT_TRUE (copy->isLooping());
    ASSERT_NE (copy->getLocation(), nullptr);
    EXPECT_EQ (copy->getLocation()->getName(), "A");

    auto* take = copy->getCurrentTake();
    ASSERT_NE (take, nullptr) << "the last take becomes current";
    EXPECT_EQ (take->getAddressTable(), juce::StringArray ({ "/x", "/y" }));
    EXPECT_EQ (take->getTimeOfRecording(), "26/12/2026 21:00");
    EXPECT_EQ (take->getStart(), 100);
    EXPECT_EQ (take->getEnd(), 900);
    EXPECT_EQ (take->getCurrent(), 300);
    EXPECT_EQ (take->getNumLocations(), 1);
    ASSERT_EQ (take->getNumMessages(), 3);

    auto* first = take->getMessage (0);
    EXPECT_EQ (first->getValues(), (juce::Array<juce::var> { 1, 2.5, "three" }));
    EXPECT_EQ (first->getTypeTags(), "ifs");
    EXPECT_EQ (first->getMessageTimeTag(), 7);
    // Compared with the copy's own location and not with a: the link has to lead into the read
    // model.
    EXPECT_EQ (first->getLocation(), copy->getLocation());
    EXPECT_EQ (take->getMessage (1)->getLocation(), nullptr);
    EXPECT_EQ (take->getMessage (1)->getAddressIndex(), 1);
    EXPECT_EQ (take->getMessage (2)->getRecordingTime(), 900);
    EXPECT_EQ (take->getMessage (2)->getAddressIndex(), 0);

    EXPECT_EQ (documentText (*read, &controller), text) << "writing what was read gives the same text";
}

TEST_F (RecorderRoundTrip, AnUnsetSourceAndAnOlderTakeAreReadWithTheirDefaults)
{
    recorder->setLocation (nullptr, false);
    auto text = documentText (*model, &controller);
    EXPECT_TRUE (text.contains ("SourceLocation=\"nullptr\""));

    // Only the version numbers change; the attributes stay in the text. Looping was set to true
    // and the start to 100, so the false and the 0 expected below show that the reader goes by the
    // version and not by what it finds.
    text = text.replace ("<RecorderTake V=\"2\"", "<RecorderTake V=\"1\"").replace ("<Recorder V=\"3\"", "<Recorder V=\"1\"");
    read = readText (text);
    ASSERT_NE (read, nullptr);
    auto* copy = dynamic_cast<Recorder*> (Comp::findComponentByPath (read.get(), recorder->updatePath().toString()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getLocation(), nullptr);
    EXPECT_FALSE (copy->isLooping()) << "looping is not read below version 2";
    auto* take = copy->getCurrentTake();
    ASSERT_NE (take, nullptr);
    EXPECT_EQ (take->getStart(), 0);
    EXPECT_EQ (take->getEnd(), 900) << "the end of an older take is its duration";
}

TEST_F (RecorderRoundTrip, AMessageNamingAnAddressPartItsTakeLacksRefusesTheRead)
{
    // The take's table has two entries, so 0 and 1 are the usable indices and 5 names none. One
    // such message makes the whole read return nullptr; it is not dropped on its own.
    auto text = documentText (*model, &controller).replace ("APIndex=\"1\"", "APIndex=\"5\"");
    EXPECT_EQ (readText (text), nullptr);
}
