/*
 * Shows a timeline lane's keyframes as handles and carries out selecting, lassoing, cutting,
 * copying and pasting on them. The handles vector owns the handles and keeps them in x order,
 * while the component tree merely displays them. Lane and transport callbacks store a value or set
 * a hop, or post a call with weak references, and the layout, selection and window updates happen
 * when that runs. Edits go the other way: a paste performs commands on the model, and the lane's
 * callbacks then bring the view up to date.
 */
#include "KeyframeLaneComponent.h"

#include "GUI/Components/TimelineWindow/HandleComponents/KeyframeHandleComponent.h"
#include "TimelineEditCommands.h"

#include "GUI/CellSize.h"
#include "GUI/EditCommandIds.h"
#include "GUI/XandrelColours.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/KeyframeBase.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteKeyframe.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

#include <algorithm>

namespace
{
    // Called from the constructor's initialisers, before the controller member is set, so it takes
    // the pointer as an argument. A null controller or model gives null.
    GlobalTransport* transportOf (Controller* c)
    {
        auto* model = c != nullptr ? c->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }
}

KeyframeLaneComponent::KeyframeLaneComponent (Controller* c, TimelineLane* l, TimelineWindowController* wc)
    : TimelineWindowController::Listener (wc),
      GlobalTransport::Listener (transportOf (c)),
      PopUpMenuHost (c),
      controller (c),
      lane (l),
      cellSize (cellSizeOf (c)),
      end (transportOf (c) != nullptr ? transportOf (c)->getTotalDuration() : 0),
      dragger (selection, c, TimelinesDragger::byPosition),
      layoutHop (*c, [this] { layoutHandles(); }),
      repaintHop (*c, [this] { repaint(); }),
      selectionHop (*c, [this] { selectionWasChanged(); }),
      playHop (*c, [this] { onPlayStateChanged(); }),
      recordHop (*c, [this] { onRecordingStateChanged(); }),
      durationHop (*c, [this] { applyDuration(); }),
      removedHop (*c, [this]
      {
          // Dropping the removed keyframe from the selection comes first, so that the window is
          // told only after this lane's selection is up to date.
          liveSelection();
          postLayout();

          if (auto* w = getWindowController())
              w->notifyKeyframesRemoved();
      }),
      gridHop (*c, [this] { dragger.setSnapStep (pendingGridStep.load()); })
{
    // The predicate holds a weak reference to the lane instead of this. Once the lane is gone no
    // item belongs; the explicit null test stops a keyframe without a lane from matching a lane
    // that no longer exists.
    juce::WeakReference<Comp::Component> laneReference (l);
    selection.setBelongs ([laneReference] (TimelinesDraggable* item)
    {
        auto* keyframe = dynamic_cast<KeyframeBase*> (item);
        return keyframe != nullptr && ! keyframe->isRemoved() && laneReference.get() != nullptr
               && keyframe->getTimelineLane() == laneReference.get();
    });
    selection.setOnChange ([this] { selectionHop.set(); });

    // Sets the first snap step; later ones come through gridValueChanged.
    if (auto* t = getTransport())
        dragger.setSnapStep (static_cast<juce::int64> (t->getGridValue().getValue()));

    if (l != nullptr)
    {
        // Registers twice: for the lane's deletion and for its keyframe changes. The casts choose
        // the base whose pointer is stored, so removal has to use the same casts.
        l->Comp::Component::addListener (static_cast<GlobalTransport::Listener*> (this));
        l->addListener (static_cast<TimelineLane::Listener*> (this));
    }

    if (auto* commands = TimelineEditCommands::getManager (c))
        commands->registerAllCommandsForTarget (this);

    // The first handles are made in one pass once the lane has its size.
    ViewHop::post (*c, juce::WeakReference<KeyframeLaneComponent> (this), [] (KeyframeLaneComponent& self)
    {
        // Posting also matters for createHandle: it is virtual, and a call from this constructor
        // would not reach a subclass's override. The build must come before the layout, which
        // works on existing handles.
        self.buildHandles();
        self.layoutHandles();
    });
}

KeyframeLaneComponent::~KeyframeLaneComponent()
{
    if (auto* l = getLane())
    {
        l->removeListener (static_cast<TimelineLane::Listener*> (this));
        l->Comp::Component::removeListener (static_cast<GlobalTransport::Listener*> (this));
    }

    detachFromTransport();
    // The callback captures this, so it is cleared before the lasso and handles are taken down.
    selection.setOnChange (nullptr);
    lasso.reset();
    // removeAllChildren detaches without deleting; the handles are destroyed by the clear that
    // follows.
    removeAllChildren();
    handles.clear();
    TimelineEditCommands::releaseFirstTarget (controller, this);
    // Turns the weak references held by posted calls to null, so a call that is still waiting does
    // not find a half-destroyed component.
    masterReference.clear();
}

TimelineLane* KeyframeLaneComponent::getLane() const
{
    return dynamic_cast<TimelineLane*> (lane.get());
}

// Use this instead of the plain member wherever the selected items are read, since they may have
// gone since they were selected.
TimelinesSelection& KeyframeLaneComponent::liveSelection()
{
    selection.dropGone();
    return selection;
}

KeyframeHandleComponent* KeyframeLaneComponent::getHandle (int index) const
{
    return juce::isPositiveAndBelow (index, getNumHandles()) ? handles[(size_t) index].get() : nullptr;
}

int KeyframeLaneComponent::indexOfHandle (const KeyframeHandleComponent* handle) const
{
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].get() == handle)
            return (int) i;

    return -1;
}

KeyframeHandleComponent* KeyframeLaneComponent::findHandleFor (const KeyframeBase* keyframe) const
{
    // A null keyframe matches nothing, not even a handle whose own keyframe is gone.
    for (auto& h : handles)
        if (keyframe != nullptr && h->getKeyframe() == keyframe)
            return h.get();

    return nullptr;
}

//==============================================================================
juce::int64 KeyframeLaneComponent::getTimeForX (int x, int width) const
{
    // A negative width stands for the component's own width.
    const auto w = width < 0 ? getWidth() : width;

    if (w <= 0)
        return start;

    // With start 0, end 10000 and width 500, x 125 gives 2500. The division is done in double, as
    // an integer one would lose the fraction.
    return start + (juce::int64) ((double) (end - start) * ((double) x / (double) w));
}

int KeyframeLaneComponent::getXForTime (juce::int64 t, int width) const
{
    // end can be changed by totalDurationChanged in the meantime, so it is read once and the check
    // and the division use the same value.
    const auto e = end.load();

    if (e <= start)
        return 0;

    // The inverse of getTimeForX, cut down to whole pixels: with start 0, end 10000 and width 500,
    // time 3333 lands on 166, which converts back to 3320. A round trip can therefore lose a
    // little time.
    return (int) ((double) (clampTime (t) - start) / (double) (e - start) * (double) width);
}

std::unique_ptr<KeyframeHandleComponent> KeyframeLaneComponent::createHandle (KeyframeBase* keyframe)
{
    auto handle = std::make_unique<KeyframeHandleComponent> (controller, keyframe, &dragger, getWindowController());
    handle->setName ("KeyframeHandleComponent");
    return handle;
}

void KeyframeLaneComponent::addHandle (int x, std::unique_ptr<KeyframeHandleComponent> handle)
{
    // A refused handle is destroyed on return, as the parameter owns it. Callers must not use a
    // raw pointer to it afterwards without testing the limit themselves.
    if (handle == nullptr || getNumHandles() >= maxHandles)
        return;

    // Looks for the first handle strictly to the right, so an equal x goes behind the ones already
    // there: with handles at 10, 40 and 40, a new one at 40 gets index 3. The index is worked out
    // before the insert, which invalidates the iterator.
    auto at = std::find_if (handles.begin(), handles.end(), [x] (auto& h) { return h->getX() > x; });
    const auto b = (int) std::distance (handles.begin(), at);
    auto* h = handle.get();
    addAndMakeVisible (h);
    handles.insert (at, std::move (handle));
    // The flag is up just for this setBounds, which calls moved and resized directly, and marks
    // the change as layout.
    h->layoutInProgress = true;
    h->setBounds (x, h->getRowY (b), h->getWidth(), h->getHeight());
    h->layoutInProgress = false;
}

void KeyframeLaneComponent::removeHandle (KeyframeHandleComponent* handle)
{
    const auto i = indexOfHandle (handle);

    if (i < 0)
        return;

    // Detached first, because the erase destroys the handle. The caller's pointer is dead after
    // this call.
    removeChildComponent (handle);
    handles.erase (handles.begin() + i);
}

void KeyframeLaneComponent::buildHandles()
{
    // The first build runs once; a second call would add every handle again.
    if (! initialBuildPending)
        return;

    initialBuildPending = false;

    if (auto* l = getLane())
        for (auto* keyframe : l->getKeyframes())
            addHandle (getXForTime (keyframe->getTime(), getWidth()), createHandle (keyframe));
}

void KeyframeLaneComponent::postLayout()
{
    layoutHop.set();
}

void KeyframeLaneComponent::layoutHandles()
{
    // During a drag the offsets are captured against the first handle before updatePosition is
    // called on the handles.
    if (! handles.empty())
        if (auto* w = getWindowController(); w != nullptr && w->isDragging())
            dragger.captureSelectionOffsets (*handles.front());

    for (int i = 0; i < getNumHandles(); ++i)
        handles[(size_t) i]->updatePosition (i);

    // A second pass, so that a width which depends on a neighbour's position sees the new one.
    for (int i = 0; i < getNumHandles(); ++i)
        handles[(size_t) i]->updateWidth (i);
}

void KeyframeLaneComponent::moveHandle (KeyframeBase* keyframe)
{
    auto* handle = findHandleFor (keyframe);

    if (handle == nullptr || keyframe == nullptr)
        return;

    auto* w = getWindowController();

    // During a drag the order is left as it is, so handle indexes do not change under the mouse.
    // Otherwise handles are sorted by their keyframe's sort value, equal ones keep their order,
    // and a handle without a keyframe counts as 0.
    if (w == nullptr || ! w->isDragging())
        std::stable_sort (handles.begin(), handles.end(), [] (auto& a, auto& b)
        {
            auto* ka = a->getKeyframe();
            auto* kb = b->getKeyframe();
            return (ka != nullptr ? ka->getSortValue() : 0.0f) < (kb != nullptr ? kb->getSortValue() : 0.0f);
        });

    // Looked up after the sort, which may have moved the handle to another index and so to another
    // row.
    const auto a = indexOfHandle (handle);
    const auto x = handle->getXForTime (keyframe->getTime());

    // A difference of one pixel is ignored: a handle at 100 stays there for x 101 and moves for
    // 102.
    if (std::abs (x - handle->getX()) > 1)
    {
        handle->layoutInProgress = true;
        handle->setBounds (x, handle->getRowY (a), handle->getWidth(), handle->getHeight());
        handle->layoutInProgress = false;
    }

    // All widths are updated, as the sort may have given other handles a new index too.
    for (int i = 0; i < getNumHandles(); ++i)
        handles[(size_t) i]->updateWidth (i);

    if (w != nullptr)
        w->notifyKeyframesMoved();
}

// Discards the handles and makes new ones for the visible keyframes and one neighbour on either
// side, or none at all when they would be too dense.
void KeyframeLaneComponent::rebuildVisibleHandles()
{
    removeAllChildren();
    handles.clear();

    auto* l = getLane();
    auto* outer = getLaneComponent();
    const auto visible = getVisibleArea();
    std::vector<KeyframeBase*> shown;

    if (l != nullptr && outer != nullptr)
    {
        const auto keyframes = l->getKeyframes();
        int first = -1, last = -1;

        // first and last end up as the outermost visible indexes. With six keyframes and 2 to 4
        // visible, the steps below collect 1 to 5. If none is visible both stay -1 and nothing is
        // collected.
        for (int i = 0; i < keyframes.size(); ++i)
        {
            const auto x = outer->getXForTime (keyframes[i]->getTime(), outer->getWidth());

            if (x >= visible.getX() && x <= visible.getRight())
            {
                if (first < 0)
                    first = i;

                last = i;
            }
        }

        if (first > 0)
            shown.push_back (keyframes[first - 1]);

        for (int i = first; first >= 0 && i <= last; ++i)
            shown.push_back (keyframes[i]);

        if (last >= 0 && last + 1 < keyframes.size())
            shown.push_back (keyframes[last + 1]);
    }

    // Dense means at least one keyframe per four pixels: on 100 visible pixels 25 are too many and
    // 24 are not. An area without width counts as dense, which also avoids dividing by zero.
    const bool dense = visible.getWidth() <= 0 || (double) shown.size() / (double) visible.getWidth() >= 0.25;

    // paint depends on this flag alone, so a repaint is needed just when it flips.
    if (dense != tooManyKeys)
        repaint();

    tooManyKeys = dense;

    if (! dense)
        for (auto* keyframe : shown)
            addHandle (getXForTime (keyframe->getTime(), getWidth()), createHandle (keyframe));

    postLayout();
}

juce::Rectangle<int> KeyframeLaneComponent::getVisibleArea() const
{
    // Clipped by every parent, a viewport's among them.
    auto area = getLocalBounds();

    // Each parent's bounds are converted to this component's coordinates before the intersection.
    // A lane 1000 wide in a viewport that shows 300 of it yields an area 300 wide.
    for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
        area = area.getIntersection (getLocalArea (p, p->getLocalBounds()));

    return area;
}

//==============================================================================
void KeyframeLaneComponent::paint (juce::Graphics& g)
{
    if (! tooManyKeys)
        return;

    g.setColour (juce::Colour (XandrelColours::white));

    if (auto* settings = controller->getSettingsModel())
        g.setFont (settings->getPlainFont());

    g.drawFittedText ("Too many keys - zoom in to see them", getLocalBounds(), juce::Justification::centred, 1, 1.0f);
}

void KeyframeLaneComponent::resized()
{
    layoutHandles();
}

void KeyframeLaneComponent::mouseMove (const juce::MouseEvent&)  { setMouseCursor (juce::MouseCursor::NormalCursor); }
void KeyframeLaneComponent::mouseEnter (const juce::MouseEvent&) { setMouseCursor (juce::MouseCursor::NormalCursor); }

void KeyframeLaneComponent::mouseDown (const juce::MouseEvent& event)
{
    // Edit commands go to the first target, so a press here makes this the lane they act on.
    TimelineEditCommands::makeFirstTarget (controller, this);
    liveSelection();
    draggedSincePress = false;
    lasso = std::make_unique<juce::LassoComponent<TimelinesDraggable*>>();
    // The lasso becomes a child before it begins, as JUCE draws it in, and measures it against,
    // its parent.
    addChildComponent (*lasso);
    lasso->beginLasso (event.getEventRelativeTo (this), this);
}

void KeyframeLaneComponent::mouseDrag (const juce::MouseEvent& event)
{
    // Stays set for the rest of the press, so a drag that returns to its starting point is still
    // no click.
    if (event.getDistanceFromDragStart() > 0)
        draggedSincePress = true;

    if (lasso != nullptr)
        lasso->dragLasso (event.getEventRelativeTo (this));
}

void KeyframeLaneComponent::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
    {
        auto* mapped = getLaneComponent();
        // The time is taken from where the press began and kept in pasteTime, because paste runs
        // later, when the menu item is chosen. The early return leaves the selection intact for
        // the menu's commands.
        const auto x = juce::roundToInt (event.getEventRelativeTo (this).getMouseDownPosition().x);
        pasteTime = mapped != nullptr ? mapped->getTimeForX (x, -1) : getTimeForX (x, -1);
        finishLasso();
        showPopupMenu();
        return;
    }

    // A plain click clears the selection; after a drag it holds what the lasso caught.
    if (! draggedSincePress)
        selection.deselectAll();

    finishLasso();
}

void KeyframeLaneComponent::finishLasso()
{
    // Does nothing without a lasso, for instance on a second call.
    if (lasso == nullptr)
        return;

    lasso->endLasso();
    removeChildComponent (lasso.get());
    lasso.reset();
}

void KeyframeLaneComponent::findLassoItemsInArea (juce::Array<TimelinesDraggable*>& items,
                                                  const juce::Rectangle<int>& area)
{
    // A lasso without width or height catches nothing, so a purely horizontal drag selects no
    // handle.
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    for (auto& h : handles)
        if (h->getBounds().intersects (area))
            if (auto* draggable = h->getDraggable())
                items.add (draggable);
}

void KeyframeLaneComponent::selectionWasChanged()
{
    if (auto* w = getWindowController())
    {
        w->notifySelectionChanged();
        w->showSelection();
    }
}

void KeyframeLaneComponent::selectAllKeyframes()
{
    liveSelection();

    // Works through the handles, so keyframes that have none, as when there are too many to show,
    // are not selected.
    for (auto& h : handles)
        if (auto* draggable = h->getDraggable())
            if (! selection.isSelected (draggable))
                selection.addToSelection (draggable);
}

// A cut deletes nothing at this point. It just records the mode, and pasteItem deletes the
// originals when the paste takes place.
void KeyframeLaneComponent::storeClipboard (int clipboardMode, int kind)
{
    if (auto* w = getWindowController())
    {
        w->storeSelection (liveSelection());
        w->setClipboardKind (kind);
        w->setClipboardMode (clipboardMode);
    }
}

//==============================================================================
juce::ApplicationCommandTarget* KeyframeLaneComponent::getNextCommandTarget()
{
    // Commands this lane does not perform are offered to the nearest parent that is a command
    // target.
    return findFirstTargetParentComponent();
}

void KeyframeLaneComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    TimelineEditCommands::getAllCommands (commands);
}

void KeyframeLaneComponent::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    TimelineEditCommands::getCommandInfo (id, info);
}

bool KeyframeLaneComponent::perform (const InvocationInfo& info)
{
    switch (info.commandID)
    {
        case juce::StandardApplicationCommandIDs::cut:
        case juce::StandardApplicationCommandIDs::copy:
            storeClipboard (info.commandID == juce::StandardApplicationCommandIDs::cut
                                ? TimelineWindowController::cut : TimelineWindowController::copied,
                            getKeyframeKind());
            repaint();
            return true;
        case juce::StandardApplicationCommandIDs::paste:
            pasteAtPlayhead();
            return true;
        case juce::StandardApplicationCommandIDs::selectAll:
            selectAllKeyframes();
            return true;
        case EditCommandIds::duplicate:
            duplicate();
            return true;
        case EditCommandIds::deleteSelectionSet:
            // Reports the command as handled even without a window controller, so it does not
            // travel on to a parent.
            if (auto* w = getWindowController())
                w->deleteSelection();
            return true;
        default:
            return false;
    }
}

bool KeyframeLaneComponent::canPaste()
{
    auto* w = getWindowController();
    // The second test matters for a lane whose own kind is noKeyframes: an empty or used-up
    // clipboard would otherwise match it.
    return w != nullptr && w->getClipboardKind() == getKeyframeKind()
           && w->getClipboardKind() != TimelineWindowController::noKeyframes;
}

void KeyframeLaneComponent::paste()
{
    // Uses the time stored by the last popup click, unlike the paste command, which uses the
    // playhead.
    pasteAt (pasteTime);
}

bool KeyframeLaneComponent::pasteAtPlayhead()
{
    auto* t = getTransport();
    return t != nullptr && pasteAt (static_cast<juce::int64> (t->getCurrentTimeValue().getValue()));
}

bool KeyframeLaneComponent::pasteAt (juce::int64 time)
{
    auto* w = getWindowController();

    if (w == nullptr || ! canPaste())
        return false;

    // One commit before the loop and none inside it, so the items, and the deletions of a cut, are
    // not separated by a commit.
    if (! w->getStoredSelection().isEmpty())
        controller->getCommandManager().commit();

    // A copy of the list: pasting a cut deletes keyframes the clipboard holds.
    const auto stored = w->getStoredSelection();

    for (auto& item : stored)
        pasteKeyframe (item.get(), time);

    // A cut pastes once.
    if (w->getClipboardMode() == TimelineWindowController::cut)
        w->setClipboardKind (TimelineWindowController::noKeyframes);

    // True means that the paste was allowed and attempted; the results of the single items are not
    // counted.
    return true;
}

bool KeyframeLaneComponent::pasteItem (KeyframeBase* item, juce::int64 time, const MakeKeyframe& make)
{
    auto* w = getWindowController();
    auto* target = getLane();

    if (w == nullptr || item == nullptr || target == nullptr)
        return false;

    const auto mode = w->getClipboardMode();

    if (mode != TimelineWindowController::cut && mode != TimelineWindowController::copied)
        return false;

    // Shifts the item by the distance from the start of the clipboard's range. If that starts at
    // 1000, items at 1000 and 1500 pasted at 4000 land on 4000 and 4500, which keeps their
    // spacing.
    const auto newTime = item->getTime() + time - w->getClipboardTimeRange().first;
    auto& commands = controller->getCommandManager();

    // Deletes from the item's own lane, which need not be the target. The function called next may
    // still read the item, as the clip lane's does, so the delete command has to leave the object
    // alive.
    if (mode == TimelineWindowController::cut)
        commands.perform (std::make_unique<DeleteKeyframe> (controller, item, item->getTimelineLane()));

    commands.perform (make (newTime, *target));
    return true;
}

void KeyframeLaneComponent::duplicate()
{
    if (auto* w = getWindowController())
        w->duplicateSelection (liveSelection(), getKeyframeKind(), cellSize, this);
}

//==============================================================================
void KeyframeLaneComponent::keyframeAdded (KeyframeBase*)
{
    // Makes no handle; it tells the window and asks for a repaint. The weak reference covers a
    // component deleted before the call runs.
    ViewHop::post (*controller, juce::WeakReference<KeyframeLaneComponent> (this), [] (KeyframeLaneComponent& self)
    {
        if (auto* w = self.getWindowController())
            w->notifyKeyframesAdded();

        self.postRepaint();
    });
}

void KeyframeLaneComponent::addHandleInClip (KeyframeBase* keyframe)
{
    // Recorded keyframes wait for the next rebuild.
    if (auto* t = getTransport(); t != nullptr && t->isRecording())
        return;

    // The qualified name bypasses virtual dispatch, so a subclass can call this method from its
    // own keyframeAdded without recursing.
    KeyframeLaneComponent::keyframeAdded (keyframe);
    juce::WeakReference<KeyframeBase> added (keyframe);
    ViewHop::post (*controller, juce::WeakReference<KeyframeLaneComponent> (this), [added] (KeyframeLaneComponent& self)
    {
        auto* k = added.get();

        // Everything is tested again because the lane may have changed since the post: the
        // keyframe can be gone, removed or in another lane, and a rebuild may already have given
        // it a handle.
        if (k == nullptr || self.tooManyKeys || k->isRemoved() || k->getTimelineLane() != self.getLane()
            || self.findHandleFor (k) != nullptr)
            return;

        auto* outer = self.getLaneComponent();
        const auto x = outer != nullptr ? outer->getXForTime (k->getTime(), outer->getWidth()) : 0;
        self.addHandle (x, self.createHandle (k));
        self.postLayout();
    });
}

void KeyframeLaneComponent::keyframeMoved (KeyframeBase* keyframe, int)
{
    // The keyframe may be deleted before the posted call runs, so a weak reference travels with it
    // instead of the raw pointer.
    juce::WeakReference<KeyframeBase> moved (keyframe);
    ViewHop::post (*controller, juce::WeakReference<KeyframeLaneComponent> (this), [moved] (KeyframeLaneComponent& self)
    {
        if (auto* k = moved.get())
            self.moveHandle (k);
    });
}

void KeyframeLaneComponent::keyframeWillBeRemoved (KeyframeBase*)
{
    // The selection drops it in the hop, once the lane no longer holds it.
    removedHop.set();
}

void KeyframeLaneComponent::keyframeRemoved()
{
    // Sets the same hop as the notice before the removal, so the clean-up is requested again once
    // the keyframe is out of the lane.
    removedHop.set();
}

void KeyframeLaneComponent::totalDurationChanged (juce::int64 ms)
{
    // Stored before the hop is set, so the layout that follows already computes with the new end.
    end = ms;
    durationHop.set();
}

void KeyframeLaneComponent::applyDuration()
{
    layoutHandles();
}

void KeyframeLaneComponent::gridValueChanged (juce::int64 step)
{
    // The dragger is left alone here; the hop's function reads the stored step and hands it over.
    pendingGridStep = step;
    gridHop.set();
}

void KeyframeLaneComponent::willBeDeleted (Comp::Component* component)
{
    // Handles the lane's deletion by unregistering while the lane can still be reached. It returns
    // early so that the transport listener, which deals with other components, is not given the
    // lane.
    if (component != nullptr && component == lane.get())
    {
        if (auto* l = getLane())
        {
            l->removeListener (static_cast<TimelineLane::Listener*> (this));
            l->Comp::Component::removeListener (static_cast<GlobalTransport::Listener*> (this));
        }

        return;
    }

    GlobalTransport::Listener::willBeDeleted (component);
}
