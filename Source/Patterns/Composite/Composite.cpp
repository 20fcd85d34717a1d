/*
 * Owns an ordered list of children and keeps three things in step with it: each child's parent, an
 * optional name index and the controller's record of structure changes. Insertion and removal
 * update them in a fixed order, since a removed child may be deleted at the end. The child at
 * position 1 serves as the list of sub-items, through which moves and address changes are passed
 * down.
 */
#include "Composite.h"
#include "Collection.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"

namespace Comp
{

Composite::Composite (const juce::String& name, Controller* c)
    : Component (name, c, true)
{
}

Composite::Composite (const Composite& other)
    : juce::Value::Listener(), Component (other)
{
    for (auto* child : other.children)
    {
        auto* copy = child->clone();
        copy->setParent (this);
        // Added straight to the list: the copies keep their names without a uniqueness check, and
        // no structure change is noted.
        children.add (copy);
    }
}

Composite::~Composite()
{
    notifyWillBeDeleted();
    // Here and not left to the member's destructor, so that the children go while this object is
    // still a Composite and their loss is noted.
    clearChildren (true);
}

juce::XmlElement* Composite::accept (Visitor& visitor) { return visitor.visit (*this); }
Component* Composite::clone() const                    { return new Composite (*this); }

void Composite::insertChild (Component* child, int index, bool makeNameUnique)
{
    if (child == nullptr)
        return;

    child->setParent (this);
    const bool appends = ! juce::isPositiveAndBelow (index, children.size());
    children.insert (appends ? -1 : index, child);

    if (names != nullptr)
        names->add (*child);

    child->setIndex (index == -1 ? children.size() - 1 : index);

    if (makeNameUnique)
    {
        auto* checker = getController() != nullptr ? getController()->getModelChecker() : nullptr;

        if (checker != nullptr)
        {
            // The child is already in the name index, if there is one, so a rename here comes back
            // through childRenamed and files it again.
            const auto unique = checker->makeUniqueName (child->getName(), child);

            if (unique != child->getName())
                child->setName (unique);
        }
    }

    // A child put back after a deletion counts as live again.
    child->unmarkDeleted();
    noteStructureChange (child);
}

void Composite::removeChild (Component* child, bool deleteIt, bool markDeleted)
{
    if (child == nullptr)
        return;

    if (markDeleted)
        child->markDeleted();

    if (deleteIt)
    {
        child->setParent (nullptr);
    }

    const int position = children.indexOf (child);

    if (position < 0)
        return;

    // The change is noted and the index entry taken out while the child still exists; the removal
    // below deletes it when deleteIt is set.
    noteStructureChange (child);

    if (names != nullptr)
        names->remove (*child);

    children.remove (position, deleteIt);
    children.minimiseStorageOverheads();
}

void Composite::moveChild (Component* child, int newIndex)
{
    if (child == nullptr)
        return;

    child->setIndex (newIndex);
    const int position = children.indexOf (child);

    if (position < 0 || position == newIndex)
        return;

    children.move (position, juce::isPositiveAndBelow (newIndex, children.size()) ? newIndex : -1);
    noteStructureChange (child);
}

int Composite::indexOfChild (const Component* child) const
{
    return children.indexOf (child);
}

Component* Composite::getChild (int index) const
{
    return children[index];
}

juce::OwnedArray<Component>* Composite::getChildArray() { return &children; }
int Composite::getNumChildren() const                   { return children.size(); }

void Composite::clearChildren (bool deleteThem)
{
    noteChildrenCleared();

    // The index holds pointers to children that are about to go.
    names.reset();

    while (! children.isEmpty())
        children.remove (children.size() - 1, deleteThem);

    children.clear (deleteThem);
}

void Composite::NameIndex::add (const Component& child)
{
    const auto name = child.getName();
    ++counts[name];
    // Kept because remove may come after a rename, when getName no longer gives the name that was
    // counted.
    nameOf[&child] = name;
    byUpperCaseName.emplace (name.toUpperCase(), &child);
}

void Composite::NameIndex::remove (const Component& child)
{
    const auto found = nameOf.find (&child);

    if (found == nameOf.end())
        return;

    if (const auto count = counts.find (found->second); count != counts.end() && --count->second <= 0)
        counts.erase (count);

    // Several children can share the upper-case name, so only the entry pointing at this child is
    // erased.
    const auto sameName = byUpperCaseName.equal_range (found->second.toUpperCase());

    for (auto it = sameName.first; it != sameName.second; ++it)
    {
        if (it->second == &child)
        {
            byUpperCaseName.erase (it);
            break;
        }
    }

    nameOf.erase (found);
}

bool Composite::hasChildNamed (const juce::String& name, const Component* except) const
{
    if (getNameIndex() == nullptr)
        return Component::hasChildNamed (name, except);

    // With two children named a and except one of them, the count 2 is more than 1, so the answer
    // is yes. With only that child it is 1, and the answer is no.
    const auto count = names->counts.find (name);

    if (count == names->counts.end())
        return false;

    // The one excepted counts only when it is a child with that name.
    if (except != nullptr)
        if (const auto own = names->nameOf.find (except); own != names->nameOf.end() && own->second == name)
            return count->second > 1;

    return count->second > 0;
}

Composite::NameIndex* Composite::getNameIndex() const
{
    // Built at the first search once there are childrenBeforeNameIndex children, then kept up by
    // insertChild, removeChild and childRenamed even if the list shrinks again; clearChildren
    // drops it.
    if (names == nullptr && children.size() >= childrenBeforeNameIndex)
    {
        names = std::make_unique<NameIndex>();

        for (auto* child : children)
            names->add (*child);
    }

    return names.get();
}

Component* Composite::findChildNamed (const juce::String& name, bool ignoringCase) const
{
    const auto matches = [&name, ignoringCase] (const Component& c)
    {
        return ignoringCase ? c.getName().equalsIgnoreCase (name) : c.getName() == name;
    };

    auto* index = getNameIndex();

    if (index == nullptr)
    {
        for (auto* child : children)
            if (matches (*child))
                return child;

        return nullptr;
    }

    // Names that differ only in case are rare: the first of them in order is found by its index.
    const Component* first = nullptr;
    int firstPosition = -1;
    // The range holds every spelling of the name; for an exact search, matches leaves out those
    // that differ in case.
    const auto range = index->byUpperCaseName.equal_range (name.toUpperCase());

    for (auto it = range.first; it != range.second; ++it)
    {
        if (! matches (*it->second))
            continue;

        if (first == nullptr)
        {
            first = it->second;
            continue;
        }

        // Positions are looked up only from the second match on, as indexOf walks the list. With
        // Gain at 4 and gain at 2, a search ignoring case returns the one at 2, as the plain scan
        // would.
        if (firstPosition < 0)
            firstPosition = children.indexOf (first);

        if (const int position = children.indexOf (it->second); position < firstPosition)
            first = it->second, firstPosition = position;
    }

    return const_cast<Component*> (first);
}

Component* Composite::findSubItemNamed (const juce::String& name, bool ignoringCase) const
{
    // A composite list can answer from its name index; any other kind is scanned item by item.
    if (auto* list = dynamic_cast<const Composite*> (getChild (1)))
        return list->findChildNamed (name, ignoringCase);

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* item = getSubItem (i); item != nullptr && (ignoringCase ? item->getName().equalsIgnoreCase (name) : item->getName() == name))
            return item;

    return nullptr;
}

void Composite::childRenamed (Component& child)
{
    if (names != nullptr && names->nameOf.count (&child) > 0)
    {
        // remove goes by the stored old name and add reads the new one, so the order matters.
        names->remove (child);
        names->add (child);
    }
}

void Composite::noteStructureChange (const Component* child) const
{
    auto* c = child != nullptr ? getController() : nullptr;

    if (c == nullptr)
        return;

    // A change the lookup records moves the route generation too.
    if (child->affectsAddressLookup())
        c->getLookupChanges().noteStructureChange (*child);
    else if (child->affectsRoutes())
        c->markRoutesChanged();
}

void Composite::noteChildrenCleared() const
{
    // One child holding instances is enough to mark the whole model changed, which stands in for
    // the notes on all the others.
    auto* c = getController();

    if (c == nullptr)
        return;

    // Instances that leave all at once (a list deleted with its owner) are not named
    // one by one: the lookup index is built again.
    for (auto* child : children)
        if (child->affectsAddressLookup() && AddressLookupChanges::holdsInstances (*child))
            return c->markModelStructureChanged();

    for (auto* child : children)
        noteStructureChange (child);
}

Component* Composite::getSubItem (int index) const
{
    // Null when there are fewer than two children, which leaves the composite without sub-items.
    auto* list = getChild (1);
    return list != nullptr ? list->getChild (index) : nullptr;
}

int Composite::getNumSubItems() const
{
    auto* list = getChild (1);
    return list != nullptr ? list->getNumChildren() : 0;
}

int Composite::indexOfSubItem (const Component* item) const
{
    auto* list = getChild (1);
    return list != nullptr ? list->indexOfChild (item) : -1;
}

// Climbing from the nearest ancestor and inserting at the front puts the topmost first: c below b
// below a gives a, b, c. Ancestors whose flag is off add nothing.
void Composite::collectAddressParts (Component* ancestor, juce::StringArray& parts)
{
    for (auto* p = ancestor; p != nullptr; p = p->getParent())
        if (p->getFlag())
            parts.insert (0, p->getIDValue().toString());
}

juce::String Composite::getAddressString()
{
    juce::StringArray parts;
    parts.add (getIDValue().toString());
    collectAddressParts (getParent(), parts);
    return Controller::joinAddressPattern (parts, -1);
}

void Composite::notifyMoved()
{
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* item = getSubItem (i))
            item->notifyMoved();

    Component::notifyMoved();
}

void Composite::notifyAddressChanged()
{
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* item = getSubItem (i))
            item->notifyAddressChanged();

    callListeners ([this] (Listener& l) { l.addressChanged (this); });
}

void Composite::markDeleted()
{
    Component::markDeleted();

    for (int i = 0; i < children.size(); ++i)
        children.getUnchecked (i)->markDeleted();
}

void Composite::sortChildren()
{
    // Children with equal sort values keep their order.
    std::stable_sort (children.begin(), children.end(),
                      [] (const Component* a, const Component* b) { return a->getSortValue() < b->getSortValue(); });
}

Composite* Composite::addComposite (const juce::String& name)
{
    auto* list = new Composite (name, getController());
    // From here the list is owned by this composite. Its name may have been changed to a unique
    // one, so it can differ from the name passed in.
    insertChild (list, -1, true);
    return list;
}

Collection* Composite::addCollection (const juce::String& name)
{
    auto* list = new Collection (name, getController(), true);
    insertChild (list, -1, true);
    return list;
}

} // namespace Comp
