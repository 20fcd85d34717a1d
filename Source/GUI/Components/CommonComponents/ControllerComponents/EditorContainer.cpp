/*
 * Binds a canvas to a root node of the model and shows a handle for each node there that has a
 * type-tag string. Binding and model callbacks leave the handles alone and post a rebuild step,
 * which in turn posts the steps that empty, refill, place and fit the canvas. New handles wait in
 * the pending list until their own step moves them over, so clearing the old ones cannot destroy
 * them. The dragger, the lasso and Select All share one selection set, and a change in it repaints
 * the handles and is passed on to the editor controller's listeners.
 */
#include "EditorContainer.h"

#include "GUI/CellSize.h"
#include "GUI/EditCommandIds.h"
#include "Model/Address.h"
#include "Model/TypeTagString.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"
#include "GUI/XandrelColours.h"

namespace
{
    constexpr juce::uint32 canvasColour = XandrelColours::grey;

    // A position counts only when both coordinates are set: with x = 40 and y void the node is
    // treated as not placed yet. Zero is a real coordinate, not a missing one.
    std::optional<juce::Point<int>> storedPositionOf (Node& node)
    {
        const auto x = node.getPositionXValue().getValue();
        const auto y = node.getPositionYValue().getValue();

        if (x.isVoid() || x.isUndefined() || y.isVoid() || y.isUndefined())
            return std::nullopt;

        return juce::Point<int> (static_cast<int> (x), static_cast<int> (y));
    }

    // Parents come before their children. A node without type-tag strings is left out of the list,
    // but its children are still visited.
    void collectPreOrder (Node* node, std::vector<Node*>& nodes)
    {
        if (node == nullptr)
            return;

        if (node->getNumTypeTagStrings() > 0)
            nodes.push_back (node);

        // A sub-item that is not a Node becomes null in the cast, and the call returns at once,
        // skipping whatever is below it.
        for (int i = 0; i < node->getNumSubItems(); ++i)
            collectPreOrder (dynamic_cast<Node*> (node->getSubItem (i)), nodes);
    }
}

EditorContainer::EditorContainer (Controller* c, EditorController* e, GuiFactory* f)
    : EditorController::Listener (e),
      cellSize (cellSizeOf (c)),
      controller (c),
      factory (f),
      editorController (e),
      rebindHop (*c, [this]
      {
          // Binds again with whatever the references still hold. If the address is gone, the cast
          // gives null and setNodeAndAddress falls back to value mode 3.
          setNodeAndAddress (dynamic_cast<Node*> (node.get()), dynamic_cast<Address*> (address.get()), valueMode);
      })
{
    QEL_ASSERT_MESSAGE_THREAD();
    self = this;

    dragger.setConstrainToParent (true);
    dragger.setSnapping (true);
    // Handles snap to half cells: a cell size of 40 gives steps of 20.
    dragger.setSnapStep (cellSize / 2);
    dragger.setSnapEverySelectedItem (true);

    if (controller != nullptr)
        controller->addListener (this);

    selection.addChangeListener (this);
}

EditorContainer::~EditorContainer()
{
    if (controller != nullptr)
        controller->removeListener (this);

    // Needs the address reference, so the canvas leaves both listener lists while its members are
    // still alive.
    leaveAddress();

    // Whoever is the target now: a deleted canvas must never be one.
    if (auto* commands = getApplicationCommands())
        commands->setFirstCommandTarget (juce::JUCEApplication::getInstance());

    // The listener goes first, so that clearing the selection does not call back into a canvas
    // that is being destroyed.
    selection.removeChangeListener (this);
    selection.deselectAll();
    lasso.reset();
    removeAllHandles();
    pending.clear();
}

//==============================================================================
void EditorContainer::setNodeAndAddress (Node* n, Address* a, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    node = n;
    dragger.deselectAll();
    // Must run before the new address is stored, because it unregisters from the one the member
    // still holds.
    leaveAddress();
    address = a;
    // Without an address there are no instances to show, so the passed mode is ignored and 3 is
    // kept.
    valueMode = a != nullptr ? mode : 3;

    if (a != nullptr)
    {
        // The canvas is a listener of both kinds, and the casts choose which base is registered.
        // leaveAddress has to undo both.
        a->addListener (static_cast<Address::Listener*> (this));
        a->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    Node* root = nullptr;

    if (n != nullptr)
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        // An address decides the root by its own node; otherwise the root is searched upwards from
        // n. If n is null the root stays null, even with an address, and the rebuild leaves the
        // canvas empty.
        root = a != nullptr ? a->getNode() : ModelChecker::findRootNode (n);
    }

    setEnabled (n != nullptr);
    rootNode = root;
    // These raw pointers are for model callbacks on other threads, which compare them and do not
    // dereference them. They are set before the rebuild is posted; code on the message thread uses
    // the weak rootNode instead.
    boundNode = n;
    boundRoot = root;
    post (rebuildStep);
}

void EditorContainer::leaveAddress()
{
    if (auto* a = dynamic_cast<Address*> (address.get()))
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        a->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void EditorContainer::setEditMode (int mode)
{
    // Kept as well as passed on, because createHandle gives the stored mode to handles made later.
    editMode = mode;

    for (auto& handle : handles)
        handle->setEditMode (mode);
}

//==============================================================================
void EditorContainer::post (int step)
{
    if (controller == nullptr)
        return;

    // The step number is captured by value, while the canvas state is read only when the step
    // runs. A place step therefore uses the address bound at that time.
    ViewHop::post (*controller, self, [step] (EditorContainer& canvas)
    {
        switch (step)
        {
            case rebuildStep:   canvas.rebuild();                                                break;
            case removeAllStep: canvas.removeAllHandles();                                       break;
            case rearrangeStep: canvas.layoutHandles (FreeLayoutPlacement::Mode::rearrange);     break;
            case fitStep:       canvas.fitToContent();                                           break;
            case placeStep:
            {
                // For an address on a built-in root all boxes are arranged afresh. In other cases,
                // including no address, boxes with a stored position keep it and only the new ones
                // are placed.
                auto* a = dynamic_cast<Address*> (canvas.address.get());
                auto* n = a != nullptr ? a->getNode() : nullptr;
                canvas.layoutHandles (n != nullptr && n->isBuiltInRoot() ? FreeLayoutPlacement::Mode::rearrange
                                                                          : FreeLayoutPlacement::Mode::placeNew);
                break;
            }
            default: break;
        }
    });
}

void EditorContainer::postHandleStep (int step, NodeHandle* handle)
{
    if (controller == nullptr)
        return;

    // The handle may be deleted before its step runs; the SafePointer is then null and the step
    // does nothing.
    ViewHop::post (*controller, self, [step, target = juce::Component::SafePointer<NodeHandle> (handle)] (EditorContainer& canvas)
    {
        if (auto* h = target.getComponent())
        {
            if (step == addStep)
                canvas.addHandle (h);
            else if (step == removeStep)
                canvas.removeHandle (h);
        }
    });
}

void EditorContainer::rebuild()
{
    // Only queued here, so the old handles stay on screen while the new ones are made. If two
    // rebuilds are waiting, the first one's remove, add, place and fit steps all come before the
    // second one's, whose remove step then clears the first batch.
    post (removeAllStep);

    if (rootNode.get() != nullptr)
    {
        // Covers both the walk over the tree and createHandle, which reads the node's strings and
        // looks up instances.
        const juce::ScopedLock modelLock (controller->getModelLock());

        for (auto* n : shownNodes())
        {
            pending.push_back (createHandle (n));
            postHandleStep (addStep, pending.back().get());
        }
    }

    post (placeStep);
    post (fitStep);
}

// Reads the tree without locking; both callers, rebuild and layoutHandles, hold the model lock
// around it.
std::vector<Node*> EditorContainer::shownNodes() const
{
    std::vector<Node*> nodes;
    collectPreOrder (dynamic_cast<Node*> (rootNode.get()), nodes);
    return nodes;
}

// Makes a handle that is not yet a child of the canvas. A handle with no instance to show is still
// returned, but disabled, so the node keeps its box.
std::unique_ptr<NodeHandle> EditorContainer::createHandle (Node* n)
{
    auto handle = std::make_unique<NodeHandle> (controller, n, &dragger, editorController);
    auto* a = dynamic_cast<Address*> (address.get());

    if (valueMode == 3 || a == nullptr)
    {
        handle->setEnabled (false);
    }
    else
    {
        // Mode 1 looks for the source-side instance and mode 2 for the destination-side one, using
        // the node's first type-tag string. No checker, no string or no match gives null.
        const int direction = valueMode == 1 ? AddressInstance::sourceSide : AddressInstance::destinationSide;
        auto* checker = controller->getModelChecker();
        auto* instance = checker != nullptr && n->getNumTypeTagStrings() > 0
                             ? checker->findAddressInstanceOf (direction, a, n->getTypeTagString (0), n) : nullptr;

        if (instance != nullptr)
        {
            handle->getControllerBox().setAddressInstance (instance, valueMode);
            handle->layoutContents();
        }
        else
        {
            handle->setEnabled (false);
        }
    }

    handle->setEditMode (editMode);
    return handle;
}

void EditorContainer::addHandle (NodeHandle* handle)
{
    if (getNumHandles() >= maxHandles)
        return;

    // Ownership moves from pending to handles, so the pointer must be found in pending first. A
    // handle that is not there is ignored and so is never added twice.
    auto it = std::find_if (pending.begin(), pending.end(), [handle] (const auto& p) { return p.get() == handle; });

    if (it == pending.end())
        return;

    handles.push_back (std::move (*it));
    pending.erase (it);
    handle->addComponentListener (this);
    addAndMakeVisible (handle);
    handle->setBounds (handle->getBounds());
}

void EditorContainer::removeHandle (NodeHandle* handle)
{
    // Only a handle of this canvas: one a rebuild already deleted is not deleted again.
    auto it = std::find_if (handles.begin(), handles.end(), [handle] (const auto& h) { return h.get() == handle; });

    if (it == handles.end() || getNumHandles() <= minHandles)
        return;

    // The selection holds raw pointers, so the handle leaves it before being deleted. The erase
    // below destroys the handle, and the caller's pointer must not be used afterwards.
    selection.deselect (handle);
    handle->removeComponentListener (this);
    removeChildComponent (handle);
    handles.erase (it);
}

// Deletes the handles on the canvas but not the pending ones, which a rebuild has already made by
// the time this step runs.
void EditorContainer::removeAllHandles()
{
    // Comes first, because the selection would otherwise keep pointers to deleted handles.
    selection.deselectAll();

    for (auto& handle : handles)
    {
        handle->removeComponentListener (this);
        removeChildComponent (handle.get());
    }

    handles.clear();
}

// An index below zero or past the end gives null.
NodeHandle* EditorContainer::getHandle (int index) const
{
    return juce::isPositiveAndBelow (index, getNumHandles()) ? handles[static_cast<size_t> (index)].get() : nullptr;
}

NodeHandle* EditorContainer::getHandleFor (const Node* n) const
{
    for (auto& handle : handles)
        if (handle->getNode() == n)
            return handle.get();

    return nullptr;
}

//==============================================================================
void EditorContainer::layoutHandles (FreeLayoutPlacement::Mode mode)
{
    if (rootNode.get() == nullptr)
        return;

    // These two lists and the positions computed from them run in parallel: index i means the same
    // node in all three.
    std::vector<NodeHandle*> placed;
    std::vector<FreeLayoutPlacement::Box> boxes;

    {
        // The lock is needed only while the tree and the stored positions are read. The placing
        // below works on the copied sizes and positions.
        const juce::ScopedLock modelLock (controller->getModelLock());

        // A node whose handle is not on the canvas is skipped and takes no part in the placing.
        for (auto* n : shownNodes())
            if (auto* handle = getHandleFor (n))
            {
                placed.push_back (handle);
                boxes.push_back ({ { handle->getWidth(), handle->getHeight() }, storedPositionOf (*n) });
            }
    }

    const auto positions = FreeLayoutPlacement::place (boxes, mode, layoutArea, cellSize);

    for (size_t i = 0; i < placed.size(); ++i)
    {
        auto* handle = placed[i];
        const auto p = positions[i];
        auto* n = handle->getNode();

        // Rearranging writes a new position to each node; placing new boxes writes only where none
        // was stored. With A stored at (40, 20) and B without a position, placeNew writes B alone,
        // while rearrange writes both.
        if (n != nullptr && (mode == FreeLayoutPlacement::Mode::rearrange || ! boxes[i].stored.has_value()))
        {
            // Placing is not an edit: no undo step.
            n->setPositionX (p.x);
            n->setPositionY (p.y);

            // New boxes come to the front without taking the keyboard focus.
            if (mode == FreeLayoutPlacement::Mode::placeNew)
                handle->toFront (false);
        }

        // Moving a handle calls componentMovedOrResized, which fits the canvas at once unless a
        // drag is going on. The step posted below fits it again after the last box is in place.
        handle->setTopLeftPosition (p);
    }

    post (fitStep);
    // Lets the panel accept the next click on its rearrange button.
    rearrangePending = false;
}

void EditorContainer::fitToContent()
{
    // Starting at zero means that a canvas without handles takes the size of the viewport.
    int right = 0, bottom = 0;

    for (auto& handle : handles)
    {
        right = std::max (right, handle->getRight());
        bottom = std::max (bottom, handle->getBottom());
    }

    // The direct parent is the viewport's inner holder, so the viewport itself is one level
    // further up. Outside a viewport its size counts as zero.
    auto* parent = getParentComponent();
    auto* viewport = parent != nullptr ? parent->getParentComponent() : nullptr;
    const int vw = viewport != nullptr ? viewport->getWidth() : 0;
    const int vh = viewport != nullptr ? viewport->getHeight() : 0;
    // The canvas never gets smaller than the visible area: boxes reaching to 700 by 300 in a
    // viewport of 500 by 400 give 700 by 400.
    setSize (std::max (right, vw), std::max (bottom, vh));
}

//==============================================================================
void EditorContainer::findLassoItemsInArea (juce::Array<juce::Component*>& results, const juce::Rectangle<int>& area)
{
    // Touching the area is enough, a box need not lie inside it. An empty area, as from a press
    // without a drag, finds nothing.
    for (auto& handle : handles)
        if (! area.isEmpty() && ! handle->getBounds().isEmpty() && handle->getBounds().intersects (area))
            results.add (handle.get());
}

//==============================================================================
juce::ApplicationCommandTarget* EditorContainer::getNextCommandTarget()
{
    // Commands that perform declines go on to the nearest parent component that is a command
    // target.
    return findFirstTargetParentComponent();
}

void EditorContainer::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    namespace Ids = juce::StandardApplicationCommandIDs;
    commands.add (Ids::cut, Ids::copy, Ids::paste, EditCommandIds::duplicate, EditCommandIds::deleteSelectionSet, Ids::selectAll);
}

void EditorContainer::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    namespace Ids = juce::StandardApplicationCommandIDs;
    const auto command = juce::ModifierKeys::commandModifier;

    auto set = [&info] (const char* name, int key, juce::ModifierKeys mods)
    {
        info.setInfo (name, name, "Editing", 0);
        info.addDefaultKeypress (key, mods);
    };

    switch (id)
    {
        case Ids::cut:                           set ("Cut", 'x', command);          break;
        case Ids::copy:                          set ("Copy", 'c', command);         break;
        case Ids::paste:                         set ("Paste", 'v', command);        break;
        case Ids::selectAll:                     set ("Select All", 'a', command);   break;
        case EditCommandIds::duplicate:          set ("Duplicate", 'd', command);    break;
        case EditCommandIds::deleteSelectionSet: set ("Delete selection set", juce::KeyPress::deleteKey, {}); break;
        default: break;
    }
}

bool EditorContainer::perform (const InvocationInfo& info)
{
    if (info.commandID != juce::StandardApplicationCommandIDs::selectAll)
        return false;   // the canvas cuts, copies, pastes, duplicates and deletes nothing: the chain goes on

    // Adds to the present selection and does not replace it. The command counts as handled even
    // when there are no handles.
    for (auto& handle : handles)
        if (! selection.isSelected (handle.get()))
            selection.addToSelection (handle.get());

    return true;
}

//==============================================================================
bool EditorContainer::belongsToBoundNode (TypeTagString* tts) const
{
    // Goes up two levels, from the string to its list and on to the owner. A missing owner must be
    // ruled out, since it would equal the null boundNode of an unbound canvas.
    auto* list = tts != nullptr ? tts->getParent() : nullptr;
    auto* owner = list != nullptr ? list->getParent() : nullptr;
    return owner != nullptr && owner == boundNode.load();
}

void EditorContainer::typeTagStringAdded (Node* n, TypeTagString*, const juce::Array<Address*>&)
{
    if (n != nullptr && n == boundNode.load())
        post (rebuildStep);
}

void EditorContainer::typeTagStringMoved (TypeTagString* tts, int)
{
    if (belongsToBoundNode (tts))
        post (rebuildStep);
}

void EditorContainer::typeTagStringWillBeRemoved (TypeTagString* tts, const juce::Array<AddressInstance*>&)
{
    // Nothing is taken away here: the rebuild lists the nodes again in a later step, under the
    // model lock.
    if (belongsToBoundNode (tts))
        post (rebuildStep);
}

// Compares the root of the added node, not the node itself, with the bound root. While nothing is
// bound no node matches.
void EditorContainer::nodeAdded (Node* n, const juce::Array<Address*>&)
{
    // A node pasted or loaded with its strings gets its box, placed below the others.
    if (n != nullptr && boundRoot.load() != nullptr && ModelChecker::findRootNode (n) == boundRoot.load())
        post (rebuildStep);
}

//==============================================================================
void EditorContainer::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Only the selection is registered with this callback, so each handle is repainted to match
    // it.
    for (auto& handle : handles)
        handle->repaint();

    if (editorController != nullptr)
        editorController->callEditorStateChanged();
}

void EditorContainer::editorStateChanged()
{
    post (fitStep);
}

void EditorContainer::componentMovedOrResized (juce::Component&, bool, bool)
{
    // During a drag the canvas keeps its size. The fit resizes only the canvas, not the handles
    // this listens to, so it does not call itself again.
    if (! dragger.isDragStarted())
        fitToContent();
}

//==============================================================================
void EditorContainer::mouseEnter (const juce::MouseEvent&) { setMouseCursor (juce::MouseCursor::NormalCursor); }
void EditorContainer::mouseMove (const juce::MouseEvent&)  { setMouseCursor (juce::MouseCursor::NormalCursor); }

void EditorContainer::mouseDown (const juce::MouseEvent& e)
{
    // A press on the background makes this canvas the first to receive commands such as Select
    // All. The destructor hands that role back to the application.
    if (auto* commands = getApplicationCommands())
        commands->setFirstCommandTarget (this);

    lasso = std::make_unique<juce::LassoComponent<juce::Component*>>();
    // The lasso needs a parent before beginLasso, and it is added hidden because nothing has been
    // dragged yet.
    addChildComponent (*lasso);
    lasso->beginLasso (e, this);
}

void EditorContainer::mouseDrag (const juce::MouseEvent& e)
{
    if (lasso != nullptr)
        lasso->dragLasso (e);
}

void EditorContainer::mouseUp (const juce::MouseEvent& e)
{
    // A plain click on the background clears the selection. After a drag it stays, since the lasso
    // has just chosen it.
    if (! e.mods.isRightButtonDown() && ! e.mouseWasDraggedSinceMouseDown())
        dragger.deselectAll();

    if (lasso != nullptr)
    {
        lasso->endLasso();
        removeChildComponent (lasso.get());
        lasso.reset();
    }
}

void EditorContainer::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (canvasColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
}

void EditorContainer::resized()
{
    // Follows each change of size, including those made by fitToContent: a width of 700 gives the
    // range 0 to 700.
    positionRange = { 0, getWidth() };
}
