/*
 * Fills the row of one address with its name, kind, mute marks and echo switch. State arrives in
 * two ways: refresh rereads name, colour and kind under the model lock, while showSwitches reads
 * the watched mute and echo values. Listening starts in the constructor and ends once, either when
 * the address is deleted or when the row is. After that refresh leaves the labels alone.
 */
#include "ATComponent.h"
#include "AT.h"

#include "GUI/Binding/RowEdit.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

ATComponent::ATComponent (AT* treeItem, const juce::String& rowName, Address* shown, Controller* c)
    : ATBaseComponent (treeItem, rowName, c),
      address (shown),
      switches (*c, [this] { showSwitches(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Set before a listener is registered, because addressSelected hands it to the hop.
    self = this;
    // Held to the end of the constructor: deletions run under this lock, so the address can't go
    // between registering and reading its values.
    const juce::ScopedLock modelLock (controller->getModelLock());

    for (auto* label : { &idCaption, &idText, &kindCaption, &kindLabel })
    {
        // Clicks pass through the labels to the row beneath.
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
        addAndMakeVisible (label);
    }

    idCaption.setText ("Address ID: ", juce::dontSendNotification);
    kindCaption.setText ("Type: ", juce::dontSendNotification);
    inputMuted.setText ("Input Muted", juce::dontSendNotification);
    outputMuted.setText ("Output Muted", juce::dontSendNotification);

    for (auto* label : { &inputMuted, &outputMuted })
    {
        label->setInterceptsMouseClicks (false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::lightGrey));
        // Added hidden; showSwitches reveals each mark when its value is true.
        addChildComponent (label);
    }

    direct.setClickingTogglesState (true);
    // The background is transparent in both states, so the text colour alone tells on from off.
    direct.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentWhite);
    direct.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentWhite);
    direct.setColour (juce::TextButton::textColourOnId, juce::Colour (XandrelColours::white));
    direct.setColour (juce::TextButton::textColourOffId, juce::Colour (XandrelColours::switchOff));
    direct.addListener (this);
    addAndMakeVisible (direct);

    if (shown != nullptr)
    {
        // The address keeps two listener lists, its own and that of Comp::Component. The casts
        // pick the list, and stopListening has to undo both.
        shown->addListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));
        listening = true;

        // The watch's own Values refer to the address's sources: still readable after it went.
        muteIn = &switches.watch (shown->getMuteInValue());
        muteOut = &switches.watch (shown->getMuteOutValue());
        echo = &switches.watch (shown->getEchoValue());
        openCloseButton.setVisible (shown->getNumSubAddresses() != 0);
    }

    // Called directly, so the new row has its texts and switches without waiting for a hop.
    showSwitches();
    refresh();
    attachVCO();
}

ATComponent::~ATComponent()
{
    direct.removeListener (this);
    // stopListening requires the model lock, so it is handed over as a callback instead of being
    // called here.
    stopFollowingModel ([this] { stopListening(); });
    // Weak references to this row turn null here, before its members are destroyed.
    masterReference.clear();
}

void ATComponent::stopListening()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // The flag is cleared and its old value tested in one go, so the destructor's call after a
    // deletion finds nothing left to do.
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void ATComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == static_cast<Comp::Component*> (address.get()))
        stopListening();
}

void ATComponent::addressSelected (Address* selected)
{
    // Only the pointer is compared: it is never read.
    const auto* shown = static_cast<const void*> (selected);
    // The hop may run after the selected address was deleted, so the lambda carries a bare pointer
    // value and takes the row as its argument.
    ViewHop::runOrPost (controller, self, [shown] (ATComponent& row)
    {
        // Without the null test a cleared selection would match a row whose address is gone, as
        // both pointers would be null.
        if (auto* v = row.vco.get())
            v->setSelected (shown != nullptr && shown == static_cast<const void*> (row.address.get()));
    });
}

//==============================================================================
juce::String ATComponent::kindText (int addressType)
{
    switch (addressType)
    {
        case Address::oscAddress:      return "OSC";
        case Address::midiAddress:     return "MIDI";
        case Address::internalAddress: return "Internal";
        case Address::oscRootAddress:  return "OSC Root";
        case Address::oscQueryAddress: return "OSC Query";
        case Address::dmxAddress:      return "DMX";
        case Address::dmxRootAddress:  return "DMX Root";
        default:                       return {};
    }
}

void ATComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();
    openCloseButton.setToggleState (open, juce::dontSendNotification);

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();

    // The repaint and the triangle above still happen for a row whose address is gone; its labels
    // keep their last texts.
    if (a == nullptr || ! listening)
        return;

    auto* settings = controller->getSettingsModel();
    idText.setText (a->getName(), juce::dontSendNotification);
    idText.setColour (juce::Label::textColourId,
                      settings != nullptr ? settings->getPaletteColour (a->getColour()) : juce::Colour());
    kindLabel.setText (kindText (a->getAddressType()), juce::dontSendNotification);
}

void ATComponent::showSwitches()
{
    QEL_ASSERT_MESSAGE_THREAD();

    // The three pointers are set together in the constructor, so this one test covers them all; a
    // row made without an address has none.
    if (muteIn == nullptr)
        return;

    inputMuted.setVisible (static_cast<bool> (muteIn->getValue()));
    outputMuted.setVisible (static_cast<bool> (muteOut->getValue()));
    direct.setToggleState (static_cast<bool> (echo->getValue()), juce::dontSendNotification);
}

void ATComponent::buttonClicked (juce::Button* button)
{
    if (button != &direct)
    {
        ATBaseComponent::buttonClicked (button);
        return;
    }

    if (echo == nullptr)
        return;

    // The button has already flipped itself on the click, so its state is the wanted value.
    const bool on = direct.getToggleState();

    // The condition lets the edit go ahead only while the address is there and listened to. If the
    // edit is not made, the switch is set back from the watched value.
    if (! RowEdit::perform (*controller, *echo, on, [this] { return listening && address != nullptr; }))
        showSwitches();
}

void ATComponent::resized()
{
    const int c = getCell();
    const int w = getWidth() - c - 5;
    const int t = textHeight;
    // With cell 60, text height 16 and width 400, y0 is 8 + 6 = 14 and y1 is 20 + 14 - 2 = 32, so
    // the second line starts 18 below the first and clears its text; w is 400 - 60 - 5 = 335.
    const int y0 = (int) (t * 0.5 + 6);
    const int y1 = (int) (c / 3.0 + y0 - 2);
    const int x0 = c + 2;
    const int x1 = c + 2 + captionWidth;

    idCaption.setBounds (x0, y0, w, t);
    idText.setBounds (x1, y0, w, t);
    kindCaption.setBounds (x0, y1, w, t);
    kindLabel.setBounds (x1, y1, w, t);
    // The mute marks share the strip at the top edge, above the address line, and start at the
    // cell's edge and one caption width further right.
    inputMuted.setBounds (c, 0, 3 * c, t);
    outputMuted.setBounds (c + captionWidth, 0, 3 * c, t);
    direct.setBounds (getWidth() - c, 0, c, c);
    openCloseButton.setBounds (0, 0, c, c);
}
