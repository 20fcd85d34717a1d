#pragma once

#include <juce_events/juce_events.h>

class Controller;
class EditorContainer;

/** The state the free-layout canvas and its node handles share: the value mode the
    panel's "Current"/"Offset" toggles choose (0, 1), whether a handle is being dragged,
    and the canvas whose handle was pressed last. Message thread; the listener list is
    guarded by its own lock. */
class EditorController : public juce::ChangeBroadcaster
{
public:
    class Listener : public juce::ChangeListener
    {
    public:
        explicit Listener (EditorController* editorController);
        ~Listener() override;

        void changeListenerCallback (juce::ChangeBroadcaster*) override {}
        virtual void editorStateChanged() {}

    private:
        juce::WeakReference<EditorController> editorController;

        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
    };

    EditorController (Controller* controller, EditorContainer* canvas);
    ~EditorController() override;

    bool isDragging() const noexcept        { return dragging; }
    void setDragging (bool isDragging)      { dragging = isDragging; }
    int getValueMode() const noexcept       { return valueMode; }
    void setValueMode (int mode)            { valueMode = mode; }

    /** The canvas whose handle was pressed; tells the change listeners. */
    void setActiveListener (Listener* listener);
    Listener* getActiveListener() const     { return activeListener.get(); }

    /** Calls editorStateChanged on every listener, under the list's lock. */
    void callEditorStateChanged();

private:
    friend class Listener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    bool dragging = false;
    int valueMode = 0;
    juce::CriticalSection listenerLock;
    juce::Array<Listener*> listeners;
    Controller* controller;
    EditorContainer* canvas;
    juce::WeakReference<Listener> activeListener;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditorController)
    JUCE_DECLARE_NON_COPYABLE (EditorController)
};
