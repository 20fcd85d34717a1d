/*
 * Draws a button figure that is computed from the current size at each paint. paintButton lets the
 * base class draw first, then fills the path from createFigure with the colour from
 * getFigureColour. The eye shape leaves that route for paintEye, which adds an icon picked by the
 * toggle state. Shape, scale and the momentary flag are fixed at construction.
 */
#include "XandrelIconButton.h"

#include "GUI/GuiFactory.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

XandrelIconButton::XandrelIconButton (Controller* c, GuiFactory* f, const juce::String& name,
                                      const juce::String& toggledName, float scaleToUse, int shapeToUse,
                                      int momentaryFlag, juce::DrawableButton::ButtonStyle buttonStyle)
    : juce::DrawableButton (name, buttonStyle),
      controller (c), guiFactory (f), iconName (name), toggledIconName (toggledName),
      scale (scaleToUse), shape (shapeToUse), momentary (momentaryFlag)
{
    // Without a controller or a settings model the cell size keeps its default of 50.
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        cellSize = controller->getSettingsModel()->getCellSize();

    if (guiFactory != nullptr)
    {
        eyeOpen = guiFactory->getIcon ("EyeIcon.svg");
        eyeClosed = guiFactory->getIcon ("EyeIconStrikethrough.svg");
    }

    setBounds (getX(), getY(), cellSize, cellSize);
    setClickingTogglesState (momentary == 0);
}

XandrelIconButton::~XandrelIconButton() = default;

void XandrelIconButton::setToggledColour (juce::Colour colour)
{
    toggledColour = colour;
    repaint();
}

// The momentary flag wins over the toggle state. Hover and press then lighten in turn, so a
// pressed button under the mouse is brightened twice.
juce::Colour XandrelIconButton::getFigureColour (bool highlighted, bool down) const
{
    auto colour = momentary != 0 ? baseColour.brighter (0.4f)
                : getToggleState() ? toggledColour
                                   : baseColour.darker (0.4f);
    if (highlighted)
        colour = colour.brighter (0.4f);
    if (down)
        colour = colour.brighter (0.2f);
    return colour;
}

juce::Path XandrelIconButton::createFigure() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = [] (float v) { return (float) juce::roundToInt (v); };

    juce::Path p;
    if (shape == dot)
    {
        // At a width of 40 the dot is 10 wide and starts at x = 15, which centres it; its top
        // stays 4 pixels down at any height until the scale is applied.
        const auto d = r (0.25f * w);
        p.addEllipse (r (0.375f * w), 4.0f, d, d);
    }
    else if (shape == upTriangle)
    {
        p.addTriangle (r (0.5f * w), r (0.222f * h), r (0.333f * w), r (0.888f * h), r (0.666f * w), r (0.888f * h));
    }
    else if (shape == downTriangle)
    {
        p.addTriangle (r (0.666f * w), r (0.222f * h), r (0.333f * w), r (0.222f * h), r (0.5f * w), r (0.888f * h));
    }
    else if (shape == eye)
    {
        // At a width of 50 the circle is 17 wide and starts at x = 16.5, so it is centred too. The
        // width has to exceed 16 for a positive diameter.
        const auto d = 0.5f * w - 8.0f;
        p.addEllipse (0.25f * w + 4.0f, 18.5f, d, d);
    }

    // Scaling is about the button's centre, so a figure that lies off-centre also moves towards or
    // away from it.
    p.applyTransform (juce::AffineTransform::scale (scale, scale, w * 0.5f, h * 0.5f));
    return p.createPathWithRoundedCorners (2.0f);
}

void XandrelIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::DrawableButton::paintButton (g, highlighted, down);

    if (shape == eye)
    {
        paintEye (g);
        return;
    }

    g.setColour (getFigureColour (highlighted, down));
    g.fillPath (createFigure());
}

// Neither the toggled colour nor the mouse state plays a part here: on is the lighter base colour,
// off the darker one.
void XandrelIconButton::paintEye (juce::Graphics& g)
{
    const bool on = getToggleState();
    g.setColour (on ? baseColour.brighter (0.4f) : baseColour.darker (0.4f));
    g.fillPath (createFigure());

    const auto w = (float) getWidth();
    const juce::Rectangle<float> area (0.25f * w + 5.0f, 2.0f, 0.5f * w - 10.0f, (float) getHeight());
    // Both icons stay null without a GUI factory; the circle is then drawn alone.
    if (auto* icon = on ? eyeOpen.get() : eyeClosed.get())
        icon->drawWithin (g, area, juce::RectanglePlacement::centred, on ? 0.7f : 0.8f);
}
