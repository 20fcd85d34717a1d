/*
 * Stores the state of one parameter behind a mutex and runs the callbacks registered for its
 * value. Storing and notifying are separate steps: setValue and apply run no callbacks, and
 * notifyCallbacks passes on the value it is given without storing it. The observer hears only when
 * the callback list goes from empty to occupied or back.
 */
#include "OscQueryParameter.h"

#include <algorithm>

namespace OscQuery
{
    Parameter::Parameter (std::weak_ptr<Node> n, std::string address, const ParameterDescription& d)
        : node (std::move (n)), oscAddress (std::move (address)), type (d.type), typeTag (d.typeTag),
          value (d.value), domain (d.domain), boundingMode (d.boundingMode), unit (d.unit),
          repetitionFilter (d.repetitionFilter), muted (d.muted)
    {
    }

    Value Parameter::getValue() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return value;
    }

    Domain Parameter::getDomain() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return domain;
    }

    BoundingMode Parameter::getBoundingMode() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return boundingMode;
    }

    Unit Parameter::getUnit() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return unit;
    }

    bool Parameter::getRepetitionFilter() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return repetitionFilter;
    }

    bool Parameter::getMuted() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return muted;
    }

    Parameter::CallbackId Parameter::addCallback (Callback callback)
    {
        if (! callback)
            throw InvalidCallbackError ("empty value callback for " + oscAddress);

        // The observer is told under the lock so that its calls keep the order of the
        // changes; it only queues work and never calls back into the parameter.
        std::lock_guard<std::mutex> lock (mutex);
        // Ids only count up, so an id whose callback was removed does not come to name a later
        // one.
        auto id = ++lastCallbackId;
        callbacks.push_back ({ id, std::make_shared<Callback> (std::move (callback)) });
        // A size of one straight after the push means the list was empty before; further callbacks
        // are added without telling the observer.
        if (callbacks.size() == 1)
            if (auto toTell = observer.lock())
                toTell->callbacksChanged (*this, true);
        return id;
    }

    void Parameter::removeCallback (CallbackId id)
    {
        std::lock_guard<std::mutex> lock (mutex);
        auto before = callbacks.size();
        callbacks.erase (std::remove_if (callbacks.begin(), callbacks.end(), [id] (auto& e) { return e.id == id; }),
                         callbacks.end());
        // Both conditions are needed: removing from an already empty list must not report a second
        // time that the last callback went.
        if (before > 0 && callbacks.empty())
            if (auto toTell = observer.lock())
                toTell->callbacksChanged (*this, false);
    }

    std::size_t Parameter::getCallbackCount() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return callbacks.size();
    }

    // The type and type tag are not taken from the description and keep their constructor values.
    // The rest changes under one lock, but each getter locks separately, so two getter calls may
    // see states from before and after.
    void Parameter::apply (const ParameterDescription& d)
    {
        std::lock_guard<std::mutex> lock (mutex);
        value = d.value;
        domain = d.domain;
        boundingMode = d.boundingMode;
        unit = d.unit;
        repetitionFilter = d.repetitionFilter;
        muted = d.muted;
    }

    void Parameter::setValue (Value newValue)
    {
        std::lock_guard<std::mutex> lock (mutex);
        value = std::move (newValue);
    }

    std::string Parameter::notifyCallbacks (const Value& v) const
    {
        // Callbacks run from a copied list after the lock is released, so a callback may read this
        // parameter or add and remove callbacks without deadlocking. The shared pointers keep each
        // one alive, and one removed meanwhile can still run once from this copy.
        std::vector<std::shared_ptr<Callback>> current;
        {
            std::lock_guard<std::mutex> lock (mutex);
            for (auto& e : callbacks)
                current.push_back (e.callback);
        }
        std::string failure;
        for (auto& c : current)
        {
            try
            {
                (*c) (v);
            }
            catch (const std::exception& e)
            {
                // A throwing callback does not stop the others. If several throw, the last message
                // is the one returned.
                failure = e.what();
            }
            catch (...)
            {
                failure = "unknown exception";
            }
        }
        return failure;
    }

    // Callbacks already registered are not reported to the new observer; it hears from the next
    // change between empty and occupied onwards.
    void Parameter::setObserver (std::weak_ptr<ParameterObserver> newObserver)
    {
        std::lock_guard<std::mutex> lock (mutex);
        observer = std::move (newObserver);
    }
}
