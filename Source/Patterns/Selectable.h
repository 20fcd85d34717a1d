#pragma once

#include <juce_core/juce_core.h>

/** Something the selection can refer to weakly. */
class Selectable
{
public:
    Selectable();
    virtual ~Selectable();

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (Selectable)
};
