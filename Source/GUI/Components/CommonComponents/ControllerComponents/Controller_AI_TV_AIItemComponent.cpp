/*
 * Shows the live controllers of one address instance together with its address text and keeps them
 * in step with the model. initialise() builds the row, styles the label and starts listening;
 * after that most notices only post change bits to changeHop, and applyChanges() carries them out
 * on the message thread by reading the model afresh. A rebuild passes through resized(), which
 * works out the height, stores it in viewState for the tree item and refreshes the text.
 * Enablement is decided separately: updateEnablement() collects the mute flags under the model
 * lock and isMutedFor() combines them.
 */
#include "Controller_AI_TV_AIItemComponent.h"
#include "ColourController.h"
#include "Controller_AI_TV_AI.h"

#include "GUI/CellSize.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Both lookups accept null, so the constructor's initialisers can use them before anything has
    // checked the instance.
    Node* nodeOf (AddressInstance* instance)               { return instance != nullptr ? instance->getNode() : nullptr; }
    TypeTagString* signatureOf (AddressInstance* instance) { return instance != nullptr ? instance->getTypeTagString() : nullptr; }
}

// The initialisers already read the instance's node and signature, before the body takes the model
// lock; a caller should therefore hold that lock, as createItemComponent() does.
Controller_AI_TV_AIItemComponent::Controller_AI_TV_AIItemComponent (Controller* c, int o, Controller_AI_TV_AI* treeItem,
                                                                    const juce::String& key, AddressInstance* shown,
                                                                    int mode)
    : EditTreeBaseComponent (c, key, o, treeItem),
      bindingMode (mode),
      addressInstance (shown),
      addressLabel (c),
      controllers (c, nodeOf (shown), signatureOf (shown), true, Node::horizontalSlider),
      addressSwitches (*c, [this] { updateEnablement(); }),
      changeHop (*c, [this] (juce::uint32 changes) { applyChanges (changes); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    setInterceptsMouseClicks (false, true);   // clicks beside the controllers go to the tree
    controllers.setAddressInstance (shown, bindingMode);
    address = shown != nullptr ? shown->getAddress() : nullptr;
    // The row has no width yet, and the text is shortened to the width, so the work is left to the
    // hop.
    changeHop.post (addressTextChange);
    addAndMakeVisible (addressLabel);
    addAndMakeVisible (controllers);

    // This state belongs to the pair of address and mapping entity. Without an entity it stays
    // null, and rebuild() then skips telling the strip.
    if (auto* a = address.get())
        if (auto* entity = treeItem != nullptr ? treeItem->getControllerME() : nullptr)
            addressViewState = &CTVA_VCO::findOrCreate (*a, *entity, controller);

    // Looked up on the instance under the tree item's key, so the height written in resized()
    // reaches the state the item follows.
    if (shown != nullptr)
        viewState = &AI_TV_VCO::findOrCreate (*shown, key, controller);

    updateEnablement();
}

Controller_AI_TV_AIItemComponent::~Controller_AI_TV_AIItemComponent()
{
    // Cancelled before anything else, so that no pending change runs on a row that is already
    // being taken apart.
    changeHop.cancel();
    stopFollowingModel ([this] { stopListening(); });
}

Comp::Component* Controller_AI_TV_AIItemComponent::getVCOHost() const          { return addressInstance.get(); }
Comp::Component* Controller_AI_TV_AIItemComponent::getSelectionComponent()     { return addressInstance.get(); }

//==============================================================================
void Controller_AI_TV_AIItemComponent::initialise()
{
    QEL_ASSERT_MESSAGE_THREAD();
    settings = controller->getSettingsModel();
    labelHeight = settings != nullptr ? static_cast<int> (settings->getLabelHeight()) : 20;
    cellSize = cellSizeOf (controller);

    rebuild();

    addressLabel.setBorderSize (labelBorder);
    addressLabel.setColour (juce::Label::textColourId, labelColour);
    addressLabel.setColour (juce::Label::backgroundColourId, juce::Colour (XandrelColours::clearWhite));
    // The label lies in front of the controllers and can overlap them; letting clicks through
    // keeps the covered part usable.
    addressLabel.setInterceptsMouseClicks (false, false);
    addressLabel.setFont (nameFont);
    // Stops the label from squeezing its text: updateAddressText() has already shortened it for
    // this font.
    addressLabel.setMinimumHorizontalScale (1.0f);
    addressLabel.setJustificationType (juce::Justification::centredLeft);

    startListening();
}

void Controller_AI_TV_AIItemComponent::startListening()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = addressInstance.get();

    if (shown == nullptr || listening)
        return;

    // Two registrations on the same object: one for changes to its content, one for its deletion.
    shown->addListener (static_cast<AddressInstance::Listener*> (this));
    static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* a = address.get())
    {
        a->addListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->addListener (static_cast<Comp::Component::Listener*> (this));

        // These switches call updateEnablement() through the watch, not through a change bit.
        for (auto* value : { &a->getMuteInValue(), &a->getMuteOutValue(), &a->getEchoValue() })
            addressSwitches.watch (*value);
    }

    listening = true;
}

void Controller_AI_TV_AIItemComponent::stopListening()
{
    // Removal, deletion and the destructor all lead here; the flag lets only the first through.
    // The instance and the address are always left together, whichever of them is going.
    if (! std::exchange (listening, false))
        return;

    if (auto* shown = addressInstance.get())
    {
        shown->removeListener (static_cast<AddressInstance::Listener*> (this));
        static_cast<Comp::Component*> (shown)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

//==============================================================================
void Controller_AI_TV_AIItemComponent::applyChanges (juce::uint32 changes)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // The bits can arrive combined: 9 is rebuildChange (1) plus enablementChange (8), so the row
    // is rebuilt and then its enablement is read again, in one pass.
    if ((changes & rebuildChange) != 0)
        rebuild();

    if ((changes & addressTextChange) != 0)
        updateAddressText();

    if ((changes & enablementChange) != 0)
        updateEnablement();

    if ((changes & repaintChange) != 0)
        repaint();
}

void Controller_AI_TV_AIItemComponent::rebuild()
{
    QEL_ASSERT_MESSAGE_THREAD();
    controllers.rebuild();
    // Called directly because JUCE calls resized() only when the size changes, whereas new
    // controllers can need another height within the same bounds.
    resized();

    // Comes after resized(), so the strip measures with the row's new height already stored.
    if (auto* strip = addressViewState.get(); strip != nullptr && address.get() != nullptr)
        strip->notifyHeightListeners();
}

bool Controller_AI_TV_AIItemComponent::reservesNameStrip (int controlType, int colourFormat)
{
    // A colour control whose format is 1 gets no strip, while an envelope gets one whatever the
    // format.
    const bool colourBox = (controlType == Node::colourRgbA || controlType == Node::colourHsvA) && colourFormat != 1;
    return colourBox || controlType == Node::envelope;
}

void Controller_AI_TV_AIItemComponent::resized()
{
    bool reserve = false;

    {
        // The lock covers only the model reads; the layout below works on the local flag.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* shown = addressInstance.get();
        auto* node = nodeOf (shown);

        if (node != nullptr)
            reserve = reservesNameStrip (static_cast<int> (node->getControlTypeValue().getValue()),
                                         ColourController::getColourFormat (signatureOf (shown), node));
    }

    // With a labelHeight of 20 the strip is 15: a box 100 high starts at y 15 and the row becomes
    // 115 high. The label keeps its full 20, so it still overlaps the box by 5.
    const int strip = reserve ? labelHeight - 5 : 0;
    const auto size = controllers.getPreferredSize();
    controllers.setBounds (0, strip, size.x, size.y);

    // The height follows from the box's preferred size, not from getHeight(): the content sizes
    // the item, never the reverse.
    if (auto* rowState = viewState.get())
        rowState->setHeight (size.y + strip);

    addressLabel.toFront (false);

    // Sent after setHeight(), so that whoever lays out again finds the new height.
    if (auto* rowState = viewState.get())
        rowState->notifyLayoutChanged();

    updateAddressText();
}

void Controller_AI_TV_AIItemComponent::updateAddressText()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = addressInstance.get();

    if (shown == nullptr)
        return;

    rowWidth = getWidth();
    // A row 300 wide with cells of 50 leaves 300 - 50 - 7 = 243 for the text.
    textWidth = rowWidth - cellSize - 7;
    // Brings the address string up to date before it is read on the next line.
    shown->updateAddressString();
    addressText = shown->getAddressString();
    addressLabel.setAddress (shortenAddressForWidth (nameFont, addressText, textWidth));
    addressLabel.setTooltip (addressText);
    // Before the first layout the row is 0 wide, and the limit turns -4 into 0.
    addressLabel.setBounds (0, 0, juce::jmax (0, rowWidth - 4), labelHeight);
}

bool Controller_AI_TV_AIItemComponent::isMutedFor (int direction, int mode, bool instanceMuted, bool addressEcho,
                                                   bool addressMutedIn, bool addressMutedOut, bool nodeMutedIn,
                                                   bool nodeMutedOut)
{
    const bool source = direction == AddressInstance::sourceSide;
    const bool destination = direction == AddressInstance::destinationSide;

    // Echo counts only in mode 2, in either direction; the address and node mutes count only for
    // their own side. A destination instance with only addressMutedIn set stays enabled, while the
    // same flag disables a source instance.
    return instanceMuted
        || (addressEcho && mode == 2)
        || (source && (addressMutedIn || nodeMutedIn))
        || (destination && (addressMutedOut || nodeMutedOut));
}

void Controller_AI_TV_AIItemComponent::updateEnablement()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Stays false when the instance is gone, so a row without an instance is left enabled.
    bool muted = false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* shown = addressInstance.get();
        auto* a = address.get();
        auto* node = nodeOf (shown);

        if (shown != nullptr)
            muted = isMutedFor (shown->getDirection(), bindingMode, shown->isMuted(),
                                a != nullptr && a->isEchoOn(),
                                a != nullptr && a->isMutedIn(), a != nullptr && a->isMutedOut(),
                                node != nullptr && node->isMutedIn(), node != nullptr && node->isMutedOut());
    }

    // Disabling the row also disables the controllers inside it, as JUCE counts a component as
    // enabled only if its parents are.
    setEnabled (! muted);
    repaint();
}

//==============================================================================
void Controller_AI_TV_AIItemComponent::addressInstanceWillBeRemoved (AddressInstance* removed)
{
    // Removals run under the model lock.
    if (removed != nullptr && removed == addressInstance.get())
        stopListening();
}

void Controller_AI_TV_AIItemComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == nullptr)
        return;

    // The end of either object stops listening to both. The row stays as it is, and its later
    // updates meet null references.
    if (component == static_cast<Comp::Component*> (addressInstance.get())
        || component == static_cast<Comp::Component*> (address.get()))
        stopListening();
}
