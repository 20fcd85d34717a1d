#include "ValueComponent.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

#include <cstdlib>

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float knobStart = 1.3f * pi, knobSpan = 1.4f * pi, outOfRangeSpan = 0.026f * pi;

    SettingsModel* settingsOf (Controller* controller)
    {
        return controller != nullptr ? controller->getSettingsModel() : nullptr;
    }

    /** As C's strtol: leading blanks, a sign, digits up to the first other character. */
    int parseInteger (const juce::String& text)
    {
        const auto value = std::strtol (text.toRawUTF8(), nullptr, 10);
        return static_cast<int> (juce::jlimit<long> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value));
    }

    juce::Colour limitBrightness (juce::Colour c)
    {
        if (ValueComponent::perceivedBrightness (c) <= 0.6f)
            return c;

        return juce::Colour (c.getHue(), c.getSaturation(), 0.6f, c.getFloatAlpha());
    }
}

float ValueComponent::perceivedBrightness (juce::Colour c)
{
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

ValueComponent::ValueComponent (Controller* c, int dragStyle, int styleToUse, int frameStyleToUse, int changerOption,
                                juce::Value* sharedValue, int, juce::Colour bar)
    : controller (c),
      changer (c, this, dragStyle, changerOption != 0, sharedValue, false, false),
      style (styleToUse),
      frameStyle (frameStyleToUse),
      barColour (limitBrightness (bar))
{
    auto* settings = settingsOf (controller);
    barThickness = (settings != nullptr ? settings->getLabelHeight() : 20.0f) - 6.0f;

    label.setBorderSize (juce::BorderSize<int> (3));
    label.setEditable (false, true, false);
    label.setMinimumHorizontalScale (1.0f);
    label.setInterceptsMouseClicks (false, false);
    label.addListener (this);
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colour (XandrelColours::white));
    updateLabelJustification();
    addAndMakeVisible (label);
}

ValueComponent::~ValueComponent()
{
    cancelPendingUpdate();
    label.removeListener (this);
}

//==============================================================================
void ValueComponent::setBarHidden (int hidden)
{
    barHidden = hidden != 0;
    updateLabelJustification();
}

void ValueComponent::setHighlightState (int state)
{
    if (highlight == state)
        return;

    highlight = state;
    repaint();
}

bool ValueComponent::canHighlight() const
{
    return isEnabled() && isVisible() && ! isCurrentlyBlockedByAnotherModalComponent();
}

void ValueComponent::updateHighlight (bool mouseOver, bool buttonDown)
{
    int state = none;

    if (canHighlight())
    {
        if (! buttonDown)
            state = mouseOver ? hover : none;
        else
            state = (mouseOver || highlight == pressed) ? pressed : none;
    }

    setHighlightState (state);
}

void ValueComponent::updateLabelJustification()
{
    juce::Justification justification (juce::Justification::right);

    if (style == verticalBar && ! barHidden && changer.getMinimum() < changer.getMaximum())
        justification = juce::Justification::left;
    else if (style == horizontalBarCentredText)
        justification = juce::Justification::centred;

    if (label.getJustificationType() != justification)
    {
        label.setJustificationType (justification);
        label.repaint();
    }
}

void ValueComponent::updateLabelText()
{
    const auto v = changer.getValueObject().getValue();
    const bool option = changer.getKind4Flag();

    auto show = [this] (bool visible, bool editable, const juce::String& text)
    {
        label.setVisible (visible);
        label.setEditable (false, editable, false);
        label.setText (text, juce::dontSendNotification);
    };

    auto colourNumber = [this, &v] (juce::Colour muted)
    {
        const bool white = changer.getViewFlag (0) ? changer.isChanged()
                                                   : ! (static_cast<double> (v) == 0.0);
        label.setColour (juce::Label::textColourId, white ? juce::Colour (XandrelColours::white) : muted);
    };

    switch (changer.getValueKind())
    {
        case 2:
            show (true, true, juce::String (static_cast<double> (v), 3));
            colourNumber (juce::Colour (XandrelColours::muted));
            break;
        case 3:
            show (true, true, juce::String (static_cast<int> (v)));
            colourNumber (juce::Colour (XandrelColours::dim));
            break;
        case 4:
            show (true, false, option ? juce::String() : (static_cast<int> (v) != 0 ? "Forward" : "-"));
            break;
        case 5:
            show (false, false, "Multiple");
            break;
        case 7:
            show (true, false, option ? juce::String() : (static_cast<double> (v) != 0.0 ? "Bang" : "-"));
            break;
        case 8:
            show (true, false, static_cast<double> (v) != 0.0 ? "true" : "false");
            break;
        case 1:
        case 6:
            show (false, false, {});
            break;
        default:
            label.setText ({}, juce::dontSendNotification);
            break;
    }
}

void ValueComponent::handleAsyncUpdate()
{
    updateLabelText();
    repaint();
}

void ValueComponent::labelTextChanged (juce::Label* changedLabel)
{
    if (changedLabel != &label)
        return;

    const auto text = label.getText();

    switch (changer.getValueKind())
    {
        case 2: changer.setValue (text.getDoubleValue(), true); break;
        case 3: changer.setValue (parseInteger (text), true);   break;
        default: return;
    }

    changer.commitChange();
}

//==============================================================================
void ValueComponent::mouseEnter (const juce::MouseEvent&)
{
    setHighlightState (canHighlight() ? hover : none);
}

void ValueComponent::mouseExit (const juce::MouseEvent&)
{
    setHighlightState (none);
}

void ValueComponent::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        setHighlightState (canHighlight() ? pressed : none);

    changer.handleMouseDown (e);
}

void ValueComponent::mouseDrag (const juce::MouseEvent& e)
{
    changer.handleMouseDrag (e);
}

void ValueComponent::mouseUp (const juce::MouseEvent& e)
{
    updateHighlight (isMouseOver (false), false);
    // The changer finishes the gesture by kind: a drag commits once, a click toggles the
    // switch kinds (one undo step), and it records the button and the click count.
    changer.handleMouseUp (e, true, false);
}

void ValueComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    const auto kind = changer.getValueKind();

    if ((kind == 2 || kind == 3 || kind == 4) && (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick()))
        label.showEditor();

    changer.setViewFlag (1, true);
}

//==============================================================================
void ValueComponent::resized()
{
    auto* settings = settingsOf (controller);
    const int w = getWidth(), h = getHeight();
    const int c = cellSizeOf (controller) - 1;
    const int lh = static_cast<int> (settings != nullptr ? settings->getLabelHeight() : 20.0f);
    const bool touch = settings != nullptr && static_cast<bool> (settings->getMouseTouchSwitchValue().getValue());

    const int top = touch ? c + 6 - 2 * lh : h / 2 - lh / 2;
    int left = 0, width = w;

    if (! barHidden)
    {
        if (style == verticalBar)              { left = 14; width = w - 5; }
        else if (style == knob)                { left = 5; width = juce::jmax (w - 2 * c, c); }
        else                                   { left = static_cast<int> (c - 7.5); width = juce::jmax (w - 2 * c, c); }
    }

    label.setBounds (left, top, width, lh);

    // Linear drags move the value by the widget's extent.
    changer.setDragWidth (w);
    changer.setDragHeight (h);
}

void ValueComponent::paint (juce::Graphics& g)
{
    if (frameStyle == filled)
    {
        auto background = backgroundColour;

        if (highlight == pressed)     background = background.brighter (0.75f);
        else if (highlight == hover)  background = background.brighter (1.0f);

        g.fillAll (background);
    }

    auto bar = barColour, out = outOfRangeColour;

    if (! isEnabled())
    {
        bar = bar.withSaturation (0.0f).withAlpha (static_cast<juce::uint8> (0x40));
        out = out.withSaturation (0.0f);
    }
    else if (highlight == hover)
    {
        bar = bar.brighter (0.4f);
    }

    const auto kind = changer.getValueKind();
    const bool drawValue = ! barHidden && (kind == 2 || kind == 3 || kind == 8);
    const double n = changer.getNormalisedValue();

    if (style == verticalBar)
        paintVerticalBar (g, n, bar, out, drawValue);
    else if (style == knob && ! barHidden)
        paintKnob (g, n, bar, out, drawValue);
    else
        paintHorizontalBar (g, n, bar, out, drawValue);
}

void ValueComponent::paintHorizontalBar (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue)
{
    const auto w = static_cast<float> (getWidth());
    const auto top = (static_cast<float> (getHeight()) - barThickness) * 0.5f;

    if (drawValue)
    {
        if (n >= 0.0 && n <= 1.0)
        {
            g.setColour (bar);
            g.fillRect (1.0f, top, (w - 2.0f) * static_cast<float> (n), barThickness);
        }
        else
        {
            const float x = n < 0.0 ? 2.0f : w - 2.0f;
            g.setColour (out);
            g.drawLine (x, top, x, top + barThickness, 3.0f);
        }
    }

    if (frameStyle == outlineOnly && outlineShown)
    {
        g.setColour (juce::Colour (XandrelColours::background));
        g.drawRect (juce::Rectangle<float> (1.0f, top, w - 2.0f, barThickness), 1.0f);
    }
}

void ValueComponent::paintVerticalBar (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue)
{
    auto* settings = settingsOf (controller);
    const auto h = static_cast<float> (getHeight());
    const auto lh = settings != nullptr ? settings->getLabelHeight() : 20.0f;
    const auto bottom = h - 2.0f, span = h - lh - 2.0f;

    if (drawValue)
    {
        if (n >= 0.0 && n <= 1.0)
        {
            const auto length = span * static_cast<float> (n);
            g.setColour (bar);
            g.fillRect (1.0f, bottom - length, barThickness, length);
        }
        else
        {
            const float y = n < 0.0 ? bottom : bottom - span;
            g.setColour (out);
            g.drawLine (1.0f, y, 1.0f + barThickness, y, 3.0f);
        }
    }

    if (frameStyle == outlineOnly && outlineShown)
    {
        g.setColour (juce::Colour (XandrelColours::background));
        g.drawRect (juce::Rectangle<float> (1.0f, bottom - span, barThickness, span), 1.0f);
    }
}

void ValueComponent::paintKnob (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue)
{
    const int w = getWidth(), h = getHeight();
    const auto radius = static_cast<float> (juce::jmin ((w - 3) / 2, (h - 3) / 2) - 2);
    const auto centre = juce::Point<float> (static_cast<float> (w / 2), static_cast<float> (h / 2));
    const auto area = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    auto segment = [&area] (float from, float to)
    {
        juce::Path p;
        p.addPieSegment (area, from, to, 0.666f);
        return p;
    };

    if (drawValue && radius > 0.0f)
    {
        if (n >= 0.0 && n <= 1.0)
        {
            g.setColour (bar);
            g.fillPath (segment (knobStart, knobStart + knobSpan * static_cast<float> (n)));
        }
        else
        {
            const float from = n < 0.0 ? knobStart : knobStart + knobSpan;
            g.setColour (out);
            g.fillPath (segment (from, from + outOfRangeSpan));
        }
    }

    if (frameStyle == outlineOnly && outlineShown && radius > 0.0f)
    {
        g.setColour (juce::Colour (XandrelColours::background));
        g.strokePath (segment (knobStart, knobStart + knobSpan), juce::PathStrokeType (1.0f));
    }
}
