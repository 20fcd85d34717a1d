/*
 * Drives a matrix with messages and checks what it stores in its destinations, what it sends and
 * how it reacts to edits. A source instance's message values are multiplied by the weights of the
 * cells that join them to destination tags, and each destination sums its cells, optionally
 * through scripts. Most tests store the message values and call the matrix directly; others go
 * through the forwarder or the command history with its undo and redo. Sends are collected by a
 * location of their own, which a test empties before the step it wants to count. Queued work runs
 * when a test drains it, so checks after an undo or a deferred edit come after a drain.
 */
#include "support/AllocationCounter.h"
#include "support/ModelFixture.h"

#include "Model/MappingEntities/MatrixME.h"
#include "OSC/OscMessageForwarder.h"
#include "OSC/OscTypes.h"
#include "Operations/Commands/CreateIndexPoint.h"
#include "Operations/Commands/DeAssignAI.h"
#include "Operations/Commands/DeleteTypeTagInstance.h"
#include "Operations/Commands/RemoveIndexPoint.h"
#include "Program/ModelChecker.h"

#include <atomic>
#include <thread>

namespace
{
    // Notes the removal callbacks as text in the order they arrive, so that a test can compare the
    // whole sequence at once, including that each announcement comes before its removal.
    struct EntitySpy final : MappingEntity::Listener
    {
        void sourceInstanceWillBeRemoved (const juce::String& n, MappingEntity*) override      { lines.add ("sourceWillBeRemoved " + n); }
        void sourceInstanceRemoved (const juce::String& n, MappingEntity*) override            { lines.add ("sourceRemoved " + n); }
        void destinationInstanceWillBeRemoved (const juce::String& n, MappingEntity*) override { lines.add ("destinationWillBeRemoved " + n); }
        void destinationInstanceRemoved (const juce::String& n, MappingEntity*) override       { lines.add ("destinationRemoved " + n); }

        juce::StringArray lines;
    };

    /** A matrix in "Controllers"; sources live on Dev (the fixture's address, node x),
        destinations on Out (its own recording location, node y). */
    class MatrixTest : public ModelFixture
    {
    protected:
        // The matrix, location and address go to the model as raw pointers and are not deleted
        // here. The address gets a location of its own, so that what the matrix sends is recorded
        // apart from the traffic of the source side.
        MatrixTest()
        {
            matrix = new MatrixME ("Matrix", &controller, true);
            model->insertMappingEntity (matrix, -1);

            outLocation = new TestLocation ("", "OutLoc", &controller);
            model->insertLocation (outLocation, -1);
            out = new TestAddress ("Out", &controller);
            model->insertAddress (out, -1);
            out->setNode (root, false);
            out->setLocation (outLocation, false);
        }

        // Gives every tag in the string the same range and the same switch. With the defaults a
        // range of 0 to 1 is present but switched off, so the matrix does not scale.
        TypeTagString* signature (const juce::String& types, Node* node, double from = 0.0, double to = 1.0, bool ranged = false)
        {
            auto* tts = makeSignature (types, node);

            for (int i = 0; i < tts->getNumTypeTags(); ++i)
            {
                tts->getTypeTag (i)->setRangeFrom (from);
                tts->getTypeTag (i)->setRangeTo (to);
                tts->getTypeTag (i)->setUseRanges (ranged);
            }

            return tts;
        }

        // Makes a new type tag string on each call, so a test can edit the range or type of one
        // source without touching another. The index -1 appends, so sources stand in the order
        // they were added.
        AddressInstance* addSource (const juce::String& types, double from = 0.0, double to = 1.0, bool ranged = false)
        {
            auto* ai = makeInstance (signature (types, x, from, to, ranged), AddressInstance::sourceSide, x);
            matrix->insertSourceInstance (ai, -1);
            return ai;
        }

        // Works like addSource but binds the instance to the second address, which is what directs
        // its sends to outLocation.
        AddressInstance* addDestination (const juce::String& types, double from = 0.0, double to = 1.0, bool ranged = false)
        {
            auto* ai = makeInstance (signature (types, y, from, to, ranged), AddressInstance::destinationSide, y, out);
            matrix->insertDestinationInstance (ai, -1);
            return ai;
        }

        // The weight is set once the cell is in the matrix, so it counts as an edit: a continuous
        // destination may be recomputed right here from the message value its source already
        // holds. Tests that count sends therefore empty the record after connecting.
        IndexPoint* connect (AddressInstance* s, int st, AddressInstance* d, int dt, double weight)
        {
            auto* cell = matrix->addCell (s, s->getTypeTagInstance (st), d, d->getTypeTagInstance (dt));
            cell->setCellValue (weight);
            return cell;
        }

        /** A source of 0..1 and a destination of 0..100, both triggered, joined by a cell of
            weight 1; answers the source. */
        AddressInstance* addScalingPair()
        {
            auto* s = addSource ("f", 0.0, 1.0, true);
            auto* d = addDestination ("f", 0.0, 100.0, true);
            connect (s, 0, d, 0, 1.0);
            s->getTypeTagInstance (0)->setTrigger (true);
            d->getTypeTagInstance (0)->setTrigger (true);
            return s;
        }

        /** Sets the source's message values as the router does, then offers the message. */
        bool receive (AddressInstance* s, const juce::Array<juce::var>& values)
        {
            // The matrix sums from the values stored in the type tag instances, so they have to be
            // stored before the message is offered. There may be no more values than the source
            // has tags.
            for (int i = 0; i < values.size(); ++i)
                s->getTypeTagInstance (i)->setMessageValue (values[i]);

            return matrix->handleMessage ("/x", s->getTypeTagString()->getTypeString(), values, location, s, 1);
        }

        // Reads the number last computed or received, which is kept apart from the instance's
        // Value; on a source that Value acts as an offset.
        static juce::var messageValue (AddressInstance* ai, int index = 0)
        {
            return ai->getTypeTagInstance (index)->getMessageValue();
        }

        MatrixME* matrix = nullptr;
        TestLocation* outLocation = nullptr;
        TestAddress* out = nullptr;
    };
}

//==============================================================================
TEST_F (MatrixTest, WeightsScalesAndSumsNumbers)
{
    struct Case { const char* what; bool sourceRanged; bool destinationRanged; double offset; double expected; };
    // The message is 0.25 with weight 1. Scaling needs both sides ranged: 0.25 / 1 * 100 = 25. If
    // either side is not ranged the number passes unscaled as 0.25. The offset is added before the
    // weight: (0.25 + 0.5) * 1 = 0.75.
    const Case cases[] = {
        { "both ranged: 0..1 onto 0..100", true, true, 0.0, 25.0 },
        { "source not ranged", false, true, 0.0, 0.25 },
        { "destination not ranged", true, false, 0.0, 0.25 },
        { "the source's Value is an offset", false, false, 0.5, 0.75 },
    };

    for (const auto& c : cases)
    {
        // Each case adds a fresh pair to the same matrix. The cells of earlier cases stay, but
        // they lead to other destinations and so add nothing to this sum.
        auto* s = addSource ("f", 0.0, 1.0, c.sourceRanged);
        auto* d = addDestination ("f", 0.0, 100.0, c.destinationRanged);
        connect (s, 0, d, 0, 1.0);

        {
            const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
            s->getTypeTagInstance (0)->setValue (c.offset, false);
        }

        EXPECT_TRUE (receive (s, { 0.25 })) << c.what;
        EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), c.expected) << c.what;
    }
}

TEST_F (MatrixTest, ContributionsOfARowAndOfSeveralSourcesAddUp)
{
    auto* s = addSource ("ff");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 1.0);
    auto* half = connect (s, 1, d, 0, 0.5);

    // Both tags of the message reach the one destination: 0.4 * 1 + 0.2 * 0.5 = 0.5.
    EXPECT_TRUE (receive (s, { 0.4, 0.2 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.5);

    // A zero cell contributes nothing.
    half->setCellValue (0.0);
    EXPECT_TRUE (receive (s, { 0.4, 0.2 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.4);

    // An integer source counts as its whole number.
    auto* counts = addSource ("i");
    connect (counts, 0, d, 0, 2.0);
    EXPECT_TRUE (receive (counts, { 3 }));
    // The destination sums all its cells, not just those of the source that sent. The first source
    // still holds 0.4 from its last message, and the new one adds 3 * 2 = 6.
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.4 + 6.0);
}

TEST_F (MatrixTest, ARowOfZeroCellsLeavesItsDestinationsAlone)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 0.0);
    // A value the matrix would not compute by itself: had it written the empty sum, 0 would stand
    // here instead of 0.9.
    d->getTypeTagInstance (0)->setMessageValue (0.9);

    EXPECT_FALSE (receive (s, { 0.3 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.9);
}

TEST_F (MatrixTest, CellAndDestinationScripts)
{
    auto* s = addSource ("ff");
    auto* d = addDestination ("f");
    auto* first = connect (s, 0, d, 0, 2.0);
    connect (s, 1, d, 0, 1.0);

    // The script's result replaces the weighted product of this cell only: 0.5 * 2 * 10 = 10. The
    // other cell keeps the plain rule and adds 0.25 * 1.
    first->setCellExpression ("result = message * cell * 10;");
    first->setUseExpression (true);
    EXPECT_TRUE (receive (s, { 0.5, 0.25 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 10.0 + 0.25);

    // The destination's script sees the contributions and decides on sending.
    d->getTypeTagInstance (0)->setTrigger (true);
    // The script gets the contributions in the order of the cells, 10 and 0.25, and its result
    // replaces their sum with 9.75. Setting trigger to false in the script overrules the tag's
    // trigger, which was switched on just above, so the value is stored but not sent.
    d->setExpression ("result = messages[0] - messages[1]; trigger = false;");
    d->setUseExpression (true);
    // Editing the script recomputes the destination and may send, so the record is emptied before
    // the message whose sends are checked.
    outLocation->takeSent();
    EXPECT_TRUE (receive (s, { 0.5, 0.25 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 10.0 - 0.25);
    EXPECT_TRUE (outLocation->takeSent().empty());
}

TEST_F (MatrixTest, OtherTypesAreCopiedOrLeftAlone)
{
    auto* text = addSource ("s");
    auto* toText = addDestination ("s");
    connect (text, 0, toText, 0, 1.0);
    EXPECT_TRUE (receive (text, { "hello" }));
    EXPECT_EQ (messageValue (toText), juce::var ("hello"));
    // Text is copied into the destination's Value as well as into its message value.
    EXPECT_EQ (toText->getTypeTagInstance (0)->getValueObject().getValue(), juce::var ("hello"));

    // "T" carries no value the matrix knows.
    auto* impulse = addSource ("T");
    auto* toNumber = addDestination ("f");
    connect (impulse, 0, toNumber, 0, 1.0);
    // A known value beforehand shows that the unsupported type leaves the destination as it was
    // and does not reset it.
    toNumber->getTypeTagInstance (0)->setMessageValue (0.5);
    EXPECT_FALSE (receive (impulse, { true }));
    EXPECT_EQ (messageValue (toNumber), juce::var (0.5));

    // A message whose type tags are not the instance's is not processed.
    EXPECT_FALSE (matrix->handleMessage ("/x", "i", { 1 }, location, text, 1));
    EXPECT_FALSE (matrix->handleMessage ("/x", "s", { "x" }, location, nullptr, 1));
    EXPECT_FALSE (matrix->handleMessage ("/x", "s", { "x" }, location, makeInstance (text->getTypeTagString(), 2, x), 1))
        << "not one of its sources";
}

TEST_F (MatrixTest, SendsFollowTheTriggerAndTheEcho)
{
    // The last field is the number of sends expected for one message. Trigger and echo together
    // still make one send, not two, for text as for numbers.
    struct Case { const char* what; const char* type; juce::var value; bool trigger; bool echo; int sends; };
    const Case cases[] = {
        { "number, trigger off, echo off: stored only", "f", 0.5, false, false, 0 },
        { "number, trigger on", "f", 0.5, true, false, 1 },
        { "number, echo on", "f", 0.5, true, true, 1 },
        { "text, trigger off", "s", "a", false, false, 0 },
        { "text, trigger on: one send", "s", "b", true, false, 1 },
        { "text, trigger and echo on: one send", "s", "c", true, true, 1 },
    };

    for (const auto& c : cases)
    {
        auto* s = addSource (c.type);
        auto* d = addDestination (c.type);
        connect (s, 0, d, 0, 1.0);
        d->getTypeTagInstance (0)->setTrigger (c.trigger);
        // The echo switch sits on the address that all cases share, so each case has to set it
        // anew.
        out->setEcho (c.echo);
        // Queued work from the setup is run first and its sends are thrown away. In the other
        // order a late setup send would be counted for the message.
        drain();
        outLocation->takeSent();

        EXPECT_TRUE (receive (s, { c.value })) << c.what;
        // Drained again before counting, so that a second send coming from queued work would show
        // up in the count.
        drain();

        const auto sent = outLocation->takeSent();
        // Fatal on a mismatch, because the next check reads the front of the list, which must not
        // be empty.
        ASSERT_EQ (static_cast<int> (sent.size()), c.sends) << c.what;

        if (c.sends > 0)
            EXPECT_EQ (sent.front().arguments[0], c.value) << c.what;

        // Holds for every case: the switches decide about sending, not about storing.
        EXPECT_EQ (messageValue (d), c.value) << c.what;
    }
}

namespace
{
    // Width of a range as to minus from. It is negative for a reversed range and zero for a
    // collapsed one, so callers test for zero before they divide by it.
    double spanOf (TypeTag& tag)
    {
        return static_cast<double> (tag.getRangeToValue().getValue()) - static_cast<double> (tag.getRangeFromValue().getValue());
    }

    /** The matrix's number for one destination tag, the long way: every cell of the
        matrix in its order, every value read through its Value. */
    double sumTheLongWay (MatrixME& m, AddressInstance* d, TypeTagInstance* dt)
    {
        const auto destinationType = dt->getTypeTag()->getType();
        const bool destinationRanged = dt->getTypeTag()->getUseRangesValue().getValue();
        double sum = 0.0;

        for (int i = 0; i < m.getNumCells(); ++i)
        {
            auto* cell = m.getCell (i);
            const double weight = cell->getCellValue().getValue();
            auto* st = cell->getSourceTypeTagInstance();
            auto* tag = st != nullptr ? st->getTypeTag() : nullptr;

            // A cell counts only if it leads to exactly this instance and tag, has a weight and
            // still has a source tag. The tag's null check must precede the type lookup below.
            if (cell->getDestinationInstance() != d || cell->getDestinationTypeTagInstance() != dt || weight == 0.0 || tag == nullptr)
                continue;

            const auto type = tag->getType();

            if ((type != "f" && type != "i") || ModelChecker::getTypeTagConversion (type, destinationType) == 1)
                continue;

            const auto raw = st->getMessageValue();
            // Whole number sources go through the OSC conversion, so the message counts as an
            // integer before the offset and weight are applied.
            const double message = type == "f" ? static_cast<double> (raw) : static_cast<double> (OscTypes::toInt (raw));
            double q = (message + static_cast<double> (st->getValueObject().getValue())) * weight;

            // Only the widths of the ranges matter; the lower bounds are not subtracted. With a
            // source of 10..20 and a destination of 0..100, a message of 12 gives 12 / 10 * 100 =
            // 120, not 20. If either width is zero the number stays unscaled.
            if (destinationRanged && static_cast<bool> (tag->getUseRangesValue().getValue())
                && spanOf (*dt->getTypeTag()) != 0.0 && spanOf (*tag) != 0.0)
                q = q / spanOf (*tag) * spanOf (*dt->getTypeTag());

            sum += q;
        }

        return sum;
    }

    /** Whether a message at the source's tag sets the destination tag: the first cell on
        the crossing is not zero and joins two numbers. */
    bool setsTheLongWay (MatrixME& m, AddressInstance* s, TypeTagInstance* st, AddressInstance* d, TypeTagInstance* dt)
    {
        // A command may have taken an instance out of the matrix while the test still holds it, so
        // membership is checked before any cell is looked at.
        if (! m.hasSourceInstance (s) || ! m.hasDestinationInstance (d) || st->getTypeTag() == nullptr || dt->getTypeTag() == nullptr)
            return false;

        // The first cell on the crossing decides and the search ends there, even if its weight is
        // zero and a later cell on the same crossing has one. The sum above, by contrast, counts
        // every such cell.
        for (int i = 0; i < m.getNumCells(); ++i)
            if (auto* cell = m.getCell (i); cell->getSourceInstance() == s && cell->getSourceTypeTagInstance() == st
                                            && cell->getDestinationInstance() == d && cell->getDestinationTypeTagInstance() == dt)
                return static_cast<double> (cell->getCellValue().getValue()) != 0.0
                    && ModelChecker::getTypeTagConversion (st->getTypeTag()->getType(), dt->getTypeTag()->getType()) == 2;

        return false;
    }
}

TEST_F (MatrixTest, EveryMessageComputesWhatTheCellsSayWhileTheyAreEdited)
{
    // The mix is deliberate in what it covers: floats and whole numbers on both sides, one ranged
    // source and one unranged, and a tag that feeds two destinations.
    auto* s1 = addSource ("ff", 0.0, 1.0, true);
    auto* s2 = addSource ("if", 0.0, 10.0, false);
    auto* d1 = addDestination ("ff", 0.0, 100.0, true);
    auto* d2 = addDestination ("fi", 0.0, 1.0, true);
    auto* c0 = connect (s1, 0, d1, 0, 1.0);
    auto* c1 = connect (s1, 1, d1, 0, 0.5);
    connect (s2, 0, d1, 1, 2.0);
    auto* c3 = connect (s2, 1, d2, 0, 1.0);
    connect (s1, 0, d2, 1, 1.0);
    // Closes the setup as a step of its own, so that the undos further down take back only the
    // edit they follow.
    commands().commit();

    const auto setLocal = [&] (AddressInstance* ai, int index, const juce::var& v)
    {
        const juce::ScopedLock ml (controller.getModelLock());
        ai->getTypeTagInstance (index)->setValue (v, false);
    };
    auto tag = [] (AddressInstance* ai, int index) { return ai->getTypeTagInstance (index)->getTypeTag(); };

    struct Step { const char* what; std::function<void()> edit; AddressInstance* source; juce::Array<juce::var> values; };
    // The steps build on each other, so none can be moved or dropped alone; each undo takes back
    // the step just before it. As built, the first tag of d1 gets 0.2 * 1 * 100 + 0.4 * 0.5 * 100
    // = 40. With the second cell on one crossing it gets 0.2 * 3 * 100 + 0.2 * 2 * 100 + 0.1 *
    // 0.25 * 100 + 4 * 0.5 = 104.5, where 0.2 and 4 include the offsets and the last term comes
    // from the other source.
    const Step steps[] = {
        { "as built", [] {}, s1, { 0.2, 0.4 } },
        { "the other source", [] {}, s2, { 3, 0.5 } },
        { "a weight", [&] { c1->setCellValue (0.25); }, s1, { 0.3, 0.6 } },
        { "a weight to zero", [&] { c0->setCellValue (0.0); }, s1, { 0.5, 0.5 } },
        { "a weight back", [&] { c0->setCellValue (3.0); }, s1, { 0.5, 0.5 } },
        { "an offset", [&] { setLocal (s1, 0, 0.1); }, s1, { 0.2, 0.2 } },
        { "a whole number's offset", [&] { setLocal (s2, 0, 1); }, s2, { 2, 0.3 } },
        { "a new cell", [&] { connect (s2, 0, d1, 0, 0.5); }, s2, { 3, 0.1 } },
        { "a second cell on one crossing", [&] { connect (s1, 0, d1, 0, 2.0); }, s1, { 0.1, 0.1 } },
        { "a cell removed", [&] { commands().perform (std::make_unique<RemoveIndexPoint> (&controller, c1, matrix)); }, s1, { 0.4, 0.8 } },
        { "its removal undone", [&] { commands().commit(); commands().undo(); drain(); }, s1, { 0.4, 0.8 } },
        { "a destination's range", [&] { tag (d1, 0)->setRangeTo (50.0); }, s1, { 0.6, 0.1 } },
        { "a source no longer ranged", [&] { tag (s1, 1)->setUseRanges (false); }, s1, { 0.6, 0.2 } },
        { "a cell given other references", [&] { c3->setReferences (s2, s2->getTypeTagInstance (1), d1, d1->getTypeTagInstance (1)); }, s2, { 1, 0.7 } },
        { "a source tag made a whole number", [&] { tag (s1, 1)->setType ("i"); }, s1, { 0.4, 3 } },
        { "a destination tag made one the matrix does not join", [&] { tag (d2, 1)->setType ("T"); }, s1, { 0.9, 2 } },
        { "a destination let go", [&] { commands().perform (std::make_unique<DeAssignAI> (&controller, d1, matrix)); }, s1, { 0.3, 1 } },
        { "letting go undone", [&] { commands().commit(); commands().undo(); drain(); }, s1, { 0.3, 1 } },
    };

    const AddressInstance* destinations[] = { d1, d2 };

    for (const auto& step : steps)
    {
        step.edit();

        // Taken after the edit and before the message, since an edit may itself recompute a
        // destination. A tag the message does not set must keep exactly this value.
        juce::Array<juce::var> before;

        for (auto* d : destinations)
            for (int t = 0; t < d->getNumTypeTagInstances(); ++t)
                before.add (messageValue (const_cast<AddressInstance*> (d), t));

        const bool handled = receive (step.source, step.values);
        bool firstTagSets = false;
        int k = 0;

        for (auto* constD : destinations)
        {
            auto* d = const_cast<AddressInstance*> (constD);

            // The counter k walks the tags in the same order as the loop that filled the list, so
            // before[k] belongs to the tag in hand. It must advance for every tag, whether set or
            // not.
            for (int t = 0; t < d->getNumTypeTagInstances(); ++t, ++k)
            {
                auto* dt = d->getTypeTagInstance (t);
                bool sets = false;

                for (int st = 0; st < step.source->getNumTypeTagInstances(); ++st)
                    if (setsTheLongWay (*matrix, step.source, step.source->getTypeTagInstance (st), d, dt))
                    {
                        sets = true;
                        firstTagSets = firstTagSets || st == 0;
                    }

                // A tag that is set must equal the sum over all sources, including values left
                // from earlier messages of the source that is silent now.
                if (sets)
                    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d, t)), sumTheLongWay (*matrix, d, dt)) << step.what << ", " << d->getName() << " " << t;
                else
                    EXPECT_EQ (messageValue (d, t), before[k]) << step.what << ", " << d->getName() << " " << t;
            }
        }

        // The matrix's answer follows the first source tag alone: if only the second one sets a
        // destination, the message is expected to count as not handled.
        EXPECT_EQ (handled, firstTagSets) << step.what;
    }
}

TEST_F (MatrixTest, TheNextMessageFollowsEachEditOfAWarmRow)
{
    auto* s = addSource ("f");
    auto* d1 = addDestination ("f");
    auto* d2 = addDestination ("f");
    // One message goes through before the edits, so that anything the matrix keeps for this row is
    // already in place and would show if it went stale.
    auto* cell = connect (s, 0, d1, 0, 1.0);
    EXPECT_TRUE (receive (s, { 0.5 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d1)), 0.5);

    struct Step { const char* what; std::function<void()> edit; double value, d1, d2; };
    // Traced: 0.25 * 2 = 0.5 in d1. With the cell moved, d2 gets 0.125 * 2 = 0.25 and d1 keeps
    // 0.5. With the second cell, d1 gets 0.5 * 4 = 2 and d2 gets 0.5 * 2 = 1. Once the source tag
    // is no number, 0.75 changes neither.
    const Step steps[] = {
        { "the weight", [&] { cell->setCellValue (2.0); }, 0.25, 0.5, 0.0 },
        { "the cell given another destination", [&] { cell->setReferences (s, s->getTypeTagInstance (0), d2, d2->getTypeTagInstance (0)); }, 0.125, 0.5, 0.25 },
        { "a second cell", [&] { connect (s, 0, d1, 0, 4.0); }, 0.5, 2.0, 1.0 },
        { "the source's tag no number", [&] { s->getTypeTagInstance (0)->getTypeTag()->setType ("T"); }, 0.75, 2.0, 1.0 },
    };

    for (const auto& step : steps)
    {
        step.edit();
        s->getTypeTagInstance (0)->setMessageValue (step.value);
        // The type string is read anew for every message because the last step changes the tag's
        // type. The answer is left unchecked, as the steps do not agree on it.
        matrix->handleMessage ("/x", s->getTypeTagString()->getTypeString(), { step.value }, location, s, 1);
        EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d1)), step.d1) << step.what;
        EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d2)), step.d2) << step.what;
    }
}

TEST_F (MatrixTest, MessagesOnTheRoadReachTheMatrix)
{
    auto* s = addScalingPair();
    // Connecting the pair and switching its triggers on may already have sent something, so the
    // record starts empty here.
    outLocation->takeSent();

    EXPECT_TRUE (controller.getForwarderHandle().forwardMessage (s->getAddressString(), "f", { 0.25 }, location, 1,
                                                                OscMessageForwarder::received, OscMessageForwarder::input,
                                                                OscMessageForwarder::sendOut));
    const auto sent = outLocation->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    // What goes out carries the destination's own address, not the received one, and the scaled
    // number: 0.25 of 0..1 becomes 25 of 0..100.
    EXPECT_EQ (sent[0].address, "/x/y");
    EXPECT_DOUBLE_EQ (static_cast<double> (sent[0].arguments[0]), 25.0);
}

TEST_F (MatrixTest, TheRoadFollowsTheMatrixOutOfTheModelAndBackAfterItRouted)
{
    auto* s = addScalingPair();
    auto* other = new MatrixME ("Other", &controller, true);
    // Inserted at index 0, ahead of the matrix under test. It has no cells, so every send counted
    // below comes from the first matrix.
    model->insertMappingEntity (other, 0);

    // Empties the record, routes one message and answers how many sends it caused, so each step is
    // counted by itself.
    auto sentFor = [&] (double value)
    {
        outLocation->takeSent();
        controller.getForwarderHandle().forwardMessage (s->getAddressString(), "f", { value }, location, 1,
                                                        OscMessageForwarder::received, OscMessageForwarder::input,
                                                        OscMessageForwarder::sendOut);
        return outLocation->takeSent().size();
    };

    // The router keeps the model's entities between messages: each change must reach it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps {
        { "in the model", [] {} },
        { "taken out", [&] { model->removeMappingEntity (matrix, false, false); } },
        { "put back first", [&] { model->insertMappingEntity (matrix, 0); } },
        { "moved behind the other", [&] { model->getList (Model::controllersList)->moveChild (matrix, 1); } },
        { "the other deleted", [&] { model->removeMappingEntity (other, true, false); } },
    };
    // Only the step with the matrix out of the model sends nothing. Its position among the
    // entities makes no difference, nor does deleting its neighbour.
    const std::vector<size_t> expected { 1, 0, 1, 1, 1 };

    for (size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].second();
        // Each step uses another value, 0.1, 0.2 and so on, so no message merely repeats the one
        // before it.
        EXPECT_EQ (sentFor (0.1 * static_cast<double> (i + 1)), expected[i]) << steps[i].first;
    }
}

TEST_F (MatrixTest, ACellEditRecomputesAContinuousDestinationAtOnce)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    auto* cell = connect (s, 0, d, 0, 1.0);
    d->getTypeTagInstance (0)->setTrigger (true);
    // Stored without offering a message, so the result below can only come from the edit of the
    // cell.
    s->getTypeTagInstance (0)->setMessageValue (0.5);
    outLocation->takeSent();

    // Recomputed within the call: 0.5 * 0.5 = 0.25, with one send because the trigger is on. The
    // empty controller queue shows that nothing was put off.
    cell->setCellValue (0.5);
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.25);
    ASSERT_EQ (outLocation->takeSent().size(), 1u);
    EXPECT_EQ (controller.getControllerQueueSize(), 0);

    // A discreet one takes the change with the next message.
    y->setContinuity (Node::discrete);
    // The weight is taken over but the destination keeps 0.25 until a message arrives, which then
    // gives 0.5 * 2 = 1.
    cell->setCellValue (2.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.25);
    EXPECT_TRUE (outLocation->takeSent().empty());
    EXPECT_TRUE (receive (s, { 0.5 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 1.0);
}

TEST_F (MatrixTest, AnExpressionEditRecomputesTheDestination)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 1.0);
    s->getTypeTagInstance (0)->setMessageValue (0.5);
    d->setUseExpression (true);

    // No message is received here. The new script runs on the stored contribution: 0.5 * 1 * 4 =
    // 2.
    d->setExpression ("result = messages[0] * 4;");
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 2.0);
}

TEST_F (MatrixTest, EditsWhileAnotherThreadRoutesWaitForTheControllerThread)
{
    // Scripts of cells and destinations must not run on two threads at once: an edit
    // made while another thread holds the model lock (a message being routed) is
    // recomputed on the controller thread, not beside the routing.
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    // Stored before the cell is connected, so setting its weight already computes 0.5. That is the
    // value the destination must keep while the lock is held elsewhere.
    s->getTypeTagInstance (0)->setMessageValue (0.5);
    auto* cell = connect (s, 0, d, 0, 1.0);
    // With no offset and a weight of 1 the script gives the same 0.5 as the plain rule, so
    // switching it on does not move the starting value.
    cell->setCellExpression ("result = (offset + message) * cell;");
    cell->setUseExpression (true);
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.5);

    // A handshake: the thread reports that it holds the model lock, and keeps it until it is told
    // to let go. The edits must not start before the first flag is set.
    std::atomic<bool> locked { false }, release { false };
    std::thread routing ([&]
    {
        const juce::ScopedLock ml (controller.getModelLock());
        locked = true;

        while (! release)
            std::this_thread::yield();
    });

    while (! locked)
        std::this_thread::yield();

    // These calls have to return while the lock is still held. If one waited for it the test would
    // hang, since the release comes only after them.
    cell->setCellValue (3.0);
    d->setUseExpression (true);
    d->setExpression ("result = messages[0] + 1;");
    const auto duringRouting = static_cast<double> (messageValue (d));

    release = true;
    routing.join();
    EXPECT_DOUBLE_EQ (duringRouting, 0.5);

    drain();
    // The put-off work sees all three edits together: the cell gives (0 + 0.5) * 3 = 1.5 and the
    // destination's script adds 1.
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 2.5);
}

TEST_F (MatrixTest, CellsWhoseReferencesAreGoneArePassedOver)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 1.0);

    // Cells outlive what they refer to until the matrix removes them.
    auto* gone = new AddressInstance (address, y, s->getTypeTagString(), "Gone", &controller, AddressInstance::destinationSide);
    // Held by its own pointer instead of the matrix, so the test chooses the moment at which the
    // instance and its tag instances are destroyed.
    std::unique_ptr<AddressInstance> goneOwner (gone);
    auto* toGone = matrix->addCell (s, s->getTypeTagInstance (0), d, gone->getTypeTagInstance (0));
    auto* fromGone = matrix->addCell (s, gone->getTypeTagInstance (0), d, d->getTypeTagInstance (0));
    auto* withoutDestination = matrix->addCell (s, s->getTypeTagInstance (0), gone, gone->getTypeTagInstance (0));
    // Leaves three kinds of broken cell: one without its destination tag, one without its source
    // tag, and one whose whole destination is gone. Their accessors must then answer null and not
    // a stale pointer.
    goneOwner.reset();
    ASSERT_EQ (toGone->getDestinationTypeTagInstance(), nullptr);

    auto* halfEmpty = matrix->addCell (nullptr, nullptr, d, nullptr);

    // The weights are set after the references died, so the edit itself also has to cope with
    // them. With a weight of 1 each cell could add to a sum if it were not passed over.
    for (auto* cell : { toGone, fromGone, withoutDestination, halfEmpty })
        cell->setCellValue (1.0);

    EXPECT_TRUE (receive (s, { 0.5 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.5);
    // Recomputing directly must come to the same 0.5 as the message did. The calls after it pass
    // null for the tag or the instance and have to return without effect.
    matrix->recomputeDestination (d, d->getTypeTagInstance (0), 1);
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 0.5);
    matrix->recomputeDestination (d, nullptr, 1);
    matrix->recomputeDestination (nullptr, d->getTypeTagInstance (0), 1);
    EXPECT_FALSE (matrix->processSourceValue (s, nullptr, 1));
}

//==============================================================================
TEST_F (MatrixTest, DeletingATypeTagInstanceRemovesItsCellsUndoably)
{
    auto* s = addSource ("ff");
    auto* d = addDestination ("ff");
    auto* keep = connect (s, 0, d, 0, 1.0);
    auto* first = connect (s, 1, d, 1, 1.0);
    // The second tag of the destination is used by two cells, at indices 1 and 2, while the first
    // cell does not touch it. Deleting that tag must take exactly those two.
    auto* second = connect (s, 0, d, 1, 1.0);
    commands().commit();

    EntitySpy spy;
    matrix->addListener (&spy);
    auto* doomed = d->getTypeTagInstance (1);
    // Copied now, because the expected lines are built after the instance has been removed.
    const auto name = doomed->getName();
    commands().push (std::make_unique<DeleteTypeTagInstance> (&controller, doomed));
    commands().commit();

    EXPECT_EQ (matrix->getNumCells(), 1);
    EXPECT_EQ (matrix->getCell (0), keep);
    // The matrix reports the removal for the source side and the destination side, each as a pair,
    // although the tag belongs to a destination.
    EXPECT_EQ (spy.lines, (juce::StringArray { "sourceWillBeRemoved " + name, "sourceRemoved " + name,
                                              "destinationWillBeRemoved " + name, "destinationRemoved " + name }));

    commands().undo();
    drain();
    ASSERT_EQ (matrix->getNumCells(), 3);
    // Undo brings back the same cell objects at their old indices, not copies, so pointers held
    // elsewhere stay valid. It also clears their removal mark, without which they could not be
    // removed again.
    EXPECT_EQ (matrix->getCell (1), first);
    EXPECT_EQ (matrix->getCell (2), second);
    EXPECT_FALSE (first->isRemovalPending());

    commands().redo();
    drain();
    EXPECT_EQ (matrix->getNumCells(), 1);
    // The spy lives on the stack and the matrix outlives it, so it has to be taken off before the
    // test returns.
    matrix->removeListener (&spy);
}

TEST_F (MatrixTest, LettingGoOfAnInstanceTakesItsCellsWithIt)
{
    auto* s = addSource ("f");
    auto* other = addSource ("f");
    auto* d = addDestination ("f");
    // The cell of the other source comes first, so the one that is to disappear sits at index 1
    // and must return there, not merely somewhere.
    connect (other, 0, d, 0, 1.0);
    auto* cell = connect (s, 0, d, 0, 1.0);
    commands().commit();

    commands().perform (std::make_unique<DeAssignAI> (&controller, s, matrix));
    commands().commit();
    EXPECT_FALSE (matrix->hasSourceInstance (s));
    ASSERT_EQ (matrix->getNumCells(), 1);
    EXPECT_NE (matrix->getCell (0), cell);

    commands().undo();
    drain();
    EXPECT_EQ (matrix->getSourceInstance (0), s) << "back at its index";
    ASSERT_EQ (matrix->getNumCells(), 2);
    EXPECT_EQ (matrix->getCell (1), cell);
    // The undo runs through the same insert and remove paths as an edit, yet it must not push
    // commands, as those would alter the history being walked.
    EXPECT_EQ (commands().getNumPending(), 0) << "undo pushes nothing";

    // Letting go of everything (the entity's removal) removes the instances, then the cells.
    matrix->removeAllInstances();
    EXPECT_EQ (matrix->getNumSourceInstances(), 0);
    EXPECT_EQ (matrix->getNumDestinationInstances(), 0);
    EXPECT_EQ (matrix->getNumCells(), 0);
    // Closing the removal as one step lets a single undo bring back both sources and both cells.
    commands().commit();
    commands().undo();
    drain();
    EXPECT_EQ (matrix->getNumSourceInstances(), 2);
    EXPECT_EQ (matrix->getNumCells(), 2);
}

TEST_F (MatrixTest, CellCommandsKeepTheSameCell)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 1.0);
    commands().commit();

    // Placed on a crossing that already has a cell: this is allowed, and the new one gets a
    // different name. Its weight starts at 0, so it adds nothing until it is edited.
    commands().perform (std::make_unique<CreateIndexPoint> (&controller, s, s->getTypeTagInstance (0), d,
                                                            d->getTypeTagInstance (0), matrix));
    ASSERT_EQ (matrix->getNumCells(), 2);
    auto* made = matrix->getCell (1);
    EXPECT_NE (made->getName(), matrix->getCell (0)->getName());
    EXPECT_EQ (made->getCellValue().getValue(), juce::var (0.0));

    // Two rounds show that redo puts back the very cell it made the first time, and can do so
    // repeatedly.
    for (int round = 0; round < 2; ++round)
    {
        commands().undo();
        drain();
        EXPECT_EQ (matrix->getNumCells(), 1);
        commands().redo();
        drain();
        ASSERT_EQ (matrix->getNumCells(), 2);
        EXPECT_EQ (matrix->getCell (1), made);
    }

    // A removal marks the cell at once, so nothing asks to remove it twice.
    auto* first = matrix->getCell (0);
    auto remove = std::make_unique<RemoveIndexPoint> (&controller, first, matrix);
    EXPECT_TRUE (first->isRemovalPending());
    // Run directly and not through the history, so the command's own state can be read. It
    // remembers index 0, the other cell moves up meanwhile, and undo inserts the cell there again.
    remove->perform();
    EXPECT_EQ (matrix->getCell (0), made);
    EXPECT_EQ (remove->getIndex(), 0);
    remove->undo();
    EXPECT_EQ (matrix->getCell (0), first);
    EXPECT_FALSE (first->isRemovalPending());
}

TEST_F (MatrixTest, NothingIsPushedWhileUndoing)
{
    auto* s = addSource ("f");
    auto* d = addDestination ("f");
    connect (s, 0, d, 0, 1.0);
    commands().commit();

    // With this flag up, the removal calls below must neither push a command nor take anything
    // out. It has to be lowered again, or later edits would be ignored the same way.
    commands().setUndoRedoInProgress (true);
    matrix->removeInstance (s, AddressInstance::sourceSide);
    matrix->removeCellsForTypeTagInstance (d->getTypeTagInstance (0), AddressInstance::destinationSide);
    matrix->removeAllInstances();
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (matrix->getNumCells(), 1);
    EXPECT_TRUE (matrix->hasSourceInstance (s));
}

TEST_F (MatrixTest, AMessageThroughTheMatrixAllocatesNothingOnceWarm)
{
    if (! AllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";

    auto* s = addSource ("ff", 0.0, 1.0, true);
    auto* d = addDestination ("f", 0.0, 100.0, true);
    connect (s, 0, d, 0, 1.0);
    connect (s, 1, d, 0, 0.5);
    s->getTypeTagInstance (0)->setTrigger (true);
    s->getTypeTagInstance (1)->setTrigger (true);
    d->getTypeTagInstance (0)->setTrigger (false);   // the test location's records would allocate

    settings.getIncomingLogSwitchValue().setValue (false);   // the monitor's records are its own
    // Path, tags and values are built once, outside the counted stretch, since building them for
    // each message would itself allocate.
    const auto path = s->getAddressString();
    const juce::String tags ("ff");
    const juce::Array<juce::var> values { 0.25, 0.5 };
    auto& road = controller.getForwarderHandle();
    const auto route = [&] { road.forwardMessage (path, tags, values, location, 1, OscMessageForwarder::received,
                                                  OscMessageForwarder::input, OscMessageForwarder::sendOut); };

    // Lets caches and buffers reach their size first. Only the rounds after this one are held to
    // zero allocations.
    for (int i = 0; i < 50; ++i)
        route();

    std::size_t counted = 0;

    for (int i = 0; i < 50; ++i)
    {
        // The counter is created right before the route and read right after it, so the count
        // covers the routing alone.
        const AllocationCounter allocations;
        route();
        counted += allocations.getCount();
    }

    EXPECT_EQ (counted, 0u);
    // Shows that the messages really went through the matrix: 0.25 * 1 * 100 + 0.5 * 0.5 * 100 =
    // 50.
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValue (d)), 50.0);
}
