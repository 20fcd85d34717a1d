#pragma once

#include "GUI/Components/PickerComponents/PickBase.h"

#include "Patterns/Composite/Component.h"

/** The hidden root of a recorder's take list: one row per take of the recorder's
    "RecordedTakes", made when it opens, in the collection's order, and removed when it
    closes. The window rebuilds the list by closing and reopening it. Message thread. */
class TakeItemRoot : public PickBase
{
public:
    TakeItemRoot (Controller* controller, Comp::Component* takes);
    ~TakeItemRoot() override;

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

private:
    juce::WeakReference<Comp::Component> takes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TakeItemRoot)
};
