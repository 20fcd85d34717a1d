#pragma once

#include "AITreeViewBinding.h"

#include "GUI/Binding/RowChangeHop.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/Address.h"
#include "Model/MappingEntity.h"

class GuiFactory;

/** The row of one address instance: the address's name in its palette colour, the
    instance's type tags, its protocol address shortened to fit, an icon for continuous or
    discrete behaviour, an open/close button, the value widgets a window's subclass adds,
    and a disabled look while anything on the instance's path is muted.

    Model notices arrive on the writing thread (often the controller thread under the
    model lock). Each only adds what it asks for to the row's one coalescing hop; the work
    runs on the message thread under the model lock and reads the model again through weak
    references, so a stream of notices costs one message and the row ends on the last
    state, and a notice about an object deleted meanwhile does nothing.

    A subclass supplies buildValueWidgets, calls updateLayout when it is built, and chooses
    the argument the widgets show with trackArgument. Make the row on the message thread
    with the model lock held (the instance must be alive). */
class AITreeViewAIItemComponent : public EditTreeBaseComponent,
                                  private Comp::Component::Listener,
                                  private AddressInstance::Listener,
                                  private TypeTagInstance::Listener,
                                  private TypeTag::Listener,
                                  private juce::Button::Listener,
                                  private Address::Listener,
                                  private juce::Value::Listener,
                                  private AsyncValue::Listener
{
public:
    AITreeViewAIItemComponent (Controller* controller, GuiFactory* factory, const juce::String& name,
                               int orientation, EditTreeBase* item, MappingEntity* entity, AddressInstance* instance);
    ~AITreeViewAIItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_AI_TV_AI"; }

    /** Builds the row once it is in its tree: the open/close button, the labels and the
        icons; then the widgets follow in a hop (buildValueWidgets). */
    virtual void updateLayout();
    /** Creates the value widgets, chooses the tracked argument (trackArgument), sets
        widgetsReady and lays the children out. Called on the message thread under the
        model lock, each time a structural notice refreshes the row. */
    virtual void buildValueWidgets() = 0;

    /** A new mirror of the tracked tag's type; the widgets' range, bar and kind and the
        information text follow the tag. */
    void rebuildValueBinding();
    /** The type-tag label shows the instance's type-tag string. */
    void updateTypeTagText();

    /** The row's own enabled state: off while the instance's path is muted. */
    bool isShownEnabled() const noexcept { return enabledFlag; }

    void vcoOpenChanged (bool isOpen) override;

protected:
    Comp::Component* getVCOHost() const override;
    AITreeViewBinding::ArgumentListener asArgumentListener() { return { *this, *this, *this }; }

    /** What a notice asks of the row; the hop's work takes them in this order. */
    enum Change : juce::uint32
    {
        enabledChange      = 1u << 0,
        refreshChange      = 1u << 1,   // continuity, name, address and type tags at once
        continuityChange   = 1u << 2,
        addressChange      = 1u << 3,
        nameChange         = 1u << 4,
        bindingChange      = 1u << 5,
        reopenChange       = 1u << 6,   // reopen the item (its children anew), then the widgets
        messageValueChange = 1u << 7,
        sentValueChange    = 1u << 8,
        valueChange        = 1u << 9
    };

    /** Any thread. */
    void postChange (juce::uint32 changes) { changeHop.post (changes); }
    /** Message thread, under the model lock. */
    virtual void applyChanges (juce::uint32 changes);

    /** The row hears flagButton's clicks: a click sets the tracked argument's Trigger flag. */
    void listenToFlagButton() { if (flagButton != nullptr) flagButton->addListener (this); }

    /** The argument the value widgets follow (null for none); message thread. */
    void trackArgument (TypeTagInstance* typeTagInstance);

    void updateEnabledState();
    void updateContinuityIcons();
    void updateNameLabel();
    void updateAddressLabel();
    void showValues (juce::uint32 changes);

    /** The instance, the address, the tracked argument and its tag; read them under the
        model lock. */
    AddressInstance* getInstance() const { return instance.get(); }
    Address* getAddress() const          { return address.get(); }
    TypeTagInstance* getTypeTagInstance() const { return typeTagInstance.get(); }
    TypeTag* getTypeTag() const          { return typeTag.get(); }
    int getDirection() const noexcept    { return direction; }
    int getCellSize() const;
    int getRowWidth() const;

    GuiFactory* factory;
    OpenCloseButton openCloseButton;
    std::unique_ptr<ValueComponent> valueWidget;
    std::unique_ptr<ActivityLed> valueDisplay;
    std::unique_ptr<juce::Button> flagButton;
    juce::Label infoLabel;
    juce::Label nameLabel;
    juce::Label typeTagLabel;
    AddressPartLabel addressLabel;
    std::unique_ptr<juce::Drawable> continuousIcon, discreteIcon;
    std::unique_ptr<AsyncValue> asyncValue;
    std::atomic<bool> widgetsReady { false };

private:
    //==============================================================================
    // Notices; any thread.
    void addressMarkedDirty() override;
    void addressRefreshed() override;
    void instanceTypeTagChanged (AddressInstance*, TypeTagInstance*) override;
    void instanceContinuityChanged (AddressInstance*, Comp::Component*, int) override;
    void typeTagInstanceAdded (TypeTagInstance*) override;
    void typeTagInstanceMoved (TypeTagInstance*, int, int) override;
    void muteChanged (AddressInstance*) override;
    void messageValueChanged (TypeTagInstance*) override;
    void sentValueChanged (TypeTagInstance*) override;
    void valueTriggered (TypeTagInstance*, bool, juce::uint64, int) override;
    void typeTagChanged (TypeTagInstance*) override;
    void useRangesChanged (TypeTag*) override;
    void rangeFromChanged (TypeTag*) override;
    void rangeToChanged (TypeTag*) override;
    void addressNodeChanged (Address*) override;
    void addressInstanceWillBeRemoved (AddressInstance* removed) override;
    /** The address's "MuteIn", "MuteOut" or "Echo". */
    void valueChanged (juce::Value&) override;
    void idChanged (Comp::Component*, const juce::String&) override;
    void willBeDeleted (Comp::Component* component) override;
    void asyncValueChanged (AsyncValue*, juce::var) override {}
    void buttonClicked (juce::Button* button) override;

    void listenToArgument();
    void stopListeningToArgument();
    void unregisterListeners();
    void reopen();

    juce::WeakReference<MappingEntity> entity;
    juce::WeakReference<AddressInstance> instance;
    juce::WeakReference<Address> address;
    juce::WeakReference<TypeTagInstance> typeTagInstance;
    juce::WeakReference<TypeTag> typeTag;
    const int direction;
    bool listening = false;              // under the model lock
    bool listeningToArgument = false;    // under the model lock
    bool enabledFlag = true;             // message thread
    RowChangeHop changeHop;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AITreeViewAIItemComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AITreeViewAIItemComponent)
};
