#include "LTComponent.h"
#include "LT.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Locations/MidiLocation.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

LTComponent::LTComponent (LT* treeItem, const juce::String& rowName, Location* shown, Controller* c)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      location (shown),
      kind (shown != nullptr ? shown->getLocationType() : 0),
      refreshHop (*c, [this] { refresh(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    self = this;
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shown != nullptr)
    {
        static_cast<Location*> (shown)->addListener (static_cast<Location::Listener*> (this));
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        if (auto* osc = dynamic_cast<OscLocation*> (shown))
            osc->addListener (static_cast<OscLocation::Listener*> (this));

        listening = true;
    }

    if (auto* settings = c->getSettingsModel())
    {
        const auto& font = settings->getPlainFont();
        captionWidth = (int) std::ceil (font.getStringWidthFloat ("Incoming Port: "));
        textHeight = (int) font.getHeight();
    }

    for (auto* label : getLabels())
    {
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
    }

    for (auto* label : { &nameCaption, &nameText, &typeLabel })
        addAndMakeVisible (label);

    nameCaption.setText ("Name: ", juce::dontSendNotification);
    const juce::String type = "Type: ";

    if (kind == Location::osc)
    {
        for (auto* label : { &outIpCaption, &outIpText, &outPortCaption, &outPortText, &inPortCaption, &inPortText })
            addAndMakeVisible (label);

        outIpCaption.setText ("Outgoing IP: ", juce::dontSendNotification);
        outPortCaption.setText ("Out Port: ", juce::dontSendNotification);
        inPortCaption.setText ("Incoming Port: ", juce::dontSendNotification);
        typeLabel.setText (type + "OSC", juce::dontSendNotification);
    }
    else if (kind == Location::midi)
    {
        for (auto* label : { &deviceCaption, &deviceText, &channelCaption, &channelText })
            addAndMakeVisible (label);

        deviceCaption.setText ("Input Device: ", juce::dontSendNotification);
        channelCaption.setText ("Input Channel: ", juce::dontSendNotification);
        typeLabel.setText (type + "MIDI", juce::dontSendNotification);
    }
    else if (kind == Location::internal)
    {
        typeLabel.setText (type + "Internal", juce::dontSendNotification);
    }

    refresh();
    attachVCO();
}

LTComponent::~LTComponent()
{
    refreshHop.cancel();
    stopFollowingModel ([this] { stopListening(); });
    masterReference.clear();
}

juce::Array<juce::Label*> LTComponent::getLabels()
{
    return { &nameCaption, &nameText, &outIpCaption, &outIpText, &outPortCaption, &outPortText, &inPortCaption,
             &inPortText, &deviceCaption, &deviceText, &channelCaption, &channelText, &typeLabel };
}

void LTComponent::stopListening()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    if (! std::exchange (listening, false))
        return;

    if (auto* l = location.get())
    {
        if (auto* osc = dynamic_cast<OscLocation*> (l))
            osc->removeListener (static_cast<OscLocation::Listener*> (this));

        static_cast<Location*> (l)->removeListener (static_cast<Location::Listener*> (this));
        static_cast<Comp::Component*> (l)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void LTComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == static_cast<Comp::Component*> (location.get()))
        stopListening();
}

void LTComponent::locationSelected (Location* selected)
{
    // Only the pointer is compared: it is never read.
    const auto* shown = static_cast<const void*> (selected);
    ViewHop::runOrPost (controller, self, [shown] (LTComponent& row)
    {
        if (auto* v = row.vco.get())
            v->setSelected (shown != nullptr && shown == static_cast<const void*> (row.location.get()));
    });
}

//==============================================================================
void LTComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* l = location.get();

    if (l == nullptr || ! listening)
        return;

    nameText.setText (l->getName(), juce::dontSendNotification);

    if (auto* osc = dynamic_cast<OscLocation*> (l))
    {
        outIpText.setText (osc->getOutgoingIpValue().toString(), juce::dontSendNotification);
        outPortText.setText (osc->getOutgoingPortValue().toString(), juce::dontSendNotification);
        inPortText.setText (osc->getIncomingPortValue().toString(), juce::dontSendNotification);
    }
    else if (auto* midi = dynamic_cast<MidiLocation*> (l))
    {
        deviceText.setText (midi->getInputDeviceValue().toString(), juce::dontSendNotification);
        channelText.setText (midi->getInputChannelValue().toString(), juce::dontSendNotification);
    }
}

juce::StringArray LTComponent::getShownTexts() const
{
    juce::StringArray texts;

    for (auto* label : const_cast<LTComponent*> (this)->getLabels())
        if (label->isVisible() && label->getParentComponent() == this)
            texts.add (label->getText());

    return texts;
}

void LTComponent::resized()
{
    const int c = cellSizeOf (controller);
    const int w = getWidth() - c - 5;
    const int t = textHeight;
    const int a = captionWidth;
    const int y1 = (int) (c / 3.0 + 2);
    const int y2 = 2 * y1 - 3;
    const int xv = a + 2;
    const int xr = 2 * a + 2;
    int b = 0;

    if (auto* settings = controller->getSettingsModel())
        b = (int) std::ceil (settings->getPlainFont().getStringWidthFloat ("Out Port: "));

    nameCaption.setBounds (2, 3, w, t);
    nameText.setBounds (xv, 3, w, t);
    outIpCaption.setBounds (2, y1, w, t);
    outIpText.setBounds (xv, y1, w, t);
    outPortCaption.setBounds (xr, y1, b + 10, t);
    outPortText.setBounds (xr + b, y1, w, t);
    inPortCaption.setBounds (2, y2, w, t);
    inPortText.setBounds (xv, y2, w, t);
    deviceCaption.setBounds (2, y1, w, t);
    deviceText.setBounds (xv, y1, w, t);
    channelCaption.setBounds (2, y2, w, t);
    channelText.setBounds (xv, y2, w, t);
    typeLabel.setBounds (xr, y2, w, t);
}
