#pragma once

#include "Component.h"

#include <memory>
#include <unordered_map>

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

    /** From a few dozen children on, answered from an index of the children's names
        (made on first use and kept from then on), so that making names unique in long
        lists (learnt nodes, address instances) costs no walk of the list. */
    bool hasChildNamed (const juce::String& name, const Component* except) const override;
    void childRenamed (Component& child) override;

    /** The first child in order whose name is name (or equals it ignoring case); null when
        none. Long lists answer from the name index. */
    Component* findChildNamed (const juce::String& name, bool ignoringCase) const;
    /** The same among the sub-items. */
    Component* findSubItemNamed (const juce::String& name, bool ignoringCase) const;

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
    void noteChildrenCleared() const;

    /** The names the children had when last seen, counted; guarded like the children. */
    struct NameIndex
    {
        std::unordered_map<juce::String, int> counts;
        std::unordered_map<const Component*, juce::String> nameOf;
        std::unordered_multimap<juce::String, const Component*> byUpperCaseName;

        void add (const Component& child);
        void remove (const Component& child);
    };

    static constexpr int childrenBeforeNameIndex = 32;

    /** Null while the list is short enough to search by walking. */
    NameIndex* getNameIndex() const;

    juce::OwnedArray<Component> children;
    mutable std::unique_ptr<NameIndex> names;

    Composite& operator= (const Composite&) = delete;
};

} // namespace Comp
