#pragma once

#include "AITreeViewBinding.h"

#include "GUI/Binding/RowChangeHop.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "Model/TypeTagInstance.h"

class GuiFactory;

/** The row of one argument of an address instance: a value component, an indicator that
    flashes while values pass, the argument's type and range, its name, and, in a tree at
    the right of its window, a button for the argument's Trigger flag.

    Notices arrive on the writing thread; each adds what it asks for to the row's one
    coalescing hop, whose work reads the argument again on the message thread under the
    model lock, so a flood of values costs one message and the row shows the last one.

    Make the row on the message thread with the model lock held (the argument must be
    alive); the window's subclass calls updateLayout when it is built. */
class AITreeViewTTItemComponent : public EditTreeBaseComponent,
                                  public TypeTagInstance::Listener,
                                  public TypeTag::Listener,
                                  public AsyncValue::Listener,
                                  public Comp::Component::Listener,
                                  public juce::Button::Listener
{
public:
    /** direction: 2 for a source row, 1 for a destination row. */
    AITreeViewTTItemComponent (Controller* controller, GuiFactory* factory, const juce::String& name, int orientation,
                               TypeTagInstance* typeTagInstance, int direction, EditTreeBase* item);
    ~AITreeViewTTItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_AI_TV_TT"; }

    /** Builds the row: its widgets, laid out for its orientation, showing the argument. */
    virtual void updateLayout();
    /** A new mirror of the tag's type; the widgets' range, bar and kind, the information
        text and the name follow the tag. */
    void rebuildValueBinding();
    /** The name label shows the tag's current name. */
    void triggerValueTextUpdate();

    //==============================================================================
    // Notices; any thread.
    void messageValueChanged (TypeTagInstance*) override;
    void sentValueChanged (TypeTagInstance*) override;
    void valueTriggered (TypeTagInstance*, bool, juce::uint64, int) override;
    void typeTagChanged (TypeTagInstance*) override;

    void useRangesChanged (TypeTag*) override;
    void rangeFromChanged (TypeTag*) override;
    void rangeToChanged (TypeTag*) override;

    void idChanged (Comp::Component*, const juce::String&) override;
    void willBeDeleted (Comp::Component* component) override;

    void asyncValueChanged (AsyncValue*, juce::var) override {}

    /** Message thread: the trigger button sets the argument's Trigger flag. */
    void buttonClicked (juce::Button* button) override;

protected:
    Comp::Component* getVCOHost() const override;
    AITreeViewBinding::ArgumentListener asArgumentListener() { return { *this, *this, *this }; }

    enum Change : juce::uint32
    {
        bindingChange      = 1u << 0,
        nameChange         = 1u << 1,
        messageValueChange = 1u << 2,
        sentValueChange    = 1u << 3,
        valueChange        = 1u << 4
    };

    /** Message thread, under the model lock. */
    virtual void applyChanges (juce::uint32 changes);
    /** Stops following the argument and its tag; under the model lock. */
    void unregisterListeners();

    /** The argument and its tag; read them under the model lock. */
    TypeTagInstance* getTypeTagInstance() const { return typeTagInstance.get(); }
    TypeTag* getTypeTag() const                 { return typeTag.get(); }
    int getDirection() const noexcept           { return direction; }

    ValueComponent valueComponent;
    ActivityLed activityIndicator;
    std::unique_ptr<XandrelIconButton> triggerButton;   // only in a tree at the right
    juce::Label nameLabel;
    juce::Label infoLabel;
    std::unique_ptr<AsyncValue> asyncValue;

private:
    GuiFactory* factory;
    juce::WeakReference<TypeTagInstance> typeTagInstance;
    juce::WeakReference<TypeTag> typeTag;
    const int direction;
    bool listening = false;   // under the model lock
    RowChangeHop changeHop;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AITreeViewTTItemComponent)
    JUCE_DECLARE_NON_COPYABLE (AITreeViewTTItemComponent)
};
