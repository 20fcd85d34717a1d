#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

/** The common base of the state list's root and rows: they span the tree's width, one
    cell high, and record the settings' tree width in their view state. Message thread. */
class PresetTVItemBase : public EditTreeBase
{
public:
    explicit PresetTVItemBase (Controller* controller);

    int getItemWidth() const override { return -1; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTVItemBase)
};
