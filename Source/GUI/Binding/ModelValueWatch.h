#pragma once

#include "GUI/ViewHop.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <vector>

class Controller;

/** A row's listener of model Values. A write on any thread only sets one coalescing hop;
    the row's reaction runs on the message thread, once for any number of writes, and
    reads the Values then, so it ends on the last value written. Create, use and delete
    it on the message thread. */
class ModelValueWatch : private juce::Value::Listener
{
public:
    ModelValueWatch (Controller& controller, std::function<void()> onChange);
    ~ModelValueWatch() override;

    /** Watches the Value's source; returns the watch's own Value on it. */
    juce::Value& watch (const juce::Value& modelValue);

    /** Whether a reaction is queued. */
    bool isPending() const noexcept { return hop.isPending(); }

private:
    void valueChanged (juce::Value&) override;

    std::vector<std::unique_ptr<juce::Value>> values;
    ViewHop::Flag hop;

    JUCE_DECLARE_NON_COPYABLE (ModelValueWatch)
};
