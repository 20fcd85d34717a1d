#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class Controller;

/** The engine's thread rules as checks in code: "on the message thread" and "the model
    lock is held by this thread". The macros below are active where QEL_THREAD_CHECKS is 1
    (debug builds and every build that has the test suite) and compile to nothing
    elsewhere.

    A failed check goes to the failure handler: by default one line on stderr per place
    and a debugger break (jassertfalse). The test runner installs a handler that fails the
    running test; a test that breaks a rule on purpose collects the failures with
    ScopedCapture instead. */
class ThreadChecks
{
public:
    struct Failure
    {
        juce::String rule;
        juce::String file;
        int line = 0;
    };

    using Handler = std::function<void (const Failure&)>;

    /** Replaces the failure handler (null: the default one); returns the former one. */
    static Handler setHandler (Handler handler);

    /** Reports a broken rule to the handler; any thread. */
    static void fail (const char* rule, const char* file, int line);

    /** True on the framework's message thread, and where there is no message loop at all
        (then no other thread owns the windows). */
    static bool isMessageThread();

    /** True when this thread holds the controller's model lock; true without a controller
        (nothing to guard) and where the platform cannot tell. */
    static bool isModelLockHeld (Controller* controller);

    /** Collects every failure while it lives, in place of the handler. */
    class ScopedCapture
    {
    public:
        ScopedCapture();
        ~ScopedCapture();

        std::vector<Failure> getFailures() const;

    private:
        struct Store;
        std::shared_ptr<Store> store;
        Handler former;

        JUCE_DECLARE_NON_COPYABLE (ScopedCapture)
    };
};

#ifndef QEL_THREAD_CHECKS
 #define QEL_THREAD_CHECKS 0
#endif

#if QEL_THREAD_CHECKS
 /** Reports the rule when the condition does not hold. */
 #define QEL_CHECK_THREAD_RULE(condition, rule) \
     do { if (! (condition)) ThreadChecks::fail (rule, __FILE__, __LINE__); } while (false)
#else
 #define QEL_CHECK_THREAD_RULE(condition, rule) do {} while (false)
#endif

#define QEL_ASSERT_MESSAGE_THREAD() \
    QEL_CHECK_THREAD_RULE (ThreadChecks::isMessageThread(), "on the message thread")

#define QEL_ASSERT_MODEL_LOCK_HELD(controller) \
    QEL_CHECK_THREAD_RULE (ThreadChecks::isModelLockHeld (controller), "model lock held by this thread")
