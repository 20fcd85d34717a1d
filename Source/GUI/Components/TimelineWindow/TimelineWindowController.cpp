/*
 * Passes view events to registered listeners and keeps the state that timeline lanes share: the
 * focused lane, the clip trim mode and a clipboard of selected items. A Listener registers itself
 * on construction and leaves on destruction, and the notify methods reach every registered one
 * through callListeners. Copying and duplicating both fill the same stored selection, so a
 * duplicate replaces what was copied before. Deleting and showing a selection are handed to the
 * owning window.
 */
#include "TimelineWindowController.h"

#include "TimelineWindow.h"
#include "LaneComponents/KeyframeLaneComponent.h"

#include "Model/TimelineLanes/KeyframeBase.h"
#include "Model/TimelineLanes/TimelinesDraggable.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"

#include <limits>

TimelineWindowController::Listener::Listener (TimelineWindowController* c)
    : windowController (c)
{
    if (c != nullptr)
        c->addListener (this);
}

TimelineWindowController::Listener::~Listener()
{
    const juce::ScopedLock sl (lock);

    // Null once the controller has cleared its master reference, so a listener that outlives the
    // controller skips the removal.
    if (auto* c = windowController.get())
        c->removeListener (this);

    masterReference.clear();
}

//==============================================================================
TimelineWindowController::TimelineWindowController (Controller* c, TimelineWindow* o)
    : controller (c), owner (o)
{
}

TimelineWindowController::~TimelineWindowController()
{
    // Cleared first, so that weak references to the controller already read null while the rest is
    // torn down.
    masterReference.clear();
    removeAllChangeListeners();

    const juce::ScopedLock sl (lock);
    listeners.clear();
    storedSelection.clear();
}

void TimelineWindowController::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void TimelineWindowController::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

void TimelineWindowController::callListeners (void (Listener::*callback)())
{
    // Held through all callbacks: other threads wait to add or remove listeners, while a callback
    // may do so itself, as the lock is re-entrant.
    const juce::ScopedLock sl (lock);
    listeners.call ([callback] (Listener& l) { (l.*callback)(); });
}

void TimelineWindowController::clearAllSelections()        { callListeners (&Listener::clearSelection); }
void TimelineWindowController::notifyKeyframesAdded()      { callListeners (&Listener::keyframesAdded); }
void TimelineWindowController::notifyKeyframesRemoved()    { callListeners (&Listener::keyframesRemoved); }
void TimelineWindowController::notifyKeyframesMoved()      { callListeners (&Listener::keyframesMoved); }
void TimelineWindowController::notifySelectionChanged()    { callListeners (&Listener::selectionChanged); }
void TimelineWindowController::notifyClipTrimModeChanged() { callListeners (&Listener::clipTrimModeChanged); }
void TimelineWindowController::notifyViewScrolled()        { callListeners (&Listener::viewScrolled); }

void TimelineWindowController::setFocusedLane (Listener* lane)
{
    // Set before the message is sent; change callbacks arrive later, and calls in quick succession
    // may merge into one.
    focusedLane = lane;
    sendChangeMessage();   // posts only when someone listens
}

void TimelineWindowController::setClipTrimMode (int mode)
{
    clipTrimMode = mode;
    notifyClipTrimModeChanged();
}

void TimelineWindowController::storeSelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection)
{
    storedSelection.clear();

    // Items that are not Selectable are dropped, so the stored count can be smaller than the
    // selection's.
    for (auto* item : selection)
        if (auto* selectable = dynamic_cast<Selectable*> (item))
            storedSelection.add (selectable);
}

void TimelineWindowController::copySelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection, int kind)
{
    // Leaves clipboardMode as it was, unlike duplicateSelection.
    storeSelection (selection);
    clipboardKind = kind;
}

std::pair<juce::int64, juce::int64> TimelineWindowController::getClipboardTimeRange() const
{
    // Without a stored keyframe these starting values are returned: the largest int64 and 0, so
    // earliest exceeds latest.
    auto earliest = std::numeric_limits<juce::int64>::max();
    juce::int64 latest = 0;

    for (const auto& stored : storedSelection)
    {
        if (auto* keyframe = dynamic_cast<KeyframeBase*> (stored.get()))
        {
            const auto t = (juce::int64) keyframe->getTimeValue().getValue();
            earliest = juce::jmin (earliest, t);
            latest = juce::jmax (latest, t);
        }
    }

    return { earliest, latest };
}

void TimelineWindowController::duplicateSelection (const juce::SelectedItemSet<TimelinesDraggable*>& selection,
                                                   int kind, juce::int64 offset, KeyframeLaneComponent* lane)
{
    storeSelection (selection);
    clipboardKind = kind;
    clipboardMode = copied;
    const auto [earliest, latest] = getClipboardTimeRange();
    const auto n = (juce::int64) storedSelection.size();

    if (n < 1 || lane == nullptr)
        return;

    // The mean spacing, by integer division: keyframes at 100, 200 and 300 give 200 / 3 = 66, so
    // the paste time is offset + 366.
    auto gap = (latest - earliest) / n;

    // A single keyframe has no span and its gap is 0; one cell's width, converted to time by the
    // lane, separates the copy from it.
    if (n == 1)
        gap += lane->getTimeForX (lane->getCellSize(), -1);

    // Closes the undo step in progress, so that the pastes do not join earlier commands.
    if (controller != nullptr)
        controller->getCommandManager().commit();

    // A copy: pasting changes the lane's keyframes.
    const auto stored = storedSelection;

    for (auto& item : stored)
        lane->pasteKeyframe (item.get(), offset + gap + latest);
}

void TimelineWindowController::deleteSelection()
{
    if (owner != nullptr)
        owner->deleteSelection();
}

void TimelineWindowController::showSelection()
{
    // True means that no lane is focused, and the button is then left alone.
    if (owner != nullptr && ! owner->updateLastSelected())
        owner->updateKeyframeDeleteButton();
}

