/*
 * Fills the instance tree of one address for one mapping entity and handles reordering by drag.
 * Opening the root builds the rows and closing it deletes them, so most model changes are answered
 * by closing and reopening instead of patching single rows. Notices pass through post() to
 * receiveChange() on the message thread, which sets reopenHop to do the opening later. Since the
 * tree shows one direction only, itemsDropped() has to translate places among the rows into places
 * in the address's full instance list.
 */
#include "Controller_AI_TV_Root.h"
#include "CTVA_VCO.h"
#include "Controller_AI_TV_AI.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/AddressInstance.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Program/Threading/ThreadChecks.h"

Controller_AI_TV_Root::Controller_AI_TV_Root (ControllerME* entity, Address* shown, Controller* c)
    : Controller_AI_TV_Item (c),
      controllerME (entity),
      address (shown),
      reopenHop (*c, [this] { setOpen (true); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    vcoKey = entity != nullptr ? entity->getName() : juce::String();

    if (shown != nullptr)
    {
        shown->addListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));
        listeningToAddress = true;
    }

    controller->addListener (static_cast<Controller::Listener*> (this));
}

Controller_AI_TV_Root::~Controller_AI_TV_Root()
{
    // Receiving stops before the hop is cancelled; the other way round, a late change could set
    // the hop again.
    stopReceiving();
    reopenHop.cancel();

    {
        // Keeps a deletion of the address on another thread from running between the flag test and
        // the removal of the listeners.
        const juce::ScopedLock modelLock (controller->getModelLock());
        stopListeningToAddress();
    }

    controller->removeListener (static_cast<Controller::Listener*> (this));

    // The tree gives up its root before the rows are deleted, so it no longer refers to items that
    // are going.
    if (auto* tree = getOwnerView())
        tree->setRootItem (nullptr);

    clearSubItems();
}

void Controller_AI_TV_Root::stopListeningToAddress()
{
    if (! std::exchange (listeningToAddress, false))
        return;

    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

//==============================================================================
void Controller_AI_TV_Root::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
    {
        // The test keeps an opening from adding a second set of rows to a root that is already
        // filled.
        if (getNumSubItems() == 0)
            buildRows();

        return;
    }

    if (getNumSubItems() > 0)
        clearSubItems();   // tells the tree when it has one
}

void Controller_AI_TV_Root::buildRows()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();
    auto* entity = controllerME.get();

    if (a == nullptr || entity == nullptr || a->getNode() == nullptr)
        return;

    // The strip's value mode, from its state at every build, also the first.
    const int mode = CTVA_VCO::findOrCreate (*a, *entity, controller).getSelectedValue();

    for (int i = 0; i < a->getNumAddressInstances(); ++i)
    {
        auto* instance = a->getAddressInstance (i);

        if (instance == nullptr)
            continue;

        // Direction and mode must agree. With instances source, destination, source and mode 0,
        // the rows stand for places 0 and 2 and are bound with 1; with mode 1 there is a single
        // row for place 1, bound with 2. Other modes give no rows.
        const int direction = instance->getDirection();

        if (direction == AddressInstance::sourceSide && mode == 0)
            addInstanceItem (instance, entity, 1);
        else if (direction == AddressInstance::destinationSide && mode == 1)
            addInstanceItem (instance, entity, 2);
    }
}

void Controller_AI_TV_Root::addInstanceItem (AddressInstance* instance, ControllerME* entity, int bindingMode)
{
    // Rows added to a closed root would stay there, and the next opening would find it filled and
    // skip buildRows().
    if (! isOpen() || instance == nullptr)
        return;

    auto* item = new Controller_AI_TV_AI (instance, entity, controller, bindingMode);
    // The item follows its view state before it joins the tree; from addSubItem() on, the tree
    // item owns it.
    item->attachVCO();
    addSubItem (item);
    item->setOpen (true);
}

//==============================================================================
bool Controller_AI_TV_Root::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* tree = getOwnerView();
    return tree != nullptr && details.sourceComponent.get() == tree;
}

// Turns a drop between shown rows into a place in the full list; -1 means that the dragged row is
// unknown. Take rows at places 0, 2 and 5 with the first one dragged: insertIndex 1 returns 0
// unchanged, insertIndex 2 asks for the place before 5, and insertIndex 3, past the last row, for
// the place before 6.
int Controller_AI_TV_Root::targetIndexForDrop (const juce::Array<int>& shownPositions, int from, int insertIndex)
{
    const int numShown = shownPositions.size();

    if (! juce::isPositiveAndBelow (from, numShown))
        return -1;

    const int position = shownPositions[from];

    // Dropped onto its own place: nothing moves, not even past hidden instances.
    if (insertIndex == from || insertIndex == from + 1)
        return position;

    const int before = juce::isPositiveAndBelow (insertIndex, numShown) ? shownPositions[insertIndex]
                                                                       : shownPositions[numShown - 1] + 1;
    return DropPlacement::indexFor (position, before);
}

void Controller_AI_TV_Root::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    if (items.size() != 1)
        return;

    auto* row = dynamic_cast<Controller_AI_TV_AI*> (items.getFirst());

    // Only a direct child of this root has a place in the list that is reordered here.
    if (row == nullptr || row->getParentItem() != this)
        return;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();
        auto* instance = row->getInstance();
        auto* list = a != nullptr ? a->getAddressInstanceList() : nullptr;

        if (instance == nullptr || list == nullptr)
            return;

        // The tree shows one direction: its rows' places in the address's full list.
        juce::Array<int> shownPositions;
        // Becomes the row's index among the shown rows; it is taken before the row's own place is
        // added, so the size equals that index.
        int from = -1;

        for (int i = 0; i < getNumSubItems(); ++i)
        {
            auto* shown = dynamic_cast<Controller_AI_TV_AI*> (getSubItem (i));

            if (shown == row)
                from = shownPositions.size();

            shownPositions.add (shown != nullptr ? list->indexOfChild (shown->getInstance()) : -1);
        }

        // A row whose instance has left the list makes the other places unreliable for the
        // calculation, so the drop is given up.
        if (shownPositions.contains (-1))
            return;

        const int target = targetIndexForDrop (shownPositions, from, insertIndex);

        // Skips the move when there is no target or the instance already stands there.
        if (target >= 0 && target != list->indexOfChild (instance))
            a->moveAddressInstance (instance, target);

        controller->markDocumentChanged();
    }

    treeHasChanged();
}

//==============================================================================
void Controller_AI_TV_Root::post (CAITVR_Message kind)
{
    // Only the kind travels, as the code receiveChange() gets; the payload stays empty.
    ViewHop::post (*controller, this, {}, kind);
}

void Controller_AI_TV_Root::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Closing deletes the rows, so the later opening builds them from the model as it is then. A
    // replaced location leaves the rows in place, and reopening a root that is still open adds
    // none.
    if (code != locationReplacedKind)
        setOpen (false);

    // Later: by then a removal is over, so the instance it takes is gone from the list.
    reopenHop.set();
}

// This handler and those down to typeTagWillBeRemoved() ignore their arguments and only post,
// leaving all work on the tree to the message thread.
void Controller_AI_TV_Root::addressNodeChanged (Address*)                 { post (nodeReplacedKind); }
void Controller_AI_TV_Root::addressLocationChanged (Address*)             { post (locationReplacedKind); }
void Controller_AI_TV_Root::addressInstanceAdded (AddressInstance*)       { post (instanceAddedKind); }
void Controller_AI_TV_Root::addressInstanceWillBeRemoved (AddressInstance*) { post (instanceRemovedKind); }
void Controller_AI_TV_Root::nodeRemoved (const juce::String&)             { post (nodeRemovedKind); }
void Controller_AI_TV_Root::typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) { post (typeTagStringAddedKind); }
void Controller_AI_TV_Root::typeTagAdded (TypeTag*, const juce::Array<AddressInstance*>&)          { post (typeTagAddedKind); }
void Controller_AI_TV_Root::typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&)  { post (typeTagWillBeRemovedKind); }

void Controller_AI_TV_Root::nodeAdded (Node*, const juce::Array<Address*>& addresses)
{
    // The listener's own pointer: compared only, never followed here.
    if (auto* a = address.get(); a != nullptr && addresses.contains (a))
        post (nodeAddedKind);
}

// Only the address matters here, as each row watches its own instance. Once the address is gone,
// the weak reference is null and buildRows() leaves the root empty.
void Controller_AI_TV_Root::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component != nullptr && component == static_cast<Comp::Component*> (address.get()))
        stopListeningToAddress();
}
