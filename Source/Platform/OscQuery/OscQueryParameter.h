#pragma once

#include "OscQueryNamespaceParser.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace OscQuery
{
    class Node;
    class Parameter;

    /** Told when a parameter gains its first value callback or loses its last one, under
        the parameter's lock (so calls keep their order): it must not call back into it. */
    class ParameterObserver
    {
    public:
        virtual ~ParameterObserver() = default;
        virtual void callbacksChanged (Parameter& parameter, bool hasCallbacks) = 0;
    };

    /** The value of one remote node and what the server says of it. Readable from any
        thread; only the mirror writes it, on its network thread. */
    class Parameter
    {
    public:
        using Callback = std::function<void (const Value&)>;
        using CallbackId = std::uint64_t;

        Parameter (std::weak_ptr<Node> node, std::string oscAddress, const ParameterDescription& description);

        /** The node that holds the parameter; null once the node is gone. */
        std::shared_ptr<Node> getNode() const { return node.lock(); }
        const std::string& getOscAddress() const { return oscAddress; }

        ValueType getValueType() const { return type; }
        const std::string& getTypeTag() const { return typeTag; }

        Value getValue() const;
        Domain getDomain() const;
        BoundingMode getBoundingMode() const;
        Unit getUnit() const;
        bool getRepetitionFilter() const;
        bool getMuted() const;

        /** Adds a callback for the values the server reports to listeners of this
            parameter; it runs on the mirror's network thread. Throws InvalidCallbackError
            for an empty function. */
        CallbackId addCallback (Callback callback);
        void removeCallback (CallbackId id);
        std::size_t getCallbackCount() const;

    private:
        friend class TreeUpdater;
        friend class MirrorProtocol;

        void apply (const ParameterDescription& description);
        void setValue (Value newValue);
        /** Runs every callback; returns what the last one that threw said, or "". */
        std::string notifyCallbacks (const Value& value) const;
        void setObserver (std::weak_ptr<ParameterObserver> newObserver);

        const std::weak_ptr<Node> node;
        const std::string oscAddress;
        const ValueType type;
        const std::string typeTag;

        mutable std::mutex mutex;
        Value value;
        Domain domain;
        BoundingMode boundingMode;
        Unit unit;
        bool repetitionFilter;
        bool muted;
        std::weak_ptr<ParameterObserver> observer;

        struct Entry
        {
            CallbackId id;
            std::shared_ptr<Callback> callback;
        };
        CallbackId lastCallbackId = 0;
        std::vector<Entry> callbacks;
    };
}
