/*
 * Keeps one row in step with its address instance. The constructor registers the model listeners,
 * updateLayout places the fixed children and posts a reopen, and the subclass's buildValueWidgets
 * then picks an argument through trackArgument, which binds the widgets to its tag. After that,
 * notices post change bits and applyChanges re-reads the model for the parts they name. Two flags
 * record which listeners are attached, so the destructor, a removal and a deletion can each ask
 * for detachment in any order.
 */
#include "AITreeViewAIItemComponent.h"
#include "AITreeViewBinding.h"

#include "GUI/CellSize.h"
#include "GUI/GuiFactory.h"
#include "Model/Node.h"
#include "Patterns/ValueListeners.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    Comp::Component::Listener* asComponentListener (AITreeViewAIItemComponent* row) { return row; }

    // Index 0 is mute-in, 1 is mute-out and anything else is echo. Attaching and detaching both
    // loop over 0 to 2, so the same three values are released that were taken.
    juce::Value* muteValues (Address& a, int index)
    {
        switch (index)
        {
            case 0:  return &a.getMuteInValue();
            case 1:  return &a.getMuteOutValue();
            default: return &a.getEchoValue();
        }
    }
}

// The direction is copied once into a const field, which lets notices on other threads read it
// without the model lock. It is 0 when there is no instance.
AITreeViewAIItemComponent::AITreeViewAIItemComponent (Controller* c, GuiFactory* f, const juce::String& rowName,
                                                      int o, EditTreeBase* treeItem, MappingEntity* shownEntity,
                                                      AddressInstance* shownInstance)
    : EditTreeBaseComponent (c, rowName, o, treeItem),
      factory (f),
      openCloseButton (c),
      addressLabel (c),
      entity (shownEntity),
      instance (shownInstance),
      direction (shownInstance != nullptr ? shownInstance->getDirection() : 0),
      changeHop (*c, [this] (juce::uint32 changes)
                 {
                     const juce::ScopedLock modelLock (controller->getModelLock());
                     applyChanges (changes);
                 })
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The lock spans both the reading of the address and the registrations, so no edit made under
    // it can fall between them and go unnoticed.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shownInstance != nullptr)
    {
        address = shownInstance->getAddress();
        shownInstance->addListener (static_cast<AddressInstance::Listener*> (this));
        // An instance has two listener lists, its own and the one of its Component base; the casts
        // choose which list and which of the row's listener bases are meant.
        static_cast<Comp::Component*> (shownInstance)->addListener (asComponentListener (this));
        listening = true;

        if (auto* a = address.get())
        {
            a->addListener (static_cast<Address::Listener*> (this));
            static_cast<Comp::Component*> (a)->addListener (asComponentListener (this));

            for (int i = 0; i < 3; ++i)
                ValueListeners::attach (*muteValues (*a, i), this);
        }
    }

    // The row starts with enabledFlag true, so this changes something only if the path is already
    // muted.
    updateEnabledState();
}

AITreeViewAIItemComponent::~AITreeViewAIItemComponent()
{
    // The hop's work captures this, so it is cancelled before anything it would use is taken
    // apart.
    changeHop.cancel();
    openCloseButton.removeListener (this);

    if (flagButton != nullptr)
        flagButton->removeListener (this);

    // The mirror of the tag's type goes together with the listeners, while the row's members still
    // exist.
    stopFollowingModel ([this] { unregisterListeners(); asyncValue.reset(); });
}

//==============================================================================
Comp::Component* AITreeViewAIItemComponent::getVCOHost() const
{
    return instance.get();
}

int AITreeViewAIItemComponent::getCellSize() const
{
    return cellSizeOf (controller);
}

int AITreeViewAIItemComponent::getRowWidth() const
{
    // The view state's width wins over the component's own, which is the fallback while no view
    // state is attached.
    auto* v = vco.get();
    return v != nullptr ? v->getWidth() : getWidth();
}

//==============================================================================
void AITreeViewAIItemComponent::updateLayout()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    const int a = getCellSize();
    const int w = getRowWidth();

    auto* v = vco.get();
    // Setting the state silently keeps the button from reporting a click that would open or close
    // the item again.
    openCloseButton.setToggleState (v != nullptr && v->isOpen(), juce::dontSendNotification);
    // JUCE's listener list ignores a listener it already holds, so a second layout does not double
    // the clicks.
    openCloseButton.addListener (this);
    addAndMakeVisible (openCloseButton);

    if (orientation == 2)
    {
        openCloseButton.setBounds (0, 0, a, a);
        // A quarter turn about the centre of the button's square, for example about (25, 25) with
        // a cell of 50, leaves it in the same place.
        openCloseButton.setTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi,
                                                                       (float) a * 0.5f, (float) a * 0.5f));
    }
    else
    {
        // The button takes the last cell of the row: a width of 300 and a cell of 50 put it at x =
        // 250.
        openCloseButton.setBounds (w - a, 0, a, a);
    }

    for (juce::Label* label : { static_cast<juce::Label*> (&nameLabel), static_cast<juce::Label*> (&addressLabel),
                                &typeTagLabel })
    {
        // Clicks pass through the labels to the row beneath.
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        addAndMakeVisible (label);
    }

    if (factory != nullptr)
    {
        discreteIcon = factory->getIcon ("DisContinuousIcon.svg");
        continuousIcon = factory->getIcon ("ContinuousIcon.svg");

        // Both icons are added invisible; updateContinuityIcons below then shows the one that
        // applies.
        for (auto* icon : { discreteIcon.get(), continuousIcon.get() })
        {
            icon->setInterceptsMouseClicks (false, false);
            addChildComponent (icon);
        }
    }

    updateContinuityIcons();
    updateNameLabel();
    updateAddressLabel();
    updateTypeTagText();
    // The widgets are left to the hop, because buildValueWidgets belongs to the subclass, whose
    // constructor may still be running when it calls this method.
    postChange (reopenChange);
}

//==============================================================================
void AITreeViewAIItemComponent::applyChanges (juce::uint32 changes)
{
    // Several bits may arrive together, and the order of the tests matters. With reopenChange and
    // sentValueChange both set (64 + 256 = 320), the widgets are rebuilt first and the value is
    // shown on the new ones.
    QEL_ASSERT_MESSAGE_THREAD();
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    if ((changes & enabledChange) != 0)
        updateEnabledState();

    if ((changes & refreshChange) != 0)
    {
        updateContinuityIcons();
        updateNameLabel();
        updateAddressLabel();
        updateTypeTagText();
    }

    if ((changes & continuityChange) != 0)
        updateContinuityIcons();

    if ((changes & addressChange) != 0)
        updateAddressLabel();

    if ((changes & nameChange) != 0)
    {
        if (auto* a = address.get())
            nameLabel.setText (a->getName(), juce::dontSendNotification);

        repaint();
    }

    if ((changes & bindingChange) != 0)
        rebuildValueBinding();

    if ((changes & reopenChange) != 0)
        reopen();

    // Values come last, so they reach widgets whose range and kind are already up to date.
    showValues (changes);
}

void AITreeViewAIItemComponent::reopen()
{
    // Closing and opening the item makes its children anew from the model.
    if (auto* v = vco.get(); v != nullptr && v->isOpen())
    {
        v->setOpen (false);
        v->setOpen (true);
    }

    // This runs for a closed item too, since the row's own widgets do not depend on its children
    // being open.
    buildValueWidgets();
}

void AITreeViewAIItemComponent::showValues (juce::uint32 changes)
{
    // Values are read from the argument now and not carried by the notice, so a batch of notices
    // shows just the latest one.
    auto* tti = typeTagInstance.get();

    if (tti == nullptr)
        return;

    if (valueDisplay != nullptr)
    {
        if ((changes & messageValueChange) != 0)
            valueDisplay->showValue (tti->getMessageValue());

        if ((changes & sentValueChange) != 0)
            valueDisplay->showValue (tti->getSentValueObject().getValue());
    }

    // The widget takes the argument's value, while the display above takes the message or sent
    // value; either may be absent.
    if (valueWidget != nullptr && (changes & valueChange) != 0)
    {
        auto value = tti->getValueObject().getValue();
        valueWidget->getValueChanger().receiveChange (value, 1);
    }
}

// The mute state is worked out afresh from the address, the node and the instance, so it does not
// matter which of them changed. Without an instance the row counts as enabled.
void AITreeViewAIItemComponent::updateEnabledState()
{
    bool muted = false;

    if (auto* shown = instance.get())
    {
        const bool source = direction == AddressInstance::sourceSide;

        // Echo mutes a row of either direction, while mute-in counts for source rows and mute-out
        // for the others. A destination row whose address has just mute-in set stays enabled.
        if (auto* a = address.get())
            muted = a->isEchoOn() || (source ? a->isMutedIn() : a->isMutedOut());

        if (auto* n = shown->getNode())
            muted = muted || (source ? n->isMutedIn() : n->isMutedOut());

        muted = muted || shown->isMuted();
    }

    // An unchanged result ends here, which spares a repaint when, say, a second mute is added to a
    // path that is already muted.
    if (enabledFlag == ! muted)
        return;

    enabledFlag = ! muted;
    setEnabled (enabledFlag);
    repaint();
}

void AITreeViewAIItemComponent::updateContinuityIcons()
{
    auto* shown = instance.get();

    if (shown == nullptr || continuousIcon == nullptr || discreteIcon == nullptr)
        return;

    // The instance's own continuity is never set: the node it sends for decides.
    auto* node = shown->getNode();
    const int continuity = node != nullptr ? node->getContinuity() : shown->getContinuity();

    // Any other continuity value leaves the icons as they are.
    if (continuity != Node::continuous && continuity != Node::discrete)
        return;

    continuousIcon->setVisible (continuity == Node::continuous);
    discreteIcon->setVisible (continuity == Node::discrete);
}

void AITreeViewAIItemComponent::updateNameLabel()
{
    auto* a = address.get();

    if (a == nullptr)
        return;

    nameLabel.setText (a->getName(), juce::dontSendNotification);

    // The address stores a colour that the settings translate through their palette; without
    // settings the label keeps its present colour.
    if (auto* settings = controller->getSettingsModel())
        nameLabel.setColour (juce::Label::textColourId, settings->getPaletteColour (a->getColour()));
}

void AITreeViewAIItemComponent::updateAddressLabel()
{
    auto* shown = instance.get();
    auto* settings = controller->getSettingsModel();

    if (shown == nullptr || settings == nullptr)
        return;

    // The string is brought up to date before it is read, as the notice says merely that the
    // address is dirty.
    shown->updateAddressString();
    const int a = getCellSize();
    // The room for the text is the row less two cells, plus 10: a width of 300 and a cell of 50
    // give 300 - 100 + 10 = 210.
    addressLabel.setAddress (shortenAddressForWidth (settings->getPlainFont(), shown->getAddressString(),
                                                     getRowWidth() - 2 * a + 10));
}

void AITreeViewAIItemComponent::updateTypeTagText()
{
    // Callers such as applyChanges already hold this lock. JUCE's CriticalSection is re-entrant,
    // so taking it again on the same thread does not block.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = instance.get();
    auto* tts = shown != nullptr ? shown->getTypeTagString() : nullptr;

    if (tts != nullptr)
        typeTagLabel.setText (tts->getTypeString(), juce::dontSendNotification);
}

void AITreeViewAIItemComponent::rebuildValueBinding()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* tag = typeTag.get();

    if (tag == nullptr)
        return;

    // The mirror is tied to one tag's type value, so it is replaced whenever the binding is
    // rebuilt; the assignment destroys the previous one.
    asyncValue = std::make_unique<AsyncValue> (controller, tag, &tag->getTypeValue());
    asyncValue->addListener (this);

    // One call sets up the widget and the display and returns the matching text, so all three
    // describe the same state of the tag. Passing false keeps one decimal in integer ranges too.
    infoLabel.setText (AITreeViewBinding::bind (*tag, direction, valueWidget.get(), valueDisplay.get(), false),
                       juce::dontSendNotification);
}

//==============================================================================
void AITreeViewAIItemComponent::trackArgument (TypeTagInstance* tti)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The same argument is skipped only while it is still listened to; after a detachment the call
    // goes on and attaches again.
    if (tti == typeTagInstance.get() && listeningToArgument)
        return;

    // Detaching must come before the two references are overwritten, because it finds the old
    // argument and tag through them.
    stopListeningToArgument();
    typeTagInstance = tti;
    typeTag = tti != nullptr ? tti->getTypeTag() : nullptr;
    listenToArgument();
    rebuildValueBinding();
}

void AITreeViewAIItemComponent::listenToArgument()
{
    auto* tti = typeTagInstance.get();

    if (tti == nullptr)
        return;

    AITreeViewBinding::follow (tti, typeTag.get(), asArgumentListener(), true);
    listeningToArgument = true;
}

void AITreeViewAIItemComponent::stopListeningToArgument()
{
    // The exchange clears the flag as it tests it, so a repeated call does nothing. A reference
    // whose object has gone gives null, which follow accepts.
    if (std::exchange (listeningToArgument, false))
        AITreeViewBinding::follow (typeTagInstance.get(), typeTag.get(), asArgumentListener(), false);
}

void AITreeViewAIItemComponent::unregisterListeners()
{
    // The argument has its own flag and is released first, even if the instance's listeners were
    // already removed.
    stopListeningToArgument();

    if (! std::exchange (listening, false))
        return;

    // The instance and the address are tested separately, since one may be gone while the other
    // still holds this row as a listener.
    if (auto* shown = instance.get())
    {
        shown->removeListener (static_cast<AddressInstance::Listener*> (this));
        static_cast<Comp::Component*> (shown)->removeListener (asComponentListener (this));
    }

    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->removeListener (asComponentListener (this));

        for (int i = 0; i < 3; ++i)
            ValueListeners::detach (*muteValues (*a, i), this);
    }
}

//==============================================================================
void AITreeViewAIItemComponent::instanceTypeTagChanged (AddressInstance*, TypeTagInstance*) { postChange (reopenChange); }
void AITreeViewAIItemComponent::instanceContinuityChanged (AddressInstance*, Comp::Component*, int) { postChange (continuityChange); }
void AITreeViewAIItemComponent::typeTagInstanceAdded (TypeTagInstance*)             { postChange (reopenChange); }
void AITreeViewAIItemComponent::typeTagInstanceMoved (TypeTagInstance*, int, int)   { postChange (reopenChange); }
void AITreeViewAIItemComponent::addressMarkedDirty()                                { postChange (addressChange); }
void AITreeViewAIItemComponent::muteChanged (AddressInstance*)                      { postChange (enabledChange); }

void AITreeViewAIItemComponent::messageValueChanged (TypeTagInstance*)
{
    // A source row shows incoming message values and a destination row shows sent ones, so the
    // other kind is dropped here without posting. Nothing is posted either until the subclass has
    // set widgetsReady, which is atomic because this can run off the message thread.
    if (widgetsReady && direction == AddressInstance::sourceSide)
        postChange (messageValueChange);
}

void AITreeViewAIItemComponent::sentValueChanged (TypeTagInstance*)
{
    if (widgetsReady && direction == AddressInstance::destinationSide)
        postChange (sentValueChange);
}

void AITreeViewAIItemComponent::valueTriggered (TypeTagInstance*, bool, juce::uint64, int) { postChange (valueChange); }
void AITreeViewAIItemComponent::typeTagChanged (TypeTagInstance*) { postChange (bindingChange); }
void AITreeViewAIItemComponent::useRangesChanged (TypeTag*)       { postChange (bindingChange); }
void AITreeViewAIItemComponent::rangeFromChanged (TypeTag*)       { postChange (bindingChange); }
void AITreeViewAIItemComponent::rangeToChanged (TypeTag*)         { postChange (bindingChange); }

void AITreeViewAIItemComponent::addressNodeChanged (Address*) { postChange (refreshChange); }
void AITreeViewAIItemComponent::addressRefreshed()            { postChange (reopenChange); }

// A removed instance may still be alive, so the weak reference alone would not stop its notices;
// the listeners are taken off here.
void AITreeViewAIItemComponent::addressInstanceWillBeRemoved (AddressInstance* removed)
{
    // Removals run under the model lock, like every structural edit.
    if (removed != nullptr && removed == instance.get())
        unregisterListeners();
}

void AITreeViewAIItemComponent::valueChanged (juce::Value&)
{
    // The three mute and echo values share this callback; the sender is not examined because
    // updateEnabledState reads them all again.
    postChange (enabledChange);
}

void AITreeViewAIItemComponent::idChanged (Comp::Component*, const juce::String&)
{
    postChange (nameChange);
}

// Losing the argument or its tag releases just that pair, and the row goes on following its
// instance. Losing the instance or the address releases everything. Null is turned away first, as
// it would match an empty reference.
void AITreeViewAIItemComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == nullptr)
        return;

    if (component == static_cast<Comp::Component*> (typeTagInstance.get())
        || component == static_cast<Comp::Component*> (typeTag.get()))
        stopListeningToArgument();
    else if (component == static_cast<Comp::Component*> (instance.get())
             || component == static_cast<Comp::Component*> (address.get()))
        unregisterListeners();
}

//==============================================================================
void AITreeViewAIItemComponent::buttonClicked (juce::Button* button)
{
    if (button == &openCloseButton)
    {
        auto* v = vco.get();

        if (v == nullptr)
            return;

        // Closing is unconditional, but opening needs the view state's sub-items flag; without it
        // the item stays closed.
        if (! openCloseButton.getToggleState())
            v->setOpen (false);
        else if (v->getSubItemsFlag())
            v->setOpen (true);
    }
    else if (button != nullptr && button == flagButton.get())
    {
        // This writes to the model straight from the click, so it takes the model lock itself
        // instead of going through the hop.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* tti = typeTagInstance.get())
        {
            tti->setTrigger (button->getToggleState());
            controller->markDocumentChanged();
        }
    }
}

void AITreeViewAIItemComponent::vcoOpenChanged (bool isOpen)
{
    // An open state changed elsewhere is copied to the button without notification, which keeps
    // buttonClicked from answering with another setOpen.
    openCloseButton.setToggleState (isOpen, juce::dontSendNotification);
}
