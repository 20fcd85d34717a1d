#pragma once

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "GUI/Components/CommonComponents/EditTreeBase.h"

#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <functional>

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

    /** Rows dropped here: when all are of the kind, their objects move to the parent at the
        drop point (the tree's insert index, see DropPlacement), one after the other, in one
        step; otherwise nothing happens. */
    template <typename Row, typename T, typename Parent, typename ObjectOf>
    void moveDroppedRows (const juce::Array<EditTreeBase*>& items, const juce::WeakReference<Parent>& parent,
                          int insertIndex, ObjectOf objectOf)
    {
        juce::Array<T*> objects;

        for (auto* i : items)
        {
            auto* row = dynamic_cast<Row*> (i);

            if (row == nullptr)
                return;

            objects.add (objectOf (*row));
        }

        const auto indices = DropPlacement::indicesFor (*this, items, insertIndex);

        inOneStep ([&] (CommandManager& commands)
        {
            for (int i = 0; i < objects.size(); ++i)
                commands.perform (std::make_unique<MoveComponent<T, Parent>> (controller, objects[i], parent.get(), indices[i]));
        });

        treeHasChanged();
    }

    /** Appends the clipboard's objects to the parent in one step: moved after a cut (then
        the clipboard empties), copied after a copy. */
    template <typename T, typename Parent>
    void pasteInto (const juce::WeakReference<Parent>& parent)
    {
        if (! clipboardHoldsOnly<T>())
            return;

        const bool isCut = controller->getSelector().isClipboardCut();

        inOneStep ([&] (CommandManager& commands)
        {
            auto* target = parent.get();

            if (target == nullptr || ! isLiveInModel (target))
                return;

            for (auto* object : liveClipboardObjects<T>())
            {
                if (isCut)
                    commands.perform (std::make_unique<MoveComponent<T, Parent>> (controller, object, target, -1));
                else
                    commands.perform (std::make_unique<DuplicateComponent<T, Parent>> (
                        controller, std::make_unique<T> (*object).release(), target, -1));   // the command owns it
            }
        });

        if (isCut)
            clearClipboardAfterCut();

        treeHasChanged();
    }

    /** A copy of the object appended to the parent, in one step. */
    template <typename T, typename Parent>
    void duplicateInto (const juce::WeakReference<T>& object, const juce::WeakReference<Parent>& parent)
    {
        inOneStep ([&] (CommandManager& commands)
        {
            auto* shown = object.get();
            auto* owner = parent.get();

            if (shown != nullptr && owner != nullptr && isLiveInModel (shown))
                commands.perform (std::make_unique<DuplicateComponent<T, Parent>> (
                    controller, std::make_unique<T> (*shown).release(), owner, -1));   // the command owns it
        });

        treeHasChanged();
    }

    /** Deletes the selection set's objects of the kind in one step, each first cleared from
        its Selector slot (and so from the last selected object); the others stay. */
    template <typename T, typename Delete>
    void deleteSelectedOfKind (void (Selector::*clearSlot) (T*))
    {
        auto& selector = controller->getSelector();

        inOneStep ([&] (CommandManager& commands)
        {
            for (auto* c : selector.getSelectionSet())
            {
                auto* chosen = dynamic_cast<T*> (c);

                if (chosen == nullptr || ! isLiveInModel (chosen))
                    continue;

                (selector.*clearSlot) (nullptr);
                commands.perform (std::make_unique<Delete> (controller, chosen));
            }
        });
    }

    juce::WeakReference<Node> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTBase)
};
