/*
 * Builds and lays out the parts shared by the picker rows: caption, value, optional type text and
 * pick button. Derived rows supply refreshValueLabel, which the refresh hop calls, and fill the
 * labels through showType and showNameOf. Caption width and text height are measured once in the
 * constructor and reused at each layout.
 */
#include "PickPropertyComponentBase.h"

#include "GUI/CellSize.h"
#include "Patterns/Composite/Component.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    juce::Font textFontOf (const Controller* controller)
    {
        const auto* settings = controller->getSettingsModel();
        return settings != nullptr ? settings->getPlainFont() : juce::Font (12.0f, juce::Font::plain);
    }
}

PickPropertyComponentBase::PickPropertyComponentBase (const juce::String& name, Controller* c,
                                                      const juce::String& captionText, Layout l)
    : juce::PropertyComponent (name),
      controller (c),
      refreshHop (*c, [this] { refreshValueLabel(); }),
      layout (l)
{
    setPreferredHeight (cellSizeOf (controller));

    pickButton.setVisible (true);
    addChildComponent (pickButton);
    pickButton.addListener (this);

    const auto font = textFontOf (controller);
    // Rounded up so that a fractional width does not cut into the value text, which starts at this
    // x.
    captionWidth = static_cast<int> (std::ceil (font.getStringWidthFloat (captionText)));
    textHeight = static_cast<int> (font.getHeight());

    for (auto* label : { &caption, &value, &type })
    {
        // Clicks on the texts fall through to the row.
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize ({ 3, 3, 3, 3 });
    }

    if (layout != standard)
        caption.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (caption);
    addAndMakeVisible (value);
    caption.setText (captionText, juce::dontSendNotification);
}

PickPropertyComponentBase::~PickPropertyComponentBase()
{
    // A refresh still waiting would call refreshValueLabel, whose override is already gone at this
    // point.
    refreshHop.cancel();
    pickButton.removeListener (this);
}

void PickPropertyComponentBase::showType (const juce::String& text)
{
    // The type label becomes a child only here, so rows that never call this show none.
    addAndMakeVisible (type);
    type.setText (text, juce::dontSendNotification);
}

void PickPropertyComponentBase::showNameOf (const Comp::Component* object, const juce::String& fallback)
{
    value.setText (object != nullptr ? object->getName() : fallback, juce::dontSendNotification);
}

void PickPropertyComponentBase::resized()
{
    const auto c = cellSizeOf (controller);
    const auto w = getWidth();
    const auto b = textHeight;
    // With a width of 300 and a cell of 40 this is 300 - 60 = 240.
    const auto labelWidth = static_cast<int> (static_cast<double> (w) - 1.5 * c);
    // For a text height of 14, standard rows put the text at y 24 and lowered ones at 29.
    const auto textY = layout == standard ? b + 10 : b + 15;

    pickButton.setBounds (layout == loweredShifted ? w - c + 1 : w - c, 0, c, c);
    caption.setBounds (0, textY, labelWidth, b);
    value.setBounds (captionWidth, textY, labelWidth, b);
    type.setBounds (0, 2 * b + 11, labelWidth, b);
}
