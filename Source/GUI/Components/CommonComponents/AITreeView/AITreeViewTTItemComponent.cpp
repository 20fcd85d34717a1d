/*
 * Builds and updates the row for one argument. Model notices do not touch the widgets: each posts
 * a bit to changeHop, and applyChanges later reads the current state from the argument and its
 * tag. The updateLayout method places the widgets, binds them to the tag and then shows the value,
 * and a change of type or range repeats the binding alone. A click on the trigger button goes the
 * other way, from the widget into the model. Listening starts in the constructor and ends once, on
 * deletion of a followed component or of the row.
 */
#include "AITreeViewTTItemComponent.h"
#include "AITreeViewBinding.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/AddressInstance.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Without an argument the indicator starts from a void value.
    juce::var messageValueOf (TypeTagInstance* tti)
    {
        return tti != nullptr ? tti->getMessageValue() : juce::var();
    }
}

// The member changeHop is declared after the widgets and references its work uses, so it is made
// after them and destroyed before them.
AITreeViewTTItemComponent::AITreeViewTTItemComponent (Controller* c, GuiFactory* f, const juce::String& rowName, int o,
                                                      TypeTagInstance* shown, int d, EditTreeBase* treeItem)
    : EditTreeBaseComponent (c, rowName, o, treeItem),
      valueComponent (c, ValueChanger::horizontal, ValueComponent::horizontalBar, ValueComponent::filled, 0, nullptr, 0,
                      juce::Colour (XandrelColours::red)),
      activityIndicator (c, messageValueOf (shown), 2),
      factory (f),
      typeTagInstance (shown),
      typeTag (shown != nullptr ? shown->getTypeTag() : nullptr),
      direction (d),
      changeHop (*c, [this] (juce::uint32 changes)
                 {
                     // The hop's work takes the lock here because applyChanges asserts that it is
                     // held.
                     const juce::ScopedLock modelLock (controller->getModelLock());
                     applyChanges (changes);
                 })
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shown != nullptr)
    {
        AITreeViewBinding::follow (shown, typeTag.get(), asArgumentListener(), true);
        // Set only when there was something to follow, so a row made without an argument
        // unregisters nothing later.
        listening = true;
    }
}

AITreeViewTTItemComponent::~AITreeViewTTItemComponent()
{
    // Cancelled first, since the hop's work captures this row and uses its widgets.
    changeHop.cancel();

    if (triggerButton != nullptr)
        triggerButton->removeListener (this);

    // The mirror was built on the tag's own type value, so it is dropped together with the
    // listeners.
    stopFollowingModel ([this] { unregisterListeners(); asyncValue.reset(); });
}

//==============================================================================
Comp::Component* AITreeViewTTItemComponent::getVCOHost() const
{
    return typeTagInstance.get();
}

//==============================================================================
void AITreeViewTTItemComponent::updateLayout()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    const int a = cellSizeOf (controller);
    // The width kept in the view state wins; the component's own width serves while there is none.
    const int w = vco != nullptr ? vco->getWidth() : getWidth();
    auto* shown = typeTagInstance.get();

    infoLabel.setBorderSize (juce::BorderSize<int> (3));
    infoLabel.setInterceptsMouseClicks (false, false);
    activityIndicator.setInterceptsMouseClicks (false, false);

    // Turns a widget clockwise by 90 degrees about the given point.
    const auto quarterTurnAbout = [] (float x, float y)
    {
        return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, x, y);
    };

    if (orientation == 2)
    {
        valueComponent.setBounds (0, 0, a, a);
        // Turning about the centre of the square cell keeps the widget within the same bounds.
        valueComponent.setTransform (quarterTurnAbout ((float) a * 0.5f, (float) a * 0.5f));
        // The row is split into thirds by integer division: with a = 30 the information text
        // covers y 10 to 20 and the indicator 20 to 30.
        activityIndicator.setBounds (w - a, 2 * (a / 3), a, a / 3);
        infoLabel.setBounds (a, a / 3, w - a, a / 3);

        triggerButton = std::make_unique<XandrelIconButton> (controller, factory, "Trigger", "Trigger", 1.0f,
                                                             XandrelIconButton::dot, 0,
                                                             juce::DrawableButton::ImageFitted);
        // The bounds are given before the turn. A quarter turn about the origin maps (x, y) to
        // (-y, x), so with w = 200 and a = 30 the square at y -200 to -170 lands at x 170 to 200,
        // y 0 to 30: the right end of the row.
        triggerButton->setBounds (0, -w, a, a);
        triggerButton->setTransform (quarterTurnAbout (0.0f, 0.0f));
        // Set silently and before the listener is added, so showing the flag does not reach
        // buttonClicked and mark the document changed.
        triggerButton->setToggleState (shown != nullptr && shown->getTrigger(), juce::dontSendNotification);
        triggerButton->addListener (this);
        addAndMakeVisible (*triggerButton);
    }
    else
    {
        valueComponent.setBounds (w - a, 0, a, a);
        activityIndicator.setBounds (w - a, 2 * (a / 3), a, a / 3);
        infoLabel.setBounds (a / 6, a / 3, w - a, a / 3);
    }

    addAndMakeVisible (valueComponent);
    addAndMakeVisible (activityIndicator);
    addAndMakeVisible (infoLabel);
    addAndMakeVisible (nameLabel);

    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setBorderSize (juce::BorderSize<int> (3));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::lightGrey));
    // With a = 30 and w = 200 the name starts at x = 21 in a tree at the right, at x = 5
    // otherwise, and is 155 wide.
    nameLabel.setBounds (orientation == 2 ? (int) ((float) a / 1.5f + 1.0f) : a / 6, 1,
                         (int) ((float) w - 1.5f * (float) a), a / 3);

    // The binding first, so the value shows in the argument's kind.
    rebuildValueBinding();

    if (shown != nullptr)
    {
        auto value = shown->getValueObject().getValue();
        valueComponent.getValueChanger().receiveChange (value, 1);
    }
}

//==============================================================================
void AITreeViewTTItemComponent::applyChanges (juce::uint32 changes)
{
    QEL_ASSERT_MESSAGE_THREAD();
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // Several bits can arrive together, and the binding comes before the value: changes = 17
    // (bindingChange and valueChange) sets the new range and kind first, then shows the value in
    // them.
    if ((changes & bindingChange) != 0)
        rebuildValueBinding();

    // This needs the tag and not the argument, so it stands before the null check below.
    if ((changes & nameChange) != 0)
        triggerValueTextUpdate();

    auto* shown = typeTagInstance.get();

    if (shown == nullptr)
        return;

    // Both this and the sent value drive the same indicator; the notices let through one of the
    // two, depending on the row's direction.
    if ((changes & messageValueChange) != 0)
        activityIndicator.showValue (shown->getMessageValue());

    if ((changes & sentValueChange) != 0)
        activityIndicator.showValue (shown->getSentValueObject().getValue());

    if ((changes & valueChange) != 0)
    {
        auto value = shown->getValueObject().getValue();
        valueComponent.getValueChanger().receiveChange (value, 1);
    }
}

void AITreeViewTTItemComponent::rebuildValueBinding()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* tag = typeTag.get();

    // With the tag gone, the widgets and labels keep what they last showed.
    if (tag == nullptr)
        return;

    // The mirror is replaced as a whole, so the one for the earlier binding goes here.
    asyncValue = std::make_unique<AsyncValue> (controller, tag, &tag->getTypeValue());
    asyncValue->addListener (this);

    // One call sets up both widgets for the tag and returns the information text.
    infoLabel.setText (AITreeViewBinding::bind (*tag, direction, &valueComponent, &activityIndicator, true),
                       juce::dontSendNotification);
    nameLabel.setText (tag->getName(), juce::dontSendNotification);
}

void AITreeViewTTItemComponent::triggerValueTextUpdate()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* tag = typeTag.get())
        nameLabel.setText (tag->getName(), juce::dontSendNotification);

    repaint();
}

void AITreeViewTTItemComponent::unregisterListeners()
{
    // Clearing the flag in the same step makes further calls do nothing, so deletion of the
    // argument, of its tag and of the row can each call this.
    if (std::exchange (listening, false))
        AITreeViewBinding::follow (typeTagInstance.get(), typeTag.get(), asArgumentListener(), false);
}

//==============================================================================
void AITreeViewTTItemComponent::messageValueChanged (TypeTagInstance*)
{
    // A source row flashes for message values, a destination row for sent ones; the other kind
    // costs no hop.
    if (direction == AddressInstance::sourceSide)
        changeHop.post (messageValueChange);
}

void AITreeViewTTItemComponent::sentValueChanged (TypeTagInstance*)
{
    if (direction == AddressInstance::destinationSide)
        changeHop.post (sentValueChange);
}

// The notice's own arguments are dropped, as applyChanges reads the value again.
void AITreeViewTTItemComponent::valueTriggered (TypeTagInstance*, bool, juce::uint64, int) { changeHop.post (valueChange); }
void AITreeViewTTItemComponent::typeTagChanged (TypeTagInstance*) { changeHop.post (bindingChange); }
void AITreeViewTTItemComponent::useRangesChanged (TypeTag*)       { changeHop.post (bindingChange); }
void AITreeViewTTItemComponent::rangeFromChanged (TypeTag*)       { changeHop.post (bindingChange); }
void AITreeViewTTItemComponent::rangeToChanged (TypeTag*)         { changeHop.post (bindingChange); }
void AITreeViewTTItemComponent::idChanged (Comp::Component*, const juce::String&) { changeHop.post (nameChange); }

void AITreeViewTTItemComponent::willBeDeleted (Comp::Component*)
{
    // Only the argument and its tag are followed; deletions run under the model lock.
    unregisterListeners();
}

void AITreeViewTTItemComponent::buttonClicked (juce::Button* button)
{
    // A tree at the left has no trigger button, and the null test keeps a null pointer from
    // matching it.
    if (button == nullptr || button != triggerButton.get())
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());

    // The argument may have gone while the button still shows; the click then changes nothing and
    // leaves the document unmarked.
    if (auto* shown = typeTagInstance.get())
    {
        shown->setTrigger (button->getToggleState());
        controller->markDocumentChanged();
    }
}
