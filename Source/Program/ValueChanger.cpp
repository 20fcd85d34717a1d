/*
 * Turns mouse gestures, toggles and received changes into writes to a shared juce::Value, and
 * tells listeners and the owner about them. A press records the starting value, drags pass through
 * setValue, and the release commits the gesture as one undoable change. The step timer limits the
 * write rate: the first value is written at once, later ones wait in pending until it expires.
 * valueKind selects how values are compared, dragged, toggled and reported, and suppress silences
 * notices while a value is only being shown or rebound.
 */
#include "ValueChanger.h"
#include "Clock.h"
#include "Controller.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Operations/ValueChangeMessage.h"
#include "../Patterns/ScopedLockingValueSource.h"
#include "../Patterns/ValueListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

ValueChanger::Pointer ValueChanger::Pointer::fromMouseEvent (const juce::MouseEvent& event)
{
    return { event.position, event.mods.isLeftButtonDown(), event.mods.isRightButtonDown(), event.getNumberOfClicks() };
}

void ValueChanger::handleMouseDown (const juce::MouseEvent& event) { handleMouseDown (Pointer::fromMouseEvent (event)); }
void ValueChanger::handleMouseDrag (const juce::MouseEvent& event) { handleMouseDrag (Pointer::fromMouseEvent (event)); }

void ValueChanger::handleMouseUp (const juce::MouseEvent& event, bool toggleAllowed, bool commitAnyway)
{
    handleMouseUp (Pointer::fromMouseEvent (event), toggleAllowed, commitAnyway);
}

ValueChanger::ValueChanger (Controller* c, juce::AsyncUpdater* o, int style, bool kind4, juce::Value* valueToShare,
                            bool noTransactionFlag, bool lockedFlag)
    : controller (c),
      owner (o),
      dragStyle (style),
      shared (ScopedLockingValueSource::makeValue()),
      kind4Flag (kind4),
      noTransaction (noTransactionFlag),
      locked (lockedFlag)
{
    auto& clock = controller->getClock();
    stepTimer = clock.createMessageThreadTimer ("ValueChanger step", [this] { stepTimerExpired(); });
    clickTimer = clock.createMessageThreadTimer ("ValueChanger click", [this] { clickTimerExpired(); });

    // Bound before the listener is attached, so taking over the other value causes no callback
    // here.
    if (valueToShare != nullptr)
        shared.referTo (*valueToShare);

    ValueListeners::attach (shared, this);
}

ValueChanger::~ValueChanger()
{
    // Both timer callbacks capture this, so the timers stop and the listener is detached while the
    // members they use still exist.
    stopReceiving();
    stepTimer->stop();
    clickTimer->stop();
    ValueListeners::detach (shared, this);
}

void ValueChanger::triggerOwner()
{
    if (owner != nullptr)
        owner->triggerAsyncUpdate();
}

//==============================================================================
bool ValueChanger::differsFromShared (const juce::var& value) const
{
    const auto current = shared.getValue();

    // Kind 3 compares whole numbers, so 5.2 and 5.9 count as equal and cause no write. Kinds other
    // than 2 and 3 count as different, so even an equal value is written.
    switch (valueKind)
    {
        case 2:  return static_cast<double> (current) != static_cast<double> (value);
        case 3:  return static_cast<int> (current) != static_cast<int> (value);
        default: return true;
    }
}

void ValueChanger::writeShared (const juce::var& value)
{
    if (differsFromShared (value))
        shared.setValue (value);
}

// Returns 2 when the value was kept, 1 when it was cut to the maximum and 0 when it was raised to
// the minimum. With bounds 0 to 10, 12 stores 10 and returns 1. Only kinds 2 and 3 are clamped.
int ValueChanger::setValue (const juce::var& newValue, bool notify)
{
    int result = 2;
    auto value = newValue;

    if (clamping && valueKind == 2)
    {
        const auto v = static_cast<float> (value);
        if (v > static_cast<float> (maximum))      { value = static_cast<double> (maximum); result = 1; }
        else if (v < static_cast<float> (minimum)) { value = static_cast<double> (minimum); result = 0; }
    }
    else if (clamping && valueKind == 3)
    {
        const auto v = static_cast<int> (value);
        if (v > static_cast<int> (maximum))        { value = static_cast<int> (maximum); result = 1; }
        else if (v < static_cast<int> (minimum))   { value = static_cast<int> (minimum); result = 0; }
    }

    changed = true;
    pending = value;
    triggerOwner();

    // While the timer runs, a new value only replaces pending: of 3, 4 and 5 set within one
    // interval, 3 is written at once, 4 is skipped and 5 follows at expiry.
    if (stepTimer->isRunning())
    {
        // Written when the step timer expires, so the last value of a gesture is never lost.
        heldBack = true;
        // Once a notice was asked for, a later silent value within the same interval does not
        // cancel it.
        pendingNotify = pendingNotify || notify;
        return result;
    }

    writePending (notify);
    return result;
}

void ValueChanger::writePending (bool notify)
{
    heldBack = false;
    pendingNotify = false;
    writeShared (pending);

    // Kind 8 gets no direct notice here; its listeners hear through valueChanged.
    if (notify && valueKind != 8)
        notifyIfChanged();

    // Each write opens a new interval, so a steady stream of values is written about once per
    // stepInterval.
    stepTimer->start (stepInterval);
}

void ValueChanger::stepTimerExpired()
{
    stepTimer->stop();

    // With nothing held back the timer stays stopped, and the next setValue writes at once.
    if (heldBack)
        writePending (pendingNotify);
}

void ValueChanger::valueChanged (juce::Value&)
{
    triggerOwner();

    if (! suppress)
        changed = true;

    // During an interval the notice is left to writePending, which knows whether one was asked
    // for.
    if (! stepTimer->isRunning())
        notifyIfChanged();
}

void ValueChanger::notifyIfChanged()
{
    if (suppress)
        return;

    // Held over the read, the comparison and the calls, so threads that notify at the same time
    // cannot mix up lastNotified and the order of the notices.
    const juce::ScopedLock sl (listeners.getListeners().getLock());
    auto value = shared.getValue();

    // Listeners get a whole number for kind 3, an empty var for kind 7, and for kind 8 a bool that
    // is true only when the value is 1.
    switch (valueKind)
    {
        case 3: value = static_cast<int> (value); break;
        case 7: value = juce::var(); break;
        case 8: value = static_cast<int> (value) == 1; break;
        default: break;
    }

    // Only kinds 2 and 3 drop repeats; the others report each time, even with an unchanged value.
    if ((valueKind == 2 || valueKind == 3) && ScopedLockingValueSource::isSameTypeAndValue (value, lastNotified))
        return;

    lastNotified = value;
    listeners.call ([this, &value] (Listener& l) { l.valueChanged (this, value); });
}

void ValueChanger::receiveChange (juce::var& value, int)
{
    setValue (value, false);
}

void ValueChanger::showValue (const juce::var& value)
{
    // Both are set to the shown value, so a rotary drag continues from it and an equal value is
    // not reported as new.
    pending = value;
    lastNotified = value;
    suppress = true;

    if (! (shared.getValue() == value))
        shared.setValue (value);

    suppress = false;
    triggerOwner();
}

//==============================================================================
void ValueChanger::toggleValue()
{
    if (locked || controller->getCommandManager().isUndoRedoInProgress())
        return;

    // Kept as the undo value for commitChange.
    gestureStart = shared.getValue();
    stepTimer->stop(); // a toggle is written at once
    // Any value whose whole part is not 0 becomes 0: 5 gives 0, while 0.4 gives 1.
    setValue (static_cast<int> (shared.getValue()) == 0 ? 1 : 0, true);
    commitChange();
}

bool ValueChanger::commitChange()
{
    controller->markDocumentChanged();
    auto& commands = controller->getCommandManager();

    if (commands.isUndoRedoInProgress())
        return false;

    // The gesture's last value, even when the step timer still held it back.
    if (heldBack)
        writePending (false);

    // An installed handler replaces the undoable change below; the shared value is up to date by
    // then.
    if (commitHandler)
        return commitHandler();

    auto change = std::make_unique<ValueChangeMessage> (&shared, shared.getValue(), [] { return true; });
    // The drag has already altered the shared value, so undo needs the value from before the
    // gesture.
    change->setUndoValue (gestureStart);

    const bool closeTransaction = ! noTransaction;

    if (closeTransaction)
        commands.commit();

    commands.perform (std::move (change));
    return closeTransaction;
}

//==============================================================================
void ValueChanger::handleMouseDown (const Pointer& pointer)
{
    if (pointer.clicks == 1)
        clickTimer->start (juce::MouseEvent::getDoubleClickTimeout());

    if (! pointer.leftButton)
    {
        // Returns before the gesture fields are set; the toggle itself waits for the click timer.
        rightClickPending = true;
        return;
    }

    if (valueKind == 2 || valueKind == 3 || valueKind == 8)
    {
        dragOrigin = pointer.position.roundToInt();
        const auto p = pointer.position.toDouble();
        const auto length = p.getDistanceFromOrigin();
        // Unit vector from the origin to the press: (3, 4) gives (0.6, 0.8). A press exactly on
        // the origin has no direction and stores zero instead of dividing by zero.
        lastDirection = length > 0.0 ? p / length : juce::Point<double>();
        pending = gestureStart = lastNotified = shared.getValue();
    }

    rightClickPending = false;
}

void ValueChanger::handleMouseDrag (const Pointer& pointer)
{
    if ((valueKind != 2 && valueKind != 3) || ! pointer.leftButton)
        return;

    dragging = true;
    auto v = static_cast<double> (pending);
    const auto p = pointer.position.toDouble();
    const auto range = static_cast<double> (maximum) - static_cast<double> (minimum);
    // With equal bounds a linear drag would be multiplied by zero, so a span of 1 stands in.
    const auto span = range != 0.0 ? range : 1.0;

    if (dragStyle == rotary)
    {
        const auto r = p.getDistanceFromOrigin();

        // The origin has no angle, and the division below would fail; the last direction is kept
        // for the next event.
        if (r == 0.0)
            return;

        auto delta = std::atan2 (p.y, p.x) - std::atan2 (lastDirection.y, lastDirection.x);

        // Takes the short way across the half-turn: from 3.0 to -3.0 radians the difference is
        // -6.0, which becomes about 0.28.
        if (delta > juce::MathConstants<double>::pi)        delta -= juce::MathConstants<double>::twoPi;
        else if (delta < -juce::MathConstants<double>::pi)  delta += juce::MathConstants<double>::twoPi;

        lastDirection = p / r;
        // Grows with the distance from the origin: at r = 32 the power is 256, so 0.5 radian adds
        // 0.00256 times speed, or about 0.325 for kind 3. pending keeps such fractions, so small
        // turns add up.
        v += std::pow (r, 1.6) * delta * 2.0e-5 * (valueKind == 3 ? 127.0 : speed);
    }
    else if (dragStyle == horizontal)
    {
        // Computed from the gesture's start, not the previous event, so rounding does not build
        // up. Half of dragWidth over a range of 0 to 100 at speed 1 adds 50.
        v = static_cast<double> (gestureStart) + ((p.x - dragOrigin.x) / dragWidth) * span * speed;
    }
    else
    {
        // Subtracted because y grows downwards: dragging up raises the value.
        v = static_cast<double> (gestureStart) - ((p.y - dragOrigin.y) / dragHeight) * span * speed;
    }

    const int limit = setValue (v, true);

    // Sent for each drag event beyond a bound, with 1 for the maximum and 0 for the minimum.
    if (limit != 2)
        listeners.call ([this, limit] (Listener& l) { l.limitReached (this, limit); });
}

void ValueChanger::handleMouseUp (const Pointer& pointer, bool toggleAllowed, bool commitAnyway)
{
    rightClickPending = pointer.rightButton;
    // Read before dragging is reset below, so the release that ends a drag does not count as a
    // click.
    const bool leftClick = pointer.leftButton && ! dragging;

    switch (valueKind)
    {
        case 2:
        case 3:
            if (dragging)
            {
                notifyIfChanged();
                commitChange();
            }
            else
            {
                clickCount = pointer.clicks;
            }
            break;

        case 4:
            if (kind4Flag)
            {
                notifyIfChanged();
                commitChange();
            }
            else if (leftClick && toggleAllowed)
            {
                toggleValue();
            }
            break;

        case 5:
            if (! dragging)
                return;
            break;

        case 7:
            if (leftClick && toggleAllowed)
            {
                toggleValue();
            }
            else if (commitAnyway)
            {
                notifyIfChanged();
                commitChange();
            }
            break;

        case 8:
            if (leftClick && toggleAllowed)
                toggleValue();
            break;

        default:
            break;
    }

    dragging = false;
}

void ValueChanger::clickTimerExpired()
{
    clickTimer->stop();

    // Kinds 2, 3 and 8 toggle on a right click only here, once the double-click time has passed.
    if (rightClickPending && (valueKind == 2 || valueKind == 3 || valueKind == 8))
        toggleValue();

    viewFlags[1] = false;
    clickCount = 0;
}

//==============================================================================
double ValueChanger::getNormalisedValue() const
{
    const auto lo = static_cast<double> (minimum), hi = static_cast<double> (maximum);
    // Not clamped: with bounds 0 to 100, 25 gives 0.25 and 150 gives 1.5. Equal bounds give 0
    // instead of a division by zero.
    return hi != lo ? (static_cast<double> (shared.getValue()) - lo) / (hi - lo) : 0.0;
}

void ValueChanger::setValueKind (int kind)
{
    valueKind = kind;
    triggerOwner();
}

void ValueChanger::referTo (juce::Value& other)
{
    // Rebinding may change the value seen here; suppress keeps that from being reported or marked
    // as a change.
    suppress = true;
    ValueListeners::referTo (shared, other);
    suppress = false;
}

void ValueChanger::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void ValueChanger::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}
