#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Binding/RowChangeHop.h"
#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/TypeTagInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class Controller;

/** The controller of one numeric type tag: its name, type letter and range ends, a value
    widget that drags or clicks the value, and an LED that flashes with the live value.

    Bound to a type-tag instance it edits the instance's "MessageValue" (binding 1) or
    "Value" (binding 2); unbound (binding 3) it edits the tag's "Default". The widget keeps
    a Value of its own: the model is shown through a ModelValueWatch and written live
    during a gesture, which is filed at its end as one undo step from its first value.

    Model notices arrive on any thread: the LED takes values there (ActivityLed::setValue),
    everything else hops. Message thread otherwise. */
class NumericalController : public juce::Component,
                            public TypeTagInstance::Listener,
                            public TypeTag::Listener,
                            public virtual Comp::Component::Listener,
                            private ValueChanger::Listener
{
public:
    enum Shape { knob = 0, horizontalBar = 1, verticalBar = 2 };
    enum Binding { messageValueBinding = 1, valueBinding = 2, noBinding = 3 };

    NumericalController (Controller* controller, TypeTag* typeTag, int dragDirection, int displayShape,
                         bool showName, juce::Colour colour);
    ~NumericalController() override;

    /** Message thread. */
    void setTypeTagInstance (TypeTagInstance* instance, int bindingMode);

    /** The text of a range end: one decimal for "f", else up to 6 significant digits. */
    static juce::String rangeText (const juce::String& type, double end);

    /** Where the children go in a controller of width w and height h. */
    struct Layout
    {
        juce::Rectangle<int> value, rangeStart, rangeEnd, type, name, led;
        bool rangesShown = false;
        juce::Justification typeJustification { juce::Justification::left };
        juce::Justification nameJustification { juce::Justification::left };
    };
    static Layout layoutFor (int displayShape, bool ranged, int w, int h, int cellSize, int labelHeight);

    ValueComponent& getValueComponent() noexcept { return valueComponent; }
    ActivityLed& getActivityLed() noexcept       { return activityLed; }
    juce::Label& getNameLabel() noexcept         { return nameLabel; }
    juce::Label& getTypeLabel() noexcept         { return typeLabel; }
    juce::Label& getRangeStartLabel() noexcept   { return rangeStartLabel; }
    juce::Label& getRangeEndLabel() noexcept     { return rangeEndLabel; }

    void resized() override;
    void enablementChanged() override;

    // Any thread.
    void messageValueChanged (TypeTagInstance*) override;
    void sentValueChanged (TypeTagInstance*) override;
    void useRangesChanged (TypeTag*) override;
    void typeChanged (TypeTag*) override;
    void rangeFromChanged (TypeTag*) override;
    void rangeToChanged (TypeTag*) override;
    void idChanged (Comp::Component*, const juce::String&) override;
    void willBeDeleted (Comp::Component*) override;

private:
    enum Change : juce::uint32 { rangeChange = 1, typeChange = 2, nameChange = 4, instanceGone = 8, tagGone = 16 };

    void applyChanges (juce::uint32 changes);
    void configure();
    void updateRange();
    void bindChanger();
    void showModelValue();
    juce::Value* modelValueToEdit() const;
    void followInstance (bool listen);
    void followTag (bool listen);

    // ValueChanger::Listener: the user's gesture, message thread.
    void valueChanged (ValueChanger*, const juce::var& value) override;
    bool fileGesture();

    Controller* controller;
    juce::WeakReference<TypeTagInstance> typeTagInstance;
    juce::WeakReference<TypeTag> typeTag;
    std::atomic<int> bindingMode { noBinding };
    juce::Label nameLabel, typeLabel, rangeStartLabel, rangeEndLabel;
    juce::Colour colour;
    ActivityLed activityLed;
    ValueComponent valueComponent;
    bool isRanged = false;
    int dragDirection, displayShape;
    juce::String type;

    std::unique_ptr<ModelValueWatch> watch;
    juce::Value* model = nullptr;   // the watch's Value on the edited model Value
    std::unique_ptr<ModelGesture> gesture;
    RowChangeHop changes;           // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (NumericalController)
};
