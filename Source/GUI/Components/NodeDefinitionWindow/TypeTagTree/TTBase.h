#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

#include <functional>

class CommandManager;
class Node;

/** The base of the type-tag tree's items: it knows the namespace node whose type-tag
    strings the tree shows, finds the item of a model object, and files every structural
    edit of the tree as one undo step. Items take the tree's width. Message thread. */
class TTBase : public EditTreeBase
{
public:
    TTBase (Controller* controller, Node* node);

    void setNode (Node* newNode) { node = newNode; }
    Node* getNode() const        { return node.get(); }

    /** The item in this subtree that shows the object (a null object: the root), opening
        items on the way to it; items searched in vain get their former openness back. */
    TTBase* findItemFor (Comp::Component* target);

    int getItemWidth() const override { return -1; }
    bool menuAllowed() override       { return true; }
    juce::var getDragSourceDescription() override;

protected:
    /** Under the model lock: commits the pending operations, then runs the edit, whose
        performs therefore make one undo step. */
    void inOneStep (const std::function<void (CommandManager&)>& edit);
    /** Whether every object on the clipboard is of the kind, and there is one at least. */
    template <typename Kind>
    bool clipboardHoldsOnly() const;
    /** The Selector's clipboard objects of the kind that are still in the model. */
    template <typename Kind>
    juce::Array<Kind*> liveClipboardObjects() const;
    /** After a cut has been pasted: the clipboard is emptied. */
    void clearClipboardAfterCut();
    /** Whether a drag description names rows of the kind, while dragging is on. */
    bool acceptsDragOf (const juce::var& description, const char* kind) const;

    virtual juce::String getDragKind() const = 0;

    juce::WeakReference<Node> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTBase)
};
