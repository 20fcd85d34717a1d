/*
 * Drives the sending side of AddressInstance against a clock the tests move by hand and a location
 * that records what goes out. A message sent by hand, or a value set on a source-side instance and
 * passed to its destination-side twin, ends up in that record. On the way the feedback guard
 * counts sends that follow too quickly, and a firing posts a warning and changes the node. Taking
 * the record empties it, so tests take it once after their set-up and again after the step they
 * measure. A slow first send, 1000 ms on, gives the guard a clean start before quick sends are
 * counted.
 */
#include "support/ModelFixture.h"

#include "OSC/OscMessage.h"
#include "OSC/OscMessageForwarder.h"
#include "Program/ArrivalTime.h"
#include "Patterns/ValueListeners.h"
#include "Program/Evaluator.h"

namespace
{
    class AddressInstanceSending : public ModelFixture
    {
    protected:
        juce::StringArray takeEntries() { return owner.takeConsoleTexts(); }

        /** Sends n times, the clock moving stepMs before each send. */
        int sendRepeatedly (AddressInstance* ai, int n, int stepMs)
        {
            // With stepMs 0 the whole run falls into one millisecond, which the guard counts as
            // quick. One send with stepMs 1000 is a slow interval instead.
            for (int i = 0; i < n; ++i)
            {
                clock.advance (stepMs);
                ai->send (1);
            }

            // Taking the record empties it, so the next call counts its own sends. Anything a test
            // left there before would be counted too.
            return static_cast<int> (location->takeSent().size());
        }

        /** The send (1-based) of a run of quick sends at which the guard first fires, or 0. */
        static int firstFiring (AddressInstance& ai, juce::uint64& now, int sends, juce::uint64 step)
        {
            // now is the caller's variable and moves before each check, so a second run goes on
            // from the last send of the first with no gap between them. That lets a case chain
            // runs and slow sends on one time line.
            for (int i = 1; i <= sends; ++i)
                if (ai.checkFeedback (now += step))
                    return i;

            return 0;
        }
    };
}

TEST_F (AddressInstanceSending, FeedbackGuardCountsQuickSendsAndTakesOneBackAfterASlowOne)
{
    auto* tts = makeSignature ("f");

    // before brings a fresh instance into the state the case starts from, and may be empty.
    // expectedFiring counts from the first send after before, with 0 for no firing.
    struct Case
    {
        const char* what;
        int threshold, count;
        std::function<void (AddressInstance&, juce::uint64&)> before;
        int sends;
        juce::uint64 interval;
        int expectedFiring;
    };

    // With a count of 30 the 31st quick send fires. In the third case 10 quick sends count 10, the
    // 2 ms interval takes one back to 9 and the 500 ms one takes nothing, so 22 more reach 31; if
    // both had taken one, it would be 23. An interval equal to the threshold is not quick. With a
    // threshold of -1 the check made before the run already counts as one, hence 30 and not 31.
    const Case cases[] = {
        { "fires on the 31st quick send", 2, 30, {}, 40, 1, 31 },
        { "starts again from 0 after firing", 2, 30, [] (AddressInstance& ai, juce::uint64& now)
          { firstFiring (ai, now, 31, 1); }, 40, 1, 31 },
        { "a slow send takes one back, more slow sends nothing", 2, 30, [] (AddressInstance& ai, juce::uint64& now)
          { firstFiring (ai, now, 10, 1); ai.checkFeedback (now += 2); ai.checkFeedback (now += 500); }, 40, 1, 22 },
        { "2 ms apart is not quick", 2, 30, {}, 100, 2, 0 },
        { "a negative threshold makes every interval short (the one since construction too)", -1, 30, {}, 40, 1000, 30 },
        { "a negative count never fires", 2, -1, {}, 200, 1, 0 },
    };

    for (const auto& c : cases)
    {
        settings.getFeedbackThresholdValue() = c.threshold;
        settings.getFeedbackCountValue() = c.count;
        // A new instance for each case, so no count is carried over from the one before.
        auto* ai = makeInstance (tts, AddressInstance::destinationSide);
        juce::uint64 now = 1000000;
        ai->checkFeedback (now); // long after construction: a slow interval, unless every one is short

        if (c.before)
            c.before (*ai, now);

        EXPECT_EQ (firstFiring (*ai, now, c.sends, c.interval), c.expectedFiring) << c.what;
    }
}

TEST_F (AddressInstanceSending, FeedbackMutesTheNodeAndStillSendsTheMessageThatFiredIt)
{
    const juce::String muting = "1 FEEDBACK DETECTED: Feedback even with Continuous mode - muting node.";
    const juce::String toOther = "1 FEEDBACK DETECTED: Setting node to Discreet from Continuous.";

    // A node is muted at the first firing, but a discreet one, which the first firing
    // makes continuous and the second mutes.
    struct Case { int continuity; std::vector<juce::String> warnings; std::vector<int> continuities; };
    // The discrete node needs two rounds of 31 sends: the first posts toOther and makes it
    // continuous, the second posts muting and mutes it. The node with continuity 0 is muted in the
    // first round and keeps its 0.
    const Case cases[] = {
        { Node::continuous, { muting }, { Node::continuous } },
        { Node::discrete, { toOther, muting }, { Node::continuous, Node::continuous } },
        { 0, { muting }, { 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.continuity);
        auto* node = new Node ("n" + juce::String (c.continuity), Node::continuous, 3, &controller, true);
        root->insertSubNode (node, -1);
        node->setContinuity (c.continuity);
        auto* ai = makeInstance (makeSignature ("f", node), AddressInstance::destinationSide, node);
        EXPECT_EQ (sendRepeatedly (ai, 1, 1000), 1); // long after construction
        location->takeSent();

        // Each change of the node finds the warning already posted.
        struct Watch final : juce::Value::Listener
        {
            // Notes the length of the GUI queue at the moment a value changes. A warning posted
            // after the change would show up as 0.
            explicit Watch (Controller& con) : controller (con) {}
            void valueChanged (juce::Value&) override { queuedAtChange.push_back (controller.getGuiQueueSize()); }
            Controller& controller;
            std::vector<int> queuedAtChange;
        } watch (controller);

        ValueListeners::attach (node->getContinuityValue(), &watch);
        ValueListeners::attach (node->getMuteOutValue(), &watch);

        // Each round is one firing. The count starts again from 0 after it, so the next round
        // needs 31 sends as well.
        for (size_t firing = 0; firing < c.warnings.size(); ++firing)
        {
            EXPECT_EQ (sendRepeatedly (ai, 31, 0), 31) << "the send that fired went out too";
            EXPECT_EQ (takeEntries(), juce::StringArray (c.warnings[firing])) << firing;
            EXPECT_EQ (node->getContinuity(), c.continuities[firing]) << firing;
            // Muting belongs to the last firing of a case; after an earlier one the node must
            // still send, or the next round would count no sends.
            EXPECT_EQ (static_cast<bool> (node->getMuteOutValue().getValue()), firing + 1 == c.warnings.size()) << firing;
        }

        EXPECT_EQ (sendRepeatedly (ai, 5, 0), 0); // muted now
        // watch ends with this pass of the loop while the node's values live on, so it has to be
        // detached first.
        ValueListeners::detach (node->getContinuityValue(), &watch);
        ValueListeners::detach (node->getMuteOutValue(), &watch);
        // A firing changes just one of the two watched values, so there is one entry for each
        // warning, and each entry is 1.
        EXPECT_EQ (watch.queuedAtChange, std::vector<int> (c.warnings.size(), 1));
    }
}

TEST_F (AddressInstanceSending, AWorkedOffBacklogCountsByArrivalNotByWhenItIsSent)
{
    auto* ai = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    EXPECT_EQ (sendRepeatedly (ai, 1, 1000), 1);

    // A steady feed 10 ms apart that waited in the queue goes out in one go.
    const auto start = clock.getMilliseconds();

    for (int i = 0; i < 100; ++i)
    {
        // The arrival times run from start - 1000 to start - 10 while the clock stands still.
        // Measured by the clock, the 100 sends would be 0 ms apart and the guard would fire at the
        // 31st.
        const ArrivalTime::Scope arrived (start - 1000 + 10 * i);
        ai->send (1);
    }

    EXPECT_EQ (location->takeSent().size(), 100u);
    EXPECT_FALSE (static_cast<bool> (y->getMuteOutValue().getValue()));
    EXPECT_TRUE (takeEntries().isEmpty());

    // A burst as it arrived is still one.
    for (int i = 0; i < 40; ++i)
    {
        // The first of these arrives 10 ms after the last of the feed, the other 39 with no gap,
        // which is more than the 31 needed to fire.
        const ArrivalTime::Scope arrived (start);
        ai->send (1);
    }

    EXPECT_FALSE (takeEntries().isEmpty());
}

TEST_F (AddressInstanceSending, AQueuedMessageIsRoutedWithItsArrivalTime)
{
    // -2 means the learner was never called, -1 that it ran without an arrival time, so the two
    // failures can be told apart.
    juce::int64 seen = -2;
    controller.getForwarderHandle().setLearner ([&] (const juce::String&, const juce::String&, const juce::Array<juce::var>&, Location*)
    {
        seen = ArrivalTime::currentOr (-1);
    });

    // Moves the clock on, so that the time of running is not mistaken for the stamped 1234.
    clock.advance (5000);
    OscMessage::Ptr message (new OscMessage ({ 0.5 }, "/matches/nothing", "f", location, 1, &controller));
    message->setArrivalTime (1234);
    message->execute();
    EXPECT_EQ (seen, 1234);
    EXPECT_EQ (ArrivalTime::currentOr (-1), -1) << "only while it is routed";

    message = new OscMessage ({ 0.5 }, "/matches/nothing", "f", location, 1, &controller);
    message->execute();
    EXPECT_EQ (seen, clock.getMilliseconds()) << "unset: the time it runs at";
}

TEST_F (AddressInstanceSending, WithDetectionOffTheGuardStillCountsButNothingChanges)
{
    auto* ai = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    EXPECT_EQ (sendRepeatedly (ai, 1, 1000), 1);
    settings.getEnableFeedbackDetectionValue() = false;

    // The 31st send fires the guard, but with detection off it posts no warning and leaves the
    // node as it was.
    EXPECT_EQ (sendRepeatedly (ai, 31, 0), 31);
    EXPECT_TRUE (takeEntries().isEmpty());
    EXPECT_EQ (y->getContinuity(), Node::continuous);

    // The count was reset by the firing that changed nothing.
    settings.getEnableFeedbackDetectionValue() = true;
    // Thirty quick sends stay below the limit if the count began at 0. A count carried over from
    // the run above would have fired here and muted the node.
    EXPECT_EQ (sendRepeatedly (ai, 30, 0), 30);
    EXPECT_FALSE (static_cast<bool> (y->getMuteOutValue().getValue()));
    EXPECT_EQ (sendRepeatedly (ai, 1, 0), 1);
    EXPECT_TRUE (static_cast<bool> (y->getMuteOutValue().getValue()));
}

TEST_F (AddressInstanceSending, MutedInstancesLeaveTheGuardAlone)
{
    auto* ai = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    EXPECT_EQ (sendRepeatedly (ai, 1, 1000), 1);

    ai->setMute (true);
    // None of the 100 sends may count. If they did, the 30 sends after unmuting would reach the
    // limit and mute the node.
    EXPECT_EQ (sendRepeatedly (ai, 100, 0), 0);
    ai->setMute (false);
    EXPECT_EQ (sendRepeatedly (ai, 30, 0), 30);
    EXPECT_EQ (y->getContinuity(), Node::continuous);
}

TEST_F (AddressInstanceSending, ASourceSideValueIsPassedOnOnceWithoutComingBack)
{
    auto* tts = makeSignature ("f");
    // The two instances share a signature and differ in direction, which makes them twins: a value
    // arriving at in is handed to out, and out sends it.
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    auto* out = makeInstance (tts, AddressInstance::destinationSide);
    location->takeSent();

    struct Count final : TypeTagInstance::Listener
    {
        void messageValueChanged (TypeTagInstance*) override { ++changes; }
        int changes = 0;
    } count;

    in->getTypeTagInstance (0)->addListener (&count);
    in->getTypeTagInstance (0)->setMessageValue (0.5);
    in->getTypeTagInstance (0)->removeListener (&count);

    EXPECT_EQ (count.changes, 1); // not delivered to itself again
    EXPECT_EQ (static_cast<double> (out->getTypeTagInstance (0)->getMessageValue()), 0.5);
    const auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].sender, out);

    // Muted, it passes nothing on.
    in->setMute (true);
    // The destination side still holds 0.5 from before, so an unchanged value shows that 0.25 was
    // not passed on.
    in->getTypeTagInstance (0)->setMessageValue (0.25);
    EXPECT_EQ (static_cast<double> (out->getTypeTagInstance (0)->getMessageValue()), 0.5);
}

TEST_F (AddressInstanceSending, ALocalValueWithNoSourceSideTwinIsSentByTheInstanceItself)
{
    auto* out = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    location->takeSent();

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        out->getTypeTagInstance (0)->setValue (0.5, true);
    }

    // The last message is what counts here, as the number of sends is left open.
    auto sent = location->takeSent();
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back().sender, out);
    EXPECT_EQ (sent.back().arguments, juce::Array<juce::var> { 0.5 });

    // With the trigger off and the second argument false, the new value is stored without a
    // message going out.
    out->getTypeTagInstance (0)->setTrigger (false);
    out->getTypeTagInstance (0)->setValue (0.75, false);
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (AddressInstanceSending, PostTriggerSendsOnTheControllerThread)
{
    auto* out = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    location->takeSent();

    // Nothing leaves on the calling thread. The request waits as one entry in the controller's
    // queue, and its 9 comes out as the time tag once the queue is drained.
    out->postTrigger (9);
    EXPECT_TRUE (location->takeSent().empty());
    EXPECT_EQ (controller.getControllerQueueSize(), 1);

    controller.drainControllerQueues();
    const auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].timeTag, 9u);
}

TEST_F (AddressInstanceSending, TheEvaluatorIsMadeOnFirstUseAndKept)
{
    auto* ai = makeInstance (makeSignature ("f"), AddressInstance::destinationSide);
    auto* evaluator = ai->getEvaluator();

    ASSERT_NE (evaluator, nullptr);
    EXPECT_EQ (ai->getEvaluator(), evaluator);

    // Run on 1, 2 and 3, the instance's expression gives 6 and leaves the evaluator's trigger set.
    evaluator->evaluateRouterScript (ai->getExpressionValue().toString(), juce::Array<juce::var> { 1, 2, 3 }, 0);
    EXPECT_EQ (static_cast<double> (evaluator->getResult (true)), 6.0);
    EXPECT_TRUE (evaluator->getTrigger());
}

TEST_F (AddressInstanceSending, DeliveryScopesPassValuesOnOnceAtTheOutermostAndLetADeletedInstanceGo)
{
    auto* tts = makeSignature ("f");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    auto* out = makeInstance (tts, AddressInstance::destinationSide);
    location->takeSent();
    const juce::ScopedLock ml (controller.getModelLock());
    in->getTypeTagInstance (0)->setTrigger (true);

    {
        const AddressInstance::DeliveryScope outer (*in);

        {
            const AddressInstance::DeliveryScope inner (*in);
            // The end of the inner scope passes nothing on. 0.75 then replaces 0.5 before the
            // outer scope ends, so one message goes out, with the later value.
            in->getTypeTagInstance (0)->setMessageValue (0.5);
        }

        in->getTypeTagInstance (0)->setMessageValue (0.75);
        EXPECT_TRUE (location->takeSent().empty()) << "held until the outermost scope ends";
    }

    const auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].sender, out);
    EXPECT_EQ (static_cast<double> (out->getTypeTagInstance (0)->getMessageValue()), 0.75);

    // An instance deleted inside its scopes (not in the model: deleted at once) leaves
    // them nothing to pass on.
    auto loose = std::make_unique<AddressInstance> (address, y, tts, "Loose", &controller, AddressInstance::sourceSide);
    loose->getTypeTagInstance (0)->setTrigger (true);

    {
        const AddressInstance::DeliveryScope outer (*loose);
        const AddressInstance::DeliveryScope inner (*loose);
        loose->getTypeTagInstance (0)->setMessageValue (0.25);
        // Both scopes end after this, inner before outer, and must notice that their instance is
        // gone instead of reaching into it.
        loose.reset();
    }

    EXPECT_TRUE (location->takeSent().empty());
}
