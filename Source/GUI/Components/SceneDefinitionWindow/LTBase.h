#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

/** The common base of the location tree's items: the root and one item per location.
    Items report the width -1, so rows take the tree's width. Message thread. */
class LTBase : public EditTreeBase
{
public:
    explicit LTBase (Controller* controller);

    int getItemWidth() const override { return -1; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LTBase)
};
