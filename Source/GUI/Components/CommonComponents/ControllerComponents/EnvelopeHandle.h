#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"
#include "Program/ValueChanger.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controller;
class HandleHost;

/** One draggable point of an envelope: a circle whose height stands for a value. A drag
    moves it up and down only; its value is written live through a ValueChanger (at most
    one write per step interval, the last one never lost) and the drag is filed at the
    release as one undo step that restores the value at the press.

    Unbound it holds a value of its own; bound (bindTo) it shows a model Value through a
    ModelValueWatch, so a write on any thread moves it only in the hop, and nothing shown
    is written back. Lives on its HandleHost; message thread. */
class EnvelopeHandle : public juce::Component,
                       private juce::AsyncUpdater,
                       private ValueChanger::Listener
{
public:
    explicit EnvelopeHandle (Controller* controller);
    ~EnvelopeHandle() override;

    /** The value the handle shows: the bound model Value's, else its own. */
    juce::var getValue();
    ValueChanger& getValueChanger() noexcept { return changer; }

    /** Follows and edits the model Value from now on. */
    void bindTo (juce::Value& modelValue);
    bool isBound() const noexcept { return model != nullptr; }

    /** Places the handle at the height of the value (clamped to the host's range); writes
        nothing. */
    void setYValue (double value);
    /** Shows a value as the handle's own, unbound, without writing anything. */
    void showOwnValue (const juce::var& value);

    double getXValue() const noexcept       { return xValue; }
    void setXValue (double v) noexcept      { xValue = v; }

    /** Sets the bounds without taking the new position for a new value. */
    void setBoundsQuietly (juce::Rectangle<int> bounds);

    void moved() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    HandleHost* host() const;
    void showModelValue();
    void handleAsyncUpdate() override;
    void valueChanged (ValueChanger*, const juce::var& value) override;
    bool fileDrag();
    /** The hidden pointer back onto the handle at the press offset. */
    void putPointerBack (const juce::MouseEvent&) const;

    Controller* controller;
    bool suppressMoves = false;
    bool dragging = false;
    ValueChanger changer;
    std::unique_ptr<ModelValueWatch> watch;
    juce::Value* model = nullptr;   // the watch's Value on the bound model Value
    std::unique_ptr<ModelGesture> gesture;
    juce::ComponentDragger dragger;
    juce::Point<int> lastPosition { -1, -1 };
    juce::Point<int> pressOffset;
    double xValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE (EnvelopeHandle)
};
