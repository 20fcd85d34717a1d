#include "ScopedLockingValueSource.h"

namespace
{
    enum class VarKind { isVoid, undefined, boolean, int32, int64, real, string, object, array, binary, method };

    VarKind kindOf (const juce::var& v)
    {
        if (v.isVoid())       return VarKind::isVoid;
        if (v.isUndefined())  return VarKind::undefined;
        if (v.isBool())       return VarKind::boolean;
        if (v.isInt())        return VarKind::int32;
        if (v.isInt64())      return VarKind::int64;
        if (v.isDouble())     return VarKind::real;
        if (v.isString())     return VarKind::string;
        if (v.isArray())      return VarKind::array;
        if (v.isBinaryData()) return VarKind::binary;
        if (v.isMethod())     return VarKind::method;
        return VarKind::object;
    }
}

ScopedLockingValueSource::ScopedLockingValueSource (const juce::var& initialValue)
    : value (initialValue)
{
}

juce::var ScopedLockingValueSource::getValue() const
{
    const juce::SpinLock::ScopedLockType sl (storageLock);
    return value;
}

bool ScopedLockingValueSource::store (const juce::var& newValue)
{
    // The old value dies outside the storage lock.
    juce::var old;
    const juce::SpinLock::ScopedLockType sl (storageLock);

    if (isSameTypeAndValue (value, newValue))
        return false;

    old = std::move (value);
    value = newValue;
    return true;
}

void ScopedLockingValueSource::setValue (const juce::var& newValue)
{
    const juce::ScopedLock nl (notificationLock);

    if (store (newValue))
        sendChangeMessage (true);
}

bool ScopedLockingValueSource::setValueTellingOthers (const juce::var& newValue, int ownListeningValues)
{
    if (listeningValues.load() > ownListeningValues)
    {
        const juce::ScopedLock nl (notificationLock);
        const bool changed = store (newValue);

        if (changed)
            sendChangeMessage (true);

        return changed;
    }

    if (! store (newValue))
        return false;

    // Against an attach in between: it counts, then reads the value; this stores, then
    // reads the count. One of the two sees the other.
    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (listeningValues.load() > ownListeningValues)
    {
        const juce::ScopedLock nl (notificationLock);
        sendChangeMessage (true);
    }

    return true;
}

void ScopedLockingValueSource::noteListenersChanged() noexcept
{
    listeningValues.store (valuesWithListeners.size());
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

juce::Value ScopedLockingValueSource::makeValue (const juce::var& initialValue)
{
    return juce::Value (new ScopedLockingValueSource (initialValue));
}

bool ScopedLockingValueSource::isSameTypeAndValue (const juce::var& a, const juce::var& b)
{
    // Messages carry doubles and whole numbers: told apart without the walk of kindOf.
    if (a.isDouble() && b.isDouble())
        return a == b;

    const auto kind = kindOf (a);

    if (kind != kindOf (b))
        return false;

    if (kind == VarKind::array)
    {
        const auto* left = a.getArray();
        const auto* right = b.getArray();

        if (left == right)
            return true;

        if (left->size() != right->size())
            return false;

        for (int i = 0; i < left->size(); ++i)
            if (! isSameTypeAndValue (left->getReference (i), right->getReference (i)))
                return false;

        return true;
    }

    return a == b;
}
