#pragma once

#include "KeyframeHandleComponent.h"

#include <atomic>

class ClipKeyframe;
class ClipLane;
class GuiFactory;

/** The bar of one clip keyframe: from its time, as long as its duration, naming its
    clip. The body drags the selected clips in time; the edges trim the clip's start
    (time, duration and start offset together, the end staying put) or its end. The
    release files the gesture as one undo step and, in the same step, fits the edited
    clips among the lane's others: covered clips go, a clip around one is split, clips it
    overlaps are trimmed. Split cuts the clip at the play position.

    The keyframe's Values notify on any thread: there the handle only hops; a duration
    changed on the message thread (the property panel) also fits the clip at once, never
    splitting. Message thread. */
class ClipHandleComponent : public KeyframeHandleComponent
{
public:
    enum Edge { body = 0, startEdge = 1, endEdge = 2 };

    static constexpr int minimumEdgeWidth = 10;

    ClipHandleComponent (Controller* controller, GuiFactory* guiFactory, ClipKeyframe* keyframe,
                         TimelinesDragger* dragger, TimelineWindowController* windowController, bool hasTrimEdges);
    ~ClipHandleComponent() override;

    ClipKeyframe* getClipKeyframe() const;
    /** The clip lane whose timeline lane holds the keyframe. */
    ClipLane* getClipLane() const;
    juce::ResizableEdgeComponent& getLeftEdge() noexcept   { return leftEdge; }
    juce::ResizableEdgeComponent& getRightEdge() noexcept  { return rightEdge; }
    bool hasEdges() const noexcept                         { return hasTrimEdges; }

    /** The handle at x, as wide as its duration, over the lane's height. */
    void placeAt (int x);
    /** The body's colour: the address's palette colour, grey when disabled, darker in a cut. */
    juce::Colour getClipColour() const;

    /** Fits the keyframe among the other clips of its lane (pushes only, filed by the next
        commit): covered clips are deleted, a clip containing it is split around it when
        allowed, else the clips it overlaps are trimmed. Nothing for a keyframe out of its
        lane, nor inside another fit (the fit's own edits change durations). */
    static void fitAmongClips (ClipKeyframe* keyframe, bool allowSplit);

    // KeyframeHandleComponent
    void positionChanged() override;
    void updatePosition (int index) override;
    int getRowY (int) const override      { return 1; }
    void updateWidth (int) override       {}
    void startListening() override;
    void stopListening() override;
    juce::int64 getDuplicateOffset() override;

    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override     { resized(); }
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // juce::ApplicationCommandTarget
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    bool perform (const InvocationInfo& info) override;

    // PopUpMenuHost
    bool canSplit() override              { return true; }
    /** Cuts the clip at the play position when it lies strictly inside it, one undo step. */
    void split() override;

    int getKeyframeKind() override        { return TimelineWindowController::clipKeyframes; }

protected:
    /** An editing row's clip: a faint bar in the address's colour (grey when disabled). */
    void paintEditingRowClip (juce::Graphics& g);
    /** A lane of the clip's values from the clip's content time 0 on: the part before the
        start offset lies left of the handle, clipped. */
    void placeValueLane (juce::Component& lane);

private:
    /** Calls back on the thread that writes the watched Value. */
    struct ValueWatcher : juce::Value::Listener
    {
        explicit ValueWatcher (std::function<void()> f) : onChange (std::move (f)) {}
        void valueChanged (juce::Value&) override { onChange(); }
        std::function<void()> onChange;
    };

    int edgeOf (const juce::MouseEvent& event) const;
    void durationWritten();
    void durationChanged (bool fit);
    void trimStart();
    void trimEnd();
    /** Files the trim's changed values as one step; false when none changed. */
    bool commitTrim (int edge);
    void fitSelection();
    void fitTransportDuration();
    void writeValue (juce::Value& value, juce::int64 newValue);
    bool fileValue (juce::Value& value, juce::int64 undoValue);

    GuiFactory* guiFactory;
    bool hasTrimEdges;
    juce::ComponentBoundsConstrainer edgeConstrainer;
    juce::ResizableEdgeComponent leftEdge, rightEdge;
    juce::Value durationValue, offsetValue;
    ValueWatcher durationWatcher, offsetWatcher;
    bool watchingValues = false;
    int pressedEdge = body;
    int xAtMouseDown = 0, widthAtMouseDown = 0;
    juce::int64 timeAtMouseDown = -1, offsetAtMouseDown = -1, durationAtMouseDown = -1;
    std::atomic<bool> fitPending { false };
    ViewHop::Flag durationHop, offsetHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipHandleComponent)
};
