/*
 * Holds an ordered list of type tags and derives from it a type string and its hash. Adding,
 * removing or moving a tag, or changing one of its followed Values, raises a generation counter
 * and tells the string's listeners. Nothing is rebuilt at that point: the next request for the
 * string or the hash compares generations in currentCache and builds only when they differ. The
 * deletion of a tag is answered with an undoable operation that stops following the tag and can
 * follow it again.
 */
#include "TypeTagString.h"
#include "Address.h"
#include "AddressInstance.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/Controller.h"

TypeTagString::TypeTagString (const juce::String& name, Controller* c, bool createCollection)
    : Comp::Composite (name, c)
{
    masterReference.getSharedPointer (this);

    // This must be the first child, since getTagList takes child 0. Where no list is found, the
    // string counts as having no tags and addTypeTag does nothing.
    if (createCollection)
        addComposite ("TypeTags");
}

// The string listeners and the cache are not taken over: builtGeneration starts at 0 and
// generation at 1, so the first request builds the string. Following the tags has to be set up
// again for the copy's own list.
TypeTagString::TypeTagString (const TypeTagString& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      Comp::Component::Listener(),
      TypeTag::Listener()
{
    masterReference.getSharedPointer (this);

    for (int i = 0; i < getNumTypeTags(); ++i)
        listenToTypeTag (getTypeTag (i));
}

TypeTagString::~TypeTagString()
{
    // Listeners are told while the tags can still be reached and weak references to this string
    // still resolve.
    notifyWillBeDeleted();

    for (int i = 0; i < getNumTypeTags(); ++i)
        stopListeningToTypeTag (getTypeTag (i));

    masterReference.clear();
}

juce::XmlElement* TypeTagString::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* TypeTagString::clone() const              { return new TypeTagString (*this); }

//==============================================================================
void TypeTagString::addTypeTag (TypeTag* tag, int index)
{
    auto* list = getTagList();

    // Nothing has been taken over when this returns, so the tag stays the caller's.
    if (tag == nullptr || list == nullptr)
        return;

    list->insertChild (tag, index, true);
    // Raised only once the tag is in the list, so a string built for the new generation contains
    // it.
    markDirty();
    listenToTypeTag (tag);
    callListeners ([tag] (Listener& l) { l.typeTagAdded (tag); });
}

void TypeTagString::unmarkDeleted()
{
    Comp::Composite::unmarkDeleted();

    if (auto* list = getTagList())
    {
        list->unmarkDeleted();

        for (int i = 0; i < list->getNumChildren(); ++i)
            if (auto* tag = list->getChild (i))
                tag->unmarkDeleted();
    }
}

int TypeTagString::removeTypeTag (TypeTag* tag, bool deleteIt)
{
    auto* list = getTagList();

    if (tag == nullptr || list == nullptr)
        return -1;

    // Left before the removal, so that deleting the tag does not come back through willBeDeleted
    // and push an operation of its own.
    stopListeningToTypeTag (tag);
    // Index and name are read while the tag is still there; with deleteIt set, the second listener
    // call below can no longer ask it. With tags f, i and s, removing i returns 1.
    const int index = list->indexOfChild (tag);
    const auto tagId = tag->getName();
    markDirty();

    stringListeners.call ([&] (Listener& l) { l.typeTagWillBeRemoved (this, tagId, index); });
    list->removeChild (tag, deleteIt, true);
    stringListeners.call ([&] (Listener& l) { l.typeTagRemoved (this, tagId, index); });
    return index;
}

void TypeTagString::moveTypeTag (TypeTag* tag, int newIndex)
{
    auto* list = getTagList();

    if (tag == nullptr || list == nullptr)
        return;

    // Has to be read before the move. Order matters to the type string: moving i to the front
    // turns "fi" into "if".
    const int oldIndex = list->indexOfChild (tag);
    list->moveChild (tag, newIndex);
    markDirty();
    callListeners ([&] (Listener& l) { l.typeTagMoved (tag, newIndex, oldIndex); });
}

int TypeTagString::getNumTypeTags() const
{
    auto* list = getTagList();
    return list != nullptr ? list->getNumChildren() : 0;
}

TypeTag* TypeTagString::getTypeTag (int index) const
{
    auto* list = getTagList();
    // A child that is no TypeTag yields null, which is why the loops over the tags test each
    // result.
    return list != nullptr ? dynamic_cast<TypeTag*> (list->getChild (index)) : nullptr;
}

int TypeTagString::indexOfTypeTag (const TypeTag* tag) const
{
    auto* list = getTagList();
    return list != nullptr ? list->indexOfChild (tag) : -1;
}

//==============================================================================
void TypeTagString::markDirty() noexcept
{
    // The counter goes first, so whoever reacts to the note already finds the cached string out of
    // date.
    ++generation;

    if (auto* c = getController())
        c->getLookupChanges().noteTypeTagString (*this);
}

TypeTagString::Cache TypeTagString::currentCache() const
{
    // Read before the tags, as it names the state the result is built for. Say it is 5 and a tag
    // changes during the build: the counter becomes 6, the result goes to this caller but is not
    // kept, and the next request builds again.
    const auto wanted = generation.load();

    {
        const juce::SpinLock::ScopedLockType sl (cacheLock);

        if (builtGeneration == wanted)
            return cache;
    }

    // Built outside the cache lock: reading a tag takes its value source's lock, and a
    // tag change reaches this object while that lock is held.
    Cache built;

    // Tags of the types f, i and s give "fis"; no tags give an empty string.
    for (int i = 0; i < getNumTypeTags(); ++i)
        if (auto* t = getTypeTag (i))
            built.typeString += t->getType();

    // Pooled: the many signatures of one type share one text, which routing then finds
    // in the cache.
    built.typeString = juce::StringPool::getGlobalPool().getPooledString (built.typeString);
    built.hash = built.typeString.hashCode64();

    const juce::SpinLock::ScopedLockType sl (cacheLock);

    if (generation.load() == wanted)
    {
        cache = built;
        builtGeneration = wanted;
    }

    return built;
}

juce::String TypeTagString::getTypeString() const     { return currentCache().typeString; }
// Each call fetches the cache anew, so a string and a hash asked for one after the other can
// belong to different generations when a tag changes in between.
juce::int64 TypeTagString::getTypeStringHash() const  { return currentCache().hash; }

bool TypeTagString::isTypeStringDirty() const
{
    const juce::SpinLock::ScopedLockType sl (cacheLock);
    return builtGeneration != generation.load();
}

juce::OwnedArray<juce::Value> TypeTagString::createDefaultValues() const
{
    juce::OwnedArray<juce::Value> values;

    // Each default is copied into a new source, so writing to the result leaves the tag alone.
    // Children that are no TypeTag are skipped and leave no gap in the array.
    for (int i = 0; i < getNumTypeTags(); ++i)
        if (auto* t = getTypeTag (i))
            values.add (new juce::Value (ScopedLockingValueSource::makeValue (t->getDefaultValue().getValue())));

    return values;
}

//==============================================================================
void TypeTagString::addListener (Listener* listener)
{
    stringListeners.add (listener);
}

void TypeTagString::removeListener (Listener* listener)
{
    stringListeners.remove (listener);
}

void TypeTagString::callListeners (const std::function<void (Listener&)>& callback)
{
    stringListeners.call (callback);
}

AddressInstance* TypeTagString::findListeningInstance (const Address* address, const Node* node, int direction)
{
    auto* list = address != nullptr ? address->getAddressInstanceList() : nullptr;

    // Being registered is not enough: the instance must also be unmarked and stand in the list.
    // The search through the list comes last, after the plain comparisons.
    for (auto* listener : stringListeners.getListeners())
        if (auto* instance = dynamic_cast<AddressInstance*> (listener))
            if (list != nullptr && instance->getParent() == list && ! instance->isDeleted()
                && instance->getTypeTagString() == this && instance->getNode() == node
                && instance->getDirection() == direction && list->indexOfChild (instance) >= 0)
                return instance;

    return nullptr;
}

int TypeTagString::getNumStringListeners()
{
    return stringListeners.size();
}

void TypeTagString::listenToTypeTag (TypeTag* tag)
{
    if (tag == nullptr)
        return;

    // The casts choose the overload: one registration brings the tag's own notices, the other the
    // component's, willBeDeleted among them.
    tag->addListener (static_cast<TypeTag::Listener*> (this));
    tag->addListener (static_cast<Comp::Component::Listener*> (this));

    // The same seven Values must be named in stopListeningToTypeTag, or one would stay attached.
    for (auto* v : { &tag->getIDValue(), &tag->getTypeValue(), &tag->getDescriptionValue(),
                     &tag->getRangeFromValue(), &tag->getDefaultValue(), &tag->getRangeToValue(),
                     &tag->getUseRangesValue() })
        ValueListeners::attach (*v, this);
}

void TypeTagString::stopListeningToTypeTag (TypeTag* tag)
{
    if (tag == nullptr)
        return;

    tag->removeListener (static_cast<TypeTag::Listener*> (this));
    tag->removeListener (static_cast<Comp::Component::Listener*> (this));

    for (auto* v : { &tag->getIDValue(), &tag->getTypeValue(), &tag->getDescriptionValue(),
                     &tag->getRangeFromValue(), &tag->getDefaultValue(), &tag->getRangeToValue(),
                     &tag->getUseRangesValue() })
        ValueListeners::detach (*v, this);
}

//==============================================================================
void TypeTagString::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);
    // Any Value that arrives here raises the generation, even a description that leaves the string
    // as it is. This comes before the listener calls, so a listener that asks for the string gets
    // the new one.
    markDirty();

    for (int i = 0; i < getNumTypeTags(); ++i)
    {
        if (auto* t = getTypeTag (i); t != nullptr && value.refersToSameSourceAs (t->getTypeValue()))
        {
            // Only a changed type is announced separately; a changed range, say, leads to
            // typeTagStringChanged alone.
            stringListeners.call ([t] (Listener& l) { l.typeTagTypeChanged (t); });
            break;
        }
    }

    stringListeners.call ([] (Listener& l) { l.typeTagStringChanged(); });
}

void TypeTagString::willBeDeleted (Comp::Component* component)
{
    auto* c = getController();

    if (c == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    // The operation can outlive both objects, so it holds weak references and looks the tag up
    // each time it runs.
    juce::WeakReference<Comp::Component> target (component);
    juce::WeakReference<TypeTagString> self (this);

    auto follow = [target, self] (bool listen)
    {
        auto* tag = dynamic_cast<TypeTag*> (target.get());

        if (tag != nullptr && self != nullptr)
        {
            if (listen)
                self->listenToTypeTag (tag);
            else
                self->stopListeningToTypeTag (tag);
        }

        // Success is reported even when the tag or the string is gone, as there is then nothing
        // left to follow.
        return true;
    };

    c->getCommandManager().push (std::make_unique<UndoableOperation> (
        c, [follow] { return follow (false); }, [follow] { return follow (true); }));
}
