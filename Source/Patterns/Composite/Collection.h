/*
 * Declares a child list that holds references, so the deletion flags have no effect and its
 * members keep the parent and path of their real owner.
 */
#pragma once

#include "Component.h"

namespace Comp
{

/** An ordered list of references to components owned elsewhere; it never deletes them. */
class Collection : public Component
{
public:
    Collection (const juce::String& name, Controller* controller, bool addressPartFlag);
    Collection (const Collection& other);
    ~Collection() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Component* clone() const override;

    void insertChild (Component* child, int index, bool makeNameUnique) override;
    void removeChild (Component* child, bool deleteIt, bool markDeleted) override;
    void moveChild (Component* child, int newIndex) override;
    int indexOfChild (const Component* child) const override;
    Component* getChild (int index) const override;
    int getNumChildren() const override;
    void clearChildren (bool deleteThem) override;

    // A collection has members but no sub-items and no address of its own, so an address change
    // that reaches it goes no further.
    Component* getSubItem (int) const override         { return nullptr; }
    int getNumSubItems() const override                 { return 0; }
    int indexOfSubItem (const Component*) const override { return 0; }
    juce::String getAddressString() override            { return {}; }
    void notifyAddressChanged() override                {}

private:
    // Not owning: a member's owner must take it out before deleting it, as nothing here notices.
    juce::Array<Component*> items;

    Collection& operator= (const Collection&) = delete;
};

} // namespace Comp
