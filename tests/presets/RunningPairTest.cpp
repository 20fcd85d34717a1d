/*
 * Steps single running pairs by hand, without the runner's timer, to check the arithmetic of a run
 * and what arrives at the target. FractionPair records the fractions the base class asks for, so
 * timing, offset and rescaling can be checked apart from any value. The RunningPairs cases then
 * follow a TtiPresetRunningPair, which turns the fraction into a value and posts it; stepAt()
 * drains after each step so that the value can be read. The last cases cover pairs made from a
 * tuple and pairs whose target goes away during the run.
 */
#include "PresetFixture.h"

#include "Model/Node.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/TtiPresetRunningPair.h"

namespace
{
    /** A pair that writes down the fractions it is asked for. */
    class FractionPair final : public PresetRunningPairBase
    {
    public:
        explicit FractionPair (Controller* c) : PresetRunningPairBase ("RP", c) {}

        void start (juce::int64 startTime, juce::int64 d, juce::int64 o) override
        {
            setOffset (o);
            setTiming (startTime, 0, d);
        }

        // Each pair counts as a target of its own: it matches no other, and its key is its own
        // address.
        bool hasSameTarget (const PresetRunningPairBase&) const override { return false; }
        void takeOver (const PresetRunningPairBase&) override {}
        const void* getTargetKey() const override { return this; }

        void setAnimationPoint (double fraction, bool, bool final) override
        {
            // Nothing is moved here. Each step is expected to add exactly one entry to both lists.
            fractions.add (fraction);
            finals.add (final);
        }

        juce::Array<double> fractions;
        juce::Array<bool> finals;
    };

    class RunningPairs : public PresetFixture
    {
    protected:
        TypeTagInstance* floatValue() { return destination->getTypeTagInstance (0); }
        TypeTagInstance* intValue()   { return destination->getTypeTagInstance (1); }

        // In mode 1 the pair works on the value, in mode 2 on the message value. The node's
        // continuity is read at this moment, so it has to be set before the pair is made.
        std::unique_ptr<TtiPresetRunningPair> pairFor (TypeTagInstance* tti, const juce::var& target, int mode = 1)
        {
            return std::make_unique<TtiPresetRunningPair> ("RP", tti, target, &controller, y->getContinuity(), mode);
        }

        /** Steps the pair at a time and runs the value it posted. */
        bool stepAt (PresetRunningPairBase& pair, juce::int64 now)
        {
            // The result tells whether this step ended the run, so true is expected once the
            // duration has passed.
            const bool finished = pair.step (now, false);
            drain();
            return finished;
        }
    };
}

TEST_F (RunningPairs, StepsAskForTheFractionOfTheRunThatPassed)
{
    struct Case
    {
        juce::int64 duration, offset, stepAt;
        double fraction;
        bool final;
    };

    // Started at 5000 every time.
    const Case cases[] = {
        { 1000, 0, 5250, 0.25, false },
        { 1000, 0, 6000, 1.0, true },
        { 1000, 0, 7000, 1.0, true },
        { 600, 400, 5000, 0.4, false },    // the offset had passed already
        { 600, 400, 5300, 0.7, false },
        { 0, 0, 5000, 1.0, true },          // a zero-length run ends at its first step
        { -40, 0, 5000, 1.0, true },
    };

    // The fraction is the time since 5000 plus the offset, divided by duration plus offset. For
    // 600, 400 and a step at 5300 that is (300 + 400) / 1000 = 0.7. A step past the end, such as
    // 7000, is held at 1, and a duration of zero or less counts as finished at once.
    for (const auto& c : cases)
    {
        FractionPair pair (&controller);
        pair.start (5000, c.duration, c.offset);
        EXPECT_EQ (pair.step (c.stepAt, false), c.final) << c.duration << " " << c.stepAt;
        ASSERT_EQ (pair.fractions.size(), 1);
        EXPECT_NEAR (pair.fractions[0], c.fraction, 1.0e-12) << c.duration << " " << c.stepAt;
        EXPECT_EQ (pair.finals[0], c.final);
        EXPECT_EQ (pair.isFinished(), c.final);
    }
}

TEST_F (RunningPairs, TheEaseCurveRunsFromNoneToAllWithoutTurningBack)
{
    // The curve meets its ends within a small tolerance, not to the last digit. That the target
    // arrives exactly is checked in the case on numbers below.
    EXPECT_NEAR (PresetRunningPairBase::easeAt (0.0), 0.0, 1.0e-6);
    EXPECT_NEAR (PresetRunningPairBase::easeAt (1.0), 1.0, 1.0e-6);
    EXPECT_NEAR (PresetRunningPairBase::easeAt (0.5), 0.5, 0.01);
    EXPECT_LT (PresetRunningPairBase::easeAt (0.1), 0.1);   // slow at the start
    EXPECT_GT (PresetRunningPairBase::easeAt (0.9), 0.9);   // and at the end

    double previous = 0.0;

    for (int i = 1; i <= 100; ++i)
    {
        const auto h = PresetRunningPairBase::easeAt (i / 100.0);
        // Allows for rounding: a dip of up to a millionth does not count as turning back.
        EXPECT_GE (h, previous - 1.0e-6) << i;
        previous = h;
    }

    FractionPair pair (&controller);
    // The fraction goes through the curve first and is then spread over the range, so 10 to 20 at
    // one half gives 10 plus ten times the eased half.
    EXPECT_NEAR (pair.interpolate (10.0, 20.0, 0.5), 10.0 + 10.0 * PresetRunningPairBase::easeAt (0.5), 1.0e-9);
}

TEST_F (RunningPairs, RescalingKeepsTheFractionAndStretchesWhatIsLeft)
{
    FractionPair pair (&controller);
    pair.start (0, 1000, 0);
    // The second argument is the time now. At 500 of 1000 ms the fraction is 0.5 and must stay so;
    // half of the new 2000 ms is left, so the run now ends at 500 + 1000 = 1500.
    pair.rescale (2000, 500);   // halfway, the duration doubles

    EXPECT_EQ (pair.getDuration(), 2000);
    EXPECT_FALSE (pair.step (500, false));
    EXPECT_NEAR (pair.fractions.getLast(), 0.5, 1.0e-12);
    // 100 ms before the new end the fraction is 0.95, so the pair is not finished yet.
    EXPECT_FALSE (pair.step (1400, false));
    EXPECT_TRUE (pair.step (1500, false));   // half of the new duration was left
}

TEST_F (RunningPairs, NumbersMoveAlongTheCurveAndArriveAsTheTarget)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        floatValue()->setValue (0.0, false);
    }

    auto pair = pairFor (floatValue(), 8.0);
    pair->start (0, 1000, 0);

    EXPECT_FALSE (stepAt (*pair, 250));
    EXPECT_NEAR (static_cast<double> (valueOf (destination, 0)), 8.0 * PresetRunningPairBase::easeAt (0.25), 1.0e-9);

    EXPECT_TRUE (stepAt (*pair, 1000));
    // Compared exactly, unlike the value on the way: the last step delivers the target itself,
    // free of the curve's rounding.
    EXPECT_EQ (valueOf (destination, 0), juce::var (8.0));

    // An int target arrives as the int itself, not as the double the curve gives.
    intValue()->setValue (0, false);
    auto toInt = pairFor (intValue(), 3);
    toInt->start (0, 1000, 0);
    // Halfway the value is about 1.5, which an int could not hold, hence the double while the pair
    // is moving.
    stepAt (*toInt, 500);
    EXPECT_TRUE (valueOf (destination, 1).isDouble());
    stepAt (*toInt, 1000);
    EXPECT_TRUE (valueOf (destination, 1).isInt()) << valueOf (destination, 1).toString();
    EXPECT_EQ (static_cast<int> (valueOf (destination, 1)), 3);
}

TEST_F (RunningPairs, ValuesThatCannotMoveJumpAtTheEnd)
{
    struct Case
    {
        const char* what;
        juce::int64 duration;
        bool discreet, text;
        juce::int64 stepBeforeEnd;
    };

    // The -1 in the first row stands for no step before the end, as a run of zero length has none.
    const Case cases[] = {
        { "a float on a continuous node, zero length", 0, false, false, -1 },
        { "a text over 2000 ms", 2000, false, true, 1999 },
        { "a float on a discreet node", 1000, true, false, 999 },
    };

    for (const auto& c : cases)
    {
        // Set before pairFor(), which hands the node's continuity to the pair.
        y->setContinuity (c.discreet ? Node::discrete : Node::continuous);
        // The fixture's own signature has no text, so that row gets a string and an instance of
        // its own.
        auto* text = c.text ? makeSignature ("s") : nullptr;
        auto* instance = c.text ? makeInstance (text, AddressInstance::destinationSide) : destination;
        auto* tti = instance->getTypeTagInstance (0);
        const juce::var start = c.text ? juce::var ("before") : juce::var (0.0);
        const juce::var target = c.text ? juce::var ("after") : juce::var (5.0);

        {
            const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
            tti->setValue (start, false);
        }

        auto pair = pairFor (tti, target);
        pair->start (0, c.duration, 0);

        if (c.stepBeforeEnd >= 0)
        {
            // For the text this steps at 999 and then at 1999 of 2000 ms. Both times the old value
            // must stand, since there is nothing halfway between two texts and a discreet node is
            // not to be moved gradually.
            EXPECT_FALSE (stepAt (*pair, c.stepBeforeEnd / 2)) << c.what;
            EXPECT_FALSE (stepAt (*pair, c.stepBeforeEnd)) << c.what;
            EXPECT_EQ (tti->getValueObject().getValue(), start) << c.what;
        }

        EXPECT_TRUE (stepAt (*pair, c.duration)) << c.what;
        EXPECT_EQ (tti->getValueObject().getValue(), target) << c.what;
    }
}

TEST_F (RunningPairs, SourceSidePairsSetTheMessageValueAndLetTheInstanceSend)
{
    // Given the source side as its mode, the pair has to write the message value and leave the
    // plain value alone.
    auto pair = pairFor (source->getTypeTagInstance (0), 0.5, AddressInstance::sourceSide);
    pair->start (0, 0, 0);
    location->takeSent();

    stepAt (*pair, 0);

    EXPECT_EQ (messageValueOf (source, 0), juce::var (0.5));
    EXPECT_EQ (valueOf (source, 0), juce::var (0));   // the tag's default, untouched
}

TEST_F (RunningPairs, ATakeOverKeepsTheTimingAndStartsFromTheValueNow)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        floatValue()->setValue (1.0, false);
    }

    // Starts out with values of its own, start time 100, duration 1000 and target 9.0, so that
    // each field taken over below shows as a change.
    auto first = pairFor (floatValue(), 9.0);
    first->start (100, 1000, 0);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        // The value moves on after the pair was made, so a start value kept from before would no
        // longer be true.
        floatValue()->setValue (4.0, false);
    }

    auto second = pairFor (floatValue(), 2.0, 2);
    second->start (300, 500, 50);

    // The same type-tag instance is what counts: the two pairs differ in target value and mode and
    // still match, while a pair for the int does not.
    ASSERT_TRUE (first->hasSameTarget (*second));
    EXPECT_FALSE (first->hasSameTarget (*pairFor (intValue(), 1)));

    // Start time, duration, target and mode come from the second pair. The start value is read
    // afresh, and because the mode is now 2 it is the message value, not the 4.0 set above.
    first->takeOver (*second);
    EXPECT_EQ (first->getStartTime(), 300);
    EXPECT_EQ (first->getDuration(), 500);
    EXPECT_EQ (first->getOffset(), 0);          // the offset is not taken
    EXPECT_EQ (first->getTarget(), juce::var (2.0));
    EXPECT_EQ (first->getMode(), 2);
    EXPECT_EQ (first->getStartValue(), messageValueOf (destination, 0));   // read by the new mode
}

TEST_F (RunningPairs, ATupleGivesOnePairPerValueBothHave)
{
    auto tuple = AiPresetTuple::createFromAddressInstance (destination, &controller, 1);
    // Values and tags are paired by index, and the surplus "three" has no tag to go to, so two
    // pairs are expected and no failure.
    tuple->setValues ({ 1.0, 2, "three" });   // one more value than the instance has

    auto pairs = createTtiRunningPairs (destination, tuple.get(), &controller, 1);
    ASSERT_EQ (pairs.size(), 2u);

    for (int i = 0; i < 2; ++i)
    {
        auto* pair = dynamic_cast<TtiPresetRunningPair*> (pairs[static_cast<size_t> (i)].get());
        ASSERT_NE (pair, nullptr);
        EXPECT_EQ (pair->getTypeTagInstance(), destination->getTypeTagInstance (i));
        EXPECT_EQ (pair->getTarget(), *tuple->getValues()[i]);
        EXPECT_EQ (pair->getName(), "RP");
    }

    // A missing tuple gives an empty list, which a caller can start like any other.
    EXPECT_TRUE (createTtiRunningPairs (destination, nullptr, &controller, 1).empty());
}

TEST_F (RunningPairs, APairWhoseTargetIsDeletedLeavesItsRunUndoably)
{
    auto* list = runner().getRunningPairs();
    auto* pair = pairFor (intValue(), 7).release();
    // Put into the list directly and not through startRunningPairs, so no run begins and the list
    // changes by the deletion alone.
    list->insertChild (pair, -1, false);

    act ([this] { destination->getTypeTagInstance (1)->requestDeletion(); });
    EXPECT_EQ (list->getNumChildren(), 0);

    undo();
    ASSERT_EQ (list->getNumChildren(), 1);
    // The same pair object returns with the undo, in the list it was taken from.
    EXPECT_EQ (list->getChild (0), pair);

    // It follows its instance again: a second deletion takes it out again.
    act ([this] { destination->getTypeTagInstance (1)->requestDeletion(); });
    EXPECT_EQ (list->getNumChildren(), 0);
}

TEST_F (RunningPairs, APairWhoseTargetIsDestroyedOutrightJustRunsOut)
{
    // The tag is declared first because the instance is built on it.
    auto tag = std::make_unique<TypeTag> (0.0, "f", &controller);
    auto loose = std::make_unique<TypeTagInstance> (tag.get(), "TTI", &controller);
    auto* list = runner().getRunningPairs();
    auto* pair = pairFor (loose.get(), 1.0).release();
    list->insertChild (pair, -1, false);
    pair->start (0, 100, 0);

    const int pendingBefore = commands().getNumPending();
    // Destroyed without requestDeletion, so there is no command that could bring the instance
    // back. The pair stays in the list and has to clear its own pointer, or the next step would
    // use a freed object.
    loose.reset();   // no removal to undo: nothing is pushed

    EXPECT_EQ (commands().getNumPending(), pendingBefore);
    ASSERT_EQ (list->getNumChildren(), 1);
    EXPECT_EQ (pair->getTypeTagInstance(), nullptr);
    // Without a target the pair still keeps its time and reports the end at 100 ms, so a run does
    // not hang on it.
    EXPECT_TRUE (stepAt (*pair, 100));
    // The pair was put into the runner's list by hand, so the test also takes it out.
    list->clearChildren (true);
}
