#pragma once

#include "Component.h"

namespace Comp
{
class Collection;

/** A component that owns an ordered list of child components. */
class Composite : public Component
{
public:
    Composite (const juce::String& name, Controller* controller);
    Composite (const Composite& other);
    ~Composite() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Component* clone() const override;

    void insertChild (Component* child, int index, bool makeNameUnique) override;
    void removeChild (Component* child, bool deleteIt, bool markDeleted) override;
    void moveChild (Component* child, int newIndex) override;
    int indexOfChild (const Component* child) const override;
    Component* getChild (int index) const override;
    juce::OwnedArray<Component>* getChildArray() override;
    int getNumChildren() const override;
    void clearChildren (bool deleteThem) override;

    Component* getSubItem (int index) const override;
    int getNumSubItems() const override;
    int indexOfSubItem (const Component* item) const override;
    juce::String getAddressString() override;

    void notifyMoved() override;
    void notifyAddressChanged() override;
    void markDeleted() override;
    void sortChildren() override;

    Composite* addComposite (const juce::String& name);
    Collection* addCollection (const juce::String& name);

    /** Prepends the IDs of addressing ancestors, from ancestor up to the root. */
    static void collectAddressParts (Component* ancestor, juce::StringArray& parts);

private:
    void noteStructureChange (const Component* child) const;

    juce::OwnedArray<Component> children;

    Composite& operator= (const Composite&) = delete;
};

} // namespace Comp
