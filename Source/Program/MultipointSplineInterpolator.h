#pragma once

#include <juce_graphics/juce_graphics.h>

/** The fixed ease curve of running preset pairs and value-lane drawing: from (0, 0) to
    (1, 1) through (0.5, 0.5), measured by arc length. */
class MultipointSplineInterpolator
{
public:
    explicit MultipointSplineInterpolator (float size);

    /** The point at fraction f (0 to 1) of the curve's length, in unit coordinates. */
    juce::Point<float> getPointAt (float fraction) const;

private:
    juce::Array<juce::Point<float>> points;
    juce::Path path;
    float size;
    juce::AffineTransform transform;
    float length;
};
