#pragma once

#include "QelPropertyPanel.h"

class TypeTagString;

/** The panel of a type-tag string: its name and description. It listens to nothing.
    Message thread. */
class TypeTagStringPropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;

    void setTypeTagString (TypeTagString* tts);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;

    JUCE_DECLARE_NON_COPYABLE (TypeTagStringPropertyPanel)
};
