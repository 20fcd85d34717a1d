/*
 * Paints the section title in two layers, first the decoration and then the name over it.
 */
#include "TitlePropertyComponent.h"

#include "GUI/CellSize.h"
#include "GUI/GuiFactory.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

TitlePropertyComponent::TitlePropertyComponent (const juce::String& title, Controller* c, GuiFactory* factory,
                                                juce::uint32 argb)
    : juce::PropertyComponent (title),
      controller (c),
      guiFactory (factory),
      colour (argb)
{
    setPreferredHeight (cellSizeOf (controller) / 2);
}

TitlePropertyComponent::~TitlePropertyComponent() = default;

float TitlePropertyComponent::getTitleOpacity() const
{
    const auto* parent = getParentComponent();
    return isEnabled() && (parent == nullptr || parent->isEnabled()) ? 1.0f : 0.6f;
}

void TitlePropertyComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.setFont (juce::Font (14.0f, juce::Font::plain));

    // Loaded on the first paint and kept. If no icon comes back, the next paint asks again;
    // without a factory only the name is drawn.
    if (decoration == nullptr && guiFactory != nullptr)
    {
        decoration = guiFactory->getIcon ("TitleTopRightDecorationLive.svg");

        // The fill is set once, just after loading, and stays with the kept drawable.
        if (auto* shape = guiFactory->findShape (decoration.get(), "COCK"))
            shape->setFill (colour);
    }

    // Scaled to fit one pixel inside the row, against the top right corner. Its opacity stays at
    // 1; a disabled row dims only the text.
    if (decoration != nullptr)
        decoration->drawWithin (g, juce::Rectangle<int> (1, 1, w - 2, h - 2).toFloat(),
                                juce::RectanglePlacement (juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop),
                                1.0f);

    g.setColour (juce::Colours::white.withAlpha (getTitleOpacity()));
    g.drawFittedText (getName(), 5, 0, w, h, juce::Justification::left, 1, 1.0f);
}
