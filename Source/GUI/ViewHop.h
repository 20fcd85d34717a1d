#pragma once

#include "Operations/ReceiverChangeMessage.h"
#include "Program/Threading/MessageThreadHop.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** The one way a view reacts to a model callback. Model Values and listeners notify on
    the writing thread (controller, receiving threads, timers); a view's callback stores at
    most a flag or a weak reference and hops here. Components are touched only in the work,
    on the message thread; work that reads the model's structure takes the model lock
    itself.

    No MessageManagerLock, MessageManager::callAsync or triggerAsyncUpdate from a callback:
    everything goes through the controller's message-thread queue, which a load clears.
    The one exception: a ValueChanger triggers its ValueComponent's AsyncUpdater from
    whatever thread writes the value (the component repaints in handleAsyncUpdate). */
struct ViewHop
{
    template <typename View>
    static View* viewOf (const juce::Component::SafePointer<View>& view) { return view.getComponent(); }
    template <typename View>
    static View* viewOf (const juce::WeakReference<View>& view)          { return view.get(); }

    /** One call of work with the view, on the message thread, only if the view still
        exists then. ViewPointer is a juce::Component::SafePointer or a juce::WeakReference. */
    template <typename ViewPointer, typename Work>
    static void post (Controller& controller, ViewPointer view, Work&& work)
    {
        MessageThreadHop::post (controller,
                                [view] { return viewOf (view) != nullptr; },
                                [view, work = std::forward<Work> (work)]() mutable
                                {
                                    if (auto* v = viewOf (view))
                                        work (*v);
                                });
    }

    /** For a callback that may come on the message thread or on another: the work with the
        view now on the message thread, else posted as post() does (and dropped without a
        controller). */
    template <typename ViewPointer, typename Work>
    static void runOrPost (Controller* controller, ViewPointer view, Work&& work)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            if (auto* v = viewOf (view))
                work (*v);
        }
        else if (controller != nullptr)
        {
            post (*controller, std::move (view), std::forward<Work> (work));
        }
    }

    /** The receiver's receiveChange (value, code) on the message thread; a receiver that is
        gone by then is not called. */
    static void post (Controller& controller, ReceiverChangeMessage::Receiver* receiver, const juce::var& value, int code);

    /** A view member that coalesces a stream of callbacks into one call of its work:
        set() from any thread queues at most one message per flag. Destroyed with its
        view, it revokes what it queued. A message dropped by a load clears it. */
    class Flag : private MessageThreadHop
    {
    public:
        Flag (Controller& c, Work work) : MessageThreadHop (c, work), now (std::move (work)) {}

        void set() { trigger(); }
        using MessageThreadHop::isPending;
        using MessageThreadHop::cancel;

    private:
        friend struct ViewHop;
        Work now;
    };

    /** The flag's work now on the message thread, else set(). */
    static void runOrPost (Flag& flag)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            flag.now();
        else
            flag.set();
    }
};
