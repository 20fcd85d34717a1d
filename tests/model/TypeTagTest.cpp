/*
 * Checks the values a TypeTag holds, namely its type, default, range limits, useRanges and clip,
 * and the callback that each setter sends. A setter given the value already held has to stay
 * silent, which the tests verify with a spy that records callbacks by name. A clone has to keep
 * its own values and its own listeners, apart from the tag it was made from.
 */
#include "support/EngineFixture.h"

#include "Model/TypeTag.h"

namespace
{
    // Each callback adds its own name, so a setter that sent a second or a wrong one would show up
    // in the list.
    struct TagSpy : TypeTag::Listener
    {
        void useRangesChanged (TypeTag*) override { events.add ("useRanges"); }
        void typeChanged (TypeTag* t) override    { events.add ("type"); last = t; }
        void rangeFromChanged (TypeTag*) override { events.add ("rangeFrom"); }
        void defaultChanged (TypeTag*) override   { events.add ("default"); }
        void rangeToChanged (TypeTag*) override   { events.add ("rangeTo"); }
        void clipChanged (TypeTag*) override      { events.add ("clip"); }

        juce::StringArray events;
        // The tag passed to the last typeChanged; null until one has arrived.
        TypeTag* last = nullptr;
    };

    using TypeTagTest = EngineFixture;
}

TEST_F (TypeTagTest, NewTagStartsFromItsDefaultWithoutRange)
{
    TypeTag tag (0.5, "Level", &controller);

    EXPECT_EQ (tag.getDefaultValue().getValue(), juce::var (0.5));
    EXPECT_FALSE (static_cast<bool> (tag.getUseRangesValue().getValue()));
    EXPECT_EQ (static_cast<double> (tag.getRangeFromValue().getValue()), 0.0);
    EXPECT_EQ (static_cast<double> (tag.getRangeToValue().getValue()), 0.0);
    EXPECT_FALSE (static_cast<bool> (tag.getClipValue().getValue()));
    // The constructor takes no type, so the tests that need one call setType first.
    EXPECT_EQ (tag.getType(), "");

    // Built without a default, the tag holds a void value and not 0.
    TypeTag readerTag ("Read", &controller);
    EXPECT_TRUE (readerTag.getDefaultValue().getValue().isVoid());
}

TEST_F (TypeTagTest, IsRangedOnlyForNumbersWithRanges)
{
    // Both conditions have to hold: the type is f or i, and ranges are switched on. A string or
    // bool with useRanges set is still not ranged.
    struct Case { const char* type; bool useRanges; bool ranged; };
    const Case cases[] = {
        { "f", true, true }, { "i", true, true }, { "s", true, false }, { "B", true, false },
        { "f", false, false }, { "i", false, false },
    };

    for (const auto& c : cases)
    {
        TypeTag tag (0, "T", &controller);
        tag.setType (c.type);
        tag.setUseRanges (c.useRanges);
        EXPECT_EQ (tag.isRanged(), c.ranged) << c.type << " " << c.useRanges;
    }
}

TEST_F (TypeTagTest, EachSetterSendsItsOwnCallbackOnceAndNothingWhenUnchanged)
{
    // Change sets a new value, same repeats what the tag already holds: type f from the setup
    // below, the constructor's default 0, limits of 0.0 and both switches off.
    struct Case { const char* expected; std::function<void (TypeTag&)> change; std::function<void (TypeTag&)> same; };
    const Case cases[] = {
        { "useRanges", [] (TypeTag& t) { t.setUseRanges (true); },  [] (TypeTag& t) { t.setUseRanges (false); } },
        { "type",      [] (TypeTag& t) { t.setType ("i"); },        [] (TypeTag& t) { t.setType ("f"); } },
        { "rangeFrom", [] (TypeTag& t) { t.setRangeFrom (-1.0); },  [] (TypeTag& t) { t.setRangeFrom (0.0); } },
        { "default",   [] (TypeTag& t) { t.setDefault (7); },       [] (TypeTag& t) { t.setDefault (0); } },
        { "rangeTo",   [] (TypeTag& t) { t.setRangeTo (9.0); },     [] (TypeTag& t) { t.setRangeTo (0.0); } },
        { "clip",      [] (TypeTag& t) { t.setClip (true); },       [] (TypeTag& t) { t.setClip (false); } },
    };

    for (const auto& c : cases)
    {
        TypeTag tag (0, "T", &controller);
        tag.setType ("f");
        TagSpy spy;
        tag.addListener (&spy);
        // Added twice on purpose: a listener counts once, so the single event expected below would
        // otherwise come double.
        tag.addListener (&spy);

        // Has to run before the change, because afterwards the starting value would itself be a
        // change.
        c.same (tag);
        EXPECT_TRUE (spy.events.isEmpty()) << c.expected;

        c.change (tag);
        EXPECT_EQ (spy.events, juce::StringArray (c.expected));
        tag.removeListener (&spy);
    }
}

TEST_F (TypeTagTest, TypeChangeNamesTheTag)
{
    TypeTag tag (0, "T", &controller);
    tag.setType ("f");
    TagSpy spy;
    tag.addListener (&spy);

    tag.setType ("i");

    EXPECT_EQ (spy.events, juce::StringArray ("type"));
    // The listener is handed the tag itself, so one spy can tell several tags apart.
    EXPECT_EQ (spy.last, &tag);
}

TEST_F (TypeTagTest, CopyHasItsOwnValuesAndNotifies)
{
    TypeTag tag (0.25, "T", &controller);
    tag.setType ("f");
    // Values that differ from those of a new tag, so that a clone that merely started afresh would
    // fail the checks below.
    tag.setClip (true);
    tag.setRangeTo (2.0);

    std::unique_ptr<TypeTag> copy (dynamic_cast<TypeTag*> (tag.clone()));
    ASSERT_NE (copy, nullptr);
    EXPECT_TRUE (static_cast<bool> (copy->getClipValue().getValue()));
    EXPECT_EQ (copy->getType(), "f");
    EXPECT_EQ (copy->getDefaultValue().getValue(), juce::var (0.25));
    EXPECT_EQ (static_cast<double> (copy->getRangeToValue().getValue()), 2.0);

    TagSpy spy;
    copy->addListener (&spy);
    // Goes against the copied true, so it is a change for the copy. The original has to keep its
    // true, which shows that the two do not share the value.
    copy->setClip (false);
    EXPECT_EQ (spy.events, juce::StringArray ("clip"));
    EXPECT_TRUE (static_cast<bool> (tag.getClipValue().getValue()));
}
