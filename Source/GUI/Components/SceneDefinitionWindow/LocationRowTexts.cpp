/*
 * Holds the text labels of one location row, then fills and places them by the location's kind.
 * The constructor measures the captions and sets the fixed texts, addTo parents just the labels
 * the kind shows, and read copies the location's current values in. layout places the whole set,
 * shown or not, from the sizes measured at construction. The kind is fixed for the object's life,
 * while read and layout can be repeated whenever the values or the row's width change.
 */
#include "LocationRowTexts.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Location.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

LocationRowTexts::LocationRowTexts (Controller& c, int locationKind)
    : controller (c), kind (locationKind)
{
    // Without settings the three measures stay 0, and layout then gives the labels no height. The
    // widths are rounded up so that a fraction of a pixel is not lost.
    if (auto* settings = controller.getSettingsModel())
    {
        const auto& font = settings->getPlainFont();
        captionWidth = (int) std::ceil (font.getStringWidthFloat ("Incoming Port: "));
        outPortWidth = (int) std::ceil (font.getStringWidthFloat ("Out Port: "));
        textHeight = (int) font.getHeight();
    }

    for (auto* label : getLabels())
    {
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
    }

    nameCaption.setText ("Name: ", juce::dontSendNotification);
    const juce::String type = "Type: ";

    if (kind == Location::osc)
    {
        outIpCaption.setText ("Outgoing IP: ", juce::dontSendNotification);
        outPortCaption.setText ("Out Port: ", juce::dontSendNotification);
        inPortCaption.setText ("Incoming Port: ", juce::dontSendNotification);
        typeLabel.setText (type + "OSC", juce::dontSendNotification);
    }
    else if (kind == Location::midi)
    {
        deviceCaption.setText ("Input Device: ", juce::dontSendNotification);
        channelCaption.setText ("Input Channel: ", juce::dontSendNotification);
        typeLabel.setText (type + "MIDI", juce::dontSendNotification);
    }
    else if (kind == Location::internal)
    {
        typeLabel.setText (type + "Internal", juce::dontSendNotification);
    }
}

// The order here is the order getShownTexts reports. The const_cast lets that const method share
// the list with the constructor, which changes the labels.
juce::Array<juce::Label*> LocationRowTexts::getLabels() const
{
    auto& t = const_cast<LocationRowTexts&> (*this);
    return { &t.nameCaption, &t.nameText, &t.outIpCaption, &t.outIpText, &t.outPortCaption, &t.outPortText,
             &t.inPortCaption, &t.inPortText, &t.deviceCaption, &t.deviceText, &t.channelCaption, &t.channelText,
             &t.typeLabel };
}

void LocationRowTexts::addTo (juce::Component& row)
{
    for (auto* label : { &nameCaption, &nameText, &typeLabel })
        row.addAndMakeVisible (label);

    if (kind == Location::osc)
        for (auto* label : { &outIpCaption, &outIpText, &outPortCaption, &outPortText, &inPortCaption, &inPortText })
            row.addAndMakeVisible (label);
    else if (kind == Location::midi)
        for (auto* label : { &deviceCaption, &deviceText, &channelCaption, &channelText })
            row.addAndMakeVisible (label);
}

void LocationRowTexts::read (Location& l)
{
    QEL_ASSERT_MESSAGE_THREAD();
    nameText.setText (l.getName(), juce::dontSendNotification);

    // The object's class decides here, not kind. A location that is neither OSC nor MIDI has just
    // its name read.
    if (auto* osc = dynamic_cast<OscLocation*> (&l))
    {
        outIpText.setText (osc->getOutgoingIpValue().toString(), juce::dontSendNotification);
        outPortText.setText (osc->getOutgoingPortValue().toString(), juce::dontSendNotification);
        inPortText.setText (osc->getIncomingPortValue().toString(), juce::dontSendNotification);
    }
    else if (auto* midi = dynamic_cast<MidiLocation*> (&l))
    {
        deviceText.setText (midi->getInputDeviceValue().toString(), juce::dontSendNotification);
        channelText.setText (midi->getInputChannelValue().toString(), juce::dontSendNotification);
    }
}

// With a cell of 60 and a caption width of 90, the three lines start at y = 3, 22 and 41, the
// values at x = 92 and the right-hand column at x = 182. OSC and MIDI labels share the second and
// third lines, which works because addTo shows one set at most.
void LocationRowTexts::layout (int rowWidth)
{
    const int c = cellSizeOf (&controller);
    const int w = rowWidth - c - 5;
    const int t = textHeight;
    const int a = captionWidth;
    const int y1 = (int) (c / 3.0 + 2);
    const int y2 = 2 * y1 - 3;
    const int xv = a + 2;
    const int xr = 2 * a + 2;
    const int b = outPortWidth;

    nameCaption.setBounds (2, 3, w, t);
    nameText.setBounds (xv, 3, w, t);
    outIpCaption.setBounds (2, y1, w, t);
    outIpText.setBounds (xv, y1, w, t);
    // The 10 extra pixels hold the label's 3-pixel borders on both sides, with 4 to spare, so the
    // caption's box runs under the start of the value's.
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

juce::StringArray LocationRowTexts::getShownTexts (const juce::Component& row) const
{
    juce::StringArray texts;

    // A label that addTo left out has no parent row, so the parent test drops it.
    for (auto* label : getLabels())
        if (label->isVisible() && label->getParentComponent() == &row)
            texts.add (label->getText());

    return texts;
}
