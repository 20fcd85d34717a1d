/*
 * Places one keyframe on its lane, drags it and runs edit commands on the lane's selection. Layout
 * flows from the model: updatePosition() and updateWidth() turn times into bounds while
 * layoutInProgress is set, which lets moved() tell a layout from a drag. A gesture starts in
 * mouseDown(), which records start times, goes through the dragger in mouseDrag(), and ends in
 * mouseUp(), which compares times and files the undo step. The keyframe is held weakly and the
 * lane is looked up through the parent, so either can be null at a call.
 */
#include "KeyframeHandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/KeyframeLaneComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TimelineEditCommands.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/TimelinesDragger.h"
#include "GUI/EditCommandIds.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/Controller.h"

// minWidth must stay declared before currentWidth and maxWidth, which are computed from it. With a
// cell of 40 the handle ranges from 40 to 160 pixels, and narrower only where the next keyframe is
// close.
KeyframeHandleComponent::KeyframeHandleComponent (Controller* c, KeyframeBase* k, TimelinesDragger* d,
                                                  TimelineWindowController* wc)
    : TimelinesDraggableComponent (k),
      TimelineWindowController::Listener (wc),
      PopUpMenuHost (c),
      controller (c),
      keyframe (k),
      dragger (d),
      minWidth (cellSizeOf (c)),
      currentWidth (minWidth),
      maxWidth (4 * minWidth),
      repaintHop (*c, [this] { repaint(); })
{
    setSize (maxWidth, minWidth);
    // Inside a constructor this virtual call reaches only this class's version. A derived class
    // calls its own again from its constructor, and the listening flag keeps the keyframe from
    // being registered twice.
    startListening();

    if (auto* commands = TimelineEditCommands::getManager (c))
        commands->registerAllCommandsForTarget (this);

    repaintHop.set();
}

KeyframeHandleComponent::~KeyframeHandleComponent()
{
    // Overrides are out of reach here, so a derived class that listens to more must stop in its
    // own destructor. This call then finds the flag already cleared.
    stopListening();
    TimelineEditCommands::releaseFirstTarget (controller, this);
    // Cleared by hand so that weak references to the handle read null before its members and bases
    // are destroyed.
    masterReference.clear();
}

// Null while the handle has no parent, or sits in a parent of another type.
KeyframeLaneComponent* KeyframeHandleComponent::getLane() const
{
    return dynamic_cast<KeyframeLaneComponent*> (getParentComponent());
}

bool KeyframeHandleComponent::isSelected() const
{
    auto* lane = getLane();
    auto* k = keyframe.get();
    return lane != nullptr && k != nullptr && lane->liveSelection().isSelected (k);
}

juce::Colour KeyframeHandleComponent::darkenedForCut (juce::Colour fill)
{
    // The cast drops the fraction: 255 gives 145 and 128 gives 73.
    auto darken = [] (juce::uint8 c) { return (juce::uint8) (int) (c * 0.5714286); };
    return juce::Colour (darken (fill.getRed()), darken (fill.getGreen()), darken (fill.getBlue()), fill.getAlpha());
}

bool KeyframeHandleComponent::isInCutClipboard() const
{
    auto* w = getWindowController();
    auto* k = keyframe.get();

    // Only a cut counts. A copied selection leaves its keyframes looking as before.
    if (w == nullptr || k == nullptr || w->getClipboardMode() != TimelineWindowController::cut)
        return false;

    // The cast to Selectable makes both sides pointers to the same base, as the clipboard stores
    // its items by that type.
    for (auto& stored : w->getStoredSelection())
        if (stored.get() == static_cast<Selectable*> (k))
            return true;

    return false;
}

//==============================================================================
void KeyframeHandleComponent::startListening()
{
    if (auto* k = keyframe.get(); k != nullptr && ! listening)
    {
        k->addListener (this);
        listening = true;
    }
}

void KeyframeHandleComponent::stopListening()
{
    // If the keyframe is already gone there is nothing to unregister from, and only the flag is
    // reset.
    if (auto* k = keyframe.get(); k != nullptr && listening)
        k->removeListener (this);

    listening = false;
}

void KeyframeHandleComponent::keyframeWillBeDeleted (KeyframeBase* dying)
{
    // A subclass may listen to other keyframes too, so the death of one that is not this handle's
    // own is ignored. For its own, clearing the flag makes a later stopListening() skip
    // removeListener().
    if (dying == nullptr || dying != keyframe.get())
        return;

    // The keyframe forgets its listeners after this call.
    listening = false;
    // Removing the handle touches components, so it is posted rather than done on the calling
    // thread. The SafePointer turns null if the handle is deleted before the job runs.
    ViewHop::post (*controller, juce::Component::SafePointer<KeyframeHandleComponent> (this),
                   [] (KeyframeHandleComponent& self)
                   {
                       if (auto* lane = self.getLane())
                           lane->removeHandle (&self);
                   });
}

//==============================================================================
TimelinesDraggable* KeyframeHandleComponent::getDraggable()
{
    return keyframe.get();
}

juce::int64 KeyframeHandleComponent::getTimeForX (int x, int width)
{
    auto* lane = getLane();
    return lane != nullptr ? lane->getTimeForX (x, width) : 0;
}

int KeyframeHandleComponent::getXForTime (juce::int64 time)
{
    auto* lane = getLane();
    return lane != nullptr ? lane->getXForTime (time, lane->getWidth()) : 0;
}

// Compares with the bounds from before the move, so moved() may refresh cachedBounds only after
// this call. A move from x 100 to 101 is ignored; one to 102 goes on, and the time is stored only
// if it differs from the last one by at least two pixels' worth.
void KeyframeHandleComponent::positionChanged()
{
    if (std::abs (getX() - cachedBounds.getX()) < 2)
        return;

    const auto t = getTimeForX (getX(), -1);

    if (std::abs (lastPositionTime - t) >= getTimeForX (2, -1))
        lastPositionTime = t;
}

void KeyframeHandleComponent::updatePosition (int index)
{
    auto* k = keyframe.get();

    if (k == nullptr)
        return;

    // setBounds() calls moved() before it returns. The flag stops that call from being taken for a
    // drag.
    layoutInProgress = true;
    setBounds (getXForTime (k->getTime()), getRowY (index), getWidth(), getHeight());
    layoutInProgress = false;
}

// Spreads neighbouring handles over as many rows as whole cells fit in the parent. With a height
// of 100 and a cell of 40 there are 2 rows of 50, so indices 0, 1, 2 get y 0, 50, 0. At least one
// row is assumed, which keeps the divisions valid for a low or absent parent.
int KeyframeHandleComponent::getRowY (int index) const
{
    auto* parent = getParentComponent();
    const auto h = parent != nullptr ? parent->getHeight() : 0;
    const auto rows = juce::jmax (1, minWidth > 0 ? h / minWidth : 1);
    return (h / rows) * (index % rows);
}

// Relies on the lane's handles being in time order, and on updatePosition() having run first,
// since the last handle measures from its own x. With a cell of 40, a next keyframe 100 pixels
// away gives 100, one 300 away gives 160, and one 25 away goes to setNarrowWidth().
void KeyframeHandleComponent::updateWidth (int index)
{
    auto* lane = getLane();
    auto* k = keyframe.get();

    if (lane == nullptr || k == nullptr)
        return;

    int w;

    if (index + 1 < lane->getNumHandles())
    {
        auto* next = lane->getHandle (index + 1)->getKeyframe();
        // A next handle whose keyframe is gone counts as distance 0, which ends as a 2 pixel
        // handle.
        w = next != nullptr ? getWidthForDuration (next->getTime() - k->getTime()) : 0;
    }
    else
    {
        // The last handle has no neighbour, so it reaches to the lane's end: at x 950 in a lane of
        // 1000 it is 50 wide.
        w = juce::jmin (maxWidth, std::abs (lane->getWidth() - getX()));
    }

    if (w < minWidth)
        setNarrowWidth (w < 3 ? 2 : w);
    else
        setHandleWidth (w);
}

// Takes the x of a duration as its length in pixels, which holds only while time 0 maps to x 0.
int KeyframeHandleComponent::getWidthForDuration (juce::int64 duration)
{
    return juce::jmin (getXForTime (duration), maxWidth);
}

void KeyframeHandleComponent::setNarrowWidth (int w)
{
    // One pixel short of the next keyframe, never below 2.
    const auto b = w < minWidth ? juce::jmax (w - 1, 2) : minWidth;

    if (b != getWidth())
    {
        layoutInProgress = true;
        setBounds (getX(), getY(), b, getHeight());
        layoutInProgress = false;
    }

    // Set even when the size did not change. A distance of 25 leaves 24 here, and a distance of 2
    // leaves 2.
    currentWidth = b;
}

void KeyframeHandleComponent::setHandleWidth (int w)
{
    currentWidth = w;

    if (w != getWidth())
    {
        layoutInProgress = true;
        setSize (w, getHeight());
        layoutInProgress = false;
    }
}

// One cell expressed as time, so the offset follows the lane's current time scale.
juce::int64 KeyframeHandleComponent::getDuplicateOffset()
{
    return getTimeForX (minWidth, -1);
}

//==============================================================================
void KeyframeHandleComponent::resized()
{
    cachedBounds = getBounds();

    // The keyframe carries the size of its view as its drag size, so each resize has to pass it
    // on.
    if (auto* d = getDraggable())
        d->setDragSize (getWidth(), getHeight());
}

void KeyframeHandleComponent::moved()
{
    // Only moves from outside the layout methods, such as a drag, may update lastPositionTime.
    if (! layoutInProgress)
        positionChanged();

    cachedBounds = getBounds();
}

void KeyframeHandleComponent::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void KeyframeHandleComponent::mouseDown (const juce::MouseEvent& event)
{
    // Makes this handle the first to be offered edit commands, so that they act on the lane last
    // pressed. The destructor gives the place up again.
    TimelineEditCommands::makeFirstTarget (controller, this);
    auto* lane = getLane();

    if (auto* w = getWindowController())
        w->setFocusedLane (lane);

    setMouseCursor (juce::MouseCursor::NoCursor);
    mouseDownPoint = event.getPosition();

    if (dragger != nullptr && getDraggable() != nullptr)
    {
        dragger->handleMouseDown (*this, event, getDragSettings());
        // Must follow the dragger's handling of the press, so that a keyframe selected by this
        // very press also gets a start time.
        captureDragStartTimes();
    }
}

// These times are the baseline for commitMovedKeyframes(), which uses them both to find what moved
// and as the undo values.
void KeyframeHandleComponent::captureDragStartTimes()
{
    if (auto* lane = getLane())
        for (auto* item : lane->liveSelection())
            item->setDragStartTime (item->getPosition());
}

void KeyframeHandleComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() || dragger == nullptr || getDraggable() == nullptr)
        return;

    dragger->handleMouseDrag (event);

    // Set on the first real drag event; mouseUp() reads it to decide whether there are moves to
    // file.
    if (auto* w = getWindowController())
        w->setDragging (true);

    autoScroll (event.getOffsetFromDragStart());
}

void KeyframeHandleComponent::autoScroll (juce::Point<int> movement)
{
    auto* lane = getLane();
    auto* transport = lane != nullptr ? lane->getTransport() : nullptr;

    if (transport == nullptr)
        return;

    const auto vp = transport->getViewPosition();
    const auto ext = static_cast<int> (transport->getViewValueValue().getValue());
    const auto half = minWidth / 2;
    const auto x = getX();

    // With a cell of 40 and a view of 600 starting at 200, the view scrolls to 220 once the right
    // edge reaches 820, and to 180 once x falls to 180.
    if (x + getWidth() >= vp + ext + half)
    {
        if (x > vp - half)
        {
            if (x != 0)
                transport->setViewPosition (vp + half);
        }
        else
        {
            // Here the handle sticks out at both ends of the view, so its position gives no
            // direction and the sign of the mouse movement decides.
            transport->setViewPosition (movement.x < 0 ? vp - half : vp + half);
        }
    }
    else if (x <= vp - half)
    {
        transport->setViewPosition (vp - half);
    }
}

void KeyframeHandleComponent::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
    {
        showPopupMenu();
        return;
    }

    auto* w = getWindowController();
    auto* lane = getLane();

    if (event.mouseWasDraggedSinceMouseDown())
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        // Has to be read before setDragging (false) below clears it.
        const bool wasDragging = w != nullptr && w->isDragging();
        auto* transport = lane != nullptr ? lane->getTransport() : nullptr;
        const bool snap = transport != nullptr && static_cast<bool> (transport->getSnapValue().getValue());

        if (w != nullptr)
            w->setDragging (false);

        if (dragger != nullptr)
            dragger->handleMouseUp (*this, event, snap);

        // Comes after the dragger's release, which is given the snap choice, so the times compared
        // are the final ones. Nothing is filed while an undo or redo is running, as that would add
        // a step in the middle of it.
        if (wasDragging && ! controller->getCommandManager().isUndoRedoInProgress())
            commitMovedKeyframes();

        mouseDownPoint = {};
        return;
    }

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);

    if (w != nullptr)
        w->setFocusedLane (lane);

    // A plain click leaves just this keyframe selected; with shift or ctrl the others stay and
    // this one joins them.
    if (lane != nullptr && ! (event.mods.isShiftDown() || event.mods.isCtrlDown()))
        lane->liveSelection().deselectAll();

    if (dragger != nullptr)
        dragger->addToSelection (*this);
}

void KeyframeHandleComponent::commitMovedKeyframes()
{
    auto* lane = getLane();

    // A drag in value leaves the times alone, so there is nothing to file.
    if (lane == nullptr || constrainer.getMode() != KeyframeComponentConstrainer::inTime)
        return;

    auto& commands = controller->getCommandManager();
    // Called once before the loop and not per keyframe, so that all the moves share one undo step.
    commands.commit();

    // A copy: the moves re-sort the lane, which may change the selection.
    juce::Array<juce::WeakReference<KeyframeBase>> moved;

    for (auto* item : lane->liveSelection())
        if (auto* k = dynamic_cast<KeyframeBase*> (item))
            moved.add (k);

    // Weak references, because a keyframe may be deleted while earlier ones are being moved; it
    // then reads null and is skipped.
    for (auto& weak : moved)
    {
        auto* k = weak.get();

        // A keyframe back where it started makes no step.
        if (k == nullptr || k->getTime() == k->getDragStartTime())
            continue;

        k->moveKey (true);
        auto& time = k->getTimeValue();
        // The drag has already changed the time, so the message takes the present value as its new
        // one and needs the old one set by hand. A keyframe dragged from 1000 to 1500 is filed
        // with 1500 and undone to 1000.
        auto message = std::make_unique<ValueChangeMessage> (&time, time.getValue(), [] { return true; });
        message->setUndoValue (juce::var (k->getDragStartTime()));
        commands.perform (std::move (message));
    }
}

//==============================================================================
juce::ApplicationCommandTarget* KeyframeHandleComponent::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void KeyframeHandleComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    TimelineEditCommands::getAllCommands (commands);
}

void KeyframeHandleComponent::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    TimelineEditCommands::getCommandInfo (id, info);
}

// True means the command was dealt with, even if there was no lane to act on; false lets the
// search go on to the next target.
bool KeyframeHandleComponent::perform (const InvocationInfo& info)
{
    auto* lane = getLane();

    switch (info.commandID)
    {
        case juce::StandardApplicationCommandIDs::cut:
        case juce::StandardApplicationCommandIDs::copy:
            // A cut removes nothing at this point. It stores the selection with the cut mode,
            // which paints the keyframes darker.
            if (lane != nullptr)
                lane->storeClipboard (info.commandID == juce::StandardApplicationCommandIDs::cut
                                          ? TimelineWindowController::cut : TimelineWindowController::copied,
                                      getKeyframeKind());
            repaint();
            return true;
        case juce::StandardApplicationCommandIDs::paste:
            if (lane != nullptr)
                lane->pasteAtPlayhead();
            return true;
        case juce::StandardApplicationCommandIDs::selectAll:
            if (lane != nullptr)
                lane->selectAllKeyframes();
            return true;
        case EditCommandIds::duplicate:
            duplicate();
            return true;
        case EditCommandIds::deleteSelectionSet:
            deleteItems();
            return true;
        default:
            return false;
    }
}

void KeyframeHandleComponent::cut()
{
    if (auto* lane = getLane())
    {
        lane->storeClipboard (TimelineWindowController::cut, getKeyframeKind());
        // The whole lane is repainted, as every selected handle may change its shade and not just
        // this one.
        lane->repaint();
    }
}

void KeyframeHandleComponent::copy()
{
    if (auto* lane = getLane())
        lane->storeClipboard (TimelineWindowController::copied, getKeyframeKind());
}

void KeyframeHandleComponent::duplicate()
{
    auto* lane = getLane();
    auto* w = getWindowController();

    if (lane != nullptr && w != nullptr)
        w->duplicateSelection (lane->liveSelection(), getKeyframeKind(), getDuplicateOffset(), lane);
}

void KeyframeHandleComponent::deleteItems()
{
    // Works on the window's selection, so the handle's own keyframe goes only if it is selected.
    if (auto* w = getWindowController())
        w->deleteSelection();
}

void KeyframeHandleComponent::clearSelection()
{
    if (auto* lane = getLane())
        lane->liveSelection().deselectAll();
}
