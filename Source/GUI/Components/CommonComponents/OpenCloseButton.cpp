#include "OpenCloseButton.h"

#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

OpenCloseButton::OpenCloseButton (Controller* c) : OpenCloseButton (c, {}, {})
{
    textsGiven = false;
}

OpenCloseButton::OpenCloseButton (Controller* c, const juce::String& open, const juce::String& closed)
    : juce::Button ({}), controller (c), openText (open), closedText (closed), textsGiven (true)
{
    int cellSize = 50;
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        cellSize = controller->getSettingsModel()->getCellSize();

    setBounds (getX(), getY(), cellSize, cellSize);
    setClickingTogglesState (true);
}

OpenCloseButton::~OpenCloseButton() = default;

void OpenCloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (textsGiven)
        paintText (g);
    else
        paintTriangle (g, highlighted, down);
}

void OpenCloseButton::paintText (juce::Graphics& g)
{
    const bool open = getToggleState();
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (juce::Colour (open ? XandrelColours::light : XandrelColours::dark));
    g.fillRect (1.0f, 1.0f, w - 2.0f, h - 2.0f);

    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        g.setFont (controller->getSettingsModel()->getPlainFont());

    const auto area = juce::Rectangle<float> (w - 10.0f, h - 10.0f).withCentre ({ w * 0.5f, h * 0.5f });
    g.setColour (juce::Colours::white);
    g.drawFittedText (open ? openText : closedText, area.toNearestInt(), juce::Justification::centred, 1);
}

void OpenCloseButton::paintTriangle (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = [] (float v) { return (float) juce::roundToInt (v); };

    juce::Path p;
    if (getToggleState())
        p.addTriangle (r (w * 0.5f), r (0.666f * h), r (0.333f * w), r (0.333f * h), r (0.666f * w), r (0.333f * h));
    else
        p.addTriangle (r (0.333f * w), r (0.333f * h), r (0.666f * w), r (0.5f * h), r (0.333f * w), r (0.666f * h));

    using namespace XandrelColours;
    g.setColour (juce::Colour (highlighted ? pale : down ? paler : silver));
    g.fillPath (p.createPathWithRoundedCorners (2.0f));
}
