/*
 * Makes a new object with the ID "VCO" on each call and drops the requested ID as well as the type
 * name.
 */
#include "MockVCOCreator.h"

std::unique_ptr<ViewContextObject> MockVCOCreator::createViewContextObject (const juce::String&, const juce::String&)
{
    return std::make_unique<ViewContextObject> ("VCO", controller);
}
