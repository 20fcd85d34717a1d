#include "TypeTagStringPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TypeTagString.h"
#include "Program/Threading/ThreadChecks.h"

TypeTagStringPropertyPanel::TypeTagStringPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

TypeTagStringPropertyPanel::~TypeTagStringPropertyPanel()
{
    propertyPanel.clear();
}

void TypeTagStringPropertyPanel::setTypeTagString (TypeTagString* tts)
{
    typeTagString = tts;
    refreshProperties();
}

void TypeTagStringPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* tts = typeTagString.get();

    if (tts == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Type Tag String", c);
    addNameRow (rows, *tts, "Name", c, true);
    rows.add (createTextRow ("Description", 2 * c, tts, tts->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
