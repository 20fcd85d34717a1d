#pragma once

#include "QelMessage.h"

#include <functional>

class Controller;

/** Hands a value to a function on the thread that drains its queue. */
class ValueMessageWrapper final : public QelMessage
{
public:
    using Function = std::function<bool (juce::var, bool)>;

    ValueMessageWrapper (Controller* controller, const juce::var& value, Function function);

    bool execute() override;
    void invalidate() override {}

private:
    Controller* controller;
    juce::var value;
    bool flag = false;
    Function function;
};
