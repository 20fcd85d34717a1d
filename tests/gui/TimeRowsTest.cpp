/*
 * Checks the property rows that show a time as clock fields or as bars and beats, the row for
 * tempo and time signature, and the factory methods that choose between them by time format.
 * type() enters a number as a user would and shown() reads the four fields back as text. Edits
 * pass from the field through the row into the time value or the transport and are recorded as
 * undo steps, with drain() delivering the queued part before the result is compared.
 */
#include "PropertyRowsFixture.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/MusicalTimePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/SingleNumberPropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TempoTimeSignaturePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TimePropertyComponent.h"

namespace
{
    class TimeRowsTest : public PropertyRowsFixture
    {
    protected:
        /** Types the number into the field's editor, which a press on the field opens. */
        static void type (ValueComponent& field, const juce::var& number)
        {
            field.getValueChanger().handleMouseDown (ValueChanger::Pointer { { 1.0f, 1.0f }, true, false, 2 });
            // The synchronous notification tells the label's listeners about the new text before
            // type() returns.
            field.getLabel().setText (number.toString(), juce::sendNotificationSync);
        }

        // The cast to a whole number drops any fraction, so the fields can be compared as plain
        // text such as "1/2/3/4".
        static juce::String shown (TimeFieldsPropertyComponent& row)
        {
            juce::StringArray parts;

            for (int i = 0; i < 4; ++i)
                parts.add (juce::String (static_cast<juce::int64> (row.getFieldValue (i).getValue())));

            return parts.joinIntoString ("/");
        }

        void setSignature (int numerator, int denominator)
        {
            transport().getNumeratorValue() = numerator;
            transport().getDenominatorValue() = denominator;
            drain();
        }

        // Copies of a juce::Value share one source. A row made from this value therefore sees
        // later assignments to it, and the row's edits can be read here.
        juce::Value time = modelValue (juce::int64 (0));
    };
}

TEST_F (TimeRowsTest, AClockTimeShowsAndTakesHoursMinutesSecondsAndMilliseconds)
{
    time = juce::int64 (3723004);
    auto& row = show (std::make_unique<TimePropertyComponent> (time, "Start", &controller));
    EXPECT_EQ (shown (row), "1/2/3/4");

    for (int i = 0; i < 4; ++i)
        type (row.getField (i), juce::Array<int> { 7, 59, 59, 999 }[i]);

    drain();
    // 7 * 3600000 + 59 * 60000 + 59 * 1000 + 999 = 28799999, one millisecond short of eight hours.
    // Each of the four entries is a step of its own.
    EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 28799999);
    EXPECT_TRUE (time.getValue().isInt64());
    EXPECT_EQ (shown (row), "7/59/59/999");
    EXPECT_EQ (undoSteps(), 4);

    type (row.getField (0), 8);   // hours end at 7
    type (row.getField (3), 999); // the shown value again
    drain();
    // Neither entry moves the time, so no fifth undo step may appear.
    EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 28799999);
    EXPECT_EQ (undoSteps(), 4);
}

TEST_F (TimeRowsTest, AMusicalTimeFollowsTempoAndSignature)
{
    struct Case { double speed; int numerator, denominator; juce::int64 ms; const char* position; };

    // At speed 1.0 a beat lasts 500 ms, in 6/8 as well, so a bar takes 2000 ms in 4/4 and 3000 in
    // 6/8. Positions count from one: 3500 ms in 6/8 is one bar and one beat, hence 2/2. The third
    // field splits the beat into 16 / denominator parts, so 125 ms is one part in 4/4 and 250 ms
    // one part in 6/8. Speed 2.0 halves the beat to 250 ms, and 500 ms reaches beat 3.
    for (auto c : { Case { 1.0, 4, 4, 0, "1/1/1/1" }, Case { 1.0, 4, 4, 500, "1/2/1/1" },
                    Case { 1.0, 4, 4, 2000, "2/1/1/1" }, Case { 2.0, 4, 4, 500, "1/3/1/1" },
                    Case { 1.0, 6, 8, 3500, "2/2/1/1" }, Case { 1.0, 6, 8, 3250, "2/1/2/1" }, Case { 1.0, 4, 4, 2125, "2/1/2/1" } })
    {
        transport().getPlaybackSpeedValue() = c.speed;
        setSignature (c.numerator, c.denominator);
        time = c.ms;
        auto& row = show (std::make_unique<MusicalTimePropertyComponent> (time, "Start", &controller));
        EXPECT_EQ (shown (row), c.position) << c.ms << " at " << c.speed;
        panel.clear();
    }
}

TEST_F (TimeRowsTest, AMusicalEditWritesWholeMilliseconds)
{
    auto& row = show (std::make_unique<MusicalTimePropertyComponent> (time, "Start", &controller));

    type (row.getField (0), 3);
    drain();
    // Bar 3 starts after two full bars, 2 * 2000 = 4000 ms.
    EXPECT_EQ (time.getValue(), juce::var (juce::int64 (4000)));
    EXPECT_TRUE (time.getValue().isInt64());

    type (row.getField (3), 2);   // one tick: 125 / 240 ms
    drain();
    EXPECT_TRUE (time.getValue().isInt64());
    // The tick adds about 0.52 ms. 4000.52 is rounded to 4001; cutting off the fraction would have
    // lost the edit.
    EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 4001);
}

TEST_F (TimeRowsTest, ASignatureChangeMovesTheMaxima)
{
    auto& row = show (std::make_unique<MusicalTimePropertyComponent> (time, "Start", &controller));
    EXPECT_EQ (row.getMaximum (1), 4);
    EXPECT_EQ (row.getMaximum (2), 4);

    setSignature (6, 8);
    // The signature moves the beats per bar and the parts per beat, from 4 and 4 to 6 and 16 / 8 =
    // 2. The limits for bars and ticks do not depend on it.
    EXPECT_EQ (row.getMaximum (0), 999);
    EXPECT_EQ (row.getMaximum (1), 6);
    EXPECT_EQ (row.getMaximum (2), 2);
    EXPECT_EQ (row.getMaximum (3), 240);
    // The field's value changer has its own limit, which must follow as well, or dragging would
    // still stop at the old one.
    EXPECT_EQ (row.getField (1).getValueChanger().getMaximum(), 6.0f);

    type (row.getField (1), 9);   // clamped to the six beats of a bar
    drain();
    // Beat 6 starts after five beats, 5 * 500 = 2500 ms.
    EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 2500);
}

TEST_F (TimeRowsTest, AnUnusableSignatureShowsNoPositionAndWritesNothing)
{
    time = juce::int64 (1234);
    auto& row = show (std::make_unique<MusicalTimePropertyComponent> (time, "Start", &controller));
    EXPECT_FALSE (row.showsNoPosition());

    // A zero in either place leaves no usable bar length, so both are tried.
    for (auto signature : { std::pair { 4, 0 }, std::pair { 0, 4 } })
    {
        setSignature (signature.first, signature.second);
        EXPECT_TRUE (row.showsNoPosition()) << signature.first << "/" << signature.second;

        // Writes the field and commits it directly, past the editor, to show that the commit
        // itself refuses to replace the stored 1234 ms.
        row.getFieldValue (0) = 5;
        row.commitFields();
        EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 1234);
    }

    setSignature (4, 4);
    EXPECT_FALSE (row.showsNoPosition());
}

TEST_F (TimeRowsTest, ATimeEditUndoesOnTheModelAfterItsRowIsGone)
{
    time = juce::int64 (1000);

    for (int kind : { 1, 2 })
    {
        auto row = gui.createMusicalTimePropertyComponent (kind, time, "Start");
        auto& fields = dynamic_cast<TimeFieldsPropertyComponent&> (*row);
        // Starting from 1000 ms, the hour gives 3601000. In the musical row 1000 ms is bar 1, beat
        // 3, and bar 2 moves it to 3000.
        type (fields.getField (0), kind == 1 ? 1 : 2);   // one hour, or bar 2
        drain();
        EXPECT_NE (static_cast<juce::int64> (time.getValue()), 1000) << kind;

        // The row is gone before the undo, so the recorded step has to work on the value and not
        // through the row.
        row.reset();
        undo();
        EXPECT_EQ (static_cast<juce::int64> (time.getValue()), 1000) << kind;
    }
}

//==============================================================================
TEST_F (TimeRowsTest, TheTempoIsAnotherViewOfThePlaybackSpeed)
{
    auto& speed = transport().getPlaybackSpeedValue();
    // Taken before the row is built, so a write during its construction would show up in the
    // comparison.
    const auto changes = owner.changeCount.load();
    auto& row = show (std::make_unique<TempoTimeSignaturePropertyComponent> ("Tempo, TimeSig:", &controller));
    drain();
    EXPECT_DOUBLE_EQ (static_cast<double> (row.getTempoValue().getValue()), 120.0);
    EXPECT_EQ (undoSteps(), 0);
    EXPECT_EQ (owner.changeCount.load(), changes);   // a new row writes nothing back

    type (row.getTempoField(), 90);
    drain();
    // Speed 1.0 stands for a tempo of 120, so 90 / 120 = 0.75, and the 1.5 written below reads as
    // 180.
    EXPECT_DOUBLE_EQ (static_cast<double> (speed.getValue()), 0.75);
    EXPECT_EQ (undoSteps(), 1);

    speed = 1.5;
    drain();
    EXPECT_DOUBLE_EQ (static_cast<double> (row.getTempoValue().getValue()), 180.0);

    type (row.getTempoField(), 1000);   // tempo ends at 500
    type (row.getNumeratorField(), 0);  // the signature at 1..99 / 1..16
    type (row.getDenominatorField(), 32);
    drain();
    EXPECT_DOUBLE_EQ (static_cast<double> (row.getTempoValue().getValue()), 500.0);
    EXPECT_EQ (static_cast<int> (transport().getNumeratorValue().getValue()), 1);
    EXPECT_EQ (static_cast<int> (transport().getDenominatorValue().getValue()), 16);

    panel.clear();
    const auto before = static_cast<double> (speed.getValue());
    undo();   // the signature step, then the tempo step: both on the transport
    undo();
    undo();
    EXPECT_NE (static_cast<double> (speed.getValue()), before);
    // 1.5 is the speed written directly before the three entries above, so the undos must stop
    // there and not reach the earlier 0.75.
    EXPECT_DOUBLE_EQ (static_cast<double> (speed.getValue()), 1.5);
}

TEST_F (TimeRowsTest, TheFactoryMakesTheRowForTheTimeFormat)
{
    // Only formats 1 and 2 have rows. The neighbours 0 and 3 must give null instead of falling
    // back to one of them.
    EXPECT_EQ (gui.createTempoPropertyComponent (3), nullptr);
    EXPECT_EQ (gui.createTempoPropertyComponent (0), nullptr);
    EXPECT_EQ (gui.createMusicalTimePropertyComponent (0, time, "Start"), nullptr);
    EXPECT_EQ (gui.createMusicalTimePropertyComponent (3, time, "Start"), nullptr);

    auto speedRow = gui.createTempoPropertyComponent (GlobalTransport::hoursMinutesSeconds);
    auto* speed = dynamic_cast<SingleNumberPropertyComponent*> (speedRow.get());
    ASSERT_NE (speed, nullptr);
    EXPECT_EQ (speed->getName(), "Speed:");
    EXPECT_EQ (speed->getLabel().getText(), "Multiplier: ");
    EXPECT_EQ (speed->getField().getValueChanger().getMinimum(), 0.166f);
    // The upper limit matches the tempo row's, as 500 / 120 is about 4.166.
    EXPECT_EQ (speed->getField().getValueChanger().getMaximum(), 4.166f);
    // The row must edit the transport's own value. A separate copy with an equal number would pass
    // a plain comparison but never change the speed.
    EXPECT_TRUE (speed->getValue().refersToSameSourceAs (transport().getPlaybackSpeedValue()));

    auto tempoRow = gui.createTempoPropertyComponent (GlobalTransport::barsBeatsSixteenths);
    ASSERT_NE (dynamic_cast<TempoTimeSignaturePropertyComponent*> (tempoRow.get()), nullptr);
    EXPECT_EQ (tempoRow->getName(), "Tempo, TimeSig:");

    EXPECT_NE (dynamic_cast<TimePropertyComponent*> (gui.createMusicalTimePropertyComponent (1, time, "Start").get()), nullptr);
    EXPECT_NE (dynamic_cast<MusicalTimePropertyComponent*> (gui.createMusicalTimePropertyComponent (2, time, "Start").get()), nullptr);
}
