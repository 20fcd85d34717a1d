/*
 * Paints an address from the list of parts that setAddress splits off, not from the label's own
 * text. The two agree only while the address is set through setAddress, since a bare setText
 * leaves the parts as they were. Font and separator width are taken once, at construction.
 */
#include "AddressPartLabel.h"

#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

// The font initialiser reads settings, so settings must stay declared before font in the class.
AddressPartLabel::AddressPartLabel (Controller* c)
    : controller (c),
      settings (c != nullptr ? c->getSettingsModel() : nullptr),
      font (settings != nullptr ? settings->getPlainFont() : juce::Font (12.0f, juce::Font::plain))
{
    setInterceptsMouseClicks (false, false);
    setColour (juce::TextEditor::textColourId, juce::Colours::white);
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    setFont (font);
    separatorWidth = (int) std::ceil (font.getStringWidthFloat (separator));
}

AddressPartLabel::~AddressPartLabel() = default;

void AddressPartLabel::setAddress (const juce::String& address)
{
    parts.clear();
    parts.addTokens (address, separator, {});
    parts.removeEmptyStrings();
    setText (address, juce::dontSendNotification);
}

void AddressPartLabel::paint (juce::Graphics& g)
{
    // While the label is being edited nothing is painted here, so the parts do not show behind the
    // editor.
    if (isBeingEdited())
        return;

    const auto borders = getBorderSize();
    const int top = borders.getTop();
    const int height = getHeight() - borders.getTopAndBottom();
    const auto placement = getJustificationType();
    int x = borders.getLeft();

    g.setFont (font);
    for (int i = 0; i < parts.size(); ++i)
    {
        const int width = (int) std::ceil (font.getStringWidthFloat (parts[i]));
        const juce::Colour white (XandrelColours::white);
        g.setColour (i == parts.size() - 1 ? white : white.darker (0.4f));

        // The separator goes before each part, so "a/b" is painted as "/a/b". With a 4 pixel
        // separator and a 7 pixel first part, the second separator starts 11 pixels after the
        // first.
        g.drawFittedText (separator, x, top, width + separatorWidth, height, placement, 1, 1.0f);
        x += separatorWidth;
        g.drawFittedText (parts[i], x, top, width + separatorWidth, height, placement, 1, 1.0f);
        x += width;
    }
}
