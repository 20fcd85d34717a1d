/*
 * Paints a state keyframe as a labelled box and keeps it up to date. The base class repaints on
 * the keyframe's changes, and a watch on its end action, started and stopped along with the base's
 * listening, asks for a repaint as well. Nothing shown is cached: paint() reads mode, preset,
 * target and action from the keyframe each time.
 */
#include "StateHandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/KeyframeLaneComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/XandrelColours.h"
#include "Model/Address.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    juce::String nameOf (Comp::Component* component)
    {
        return component != nullptr ? component->getName() : juce::String ("-");
    }
}

StateHandleComponent::StateHandleComponent (Controller* c, StateKeyframe* k, TimelinesDragger* d,
                                            TimelineWindowController* wc)
    : KeyframeHandleComponent (c, k, d, wc), stateKeyframe (k)
{
    // The base constructor could not reach this class's override, so the watch is created only by
    // this call.
    startListening();
}

StateHandleComponent::~StateHandleComponent()
{
    // Needed here for the same reason: the base destructor would run only its own version.
    stopListening();
}

StateKeyframe* StateHandleComponent::getStateKeyframe() const
{
    return dynamic_cast<StateKeyframe*> (stateKeyframe.get());
}

void StateHandleComponent::startListening()
{
    KeyframeHandleComponent::startListening();
    auto* k = getStateKeyframe();

    // At most one watch exists; stopListening() resets it, so listening can start again.
    if (k != nullptr && actionWatch == nullptr)
    {
        actionWatch = std::make_unique<ModelValueWatch> (*controller, [this] { repaint(); });
        actionWatch->watch (k->getActionOnEndValue());
    }
}

void StateHandleComponent::stopListening()
{
    KeyframeHandleComponent::stopListening();
    actionWatch.reset();
}

juce::String StateHandleComponent::scopeText (int scope)
{
    switch (scope)
    {
        case 1:  return "address";
        case 2:  return "controller";
        case 3:  return "global";
        default: return {};
    }
}

juce::Colour StateHandleComponent::getFillColour() const
{
    juce::Colour base (XandrelColours::muted);
    auto* k = getStateKeyframe();

    // The palette colour needs all three: mode 1, a target that is an Address, and settings.
    // Otherwise the muted base stays.
    if (k != nullptr && k->getTargetMode() == 1)
        if (auto* address = dynamic_cast<Address*> (k->getTarget()))
            if (auto* settings = controller->getSettingsModel())
                base = settings->getPaletteColour (address->getColour());

    // The cast selects the overload that takes 0 to 255; the float one expects 0 to 1.
    return base.withAlpha ((juce::uint8) 0x80);
}

juce::Colour StateHandleComponent::outlineFor (juce::Colour fill, bool selected)
{
    if (selected)
        return juce::Colour (XandrelColours::orangeRed);

    // Cuts each channel's distance to 255 by a third and drops the fraction: 100 gives 151, and
    // 255 stays 255.
    auto lighten = [] (juce::uint8 c) { return (juce::uint8) (int) (255.0 - (255.0 - c) * 0.6666667); };
    return juce::Colour (lighten (fill.getRed()), lighten (fill.getGreen()), lighten (fill.getBlue()), fill.getAlpha());
}

void StateHandleComponent::paint (juce::Graphics& g)
{
    auto* k = getStateKeyframe();

    if (k == nullptr)
        return;

    const auto w2 = getWidth() - 2, h1 = getHeight() - 1, m = minWidth;
    auto fill = getFillColour();
    // Taken from the fill before any darkening, so a cut leaves the outline colour alone. The fill
    // then covers the same rectangle, and the outline shows through only because the fill is half
    // transparent.
    g.setColour (outlineFor (fill, isSelected()));
    g.drawRect (1, 0, w2, h1, 1);

    if (isInCutClipboard())
        fill = darkenedForCut (fill);

    g.setColour (fill);
    g.fillRect (1, 0, w2, h1);

    auto* settings = controller->getSettingsModel();
    g.setColour (juce::Colour (XandrelColours::white));

    if (settings != nullptr)
        g.setFont (settings->getItalicFont());

    // The upper half of the cell holds the scope and the state, the lower half the target. Labels
    // sit at the top of each half and names at the bottom, indented.
    g.drawFittedText ("State (" + scopeText (k->getTargetMode()) + "):", 5, 0, w2, m / 2,
                      juce::Justification::topLeft, 1, 1.0f);
    g.drawFittedText ("Target:", 5, m / 2, w2, m / 2, juce::Justification::topLeft, 1, 1.0f);

    if (settings != nullptr)
        g.setFont (settings->getPlainFont());

    g.drawFittedText (nameOf (k->getPreset()), 10, 0, w2, m / 2 - 1, juce::Justification::bottomLeft, 1, 1.0f);
    g.drawFittedText (nameOf (k->getTarget()), 10, m / 2, w2, m / 2 - 1, juce::Justification::bottomLeft, 1, 1.0f);

    if (k->getActionOnEnd() == StateKeyframe::stopPlayback)
    {
        g.setColour (juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x80));
        // With a cell of 40 and a width of 160, the bars start at x 144 and 150, y 26, and are 8
        // high.
        const auto y = (int) (m / 1.5);
        g.fillRect (w2 - m / 3 - 1, y, 3, m / 5);
        g.fillRect (w2 - m / 3 + 5, y, 3, m / 5);
    }
}
