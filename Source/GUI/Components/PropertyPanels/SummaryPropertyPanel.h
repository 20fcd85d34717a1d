#pragma once

#include "QelPropertyPanel.h"

/** The panel of an object that shows only its title, name, path and description, and
    watches nothing: the base of the mapping-entity and preset panels. Message thread. */
class SummaryPropertyPanel : public QelPropertyPanel
{
public:
    SummaryPropertyPanel (Controller* controller, GuiFactory* guiFactory, const juce::String& title);
    ~SummaryPropertyPanel() override;

    void refreshProperties();

protected:
    void showObject (Comp::Component* object);

private:
    const juce::String title;
    juce::WeakReference<Comp::Component> shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SummaryPropertyPanel)
};
