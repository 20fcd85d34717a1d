#include "TypeTagStringPropertyPanel.h"

#include "PropertyComponents/IDPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"
#include "PropertyComponents/TitlePropertyComponent.h"

#include "Model/TypeTagString.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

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
    juce::Array<juce::PropertyComponent*> rows;

    auto title = std::make_unique<TitlePropertyComponent> ("Type Tag String", controller, guiFactory, 0xff3f3f3f);
    title->setPreferredHeight (c / 2);
    rows.add (title.release());

    auto name = std::make_unique<IDPropertyComponent> (tts->getIDValue(), "Name", c, controller, tts);
    name->setPreferredHeight (c);

    if (auto* settings = controller->getSettingsModel())
        name->getLabel().setFont (settings->getPlainFont());

    rows.add (name.release());
    rows.add (createTextRow ("Description", 2 * c, tts, tts->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
