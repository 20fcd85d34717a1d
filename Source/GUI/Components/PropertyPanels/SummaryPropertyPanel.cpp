#include "SummaryPropertyPanel.h"

#include "Program/Threading/ThreadChecks.h"

SummaryPropertyPanel::SummaryPropertyPanel (Controller* c, GuiFactory* g, const juce::String& t)
    : QelPropertyPanel (c, g),
      title (t)
{
}

SummaryPropertyPanel::~SummaryPropertyPanel()
{
    propertyPanel.clear();
}

void SummaryPropertyPanel::showObject (Comp::Component* object)
{
    shown = object;
    refreshProperties();
}

void SummaryPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* object = shown.get();

    if (object == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, title, c);
    addNamePathAndDescription (rows, *object, c);
    propertyPanel.addProperties (rows);
}
