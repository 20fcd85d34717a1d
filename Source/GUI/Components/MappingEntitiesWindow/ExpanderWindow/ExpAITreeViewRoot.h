#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewRoot.h"

class ExpanderME;
class GuiFactory;

/** The root of an expander's source tree: opening it lists the expander's source
    instances (or, for direction 1, its destination instances) in order; closing it
    deletes the rows. Its item name is the expander's ID. Message thread. */
class ExpAITreeViewRoot : public AITreeViewRoot
{
public:
    ExpAITreeViewRoot (ExpanderME* expander, int direction, Controller* controller, int orientation);
    ~ExpAITreeViewRoot() override;

    void setFactory (GuiFactory* f) noexcept { factory = f; }
    GuiFactory* getFactory() const noexcept  { return factory; }

    void itemOpennessChanged (bool isNowOpen) override;

private:
    GuiFactory* factory = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAITreeViewRoot)
};
