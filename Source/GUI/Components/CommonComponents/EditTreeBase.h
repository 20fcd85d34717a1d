#pragma once

#include "EditTreeVCO.h"
#include "PopUpMenuHost.h"
#include "QelTreeViewItemBase.h"

#include "Patterns/Composite/Component.h"
#include "Patterns/VCOUser.h"

/** The editable tree item that almost every tree of the windows is built from. It keeps a
    view state (EditTreeVCO) on the model component that it shows, so that openness
    survives the item and is saved with the project; answers "Paste", "Duplicate" and
    "Delete selection set" as the first command target while selected; hands its tree's
    selection to the Selector; takes drops of rows; and shows the edit pop-up menu on a
    right click. Message thread.

    A subclass supplies getVCOHost (to have a view state at all), getVCOKeySuffix,
    updateVCOKey (and calls it to set the key), getSelectionComponent, its row and its
    children, and calls attachVCO() once getVCOHost() can answer. */
class EditTreeBase : public VCOUser,
                     public QelTreeViewItemBase,
                     public PopUpMenuHost,
                     protected Comp::Component::Listener,
                     protected EditTreeVCO::Listener,
                     public juce::ApplicationCommandTarget
{
public:
    /** The program's own command ids that the item answers, beside the standard paste. */
    enum CommandIds
    {
        duplicateCommand          = PopUpMenuHost::duplicateId,
        deleteSelectionSetCommand = EditCommandIds::deleteSelectionSet
    };

    explicit EditTreeBase (Controller* controller);
    ~EditTreeBase() override;

    //==============================================================================
    juce::String getVCOKey() const override { return vcoKey; }
    /** The attached view state, or null. */
    ViewContextObject* getVCO() const override;
    /** The model component whose view-context store holds this item's view state; none
        here, so a plain item keeps no view state. */
    virtual Comp::Component* getVCOHost() const { return nullptr; }

    //==============================================================================
    /** Rows of this kind were dropped on this item; nothing here. */
    virtual void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex);
    /** The model object that a click on the row selects; none here. */
    virtual Comp::Component* getSelectionComponent() { return nullptr; }
    virtual void setItemWidth (int width)   { itemWidth = width; }
    virtual void setItemHeight (int height) { itemHeight = height; }
    /** Finds the item's view state in the host, or makes and files one. */
    virtual void attachVCO();
    virtual juce::String getVCOKeySuffix() { return {}; }
    virtual ViewContextObject* findVCO();
    /** Files the view state in the host under the key and suffix; without a host it is
        dropped. */
    virtual void registerVCO (std::unique_ptr<EditTreeVCO> vco);
    /** Subclasses compute the key from their model objects (after an ID change). */
    virtual void updateVCOKey() {}
    /** Files the view state under the key made from the new ID, with that key as its ID. */
    virtual void moveVCO (const juce::String& suffix, Comp::Component* host);
    /** Replaces the Selector's selection set with the objects of the tree's selected rows. */
    virtual void updateSelectionSet();

    //==============================================================================
    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return getVCOKey(); }
    int getItemWidth() const override  { return itemWidth; }
    int getItemHeight() const override { return itemHeight; }
    void itemClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;
    /** "TreeView Items"; nothing to drag in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInFileDrag (const juce::StringArray&) override { return false; }
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return true; }

    juce::String getDisplayText() override { return "BASE_NAME"; }

    /** True when c is still part of the model: neither it nor an owner above it is marked
        deleted, and its chain of owners ends at the Model. A cut, deleted or pasted object
        that an undo step now holds answers false, so paste and delete pass it over.
        Message thread, under the model lock. */
    static bool isLiveInModel (const Comp::Component* c);

    /** The item of this subtree whose selection component is target (this item itself
        when both are null), opening closed items on the way down; the items passed over
        are left as open or closed as they were. */
    EditTreeBase* findItemShowing (const Comp::Component* target);

    /** The application's cut and copy of the selection set. */
    void cut() override;
    void copy() override;

    //==============================================================================
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    //==============================================================================
    /** Any thread; the view state is re-filed on the message thread. */

    int getOrientation() const noexcept { return orientation; }
    void setOrientation (int o) noexcept { orientation = o; }

protected:
    void idChanged (Comp::Component*, const juce::String& newId) override;
    void vcoOpenChanged (bool isOpen) override { setOpen (isOpen); }
    void vcoSubItemsChanged (bool) override {}
    void vcoWidthChanged (EditTreeVCO* changed) override;
    void vcoDeleted (EditTreeVCO* deleted) override;

    juce::ApplicationCommandManager* getApplicationCommands() const;

    juce::String vcoKey;
    int itemWidth, itemHeight;
    int orientation = 1;
    juce::WeakReference<EditTreeVCO> vco;

private:
    void invokeApplicationCommand (juce::CommandID id);

    juce::WeakReference<EditTreeBase> self;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditTreeBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditTreeBase)
};

/** Appends, in the tree's order, the selected EditTreeBase items of c when it is a
    juce::TreeView (items of other kinds are passed over); nothing for anything else. */
void getAllEditTreeItems (juce::Component* c, juce::Array<EditTreeBase*>& out);
