#include "PresetRunner.h"

PresetRunner::PresetRunner (const juce::String& name, Controller* c)
    : Comp::Composite (name, c)
{
    addComposite ("RunningPairs");
}

PresetRunner::~PresetRunner()
{
    notifyWillBeDeleted();
}
