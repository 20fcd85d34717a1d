/*
 * Keeps its own Value on each watched source and turns every change notice into a set of one
 * shared hop flag.
 */
#include "ModelValueWatch.h"

#include "Patterns/ValueListeners.h"

ModelValueWatch::ModelValueWatch (Controller& controller, std::function<void()> onChange)
    : hop (controller, std::move (onChange))
{
}

ModelValueWatch::~ModelValueWatch()
{
    hop.cancel();

    for (auto& v : values)
        ValueListeners::detach (*v, this);
}

juce::Value& ModelValueWatch::watch (const juce::Value& modelValue)
{
    // Held by pointer, so the reference returned stays valid when the vector grows.
    values.push_back (std::make_unique<juce::Value> (modelValue));
    ValueListeners::attach (*values.back(), this);
    return *values.back();
}

void ModelValueWatch::valueChanged (juce::Value&)
{
    hop.set();
}
