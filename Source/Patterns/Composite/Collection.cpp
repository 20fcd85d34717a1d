/*
 * Keeps plain pointers to components whose parent and lifetime belong to others: inserting or
 * removing one changes only the list, with no parent set, no model change noted and nothing
 * deleted. Positions outside the list mean its end.
 */
#include "Collection.h"

namespace Comp
{

Collection::Collection (const juce::String& name, Controller* c, bool addressPartFlag)
    : Component (name, c, addressPartFlag)
{
}

Collection::Collection (const Collection& other)
    : juce::Value::Listener(), Component (other), items (other.items)
{
}

Collection::~Collection()
{
    // Told while the list is still whole, so listeners can read its members; the base destructor's
    // second call then reaches nobody.
    notifyWillBeDeleted();
    items.clear();
}

juce::XmlElement* Collection::accept (Visitor& visitor) { return visitor.visit (*this); }
Component* Collection::clone() const                    { return new Collection (*this); }

void Collection::insertChild (Component* child, int index, bool)
{
    items.insert (juce::isPositiveAndBelow (index, items.size()) ? index : -1, child);
}

void Collection::removeChild (Component* child, bool, bool)
{
    // Drops one entry only; a component listed twice stays listed once.
    items.removeFirstMatchingValue (child);
}

void Collection::moveChild (Component* child, int newIndex)
{
    const int position = items.indexOf (child);

    if (position < 0 || position == newIndex)
        return;

    items.move (position, juce::isPositiveAndBelow (newIndex, items.size()) ? newIndex : -1);
}

int Collection::indexOfChild (const Component* child) const { return items.indexOf (const_cast<Component*> (child)); }
Component* Collection::getChild (int index) const           { return items[index]; }
int Collection::getNumChildren() const                      { return items.size(); }
void Collection::clearChildren (bool)                       { items.clear(); }

} // namespace Comp
