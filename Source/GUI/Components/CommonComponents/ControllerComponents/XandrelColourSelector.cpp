/*
 * Keeps one colour in two forms, a juce::Colour and separate hue, saturation, brightness and alpha
 * floats, and lets the user drag the floats. A strip turns the pointer position into a value and
 * calls a setter, which clamps it, rebuilds the colour and calls update to move the markers and
 * notify listeners. setCurrentColour goes the other way, deriving the floats from the colour. The
 * strips hold no value of their own: they read the selector's floats whenever they place a marker,
 * so the floats must be current before update runs.
 */
#include "XandrelColourSelector.h"

namespace
{
    float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

    // The component less e on each side; width and height stop at 0 when it is smaller than 2 * e.
    juce::Rectangle<float> innerArea (const juce::Component& c, int e)
    {
        return { static_cast<float> (e), static_cast<float> (e), static_cast<float> (juce::jmax (0, c.getWidth() - 2 * e)),
                 static_cast<float> (juce::jmax (0, c.getHeight() - 2 * e)) };
    }
}

juce::Colour XandrelColourSelector::forEnablement (juce::Colour c, bool enabled)
{
    if (enabled)
        return c;

    // Scales the alpha the colour already has: 255 becomes 128, 100 becomes 50.
    return c.withAlpha (static_cast<juce::uint8> (juce::jmin (255, juce::roundToInt (c.getAlpha() * 0.5f))));
}

//==============================================================================
class XandrelColourSelector::ColourSpaceMarker : public juce::Component
{
public:
    // Presses pass through to the strip beneath, so a drag can start on the marker itself.
    ColourSpaceMarker() { setInterceptsMouseClicks (false, false); }

    void paint (juce::Graphics& g) override
    {
        const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
        g.setColour (juce::Colour (XandrelColours::ringDark));
        g.drawEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.0f);
        g.setColour (juce::Colour (XandrelColours::ringLight));
        g.drawEllipse (2.0f, 2.0f, w - 4.0f, h - 4.0f, 1.0f);
    }
};

// Two triangles pointing inwards from the left and right edges, with their tips at half height,
// the line that sits on the value. The hue and the alpha strip each own one.
class XandrelColourSelector::HueSelectorMarker : public juce::Component
{
public:
    HueSelectorMarker() { setInterceptsMouseClicks (false, false); }

    void paint (juce::Graphics& g) override
    {
        const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
        juce::Path p;
        p.addTriangle (1.0f, 1.0f, w * 0.3f, h * 0.5f, 1.0f, h - 1.0f);
        p.addTriangle (w - 1.0f, 1.0f, w * 0.7f, h * 0.5f, w - 1.0f, h - 1.0f);

        const bool enabled = isEnabled();
        g.setColour (forEnablement (juce::Colour (XandrelColours::white).withAlpha (0.75f), enabled));
        g.fillPath (p);
        g.setColour (forEnablement (juce::Colour (XandrelColours::black).withAlpha (0.75f), enabled));
        g.strokePath (p, juce::PathStrokeType (1.2f));
    }
};

//==============================================================================
/** The field and the strips alike: a press marks the drag and takes the pointer, the
    release ends it. */
class XandrelColourSelector::Strip : public juce::Component
{
public:
    Strip (XandrelColourSelector& o, int gap) : owner (o), edge (gap) {}

    // The drag is marked before the first value is set, so a change message caused by the press
    // finds dragState at pressed. Passing the press on to mouseDrag makes a plain click pick a
    // value too.
    void mouseDown (const juce::MouseEvent& e) override { owner.pressedOnStrip(); mouseDrag (e); }
    void mouseUp (const juce::MouseEvent&) override     { owner.releasedOnStrip(); }

protected:
    XandrelColourSelector& owner;
    // The margin round the drawn area and also half the marker's height, which lets the marker
    // centre on either end value without leaving the strip.
    const int edge;
};

class XandrelColourSelector::ColourSpaceView : public Strip
{
public:
    ColourSpaceView (XandrelColourSelector& o, int gap) : Strip (o, gap)
    {
        addAndMakeVisible (marker);
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        const auto sv = saturationBrightnessAt (e.position, getWidth(), getHeight(), edge);
        owner.setSV (sv.x, sv.y);
    }

    void paint (juce::Graphics& g) override
    {
        if (image.isNull() || needsRedraw)
            drawImage();

        g.setOpacity (1.0f);
        g.drawImage (image, innerArea (*this, edge), juce::RectanglePlacement::stretchToFit);
    }

    void resized() override { placeMarker(); }

    void hueChanged()
    {
        // Saturation and brightness only move the marker; a new hue needs a new picture.
        // needsRedraw starts true, so a first hue of 0, equal to lastHue, is drawn as well.
        if (lastHue != owner.hue)
        {
            needsRedraw = true;
            lastHue = owner.hue;
            repaint();
        }
    }

    void placeMarker()
    {
        const auto w = getWidth(), h = getHeight();
        // The margin cancels out half the marker's size: with width 220, edge 10 and saturation
        // 0.5 the marker spans 100 to 120, centred on 110, which saturationBrightnessAt maps back
        // to 0.5.
        marker.setBounds (juce::roundToInt (static_cast<float> (w - 2 * edge) * owner.saturation),
                          juce::roundToInt ((1.0f - owner.brightness) * static_cast<float> (h - 2 * edge)),
                          2 * edge, 2 * edge);
    }

private:
    void drawImage()
    {
        // Half resolution means a quarter of the pixels to compute; paint stretches the result.
        // The minimum of 1 keeps the image valid while the component has no size.
        const int iw = juce::jmax (1, getWidth() / 2), ih = juce::jmax (1, getHeight() / 2);
        image = juce::Image (juce::Image::RGB, iw, ih, false);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const bool enabled = isEnabled();

        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
            {
                const auto c = juce::Colour (owner.hue, static_cast<float> (x) / static_cast<float> (iw),
                                             1.0f - static_cast<float> (y) / static_cast<float> (ih), (juce::uint8) 255);
                pixels.setPixelColour (x, y, forEnablement (c, enabled));
            }

        needsRedraw = false;
    }

    float lastHue = 0.0f;
    ColourSpaceMarker marker;
    juce::Image image;
    bool needsRedraw = true;
};

class XandrelColourSelector::HueSelectorComp : public Strip
{
public:
    HueSelectorComp (XandrelColourSelector& o, int gap) : Strip (o, gap) { addAndMakeVisible (marker); }

    void mouseDrag (const juce::MouseEvent& e) override { owner.setHue (hueAt (e.position.y, getHeight(), edge)); }

    void paint (juce::Graphics& g) override
    {
        const bool enabled = isEnabled();
        const auto e = static_cast<float> (edge);
        juce::ColourGradient gradient (juce::Colours::black, 0.0f, e, juce::Colours::black, 0.0f,
                                       static_cast<float> (getHeight()) - e, false);
        // Drops the two black end colours given to the constructor, leaving the hue stops added
        // below.
        gradient.clearColours();

        for (float position = 0.0f; position <= 1.0f; position += 0.02f)
            gradient.addColour (position, forEnablement (juce::Colour (position, 1.0f, 1.0f, 1.0f), enabled));

        g.setGradientFill (gradient);
        g.fillRect (innerArea (*this, edge));
    }

    void resized() override { placeMarker(); }

    void placeMarker()
    {
        marker.setBounds (0, juce::roundToInt (static_cast<float> (getHeight() - 2 * edge) * owner.hue), getWidth(), 2 * edge);
    }

private:
    HueSelectorMarker marker;
};

class XandrelColourSelector::AlphaComp : public Strip
{
public:
    AlphaComp (XandrelColourSelector& o, int gap) : Strip (o, gap) { addAndMakeVisible (marker); }

    void mouseDrag (const juce::MouseEvent& e) override { owner.setAlpha (alphaAt (e.position.y, getHeight(), edge)); }

    void paint (juce::Graphics& g) override
    {
        const bool enabled = isEnabled();
        const auto e = static_cast<float> (edge);
        g.setGradientFill (juce::ColourGradient (forEnablement (juce::Colour (XandrelColours::black), enabled), 0.0f, e,
                                                 forEnablement (juce::Colour (XandrelColours::white), enabled), 0.0f,
                                                 static_cast<float> (getHeight()) - e, false));
        g.fillRect (innerArea (*this, edge));
    }

    void resized() override { placeMarker(); }

    void placeMarker()
    {
        const auto k = static_cast<float> (getHeight() - 2 * edge);
        // Full alpha is at the top, so the offset is inverted: with height 220, edge 10 and alpha
        // 0.25, k is 200 and the marker starts at 150. Its centre, 160, gives 0.25 again in
        // alphaAt.
        marker.setBounds (0, juce::roundToInt (k - k * owner.alpha), getWidth(), 2 * edge);
    }

private:
    HueSelectorMarker marker;
};

//==============================================================================
XandrelColourSelector::XandrelColourSelector (int sections, int gap, int colourSpaceGap)
    : showAlpha ((sections & alphaStrip) != 0), edgeGap (gap)
{
    updateHSV();
    colourSpace = std::make_unique<ColourSpaceView> (*this, colourSpaceGap);
    hueSelector = std::make_unique<HueSelectorComp> (*this, colourSpaceGap);
    addAndMakeVisible (*colourSpace);
    addAndMakeVisible (*hueSelector);

    if (showAlpha)
    {
        alphaSelector = std::make_unique<AlphaComp> (*this, colourSpaceGap);
        addAndMakeVisible (*alphaSelector);
    }

    update();
}

XandrelColourSelector::~XandrelColourSelector()
{
    removeAllChangeListeners();   // a pending message goes with the broadcaster
    // The strips are children of this selector and refer back to it, so they go while it is still
    // whole.
    alphaSelector.reset();
    hueSelector.reset();
    colourSpace.reset();
}

juce::Component& XandrelColourSelector::getColourSpace() noexcept { return *colourSpace; }
juce::Component& XandrelColourSelector::getHueStrip() noexcept    { return *hueSelector; }
juce::Component* XandrelColourSelector::getAlphaStrip() noexcept  { return alphaSelector.get(); }

void XandrelColourSelector::setCurrentColour (juce::Colour newColour)
{
    // Also protects the floats: a listener that hands back the colour it was just given does not
    // trigger updateHSV, which would reset the hue to 0 for a black or grey.
    if (newColour == colour)
        return;

    colour = newColour;
    updateHSV();
    update();
}

void XandrelColourSelector::updateHSV()
{
    colour.getHSB (hue, saturation, brightness);

    // Without the strip alpha keeps its initial 1, so a colour rebuilt by a drag is opaque even if
    // the one set from outside was not.
    if (showAlpha)
        alpha = colour.getFloatAlpha();
}

void XandrelColourSelector::update()
{
    // One test covers both strips, because the constructor makes them together before it calls
    // update.
    if (colourSpace != nullptr)
    {
        colourSpace->hueChanged();
        colourSpace->placeMarker();
        hueSelector->placeMarker();
    }

    if (alphaSelector != nullptr)
        alphaSelector->placeMarker();

    sendChangeMessage();
}

// Goes from the floats to the colour and never back, so dragging brightness to 0 and up again
// keeps the hue, which black itself cannot carry. An alpha of 0.5 gives the byte 128.
void XandrelColourSelector::colourFromHSV()
{
    const auto alphaByte = alpha <= 0.0f ? (juce::uint8) 0
                         : alpha >= 1.0f ? (juce::uint8) 255
                                         : static_cast<juce::uint8> (juce::roundToInt (alpha * 255.0f));
    colour = juce::Colour (hue, saturation, brightness, alphaByte);
}

void XandrelColourSelector::setHue (float newHue)
{
    newHue = clamp01 (newHue);

    // The test follows the clamp, so dragging on beyond the end of the strip sends no further
    // messages.
    if (newHue == hue)
        return;

    hue = newHue;
    colourFromHSV();
    update();
}

void XandrelColourSelector::setSV (float newSaturation, float newBrightness)
{
    newSaturation = clamp01 (newSaturation);
    newBrightness = clamp01 (newBrightness);

    if (newSaturation == saturation && newBrightness == brightness)
        return;

    saturation = newSaturation;
    brightness = newBrightness;
    colourFromHSV();
    update();
}

void XandrelColourSelector::setAlpha (float newAlpha)
{
    newAlpha = clamp01 (newAlpha);

    if (newAlpha == alpha)
        return;

    alpha = newAlpha;
    colourFromHSV();
    update();
}

void XandrelColourSelector::pressedOnStrip()  { dragState = pressed; }

void XandrelColourSelector::releasedOnStrip()
{
    dragState = released;
    // Sent even when the drag changed no value, since the listener must learn that it ended.
    // Messages coalesce, so after a quick click the listener may be called just once, with
    // dragState already released.
    sendChangeMessage();
}

//==============================================================================
float XandrelColourSelector::hueAt (float y, int h, int e)
{
    // With h 220 and e 10, y 60 gives 50 / 200 = 0.25; a y inside the top margin gives 0.
    return clamp01 ((y - static_cast<float> (e)) / static_cast<float> (h - 2 * e));
}

float XandrelColourSelector::alphaAt (float y, int h, int e)
{
    const auto k = static_cast<float> (h - 2 * e);
    return clamp01 ((k - (y - static_cast<float> (e))) / k);
}

juce::Point<float> XandrelColourSelector::saturationBrightnessAt (juce::Point<float> p, int w, int h, int e)
{
    const auto fe = static_cast<float> (e);
    // Saturation grows to the right, brightness upwards, hence the 1 minus.
    return { clamp01 ((p.x - fe) / static_cast<float> (w - 2 * e)),
             clamp01 (1.0f - (p.y - fe) / static_cast<float> (h - 2 * e)) };
}

XandrelColourSelector::Layout XandrelColourSelector::layoutFor (int w, int h, int e, bool withAlpha)
{
    // g is a strip's width plus the margin e. For w 300, h 200, e 5 with alpha, g is 45: the field
    // spans x 5 to 206, hue 210 to 250 and alpha 254 to 294, with gaps of 4 between them. From w
    // 400, 15 percent would be 60, so g is held at 50.
    const int g = juce::jmin (50, juce::roundToInt (static_cast<float> (w) * 0.15f));
    Layout l;
    l.colourSpace = withAlpha ? juce::Rectangle<int> (e, e, w - 2 * g - 4 - e, h - 2 * e)
                              : juce::Rectangle<int> (e, e, w - e - g - 4, h - 2 * e);
    l.hue = { l.colourSpace.getRight() + 4, e, g - e, l.colourSpace.getHeight() };

    if (withAlpha)
        l.alpha = { l.hue.getRight() + 4, e, g - e, l.colourSpace.getHeight() };

    return l;
}

void XandrelColourSelector::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
}

void XandrelColourSelector::resized()
{
    const auto l = layoutFor (getWidth(), getHeight(), edgeGap, showAlpha);
    // A change of size reaches each strip's own resized, which places its marker again.
    colourSpace->setBounds (l.colourSpace);
    hueSelector->setBounds (l.hue);

    if (alphaSelector != nullptr)
        alphaSelector->setBounds (l.alpha);
}
