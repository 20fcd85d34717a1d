/*
 * Shows one object through the shared panel code, with a fixed title above its name, path and
 * description; a subclass passes the object to showObject, which binds it.
 */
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
    bindTo (object);
}

void SummaryPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    addTitle (rows, title, c);
    addNamePathAndDescription (rows, object, c);
}
