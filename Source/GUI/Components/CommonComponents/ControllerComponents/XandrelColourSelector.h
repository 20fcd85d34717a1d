#pragma once

#include "GUI/XandrelColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A colour picker of a saturation/brightness field for the current hue, a hue strip and,
    when asked for, an alpha strip; no sliders, preview or swatches. Every change of the
    colour sends an asynchronous change message (coalesced by the framework).

    It also tells its listener where a drag stands: a press on any strip sets dragState to
    pressed, the release sets it to released and sends a change message of its own; the
    listener sets it back to idle once it has handled either, so that it can file a whole
    drag as one undo step. Message thread. */
class XandrelColourSelector : public juce::Component,
                              public juce::ChangeBroadcaster
{
public:
    enum DragState { pressed = 0, released = 1, idle = 2 };
    enum Sections { alphaStrip = 1, colourSpaceAndHue = 8 };
    enum ColourIds { backgroundColourId = 0x1007000 };

    XandrelColourSelector (int sections, int edgeGap, int colourSpaceGap);
    ~XandrelColourSelector() override;

    /** Notifies when the colour differs from the current one. */
    void setCurrentColour (juce::Colour newColour);
    juce::Colour getCurrentColour() const noexcept { return colour; }

    int dragState = idle;

    float getHue() const noexcept        { return hue; }
    float getSaturation() const noexcept { return saturation; }
    float getBrightness() const noexcept { return brightness; }
    float getAlpha() const noexcept      { return alpha; }
    bool showsAlpha() const noexcept     { return showAlpha; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The strips' bounds in a selector of w by h; no alpha strip bounds without it. */
    struct Layout { juce::Rectangle<int> colourSpace, hue, alpha; };
    static Layout layoutFor (int w, int h, int edgeGap, bool withAlpha);

    /** Where the user's pointer puts a value (clamped to 0..1) on a strip of height h, or
        the field's saturation (x) and brightness (y), with the strip's edge e. */
    static float hueAt (float y, int h, int e);
    static float alphaAt (float y, int h, int e);
    static juce::Point<float> saturationBrightnessAt (juce::Point<float> p, int w, int h, int e);

    /** A colour's alpha multiplied by 1 while enabled, 0.5 while not. */
    static juce::Colour forEnablement (juce::Colour c, bool enabled);

    juce::Component& getColourSpace() noexcept;
    juce::Component& getHueStrip() noexcept;
    juce::Component* getAlphaStrip() noexcept;

private:
    class ColourSpaceMarker;
    class Strip;
    class ColourSpaceView;
    class HueSelectorMarker;
    class HueSelectorComp;
    class AlphaComp;

    void updateHSV();
    void update();
    void setHue (float newHue);
    void setSV (float newSaturation, float newBrightness);
    void setAlpha (float newAlpha);
    void colourFromHSV();
    void pressedOnStrip();
    void releasedOnStrip();

    juce::Colour colour { XandrelColours::white };
    float hue = 0.0f, saturation = 0.0f, brightness = 1.0f, alpha = 1.0f;
    bool showAlpha;
    int edgeGap;
    std::unique_ptr<ColourSpaceView> colourSpace;
    std::unique_ptr<HueSelectorComp> hueSelector;
    std::unique_ptr<AlphaComp> alphaSelector;

    JUCE_DECLARE_NON_COPYABLE (XandrelColourSelector)
};
