/*
 * Checks a controller's message queues, first by draining them by hand so that order and counts
 * are exact, later with the controller's own thread running. Most messages are wrapped lambdas
 * that write into a log, a counter or a flag, which the test compares after the drain. The inbox
 * queues are emptied by drainControllerQueues, and what is meant for the message thread by
 * processGuiQueue or the fixture's drain. The threaded tests pump the message loop until a
 * condition holds, because the effects arrive from another thread. The lambdas refer to locals of
 * the test, so a message must not run once those are gone.
 */
#include "support/EngineFixture.h"
#include "support/MessageLoop.h"

#include "Model/Location.h"
#include "Model/Locations/InternalLocation.h"
#include "OSC/OscMessage.h"
#include "Program/NodeTreeBuilder.h"
#include "Operations/ActionMessageWrapper.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Operations/ShutdownMessage.h"
#include "Operations/ValueChangeMessage.h"
#include "Operations/ValueMessageWrapper.h"
#include "Program/Threading/ThreadChecks.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using Log = std::vector<juce::String>;

    // Callers pass the new message straight to a post call and keep no pointer to it. The log is
    // captured by reference and must still exist when the message runs; the text is copied into
    // the lambda.
    ActionMessageWrapper* logging (Controller& c, Log& log, const juce::String& text)
    {
        return new ActionMessageWrapper (&c, [&log, text] { log.push_back (text); return true; });
    }

    /** A location that only records its shutdowns into a shared log. */
    class SpyLocation final : public Location
    {
    public:
        SpyLocation (const juce::String& name, Controller* c, Log& l) : Location ({}, name, c), log (l) {}
        // Done in this destructor rather than left to a base class, so that the object is still a
        // complete SpyLocation while others are told of its end.
        ~SpyLocation() override { notifyWillBeDeleted(); }

        Comp::Component* clone() const override { return nullptr; }
        void sendMessage (const juce::String&, const juce::String&, const juce::Array<juce::var>&,
                          Location*, juce::uint64, AddressInstance*) override {}
        int getLocationType() const override { return internal; }
        // The name shows which location was stopped, and the place in the log shows where that
        // fell among the messages.
        void shutdown() override { log.push_back ("shutdown " + getName()); }

    private:
        // The same log is given to the logging messages, so one list holds the order across
        // locations and messages.
        Log& log;
    };

    struct Receiver final : ReceiverChangeMessage::Receiver
    {
        // Value and code are joined into one text, so value 5 with code 2 is kept as "5:2".
        void receiveChange (juce::var& v, int code) override { received.add (v.toString() + ":" + juce::String (code)); }
        juce::StringArray received;
    };

    class ControllerQueues : public EngineFixture {};
}

// The two post calls fill different queues, and a drain takes one message from each in turn. With
// three messages in one and one in the other, B1 runs second although it was posted last; after
// that the longer queue goes on alone.
TEST_F (ControllerQueues, BothInboxQueuesAreServedAlternately)
{
    Log log;
    controller.postMessage (logging (controller, log, "A1"));
    controller.postMessage (logging (controller, log, "A2"));
    controller.postMessage (logging (controller, log, "A3"));
    controller.postMessageAndNotify (logging (controller, log, "B1"));

    controller.drainControllerQueues();
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // macro arguments.
    EXPECT_EQ (log, (Log { "A1", "B1", "A2", "A3" }));
}

TEST_F (ControllerQueues, MessagesPostedWhileDrainingRunBeforeTheAddressRecheck)
{
    Log log;
    controller.markAddressesChanged();

    controller.postMessage (new ActionMessageWrapper (&controller, [&]
    {
        log.push_back ("first");
        controller.postMessage (new ActionMessageWrapper (&controller, [&]
        {
            // The flag is still set here only if the recheck has not run yet, so the text logged
            // tells which of the two came first.
            log.push_back (controller.areAddressesChanged() ? "second, recheck pending" : "second, too late");
            return true;
        }));
        return true;
    }));

    controller.drainControllerQueues();
    EXPECT_EQ (log, (Log { "first", "second, recheck pending" }));
    EXPECT_FALSE (controller.areAddressesChanged());
}

// Without a model a drain leaves the flag set, so the recheck is put off until there is one and
// not lost.
TEST_F (ControllerQueues, AddressRecheckNeedsAModel)
{
    controller.setModel (nullptr);
    controller.markAddressesChanged();
    controller.drainControllerQueues();
    EXPECT_TRUE (controller.areAddressesChanged());
    controller.setModel (model.get());
}

// Two messages in each queue make two passes of the drain. Once shutdown is requested, each pass
// first shuts down both locations and then runs one message from each queue.
TEST_F (ControllerQueues, ShuttingDownStopsEveryLocationBeforeEachPass)
{
    Log log;
    model->insertLocation (new SpyLocation ("L1", &controller, log), -1);
    model->insertLocation (new SpyLocation ("L2", &controller, log), -1);

    controller.postMessage (logging (controller, log, "A1"));
    controller.postMessage (logging (controller, log, "A2"));
    controller.postMessageAndNotify (logging (controller, log, "B1"));
    controller.postMessageAndNotify (logging (controller, log, "B2"));

    controller.requestShutdown(); // every location hears shutdownRequested once
    // Sorted because the order in which the locations hear of the request is not what this step
    // checks.
    std::sort (log.begin(), log.end());
    EXPECT_EQ (log, (Log { "shutdown L1", "shutdown L2" }));
    log.clear();

    controller.drainControllerQueues();
    // Two passes of four entries each. This log is not sorted, so L1 must come before L2 here, in
    // the order they were inserted.
    EXPECT_EQ (log, (Log { "shutdown L1", "shutdown L2", "A1", "B1",
                           "shutdown L1", "shutdown L2", "A2", "B2" }));
}

// Shutdown listeners take the model lock (the state lane stops under it): told under the
// listener lock alone, they would wait for it while an edit holding it waits for the
// listener lock.
TEST_F (ControllerQueues, ShutdownIsToldUnderTheModelLock)
{
    struct HeldCheck final : Controller::Listener
    {
        explicit HeldCheck (Controller& c) : controller (c) {}
        // The lock can only be observed from inside the callback, so the answer is stored and
        // checked after the request has returned.
        void shutdownRequested() override { held = ThreadChecks::isModelLockHeld (&controller); }
        Controller& controller;
        bool held = false;
    } check { controller };

    controller.addListener (&check);
    controller.requestShutdown();
    // The controller outlives this local listener, so it must be taken off the list before the
    // scope ends.
    controller.removeListener (&check);
    EXPECT_TRUE (check.held);
}

TEST_F (ControllerQueues, AtShutdownABacklogIsDroppedOnceItsTimeIsUp)
{
    std::atomic<int> executed { 0 };
    constexpr int queued = 60;   // 3 s of work

    // Each message sleeps for 50 ms, so the whole backlog would need 60 * 50 = 3000 ms.
    for (int i = 0; i < queued; ++i)
        controller.postMessage (new ActionMessageWrapper (&controller, [&]
        {
            juce::Thread::sleep (50);
            ++executed;
            return true;
        }));

    controller.requestShutdown();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    controller.drainControllerQueues();
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    // The bound is half of what the backlog needs, so keeping to it means that messages were left
    // out. The next two checks require that some ran, but not all of them.
    EXPECT_LT (took, 1500.0);
    EXPECT_GT (executed.load(), 0);
    EXPECT_LT (executed.load(), queued);
    // What did not run must be gone, not still waiting in the queues.
    EXPECT_EQ (controller.getControllerQueueSize(), 0);
}

// One item goes down each route: the two inbox queues, the queue of the message thread and the
// console. The drain after the clearing would bring to light anything that was left behind.
TEST_F (ControllerQueues, ClearedQueuesRunNothing)
{
    Log log;
    controller.postMessage (logging (controller, log, "A"));
    controller.postMessageAndNotify (logging (controller, log, "B"));
    controller.postToMessageThread (logging (controller, log, "G"));
    controller.postConsoleEntry (ConsoleEntry::warning, "dropped");

    controller.clearQueues();
    drain();
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (ControllerQueues, ConsoleEntriesAndMonitorRecordsReachTheOwner)
{
    controller.postConsoleEntry (ConsoleEntry::error, "Port taken");
    // The strings are built as a named type first, because make_unique cannot work out the type of
    // a bare braced list.
    controller.postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings { "/a", "f", "1.5", "Loc" }),
                                   incomingMessage);
    drain();

    // An assertion that ends the test, since the lines below read the first element and an empty
    // list has none.
    ASSERT_EQ (owner.consoleEntries.size(), 1u);
    EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error);
    EXPECT_EQ (owner.consoleEntries[0]->message, "Port taken");
    // The time differs from run to run, so only the colon of a clock time is looked for.
    EXPECT_TRUE (owner.consoleEntries[0]->time.containsChar (':'));
    ASSERT_EQ (owner.monitorRecords.size(), 1u);
    EXPECT_EQ (owner.monitorRecords[0].strings->addressPattern, "/a");
    EXPECT_EQ (owner.monitorRecords[0].direction, incomingMessage);
}

TEST_F (ControllerQueues, MessageThreadDrainsOnlyWhatWasWaiting)
{
    // A message that posts another every time it runs must not hold the tick forever.
    int runs = 0;
    // A named std::function, captured by reference, lets the lambda post itself again from inside
    // the message it creates.
    std::function<void()> postOne = [&]
    {
        controller.postToMessageThread (new ActionMessageWrapper (&controller, [&] { ++runs; postOne(); return true; }));
    };

    postOne();
    postOne();
    // The huge budget rules out time as the reason to stop. Two messages wait on entry, both run
    // and each posts one more, so the call returns 2 and leaves 2 behind.
    EXPECT_EQ (controller.processGuiQueue (1.0e9), 2);
    EXPECT_EQ (controller.getGuiQueueSize(), 2);
    // The two messages still waiting refer to runs and postOne, so they are removed before those
    // locals go out of scope.
    controller.clearQueues();
}

TEST_F (ControllerQueues, AMonitorFloodWaitsInOneMessageKeepsTheNewestAndCountsTheRest)
{
    // With room for three, ten records leave /8, /9 and /10 waiting and 7 counted as dropped.
    controller.setMaxPendingMonitorRecords (3);

    for (int i = 1; i <= 10; ++i)
        controller.postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings { "/" + juce::String (i) }),
                                       i % 2 == 0 ? outgoingMessage : incomingMessage);

    // One message for the lot, never one a record.
    EXPECT_EQ (controller.getGuiQueueSize(), 1);
    EXPECT_EQ (controller.getPendingMonitorRecordCount(), 3);
    EXPECT_EQ (controller.takeDroppedMonitorRecordCount(), 7);
    // Taking the count also resets it, so a second call finds nothing new.
    EXPECT_EQ (controller.takeDroppedMonitorRecordCount(), 0);

    drain();
    ASSERT_EQ (owner.monitorRecords.size(), 3u);
    const char* newest[] { "/8", "/9", "/10" };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (owner.monitorRecords[i].strings->addressPattern, newest[i]);
        // Even numbers were posted as outgoing and odd ones as incoming. Of the three kept, only
        // /9 at index 1 is odd, which shows that each direction stayed with its record.
        EXPECT_EQ (owner.monitorRecords[i].direction, i == 1 ? incomingMessage : outgoingMessage);
    }

    // Room again once handed over; a load drops what waits.
    controller.postConsoleMessage (std::make_unique<OSCMessageStrings>(), outgoingMessage);
    // The earlier message has been handled, so a new record needs a new one; were the old one
    // still taken to be pending, this record would never be delivered.
    EXPECT_EQ (controller.getGuiQueueSize(), 1);
    drain();
    EXPECT_EQ (owner.monitorRecords.size(), 4u);
    controller.postConsoleMessage (std::make_unique<OSCMessageStrings>(), outgoingMessage);
    controller.clearQueues();
    EXPECT_EQ (controller.getPendingMonitorRecordCount(), 0);
    drain();
    EXPECT_EQ (owner.monitorRecords.size(), 4u);
}

TEST_F (ControllerQueues, ATickOfTheMessageThreadStopsWhenItsBudgetIsSpent)
{
    int runs = 0;

    // The messages themselves move the clock on, so the result does not depend on how fast the
    // machine is.
    for (int i = 0; i < 10; ++i)
        controller.postToMessageThread (new ActionMessageWrapper (&controller, [&] { ++runs; clock.advance (3); return true; }));

    // 3 ms each against 8 ms: the third spends the budget, the rest wait for the next tick.
    EXPECT_EQ (controller.processGuiQueue(), 3);
    EXPECT_EQ (controller.getGuiQueueSize(), 7);
    // Each call starts with a fresh budget, so three more run; the last call has time for the
    // remaining 4, which makes 10.
    EXPECT_EQ (controller.processGuiQueue(), 3);
    EXPECT_EQ (controller.processGuiQueue (1.0e9), 4);
    EXPECT_EQ (runs, 10);
}

TEST_F (ControllerQueues, LoadingMutesTheBroadcaster)
{
    controller.setLoading (true);
    EXPECT_TRUE (controller.isLoading());
    EXPECT_TRUE (broadcaster.muted);
    controller.setLoading (false);
    EXPECT_FALSE (broadcaster.muted);
}

TEST_F (ControllerQueues, MouseTouchFollowsTheBoundSetting)
{
    EXPECT_FALSE (controller.isMouseTouchEnabled());
    // The controller is never told directly: the change is made in the settings and must be
    // visible through it at once.
    settings.getMouseTouchSwitchValue().setValue (true);
    EXPECT_TRUE (controller.isMouseTouchEnabled());

    SettingsModel other;
    controller.setSettingsModel (&other);
    // The second model has its own untouched switch, so the controller must now read that one and
    // not remember the first.
    EXPECT_FALSE (controller.isMouseTouchEnabled());
    // Binds the fixture's settings again before the local model goes out of scope. Their switch is
    // still on, so the answer is true without a new write.
    controller.setSettingsModel (&settings);
    EXPECT_TRUE (controller.isMouseTouchEnabled());
}

//==============================================================================
TEST_F (ControllerQueues, ReceiverChangeMessages)
{
    auto receiver = std::make_unique<Receiver>();
    controller.postToMessageThread (new ReceiverChangeMessage (receiver.get(), 5, 2));
    drain();
    EXPECT_EQ (receiver->received, juce::StringArray { "5:2" });

    // Three waiting when the receiver goes: all invalidated, nothing is called.
    juce::ReferenceCountedArray<ReceiverChangeMessage> kept;
    for (int i = 0; i < 3; ++i)
    {
        auto* m = new ReceiverChangeMessage (receiver.get(), i, 0);
        // This second reference keeps the message alive after the queue is done with it, so its
        // state can still be asked for below.
        kept.add (m);
        controller.postToMessageThread (m);
    }

    EXPECT_EQ (receiver->getNumPendingMessages(), 3);
    // The messages hold a pointer to the receiver, so its destruction has to reach each one still
    // waiting; otherwise the drain below would call a deleted object.
    receiver.reset();

    for (auto* m : kept)
        EXPECT_TRUE (m->isInvalidated());

    drain();
    EXPECT_FALSE (kept[0]->execute());

    // A message without a receiver is allowed and reports false. It lives on the stack, so no
    // counting pointer may hold it, as the last release would delete it.
    ReceiverChangeMessage toNobody (nullptr, 1, 1);
    EXPECT_FALSE (toNobody.execute());
}

namespace
{
    // Records when its callback ends and when its own part is destroyed.
    struct SlowReceiver final : ReceiverChangeMessage::Receiver
    {
        SlowReceiver (std::vector<std::string>& o, std::atomic<bool>& e) : order (o), entered (e) {}
        ~SlowReceiver() override
        {
            // Has to come first and in the most derived class: it waits for a callback that is
            // still running. By the time the base destructor runs, the members and override of
            // this class are gone.
            stopReceiving();
            order.push_back ("receiver destroyed");
        }

        void receiveChange (juce::var&, int) override
        {
            entered = true;
            // Holds the callback open for 50 ms, long enough for the other thread to begin
            // destroying the receiver in the meantime.
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
            order.push_back ("callback finished");
        }

        // Written by two threads without a lock. That relies on the destructor adding its entry
        // only after the callback has ended.
        std::vector<std::string>& order;
        std::atomic<bool>& entered;
    };
}

TEST_F (ControllerQueues, AReceiverDestroyedDuringItsCallbackOnAnotherThreadWaitsForIt)
{
    std::vector<std::string> order;
    std::atomic<bool> entered { false };
    auto receiver = std::make_unique<SlowReceiver> (order, entered);
    ReceiverChangeMessage::Ptr message (new ReceiverChangeMessage (receiver.get(), 1, 0));

    std::thread other ([&] { message->execute(); });
    // Waits until the callback has begun. Without this the receiver could be destroyed first, and
    // the message would then run nothing.
    while (! entered)
        std::this_thread::yield();

    // Blocks until the callback on the other thread has returned, which is what the order below
    // proves.
    receiver.reset();
    other.join();

    EXPECT_EQ (order, (std::vector<std::string> { "callback finished", "receiver destroyed" }));
    EXPECT_FALSE (message->execute());
}

TEST_F (ControllerQueues, InvalidatedActionRunsNothing)
{
    bool ran = false;
    ActionMessageWrapper::Ptr message (new ActionMessageWrapper (&controller, [&] { ran = true; return true; }));
    // The lambda would return true, so the false from execute can only come from the invalidation.
    message->invalidate();

    EXPECT_FALSE (message->execute());
    EXPECT_FALSE (ran);
    EXPECT_TRUE (dynamic_cast<ActionMessageWrapper*> (message.get())->isInvalidated());
}

TEST_F (ControllerQueues, ValueMessageWrapperHandsItsValueOn)
{
    juce::var seen;
    controller.postMessageAndNotify (new ValueMessageWrapper (&controller, 0.25, [&] (juce::var v, bool flag)
    {
        seen = v;
        EXPECT_FALSE (flag);
        return true;
    }));
    drain();
    // A value never handed on would stay void and read as 0, so this comparison also shows that
    // the lambda ran.
    EXPECT_EQ (static_cast<double> (seen), 0.25);
}

TEST (ValueChangeMessage, PerformUndoAndUndoValue)
{
    auto value = ScopedLockingValueSource::makeValue (3);
    int callbacks = 0;
    // The change keeps a pointer to the value and writes through it, so the value must outlive it.
    // The callback runs for perform and for undo alike, which gives 2 after one of each.
    ValueChangeMessage change (&value, 5, [&] { ++callbacks; return true; });

    EXPECT_TRUE (change.perform());
    EXPECT_EQ (static_cast<int> (value.getValue()), 5);
    EXPECT_EQ (callbacks, 1);

    EXPECT_TRUE (change.undo());
    EXPECT_EQ (static_cast<int> (value.getValue()), 3);
    EXPECT_EQ (callbacks, 2);

    change.perform();
    // Replaces the value that undo goes back to: perform sets 5 again, and undo then gives 1
    // instead of the earlier 3.
    change.setUndoValue (1);
    change.undo();
    EXPECT_EQ (static_cast<int> (value.getValue()), 1);
}

//==============================================================================
// With the real controller thread.

namespace
{
    struct ThreadedEngine
    {
        ThreadedEngine()
        {
            controller.setSettingsModel (&settings);
            controller.setQuitHandler ([this] { quitRequested = true; });
        }

        // The order of these members matters. The controller gets pointers to the ones above it
        // and its quit handler writes the flag, so it is built after them and destroyed before
        // them; the owner, which refers to the controller, goes first of all.
        NullBroadcaster broadcaster;
        ModelChecker checker;
        SettingsModel settings;
        std::atomic<bool> quitRequested { false };
        Controller controller { nullptr, &checker, &broadcaster };
        TestOwner owner { controller };
    };
}

TEST (ControllerThread, RunsMessagesFromManyThreadsInOrderPerPoster)
{
    ThreadedEngine engine;
    auto& controller = engine.controller;
    constexpr int posters = 4, perPoster = 500;

    std::mutex mutex;
    std::vector<std::vector<int>> seen (posters);
    std::atomic<int> executed { 0 };
    std::atomic<bool> wrongThread { false };

    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p)
        threads.emplace_back ([&, p]
        {
            for (int i = 0; i < perPoster; ++i)
            {
                // The loop variables p and i are copied, as they change or vanish before the
                // message runs. The rest is shared by reference and outlives the threads.
                auto* m = new ActionMessageWrapper (&controller, [&, p, i]
                {
                    // The controller is itself the juce::Thread, so comparing the pointers tells
                    // whether its own thread runs the message.
                    if (juce::Thread::getCurrentThread() != &controller)
                        wrongThread = true;

                    const std::lock_guard<std::mutex> sl (mutex);
                    seen[(size_t) p].push_back (i);
                    // Counted only after the number is stored, so once the test sees all 4 * 500 =
                    // 2000, the lists are complete and can be read without the mutex.
                    ++executed;
                    return true;
                });

                // Even numbers go into one queue and odd ones into the other, so every poster uses
                // both.
                if (i % 2 == 0)
                {
                    controller.postMessage (m);
                    controller.notify();
                }
                else
                {
                    controller.postMessageAndNotify (m);
                }
            }
        });

    for (auto& t : threads)
        t.join();

    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return executed == posters * perPoster; }));
    EXPECT_FALSE (wrongThread);

    // Each poster's messages on one queue keep their order.
    for (auto& list : seen)
    {
        // The two queues promise no order between them, so the numbers are split by parity again
        // and each half is checked by itself.
        std::vector<int> evens, odds;
        for (int i : list)
            (i % 2 == 0 ? evens : odds).push_back (i);

        EXPECT_TRUE (std::is_sorted (evens.begin(), evens.end()));
        EXPECT_TRUE (std::is_sorted (odds.begin(), odds.end()));
    }
}

TEST (ControllerThread, TimerHandsMessagesBackToTheMessageThread)
{
    ThreadedEngine engine;
    std::atomic<bool> ranOnMessageThread { false };

    std::thread poster ([&]
    {
        engine.controller.postToMessageThread (new ActionMessageWrapper (&engine.controller, [&]
        {
            // The message is posted from a foreign thread and nothing here drains the queue by
            // hand, so it can only run while the message loop is pumped.
            ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            return true;
        }));
    });
    poster.join();

    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return ranOnMessageThread.load(); }, 2000));
}

TEST (ControllerThread, ShutdownDrainsThenQuits)
{
    ThreadedEngine engine;
    auto& controller = engine.controller;

    std::atomic<bool> sawWakeUp { false };
    // No shutdown has been requested yet, so this message alone must not end the thread; the
    // message posted after it still has to run.
    controller.postMessage (new ShutdownMessage());
    controller.notify();
    controller.postMessageAndNotify (new ActionMessageWrapper (&controller, [&] { sawWakeUp = true; return true; }));
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return sawWakeUp.load(); }));
    EXPECT_TRUE (controller.isThreadRunning());
    EXPECT_FALSE (engine.quitRequested);

    // The request comes first, so that the thread finds it when the message wakes it. This time
    // the same message ends the thread.
    controller.requestShutdown();
    controller.postMessage (new ShutdownMessage());
    controller.notify();

    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return ! controller.isThreadRunning(); }, 2000));
    // Checked without more pumping, so the quit handler must have run by the time the thread is
    // seen to have stopped.
    EXPECT_TRUE (engine.quitRequested);
}

TEST (ControllerThread, StoppingTheThreadDoesNotQuit)
{
    // Declared outside the inner scope, because the handler must have a live flag to write to
    // while the engine is being destroyed.
    std::atomic<bool> quit { false };

    {
        ThreadedEngine engine;
        engine.controller.setQuitHandler ([&] { quit = true; });
        // Waits for the thread to start; otherwise the engine might be destroyed with no thread to
        // stop, and the test would show nothing.
        ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return engine.controller.isThreadRunning(); }));
    }

    EXPECT_FALSE (quit);
}

TEST (ControllerThread, QuittingWhileAddressesAreLearntAlwaysEnds)
{
    // The controller thread learns under the model lock and then waits for the listener
    // lock; the state lane hears of the shutdown and waits for the model lock. Taken in
    // the other order by the quit, the two waited for each other.
    for (int round = 0; round < 20; ++round)
    {
        struct Engine
        {
            Engine()
            {
                factory.setController (&controller);
                controller.setSettingsModel (&settings);
                controller.setQuitHandler ([this] { quit = true; });
                model = std::make_unique<Model> ("QEL", &controller, true);   // with its state lane
                controller.setModel (model.get());
                source = new InternalLocation ("", "Feed", &controller);
                model->insertLocation (source, -1);
                controller.getNodeTreeBuilder().setLimits ({ 64, 255, 1000000, 1000000 });
            }

            ~Engine()
            {
                // The thread learns into the model, so it is stopped before the model is
                // destroyed. The model goes by hand, while the controller it was given still
                // exists.
                controller.stopThread (2000);
                model.reset();
                controller.setModel (nullptr);
            }

            NullBroadcaster broadcaster;
            ModelChecker checker;
            QelFactory factory;
            SettingsModel settings;
            std::atomic<bool> quit { false };
            Controller controller { &factory, &checker, &broadcaster };
            TestOwner owner { controller };
            std::unique_ptr<Model> model;
            InternalLocation* source = nullptr;
        } engine;

        std::atomic<bool> feeding { true };
        std::thread feeder ([&]
        {
            for (int n = 0; feeding; ++n)
            {
                // Round and counter make each address new, such as /learnt/3/17, so every message
                // gives the controller something to learn.
                engine.controller.postMessage (new OscMessage ({ 0.5 }, "/learnt/" + juce::String (round) + "/" + juce::String (n),
                                                               "f", engine.source, 1, &engine.controller));
                engine.controller.notify();

                if (n % 4 == 0)
                    juce::Thread::sleep (1);
            }
        });

        // Shifts the moment of the quit from round to round: 20 ms in round 0, 55 in round 5 and,
        // after the wrap, 22 in round 6. It stays between 20 and 59 ms.
        juce::Thread::sleep (20 + (round * 7) % 40);

        // The quitting thread holds its own share of the promise, so the promise lives until
        // set_value has returned there.
        auto asked = std::make_shared<std::promise<void>>();
        auto done = asked->get_future();
        std::thread quitting ([&engine, asked]
        {
            // The request is made on a thread of its own, so that if it blocks, the wait below
            // runs out and the test does not hang with it.
            engine.controller.requestShutdown();
            engine.controller.postMessage (new ShutdownMessage());
            engine.controller.notify();
            asked->set_value();
        });

        if (done.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
        {
            std::cerr << "FAILED: the shutdown request never returned (round " << round << ")" << std::endl;
            // A blocked thread cannot be joined, and destroying it unjoined would call terminate.
            // The process therefore ends at once, without running destructors.
            std::_Exit (1);
        }

        quitting.join();
        // A failure here must not leave the function, because the feeder still has to be joined.
        // It goes on posting until now, so learning continues throughout the shutdown.
        EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return engine.quit.load(); }, 5000)) << "round " << round;
        // Cleared before the join, or the feeder's loop would never end. The feeder must be
        // finished before the engine it posts to is destroyed.
        feeding = false;
        feeder.join();
    }
}
