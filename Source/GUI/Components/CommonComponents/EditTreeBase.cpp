/*
 * Links a tree row to a view state filed on a model component, to the application's commands and
 * to the Selector. attachVCO finds or files that state under the key plus suffix and starts
 * listening to it; width and openness then come from the state into the item, while selection goes
 * from the item into the state. A click rebuilds the Selector's selection set at once, and other
 * selection changes are gathered into one later walk of the tree. When the model object's ID
 * changes, the state is moved to a new key, because lookups go by key.
 */
#include "EditTreeBase.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "Model/Model.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelOwner.h"
#include "SettingsModel.h"

namespace
{
    /** In tree order: the item, then its children, open or not (the tree's own order of
        selected items). */
    void collectSelected (juce::TreeViewItem* item, juce::Array<EditTreeBase*>& out)
    {
        // A tree without a root item passes null here, which adds nothing.
        if (item == nullptr)
            return;

        if (item->isSelected())
            if (auto* editItem = dynamic_cast<EditTreeBase*> (item))
                out.add (editItem);

        // Descends whatever the item's own kind or state, so a selected row below an unselected
        // one, or below an item of another class, is still found.
        for (int i = 0; i < item->getNumSubItems(); ++i)
            collectSelected (item->getSubItem (i), out);
    }

    // The set is replaced, not added to: with a null tree or no selected row the list stays empty
    // and the Selector receives an empty set.
    void setSelectionSetFrom (juce::TreeView* tree, Controller& controller)
    {
        juce::Array<EditTreeBase*> items;
        getAllEditTreeItems (tree, items);

        juce::Array<Comp::Component*> components;

        for (auto* i : items)
            components.add (i->getSelectionComponent());

        controller.getSelector().setSelectionSet (components);
    }

    /** Brings the Selector's selection set in line with one tree's selection once per
        burst of selection changes (a click that deselects a thousand rows walks the tree
        once). Kept in the tree's properties; message thread. */
    class SelectionSetFollower : public juce::ReferenceCountedObject,
                                 private juce::AsyncUpdater
    {
    public:
        SelectionSetFollower (juce::TreeView& t, Controller& c) : tree (&t), controller (c) {}
        // Cancelled while the members still exist, so no update can reach a half-destroyed
        // follower.
        ~SelectionSetFollower() override { cancelPendingUpdate(); }

        static void follow (juce::TreeView& tree, Controller& controller)
        {
            static const juce::Identifier key ("qelSelectionSetFollower");
            // A tree without the property yields a null object, the cast gives null, and the first
            // call makes the follower.
            auto* follower = dynamic_cast<SelectionSetFollower*> (tree.getProperties()[key].getObject());

            if (follower == nullptr)
            {
                follower = new SelectionSetFollower (tree, controller);
                // The var holds a counted reference, so the follower lives as long as the tree's
                // properties and needs no delete.
                tree.getProperties().set (key, juce::var (follower));
            }

            // Triggers that arrive before the message loop delivers the update merge into one: a
            // thousand deselected rows cost one walk.
            follower->triggerAsyncUpdate();
        }

    private:
        void handleAsyncUpdate() override
        {
            // The walk happens later than the trigger, so it reads the selection as it stands by
            // then, and does nothing if the tree is gone.
            if (auto* t = tree.getComponent())
                setSelectionSetFrom (t, controller);
        }

        juce::Component::SafePointer<juce::TreeView> tree;
        Controller& controller;
    };
}

// A row starts four cells wide and one cell high: a cell size of 20 gives 80 by 20. The width
// later follows the view state.
EditTreeBase::EditTreeBase (Controller* c)
    : QelTreeViewItemBase (c),
      PopUpMenuHost (c),
      itemWidth (4 * cellSizeOf (c)),
      itemHeight (cellSizeOf (c))
{
    self = this;   // made here, on the message thread, for the hops of other threads

    // Virtual calls made during this constructor stop at this class, so only the commands listed
    // by EditTreeBase::getAllCommands are registered here, not those a subclass adds.
    if (auto* commands = getApplicationCommands())
        commands->registerAllCommandsForTarget (this);
}

EditTreeBase::~EditTreeBase()
{
    // The view state belongs to the model component and can outlive this item, so the item has to
    // leave its listener list.
    if (auto* v = vco.get())
        v->removeListener (this);

    // Whoever is the target now: a deleted item must never be one.
    if (auto* commands = getApplicationCommands())
        commands->setFirstCommandTarget (juce::JUCEApplication::getInstance());

    masterReference.clear();
}

// Null when there is no controller, or the controller has no owner; callers must check.
juce::ApplicationCommandManager* EditTreeBase::getApplicationCommands() const
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;
    return owner != nullptr ? owner->getApplicationCommandManager() : nullptr;
}

ViewContextObject* EditTreeBase::getVCO() const
{
    return vco.get();
}

//==============================================================================
void EditTreeBase::itemsDropped (juce::Array<EditTreeBase*>&, int) {}

ViewContextObject* EditTreeBase::findVCO()
{
    auto* host = getVCOHost();
    return host != nullptr ? host->getVCO (getVCOKey() + getVCOKeySuffix()) : nullptr;
}

void EditTreeBase::registerVCO (std::unique_ptr<EditTreeVCO> newVCO)
{
    if (auto* host = getVCOHost())
        host->setVCO (getVCOKey() + getVCOKeySuffix(), std::move (newVCO));
}

void EditTreeBase::attachVCO()
{
    if (auto* v = vco.get())
        v->removeListener (this);

    // A missing state and one of another class both fail this cast, and either way a new state is
    // filed under the key.
    if (auto* found = dynamic_cast<EditTreeVCO*> (findVCO()))
    {
        vco = found;
        // The item's width overrides the stored one, while the stored openness overrides the
        // item's. The item starts listening only further down, so it isn't called back for its own
        // change, though a row already listening is.
        found->setWidth (getItemWidth());
        setOpen (found->isOpen());
    }
    else
    {
        auto created = std::make_unique<EditTreeVCO> (getVCOKey() + getVCOKeySuffix(), controller);
        // The weak reference is taken before the move empties the pointer. If no host takes the
        // state, it is destroyed and the reference reads null, hence the check that follows.
        vco = created.get();
        registerVCO (std::move (created));   // without a host the state goes again

        if (auto* v = vco.get())
        {
            v->setWidth (getItemWidth());
            v->setOpen (true);
        }
    }

    if (auto* v = vco.get())
    {
        v->setSubItemsFlag (mightContainSubItems());
        v->addListener (this);
    }
}

void EditTreeBase::moveVCO (const juce::String& suffix, Comp::Component* host)
{
    if (host == nullptr)
        return;

    // The release must come before updateVCOKey, which replaces the key that the state is still
    // filed under. With suffix "x" and a key going from "A" to "B", the state is taken out at "Ax"
    // and filed again at "Bx".
    auto moved = host->releaseVCO (getVCOKey() + suffix);

    if (moved == nullptr)
        return;

    updateVCOKey();
    const auto key = getVCOKey() + suffix;
    moved->setID (key);
    host->setVCO (key, std::move (moved));
}

void EditTreeBase::updateSelectionSet()
{
    if (controller != nullptr)
        setSelectionSetFrom (getOwnerView(), *controller);
}

//==============================================================================
void EditTreeBase::itemClicked (const juce::MouseEvent& e)
{
    // A gesture that has turned into a drag leaves the last selected object and the selection set
    // alone. For a click, the set is rebuilt at once; a selection change made further down is
    // picked up by the follower's later walk.
    if (! e.mouseWasDraggedSinceMouseDown() && controller != nullptr)
    {
        controller->getSelector().setLastSelected (getSelectionComponent());
        updateSelectionSet();
    }

    if (! e.mods.isPopupMenu())
    {
        // A plain click leaves this row alone selected. Shift and command clicks keep the
        // tree's multi-selection, and a click on a row of a multi-selection leaves it to
        // the tree, which narrows it at the mouse-up unless the rows are dragged.
        auto* tree = getOwnerView();
        const bool multiGesture = e.mods.isShiftDown() || e.mods.isCommandDown();
        const bool inMultiSelection = isSelected() && tree != nullptr && tree->getNumSelectedItems() > 1;

        if (! multiGesture && ! inMultiSelection)
            setSelected (true, true);

        return;
    }

    auto* tree = getOwnerView();

    // The number of selected rows decides the menu: two or more give the shared one, one or none
    // the row's own.
    if (tree != nullptr && tree->getNumSelectedItems() > 1)
        showMultiSelectionMenu();
    else
        showPopupMenu();
}

void EditTreeBase::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected)
        if (auto* commands = getApplicationCommands())
            commands->setFirstCommandTarget (this);

    if (auto* v = vco.get())
        v->setSelected (isNowSelected);

    // The set follows what the tree shows, so "Delete selection set" never reaches rows
    // that are no longer selected.
    if (auto* tree = getOwnerView(); tree != nullptr && controller != nullptr)
        SelectionSetFollower::follow (*tree, *controller);
}

void EditTreeBase::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    juce::Array<EditTreeBase*> dropped;
    // The dropped rows are the current selection of the tree the drag came from, not something
    // carried in the drag description. A source that isn't a TreeView gives none, and the drop is
    // ignored.
    getAllEditTreeItems (details.sourceComponent.get(), dropped);

    if (dropped.isEmpty())
        return;

    auto* tree = getOwnerView();
    auto* root = tree != nullptr ? tree->getRootItem() : nullptr;
    // Taken before the rows move, because the move may change the tree's items. It covers this
    // item's tree, which need not be the one the rows came from, and includes the scroll position.
    std::unique_ptr<juce::XmlElement> state (tree != nullptr ? tree->getOpennessState (true) : nullptr);

    itemsDropped (dropped, insertIndex);

    if (root != nullptr)
        root->setOpen (false);

    if (tree != nullptr && state != nullptr)
        tree->restoreOpennessState (*state, false);
}

juce::var EditTreeBase::getDragSourceDescription()
{
    // A void description makes the TreeView start no drag.
    if (controller != nullptr && controller->isMouseTouchEnabled())
        return {};

    return "TreeView Items";
}

void EditTreeBase::invokeApplicationCommand (juce::CommandID id)
{
    if (auto* commands = getApplicationCommands())
        commands->invokeDirectly (id, false);
}

void EditTreeBase::cut()
{
    // Invoked synchronously, so the command has finished before the tree is told to lay itself out
    // again.
    invokeApplicationCommand (juce::StandardApplicationCommandIDs::cut);
    treeHasChanged();
}

void EditTreeBase::copy()
{
    invokeApplicationCommand (juce::StandardApplicationCommandIDs::copy);
}

//==============================================================================
void EditTreeBase::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (juce::StandardApplicationCommandIDs::paste, duplicateCommand, deleteSelectionSetCommand);
}

void EditTreeBase::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto command = juce::ModifierKeys::commandModifier;

    switch (id)
    {
        case juce::StandardApplicationCommandIDs::paste:
            info.setInfo ("Paste", "Paste", "Editing", 0);
            info.addDefaultKeypress ('v', command);
            break;

        case duplicateCommand:
            info.setInfo ("Duplicate", "Duplicate", "Editing", 0);
            info.addDefaultKeypress ('d', command);
            break;

        case deleteSelectionSetCommand:
            info.setInfo ("Delete selection set", "Delete selection set", "Editing", 0);
            info.addDefaultKeypress (juce::KeyPress::deleteKey, 0);
            break;

        default:
            break;
    }
}

// False tells the command system that the id was not handled here. The cases must match the ids in
// getAllCommands.
bool EditTreeBase::perform (const InvocationInfo& info)
{
    switch (info.commandID)
    {
        case juce::StandardApplicationCommandIDs::paste: paste();              return true;
        case duplicateCommand:                            duplicate();          return true;
        case deleteSelectionSetCommand:                   deleteSelectionSet(); return true;
        default:                                          return false;
    }
}

//==============================================================================
void EditTreeBase::idChanged (Comp::Component*, const juce::String&)
{
    // The new ID isn't passed along: updateVCOKey works the key out when the hop runs. The view
    // state is checked then too, since it may have gone in the meantime.
    auto refile = [] (EditTreeBase& item)
    {
        if (item.vco != nullptr)
            item.moveVCO (item.getVCOKeySuffix(), item.getVCOHost());
    };

    ViewHop::runOrPost (controller, self, refile);
}

void EditTreeBase::vcoWidthChanged (EditTreeVCO* changed)
{
    if (changed != nullptr)
        setItemWidth (changed->getWidth());
}

void EditTreeBase::vcoDeleted (EditTreeVCO* deleted)
{
    // Runs inside the view state's destructor, which holds its lock; leaving the list there works
    // because the lock is re-entrant.
    if (deleted != nullptr)
        deleted->removeListener (this);
}

//==============================================================================
void getAllEditTreeItems (juce::Component* c, juce::Array<EditTreeBase*>& out)
{
    if (auto* tree = dynamic_cast<juce::TreeView*> (c))
        collectSelected (tree->getRootItem(), out);
}

bool EditTreeBase::isLiveInModel (const Comp::Component* c)
{
    // Walks up the owners, testing for deletion before testing for the Model. A live object under
    // a deleted owner gives false, and so do null and a chain that ends without reaching a Model.
    for (; c != nullptr; c = c->getParent())
    {
        if (c->isDeleted())
            return false;

        if (dynamic_cast<const Model*> (c) != nullptr)
            return true;
    }

    return false;
}

EditTreeBase* EditTreeBase::findItemShowing (const Comp::Component* target)
{
    // The item is tested before its children, so a parent wins over a child showing the same
    // object.
    if (getSelectionComponent() == target)
        return this;

    const bool wasOpen = isOpen();

    if (! wasOpen)
        setOpen (true);

    // Siblings are searched from last to first: if rows 0 and 2 both show the target, row 2 is
    // returned. A hit returns before the closing step, which keeps the path to it open.
    for (int i = getNumSubItems(); --i >= 0;)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            if (auto* found = child->findItemShowing (target))
                return found;

    if (! wasOpen)
        setOpen (false);

    return nullptr;
}
