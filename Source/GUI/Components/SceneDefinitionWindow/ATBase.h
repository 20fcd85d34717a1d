#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

class Address;

/** The common base of the address tree's items: the root (no address) and one item per
    address. It holds the kind rules of drags and pastes and finds the item of an address.
    Items report the width -1, so rows take the tree's width. Message thread. */
class ATBase : public EditTreeBase
{
public:
    explicit ATBase (Controller* controller);

    /** The item's address; none for the root. Read it under the model lock. */
    virtual Address* getAddress() const { return nullptr; }

    /** The item of this subtree that shows the address, or null. The search opens items
        to reach their children and closes again those it opened in vain. */
    ATBase* findItemFor (Address* address);

    int getItemWidth() const override { return -1; }

    //==============================================================================
    /** The drag description of an address row of a kind ("OSC_AT", ...; "" for others). */
    static juce::String dragDescriptionFor (int addressType);
    /** The kind of the sub-addresses an address of this kind takes: OSC under OSC and
        OSC root, DMX under DMX and DMX root; 0 for none. */
    static int subAddressKindFor (int addressType);
    /** The kinds that stand at the top level: OSC root, MIDI, internal, OSCQuery, DMX root. */
    static bool isTopLevelKind (int addressType);
    /** The address whose sub-address this is, or null for a top-level one. */
    static Address* parentAddressOf (const Address* address);
    /** Whether a is b or one of b's parent addresses. */
    static bool isSameOrAbove (const Address* a, const Address* b);

protected:
    /** Whether rows were given and every one is an address row whose kind passes. */
    static bool allRowsFit (const juce::Array<EditTreeBase*>& rows, const std::function<bool (int)>& kindFits);
    /** The same for the selected rows of the drag's source tree, which a drop moves. */
    static bool allDraggedRowsFit (const juce::DragAndDropTarget::SourceDetails& details,
                                   const std::function<bool (int)>& kindFits);
    /** Pastes the live clipboard's addresses under the parent (null: the top level) as one
        step: moved after a cut, else copies appended; entries the skip test names are
        passed over. A cut's clipboard is emptied. */
    void pasteUnder (Address* parent, const std::function<bool (Address*)>& skip);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ATBase)
};
