/*
 * Paints the background of an argument's row, with the colour taken from the selected and enabled
 * states and an outline for the last selected object. The states are read afresh on each paint, so
 * a change shows only after a repaint.
 */
#include "MatrixAITreeViewTTItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/QelTreeViewItemBase.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

MatrixAITreeViewTTItemComponent::MatrixAITreeViewTTItemComponent (Controller* c, GuiFactory* f,
                                                                  const juce::String& rowName, int treeNumber,
                                                                  TypeTagInstance* tti, int instanceDirection,
                                                                  EditTreeBase* treeItem)
    : AITreeViewTTItemComponent (c, f, rowName, treeNumber, tti, instanceDirection, treeItem),
      settings (c->getSettingsModel()),
      cellSize (cellSizeOf (c))
{
    // Called in this constructor's body, where virtual calls already resolve to this class's
    // overrides, such as getVCOKeySuffix.
    attachVCO();
    updateLayout();
}

MatrixAITreeViewTTItemComponent::~MatrixAITreeViewTTItemComponent() = default;

juce::Colour MatrixAITreeViewTTItemComponent::backgroundFor (bool selected, bool enabled)
{
    const auto base = juce::Colour (XandrelColours::grey);

    // Tested first, so a disabled row stays dark even when it is selected.
    if (! enabled)
        return juce::Colour (XandrelColours::background);

    if (! selected)
        return base;

    // Keeps about five sevenths of the distance to 255 and drops the fraction: 100 is 155 away,
    // which shrinks to 110.7, giving 144.
    auto towardsWhite = [] (juce::uint8 v)
    {
        return (juce::uint8) (255.0f - (255.0f - (float) v) * 0.71428573f);
    };

    return juce::Colour (towardsWhite (base.getRed()), towardsWhite (base.getGreen()), towardsWhite (base.getBlue()),
                         base.getAlpha());
}

void MatrixAITreeViewTTItemComponent::paint (juce::Graphics& g)
{
    // Integer division. The inset applies to the left edge only: with a cell size of 40 and a
    // width of 200 the background runs from x = 7 to 199.
    const float inset = (float) (cellSize / 6);
    const auto area = juce::Rectangle<float> (inset + 1.0f, 1.0f, (float) getWidth() - inset - 2.0f,
                                              (float) getHeight() - 2.0f);
    auto* treeItem = getItem();
    const bool selected = treeItem != nullptr && treeItem->isSelected();
    auto* tree = treeItem != nullptr ? treeItem->getOwnerView() : nullptr;
    const bool enabled = isEnabled() && (tree == nullptr || tree->isEnabled());

    g.setColour (backgroundFor (selected, enabled));
    g.fillRoundedRectangle (area, 2.0f);

    bool lastSelected = false;
    {
        // The lock covers only the model read; the drawing below works from the copied flag.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* tti = getTypeTagInstance();
        lastSelected = tti != nullptr
                       && controller->getSelector().getLastSelected() == static_cast<Selectable*> (static_cast<Comp::Component*> (tti));
    }

    if (lastSelected)
    {
        g.setColour (juce::Colour (XandrelColours::orangeRed));
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
    }
}
