/*
 * Measures a path of two quadratic curves at a scaled size and divides the points found along it
 * back to unit size.
 */
#include "MultipointSplineInterpolator.h"

namespace
{
    constexpr float tolerance = 0.6f;
}

MultipointSplineInterpolator::MultipointSplineInterpolator (float s)
    : points ({ juce::Point<float> (0.0f, 0.0f), { 0.5f, 0.0f }, { 0.5f, 0.5f }, { 0.5f, 1.0f }, { 1.0f, 1.0f } }),
      size (s),
      transform (juce::AffineTransform::scale (s))
{
    path.startNewSubPath (points[0]);

    // Points go in pairs, control then end: i = 1 ends at (0.5, 0.5), i = 3 at (1, 1).
    for (int i = 1; i + 1 < points.size(); i += 2)
        path.quadraticTo (points[i], points[i + 1]);

    length = path.getLength (transform, tolerance);
}

juce::Point<float> MultipointSplineInterpolator::getPointAt (float fraction) const
{
    return path.getPointAlongPath (fraction * length, transform, tolerance) / size;
}
