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

juce::var ScopedLockingValueSource::Storage::read() const
{
    const AcquireReleaseSpinLock::ScopedLockType sl (lock);
    return value;
}

bool ScopedLockingValueSource::Storage::store (const juce::var& newValue)
{
    int listening = 0;
    return store (newValue, listening);
}

bool ScopedLockingValueSource::Storage::store (const juce::var& newValue, int& listeningAfter)
{
    // The old value dies outside the storage lock.
    juce::var old;
    const AcquireReleaseSpinLock::ScopedLockType sl (lock);

    if (isSameTypeAndValue (value, newValue))
        return false;

    old = std::move (value);
    value = newValue;

    // Read under the lock a reader takes too: an attach counts before it reads the
    // value, so either that read sees this value or this count sees the attach.
    listeningAfter = listeningValues.load (std::memory_order_acquire);
    return true;
}

//==============================================================================
ScopedLockingValueSource::ScopedLockingValueSource (const juce::var& initialValue)
    : own (initialValue)
{
}

ScopedLockingValueSource::ScopedLockingValueSource (Storage& ownersStorage)
    : storage (&ownersStorage),
      overOwnersStorage (true)
{
}

ScopedLockingValueSource::~ScopedLockingValueSource()
{
    // An owner releases its storage before it goes, and holds a Value of the source
    // until then.
    jassert (storage == &own);
}

void ScopedLockingValueSource::release()
{
    const juce::SpinLock::ScopedLockType rl (redirectLock);

    if (storage == &own)
        return;

    {
        const AcquireReleaseSpinLock::ScopedLockType sl (storage->lock);
        own.value = std::move (storage->value);
        own.listeningValues.store (storage->listeningValues.load());
    }

    storage = &own;
}

juce::var ScopedLockingValueSource::getValue() const
{
    return const_cast<ScopedLockingValueSource*> (this)->withStorage ([] (const Storage& s) { return s.read(); });
}

void ScopedLockingValueSource::setValue (const juce::var& newValue)
{
    const juce::ScopedLock nl (notificationLock);

    if (withStorage ([&newValue] (Storage& s) { return s.store (newValue); }))
        sendChangeMessage (true);
}

template <typename SourceOf>
bool ScopedLockingValueSource::storeTellingOthers (Storage& target, SourceOf&& sourceOf,
                                                   const juce::var& newValue, int ownListeningValues)
{
    if (target.listeningValues.load() > ownListeningValues)
    {
        auto& source = sourceOf();
        const juce::ScopedLock nl (source.notificationLock);
        const bool changed = target.store (newValue);

        if (changed)
            source.sendChangeMessage (true);

        return changed;
    }

    // Against an attach in between: it counts, then reads the value; this stores, then
    // reads the count in the same hold of the storage lock. One of the two sees the other.
    int listening = 0;

    if (! target.store (newValue, listening))
        return false;

    if (listening > ownListeningValues)
    {
        auto& source = sourceOf();
        const juce::ScopedLock nl (source.notificationLock);
        source.sendChangeMessage (true);
    }

    return true;
}

bool ScopedLockingValueSource::storeTellingOthers (Storage& ownersStorage, juce::Value& valueOverIt,
                                                   const juce::var& newValue, int ownListeningValues)
{
    return storeTellingOthers (ownersStorage, [&valueOverIt]() -> ScopedLockingValueSource&
    {
        return static_cast<ScopedLockingValueSource&> (valueOverIt.getValueSource());
    }, newValue, ownListeningValues);
}

bool ScopedLockingValueSource::setValueTellingOthers (const juce::var& newValue, int ownListeningValues)
{
    // Only its owner writes an owner's storage this way, so it stays where it is.
    return storeTellingOthers (overOwnersStorage ? *storage : own, [this]() -> ScopedLockingValueSource& { return *this; },
                               newValue, ownListeningValues);
}

void ScopedLockingValueSource::noteListenersChanged() noexcept
{
    // No fence: the attaching side reads the value under the storage lock after this, and
    // a store reads the count under that lock.
    const int count = valuesWithListeners.size();
    withStorage ([count] (Storage& s) { s.listeningValues.store (count); });
}

juce::Value ScopedLockingValueSource::makeValue (const juce::var& initialValue)
{
    return juce::Value (new ScopedLockingValueSource (initialValue));
}

juce::Value ScopedLockingValueSource::makeValue (Storage& ownersStorage, const juce::var& initialValue)
{
    ownersStorage.value = initialValue;
    return juce::Value (new ScopedLockingValueSource (ownersStorage));
}

bool ScopedLockingValueSource::isSameTypeAndValue (const juce::var& a, const juce::var& b)
{
    // Messages carry doubles and whole numbers: told apart without the walk of kindOf
    // (a var has exactly one kind).
    if (a.isDouble())
        return b.isDouble() && a == b;

    if (a.isInt64())
        return b.isInt64() && a == b;

    if (a.isInt())
        return b.isInt() && a == b;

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
