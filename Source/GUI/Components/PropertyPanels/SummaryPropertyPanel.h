#pragma once

#include "QelPropertyPanel.h"

/** The panel of an object that shows only its title, name, path and description, and
    watches nothing: the base of the mapping-entity and preset panels. Message thread. */
class SummaryPropertyPanel : public QelPropertyPanel
{
public:
    SummaryPropertyPanel (Controller* controller, GuiFactory* guiFactory, const juce::String& title);
    ~SummaryPropertyPanel() override;

protected:
    void showObject (Comp::Component* object);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;

    const juce::String title;

    JUCE_DECLARE_NON_COPYABLE (SummaryPropertyPanel)
};
