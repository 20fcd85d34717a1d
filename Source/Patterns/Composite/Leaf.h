/*
 * Provides a component that can hold no children: calls that would change a child list do nothing,
 * and lookups answer with fixed values.
 */
#pragma once

#include "Component.h"

namespace Comp
{

/** A component without children. */
class Leaf : public Component
{
public:
    Leaf (const juce::String& name, Controller* controller);
    Leaf (const Leaf& other);

    Component* clone() const override;

    // The child is neither stored nor deleted here, so the leaf takes no ownership of it.
    void insertChild (Component*, int, bool) override {}
    void removeChild (Component*, bool, bool) override {}
    void moveChild (Component*, int) override {}
    int indexOfChild (const Component*) const override   { return -1; }
    void clearChildren (bool) override {}

    Component* getSubItem (int) const override           { return nullptr; }
    int getNumSubItems() const override                   { return 0; }
    int indexOfSubItem (const Component*) const override  { return 0; }
    juce::String getAddressString() override              { return {}; }
    void notifyAddressChanged() override {}

private:
    Leaf& operator= (const Leaf&) = delete;
};

} // namespace Comp
