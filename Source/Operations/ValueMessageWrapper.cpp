/*
 * Runs a stored function on a stored value and returns its answer, or false when the function is
 * empty.
 */
#include "ValueMessageWrapper.h"

ValueMessageWrapper::ValueMessageWrapper (Controller* c, const juce::var& v, Function f)
    : controller (c), value (v), function (std::move (f))
{
    jassert (function != nullptr);
}

bool ValueMessageWrapper::execute()
{
    return function != nullptr && function (value, flag);
}
