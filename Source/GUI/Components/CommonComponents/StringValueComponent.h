#pragma once

#include "GUI/ViewHop.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** One text value in an editable one-line label inside a thin black frame. Typed text is
    written to the bound model Value as one undoable change; the own Value (getValueObject)
    shows its text and may be written on any thread: off the message thread the label
    follows through a hop. Only typing makes undo steps. Message thread otherwise. */
class StringValueComponent : public juce::Component,
                             private juce::Value::Listener,
                             private juce::Label::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The text editor closed. */
        virtual void editingFinished() {}
    };

    explicit StringValueComponent (Controller* controller);
    ~StringValueComponent() override;

    juce::Value& getValueObject() noexcept { return ownValue; }
    /** Edits go to this Value from now on (the caller keeps it alive); shows its text. */
    void setModelValue (juce::Value& value);

    /** Once each; under the listener lock. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    juce::Label& getLabel() noexcept { return label; }

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The own Value changed, on any thread. */
    /** The user committed text. */

private:
    void valueChanged (juce::Value& value) override;
    void labelTextChanged (juce::Label* changedLabel) override;
    void editorShown (juce::Label*, juce::TextEditor&) override {}
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    void showOwnValue();

    Controller* controller;
    juce::Value* boundValue = nullptr;
    juce::Value ownValue;
    juce::ListenerList<Listener> listeners;
    juce::CriticalSection listenerLock;
    juce::Label label;
    int cellSize;
    int labelHeight;
    ViewHop::Flag ownValueChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringValueComponent)
};
