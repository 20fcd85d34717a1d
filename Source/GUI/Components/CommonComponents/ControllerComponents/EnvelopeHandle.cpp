/*
 * Turns vertical mouse drags into value changes and model changes into handle positions. A drag
 * moves the component, moved() maps the position to a value for the changer, valueChanged() writes
 * what the changer passes on to the model, and the release files the gesture. In the other
 * direction showModelValue() places the handle through setBoundsQuietly(), which keeps moved()
 * from writing the value back. The dragging flag separates the two: while it is set, the model no
 * longer positions the handle.
 */
#include "EnvelopeHandle.h"

#include "EnvelopeHandleConstrainer.h"
#include "HandleHost.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

EnvelopeHandle::EnvelopeHandle (Controller* c)
    : controller (c),
      changer (c, this, ValueChanger::vertical, false, nullptr, false, false)
{
    QEL_ASSERT_MESSAGE_THREAD();
    changer.setValueKind (2);
    changer.addListener (this);
    changer.setCommitHandler ([this] { return fileDrag(); });
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
}

EnvelopeHandle::~EnvelopeHandle()
{
    changer.removeListener (this);
    changer.setCommitHandler (nullptr);
    cancelPendingUpdate();
}

HandleHost* EnvelopeHandle::host() const
{
    return dynamic_cast<HandleHost*> (getParentComponent());
}

juce::var EnvelopeHandle::getValue()
{
    return model != nullptr ? model->getValue() : changer.getValueObject().getValue();
}

void EnvelopeHandle::bindTo (juce::Value& modelValue)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The gesture was built on the Value that the old watch supplied, so it goes before that watch
    // is replaced.
    gesture.reset();
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { showModelValue(); });
    model = &watch->watch (modelValue);
    gesture = std::make_unique<ModelGesture> (*controller, *model);
    showModelValue();
}

void EnvelopeHandle::showModelValue()
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (model == nullptr)
        return;

    const auto v = model->getValue();

    // A drag places the handle itself; the text under it shows the model meanwhile.
    if (! dragging)
    {
        changer.showValue (v);
        setYValue (static_cast<double> (v));
    }

    if (auto* h = host())
        h->repaintAll();
}

void EnvelopeHandle::showOwnValue (const juce::var& value)
{
    changer.showValue (value);
    setYValue (static_cast<double> (value));
}

void EnvelopeHandle::setYValue (double value)
{
    if (auto* h = host())
        setBoundsQuietly (getBounds().withY (h->getYForValue (h->clampYValue (value))));
}

void EnvelopeHandle::setBoundsQuietly (juce::Rectangle<int> bounds)
{
    // setBounds calls moved() before it returns, so the flag is up just for that call and then
    // gets its former state back.
    const juce::ScopedValueSetter<bool> quiet (suppressMoves, true);
    setBounds (bounds);
}

void EnvelopeHandle::handleAsyncUpdate()
{
    if (auto* h = host())
        h->repaintAll();
}

//==============================================================================
void EnvelopeHandle::moved()
{
    auto* h = host();

    if (suppressMoves || h == nullptr)
        return;

    xValue = h->getXValueForX (getX());
    changer.setValue (h->getYValueForY (getY()), true);
}

void EnvelopeHandle::valueChanged (ValueChanger*, const juce::var& value)
{
    // Outside a drag a bound handle writes nothing to the model; an unbound one keeps its value in
    // the changer.
    if (model == nullptr || gesture == nullptr || ! dragging)
        return;

    gesture->aboutToWrite();
    const juce::ScopedLock modelLock (controller->getModelLock());
    model->setValue (static_cast<double> (value));
}

// Runs as the changer's commit handler. It calls valueChanged directly, which writes only while
// dragging is set, so mouseUp must not clear that flag before commitChange.
bool EnvelopeHandle::fileDrag()
{
    if (model == nullptr || gesture == nullptr)
        return true;   // an unbound handle's value is its own: nothing to file

    // The last position may have been held back from the notifications.
    valueChanged (nullptr, changer.getValueObject().getValue());
    return gesture->file();
}

//==============================================================================
void EnvelopeHandle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
}

void EnvelopeHandle::mouseDown (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::NoCursor);
    pressOffset = e.getEventRelativeTo (this).getPosition();
    dragging = true;

    // The undo value is the one at the press.
    if (gesture != nullptr)
        gesture->aboutToWrite();

    dragger.startDraggingComponent (this, e);
}

void EnvelopeHandle::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Half a cell stays free below: with cells of 20 the margin is 10.
    EnvelopeHandleConstrainer constrainer (cellSizeOf (controller) / 2);
    dragger.dragComponent (this, e, &constrainer);

    if (auto* h = host())
        h->repaintAll();

    // Held at a limit: the hidden pointer stays on the handle.
    if (getPosition() == lastPosition)
        putPointerBack (e);

    lastPosition = getPosition();
}

void EnvelopeHandle::putPointerBack (const juce::MouseEvent& e) const
{
    // Only a mouse pointer is moved, so touch and pen are left alone, and a component that is not
    // showing has no useful screen position to return to.
    if (auto source = e.source; source.isMouse() && isShowing())
        source.setScreenPosition ((getScreenPosition() + pressOffset).toFloat());
}

void EnvelopeHandle::mouseUp (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);

    if (! dragging)
        return;

    // Needs pressOffset, which is cleared just below.
    if (e.mouseWasDraggedSinceMouseDown())
        putPointerBack (e);

    pressOffset = {};
    changer.commitChange();   // marks the document changed; files nothing during undo or redo
    dragging = false;

    // A gesture left open (an undo ran meanwhile) does not lend its start to the next one.
    if (model != nullptr)
        gesture = std::make_unique<ModelGesture> (*controller, *model);

    // With dragging off again, the handle takes the height of the model's value, including a write
    // that came in during the drag.
    showModelValue();
}

void EnvelopeHandle::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // The circle takes the middle half: a handle of 20 by 20 gets a circle 10 wide at (5, 5), and
    // the rest is room to grab it.
    g.setColour (juce::Colours::white.withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    g.drawEllipse (w / 4.0f, h / 4.0f, w / 2.0f, h / 2.0f, 1.0f);
}
