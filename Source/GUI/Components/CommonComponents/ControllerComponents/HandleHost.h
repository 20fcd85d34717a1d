#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EnvelopeHandle;

/** What a handle asks of the component it sits on: the mapping between its position and
    its value, its neighbours, and repaints. Message thread. */
class HandleHost : public juce::Component
{
public:
    /** The top of a handle that stands for the value. */
    virtual int getYForValue (double value) const = 0;
    /** The value of a handle's left edge; a negative width means the host's own span. */
    virtual double getXValueForX (int x, int width = -1) const = 0;
    /** The value of a handle's top edge; a negative height means the host's own span. */
    virtual double getYValueForY (int y, int height = -1) const = 0;
    virtual int getXForValue (double xValue) const = 0;
    virtual EnvelopeHandle* getPreviousHandle (const EnvelopeHandle* handle) const = 0;
    virtual EnvelopeHandle* getNextHandle (const EnvelopeHandle* handle) const = 0;
    virtual int indexOfHandle (const EnvelopeHandle* handle) const = 0;
    virtual void removeHandle (EnvelopeHandle* handle) = 0;
    virtual double clampYValue (double value) const = 0;
    virtual void repaintAll() = 0;
    virtual void triggerUpdate() = 0;
};
