#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace OscQuery
{
    /** A handle that removes one slot from its signal. Safe to use after the signal is
        gone. A slot that is running while it is disconnected finishes its call. */
    class SignalConnection
    {
    public:
        SignalConnection() = default;
        explicit SignalConnection (std::function<void()> remover) : remove (std::move (remover)) {}

        void disconnect()
        {
            if (remove)
                std::exchange (remove, nullptr)();
        }

    private:
        std::function<void()> remove;
    };

    /** A list of slots called in order of connection. Connecting, disconnecting and
        emitting may happen on any thread; slots run on the emitting thread, outside the
        signal's lock, so a slot may connect or disconnect slots. */
    template <typename... Args>
    class Signal
    {
    public:
        using Slot = std::function<void (Args...)>;

        Signal() : state (std::make_shared<State>()) {}
        Signal (const Signal&) = delete;
        Signal& operator= (const Signal&) = delete;

        SignalConnection connect (Slot slot)
        {
            std::lock_guard<std::mutex> lock (state->mutex);
            auto id = ++state->lastId;
            state->slots.push_back ({ id, std::make_shared<Slot> (std::move (slot)) });
            std::weak_ptr<State> weak = state;
            return SignalConnection ([weak, id]
            {
                if (auto s = weak.lock())
                {
                    std::lock_guard<std::mutex> l (s->mutex);
                    s->slots.erase (std::remove_if (s->slots.begin(), s->slots.end(),
                                                    [id] (auto& entry) { return entry.id == id; }),
                                    s->slots.end());
                }
            });
        }

        /** Calls every slot. A slot that throws is reported to the error handler (when
            one is set) and the remaining slots still run. */
        void emit (Args... args) const
        {
            std::vector<std::shared_ptr<Slot>> current;
            std::function<void (const std::string&)> onError;
            {
                std::lock_guard<std::mutex> lock (state->mutex);
                for (auto& entry : state->slots)
                    current.push_back (entry.slot);
                onError = state->onError;
            }
            for (auto& slot : current)
            {
                try
                {
                    if (*slot)
                        (*slot) (args...);
                }
                catch (const std::exception& e)
                {
                    if (onError)
                        onError (std::string ("a handler threw: ") + e.what());
                }
                catch (...)
                {
                    if (onError)
                        onError ("a handler threw");
                }
            }
        }

        void setErrorHandler (std::function<void (const std::string&)> handler)
        {
            std::lock_guard<std::mutex> lock (state->mutex);
            state->onError = std::move (handler);
        }

        std::size_t size() const
        {
            std::lock_guard<std::mutex> lock (state->mutex);
            return state->slots.size();
        }

    private:
        struct Entry
        {
            std::uint64_t id;
            std::shared_ptr<Slot> slot;
        };

        struct State
        {
            std::mutex mutex;
            std::uint64_t lastId = 0;
            std::vector<Entry> slots;
            std::function<void (const std::string&)> onError;
        };

        std::shared_ptr<State> state;
    };
}
