#pragma once

#include "GUI/EditCommandIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Controller;

/** Gives a tree item or a component the edit pop-up menu: Cut, Copy, Paste, Duplicate,
    Delete, Undo, Redo and, where the host allows it, Split. The host answers the four
    queries and implements the operations it supports; undo and redo go through the
    command manager, the one way into the history. The menu is shown asynchronously and
    calls the host back only if it still exists. Message thread. */
class PopUpMenuHost
{
public:
    /** The program's own ids of the menu's choices; the others are the framework's
        standard edit ids (juce::StandardApplicationCommandIDs). */
    enum MenuIds
    {
        duplicateId = EditCommandIds::duplicate,
        splitId     = EditCommandIds::split
    };

    explicit PopUpMenuHost (Controller* controller);
    virtual ~PopUpMenuHost();

    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    virtual void duplicate() {}
    virtual void deleteItems() {}
    /** Commits the pending operations as one step, then undoes the last step. */
    virtual void undo();
    virtual void redo();
    virtual void split() {}

    /** Whether a menu is shown at all. */
    virtual bool menuAllowed()  { return false; }
    virtual bool canPaste()     { return false; }
    /** Also enables Cut and Duplicate. */
    virtual bool canCopy()      { return false; }
    /** Whether the full menu ends with "Split". */
    virtual bool canSplit()     { return false; }

    /** The full menu at the mouse; nothing unless menuAllowed(). */
    void showPopupMenu();
    /** The same without "Split", for more than one selected row. */
    void showMultiSelectionMenu();

    /** The menu as shown: with Split when asked and canSplit() allows it. */
    juce::PopupMenu createMenu (bool withSplit);

    /** Calls the operation of a chosen id on the host, if it still exists; 0 (dismissed)
        and unknown ids do nothing. */
    static void menuItemChosen (juce::WeakReference<PopUpMenuHost> host, int id);

    /** Shows a built menu and calls back with the chosen id. Tests replace it. */
    using Presenter = std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&,
                                          std::function<void (int)>)>;

    /** Replaces the presenter while it lives (tests). */
    class ScopedPresenter
    {
    public:
        explicit ScopedPresenter (Presenter presenter);
        ~ScopedPresenter();

    private:
        Presenter former;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedPresenter)
    };

    /** The Paste command of the application: pastes into the last selected item of the
        tree that has the keyboard focus (or whose child has it), when that item is a host.
        Returns whether a host was called. */
    static bool pasteIntoFocusedTree();
    /** The same for the given focused component. */
    static bool pasteInto (juce::Component* focused);

private:
    void show (bool withSplit);
    static Presenter& presenter();

    Controller* hostController;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PopUpMenuHost)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopUpMenuHost)
};
