#pragma once

#include "EnvelopeHandle.h"
#include "HandleHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class Controller;
class TypeTag;
class TypeTagInstance;

/** The values of several numeric type tags side by side as a breakpoint line: one handle
    per tag, left to right, whose height stands for its value between yMin and yMax. A
    fresh envelope shows the tags' "Default"s on handles of their own; setInstances binds
    the handles to instance Values, which a drag then writes. Message thread. */
class XandrelEnvelope : public HandleHost,
                        private juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A press and release on the background without movement. */
        virtual void envelopeClicked() {}
    };

    /** Takes the model lock to read the tags' defaults. Needs yMax > yMin. */
    XandrelEnvelope (Controller* controller, const std::vector<TypeTag*>& typeTags, double yMin, double yMax);
    ~XandrelEnvelope() override;

    /** Binds handle i to instance i's "MessageValue" (mode 1) or "Value" (mode 2); extra
        instances are left out. */
    void setInstances (const std::vector<TypeTagInstance*>& instances, int mode);

    /** A handle with its left edge at x and its top at y; null at maxHandles. */
    EnvelopeHandle* addHandle (int x, int y);

    int getNumHandles() const noexcept              { return static_cast<int> (handles.size()); }
    EnvelopeHandle* getHandle (int i) const         { return juce::isPositiveAndBelow (i, getNumHandles()) ? handles[(size_t) i].get() : nullptr; }
    double getYMin() const noexcept                 { return yMin; }
    double getYMax() const noexcept                 { return yMax; }
    int getBindingMode() const noexcept             { return bindingMode; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // HandleHost
    int getYForValue (double value) const override;
    double getXValueForX (int x, int width = -1) const override;
    double getYValueForY (int y, int height = -1) const override;
    int getXForValue (double xValue) const override;
    EnvelopeHandle* getPreviousHandle (const EnvelopeHandle* handle) const override;
    EnvelopeHandle* getNextHandle (const EnvelopeHandle* handle) const override;
    int indexOfHandle (const EnvelopeHandle* handle) const override;
    void removeHandle (EnvelopeHandle* handle) override;
    double clampYValue (double value) const override;
    void repaintAll() override;
    void triggerUpdate() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr int maxHandles = 0xffffff;

private:
    void handleAsyncUpdate() override;
    int cellSize() const;

    int bindingMode = 3;
    Controller* controller;
    std::vector<std::unique_ptr<EnvelopeHandle>> handles;   // children, ordered by x
    int minHandles = 0;
    double xMin = 0.0, xMax = 1.0;
    double yMin, yMax;
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;

    JUCE_DECLARE_NON_COPYABLE (XandrelEnvelope)
};
