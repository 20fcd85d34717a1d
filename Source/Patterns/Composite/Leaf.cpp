/*
 * Constructs childless components, with clone() returning a new heap object made by the copy
 * constructor.
 */
#include "Leaf.h"

namespace Comp
{

Leaf::Leaf (const juce::String& name, Controller* c)
    : Component (name, c, true)
{
}

Leaf::Leaf (const Leaf& other)
    : juce::Value::Listener(), Component (other)
{
}

Component* Leaf::clone() const { return new Leaf (*this); }

} // namespace Comp
