/*
 * Lays out handles along a line and converts between their pixel positions and their values.
 * Positions are those of a handle's left and top edges, so the usable span is the component's size
 * less one cell. The handle vector is kept in x order, which the drawn line and the neighbour
 * lookups depend on. The constructor fills it from the tags' defaults, and setInstances later
 * binds the same handles to model Values by index.
 */
#include "XandrelEnvelope.h"

#include "EnvelopeHandle.h"

#include "GUI/CellSize.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

namespace
{
    bool touchSwitchOf (const Controller* controller)
    {
        auto* settings = controller->getSettingsModel();
        return settings != nullptr && static_cast<bool> (settings->getMouseTouchSwitchValue().getValue());
    }

    /** Where v lies between lo and hi, 0 to 1; 0 for an empty range. */
    double fractionOf (double v, double lo, double hi)
    {
        return hi > lo ? (juce::jlimit (lo, hi, v) - lo) / (hi - lo) : 0.0;
    }
}

XandrelEnvelope::XandrelEnvelope (Controller* c, const std::vector<TypeTag*>& typeTags, double lo, double hi)
    : controller (c), yMin (lo), yMax (hi)
{
    QEL_ASSERT_MESSAGE_THREAD();
    jassert (yMax > yMin);
    setMouseCursor (juce::MouseCursor::NormalCursor);

    auto* settings = controller->getSettingsModel();
    const int treeWidth = settings != nullptr ? settings->getTreeWidth() : 200;
    const int cell = cellSize();
    // The size must be set before handles are added, since getYForValue and getXValueForX measure
    // against it.
    setBounds (0, 0, treeWidth, treeWidth);

    const auto n = static_cast<int> (typeTags.size());

    if (n == 0)
        return;

    // With treeWidth 200, cell 32 and four tags the step is (200 - 16) / 4 = 46, putting handles
    // at 16, 62, 108 and 154, or from 0 when the touch switch is on.
    const int step = (treeWidth - cell / 2) / n;
    const int x0 = touchSwitchOf (controller) ? 0 : cell / 2;
    const juce::ScopedLock modelLock (controller->getModelLock());

    for (int i = 0; i < n; ++i)
    {
        // Rounds the default to float precision. A default outside yMin to yMax places the handle
        // at the end of the range, while showOwnValue still gets the unclamped number.
        const auto v = static_cast<double> (static_cast<float> (static_cast<double> (typeTags[(size_t) i]->getDefaultValue().getValue())));

        if (auto* handle = addHandle (x0 + i * step, getYForValue (v)))
            handle->showOwnValue (v);
    }
}

XandrelEnvelope::~XandrelEnvelope()
{
    // A repaint requested through triggerUpdate may still be pending and must not arrive at a
    // destroyed object.
    cancelPendingUpdate();
}

int XandrelEnvelope::cellSize() const
{
    return cellSizeOf (controller);
}

EnvelopeHandle* XandrelEnvelope::addHandle (int x, int y)
{
    if (getNumHandles() >= maxHandles)
        return nullptr;

    const int cell = cellSize();
    const int size = touchSwitchOf (controller) ? cell : cell / 2;
    // Finds the first handle further right, so one added at an equal x goes after those already
    // there. The iterator is used at the insert below; nothing in between may change the vector.
    auto at = std::find_if (handles.begin(), handles.end(), [x] (const auto& h) { return h->getX() > x; });

    auto handle = std::make_unique<EnvelopeHandle> (controller);
    auto* added = handle.get();
    addAndMakeVisible (added);
    added->setBoundsQuietly ({ x, y, size, size });
    // resized places the handle from this stored x value, not from its pixels.
    added->setXValue (getXValueForX (x));
    handles.insert (at, std::move (handle));
    repaint();
    return added;
}

void XandrelEnvelope::removeHandle (EnvelopeHandle* handle)
{
    // A null or foreign handle has index -1 and is ignored.
    if (getNumHandles() <= minHandles || indexOfHandle (handle) < 0)
        return;

    removeChildComponent (handle);
    // Destroys the handle, so the caller's pointer is dead afterwards.
    handles.erase (std::remove_if (handles.begin(), handles.end(), [handle] (const auto& h) { return h.get() == handle; }),
                   handles.end());
    repaint();
}

void XandrelEnvelope::setInstances (const std::vector<TypeTagInstance*>& instances, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    bindingMode = mode;
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A null instance leaves its handle as it was, as does a list shorter than the handles.
    for (size_t i = 0; i < instances.size() && i < handles.size(); ++i)
        if (auto* instance = instances[i])
            handles[i]->bindTo (mode == 1 ? instance->getMessageValueObject() : instance->getValueObject());
}

//==============================================================================
int XandrelEnvelope::getYForValue (double value) const
{
    const int span = getHeight() - cellSize();
    // y grows downwards, so yMax is at 0. With height 200, cell 32 and range 0 to 1 the span is
    // 168: value 0.25 gives 168 - 42 = 126, and getYValueForY (126) gives 0.25 again. Fractions of
    // a pixel are cut off, so 0.3 comes back as about 0.298.
    return span - static_cast<int> (fractionOf (value, yMin, yMax) * span);
}

double XandrelEnvelope::getXValueForX (int x, int width) const
{
    // A negative width, the default, stands for the envelope's own span.
    if (width < 0)
        width = getWidth() - cellSize();

    return width > 0 ? static_cast<double> (juce::jlimit (0, width, x)) / width * (xMax - xMin) + xMin : xMin;
}

double XandrelEnvelope::getYValueForY (int y, int height) const
{
    if (height < 0)
        height = getHeight() - cellSize();

    return height > 0 ? static_cast<double> (height - juce::jlimit (0, height, y)) / height * (yMax - yMin) + yMin : yMin;
}

int XandrelEnvelope::getXForValue (double xValue) const
{
    return static_cast<int> (fractionOf (xValue, xMin, xMax) * (getWidth() - cellSize()));
}

int XandrelEnvelope::indexOfHandle (const EnvelopeHandle* handle) const
{
    const auto found = std::find_if (handles.begin(), handles.end(), [handle] (const auto& h) { return h.get() == handle; });
    return found != handles.end() ? static_cast<int> (found - handles.begin()) : -1;
}

EnvelopeHandle* XandrelEnvelope::getPreviousHandle (const EnvelopeHandle* handle) const
{
    const int i = indexOfHandle (handle);
    return i > 0 ? handles[(size_t) i - 1].get() : nullptr;
}

EnvelopeHandle* XandrelEnvelope::getNextHandle (const EnvelopeHandle* handle) const
{
    const int i = indexOfHandle (handle);
    // Without the i >= 0 test an unknown handle, index -1, would get the first handle as its next.
    return i >= 0 && i + 1 < getNumHandles() ? handles[(size_t) i + 1].get() : nullptr;
}

double XandrelEnvelope::clampYValue (double value) const
{
    return value < yMin ? yMin : juce::jmin (value, yMax);
}

void XandrelEnvelope::repaintAll()     { repaint(); }
// AsyncUpdater folds calls made before delivery into one repaint.
void XandrelEnvelope::triggerUpdate()  { triggerAsyncUpdate(); }
void XandrelEnvelope::handleAsyncUpdate() { repaint(); }

void XandrelEnvelope::addListener (Listener* listener)
{
    listeners.add (listener);
}

void XandrelEnvelope::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void XandrelEnvelope::paint (juce::Graphics& g)
{
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    g.setColour (juce::Colour (XandrelColours::background).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (2.0f, 2.0f, static_cast<float> (getWidth() - 4), static_cast<float> (getHeight() - 4), 2.0f);

    g.setColour (juce::Colours::white.withMultipliedAlpha (alpha));

    if (auto* settings = controller->getSettingsModel())
        g.setFont (settings->getPlainFont());

    juce::Path line;

    for (auto& handle : handles)
    {
        const int cx = handle->getX() + handle->getWidth() / 2;
        const int cy = handle->getY() + handle->getHeight() / 2;
        g.drawFittedText (juce::String (static_cast<double> (handle->getValue()), 3), cx - 24, cy, 44, 24,
                          juce::Justification::centredBottom, 1, 1.0f);

        // The first handle opens the path and the others extend it; with no handles the path stays
        // empty.
        if (handle == handles.front())
            line.startNewSubPath (static_cast<float> (cx), static_cast<float> (cy));
        else
            line.lineTo (static_cast<float> (cx), static_cast<float> (cy));
    }

    g.strokePath (line, juce::PathStrokeType (2.0f));
}

void XandrelEnvelope::resized()
{
    // Recomputes from the stored values, so rounding does not build up over repeated resizes.
    for (auto& handle : handles)
        handle->setBoundsQuietly ({ getXForValue (handle->getXValue()),
                                    getYForValue (static_cast<double> (handle->getValue())),
                                    handle->getWidth(), handle->getHeight() });
}

void XandrelEnvelope::mouseMove (const juce::MouseEvent&)  { setMouseCursor (juce::MouseCursor::NormalCursor); }
void XandrelEnvelope::mouseEnter (const juce::MouseEvent&) { setMouseCursor (juce::MouseCursor::NormalCursor); }

void XandrelEnvelope::mouseUp (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);

    // A press that turned into a drag is not reported as a click.
    if (! e.mouseWasDraggedSinceMouseDown())
        listeners.call ([] (Listener& l) { l.envelopeClicked(); });
}
