#include "RecorderTakePropertyPanel.h"

#include "PropertyComponents/IntegerTextPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/RecorderTake.h"
#include "Program/Threading/ThreadChecks.h"

#include <limits>

RecorderTakePropertyPanel::RecorderTakePropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

RecorderTakePropertyPanel::~RecorderTakePropertyPanel()
{
    {
        const juce::ScopedLock sl (controller->getModelLock());
        detachFromModel();
        take = nullptr;
    }
    propertyPanel.clear();
}

void RecorderTakePropertyPanel::setRecorderTake (RecorderTake* newTake)
{
    {
        const juce::ScopedLock sl (controller->getModelLock());
        detachFromModel();
        take = newTake;
    }
    refreshProperties();
    const juce::ScopedLock sl (controller->getModelLock());
    attachToModel();
}

void RecorderTakePropertyPanel::attachToModel()
{
    if (auto* t = take.get())
        t->addListener (this);
}

void RecorderTakePropertyPanel::detachFromModel()
{
    if (auto* t = take.get())
        t->removeListener (this);
}

void RecorderTakePropertyPanel::willBeDeleted (Comp::Component* component)
{
    // Any thread, under the model lock; the rows stay until the panel is replaced.
    if (component != nullptr && component == take.get())
        component->removeListener (this);
}

void RecorderTakePropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* t = dynamic_cast<RecorderTake*> (take.get());

    if (t == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Take", c);
    addNameRow (rows, *t, "Name", c, true);
    auto milliseconds = [this] (juce::Value& value, const char* name)
    {
        return std::make_unique<IntegerTextPropertyComponent> (value, name, 0, std::numeric_limits<juce::int64>::max(),
                                                               controller);
    };
    addRow (rows, milliseconds (t->getStartValue(), "Start (ms)"), c);
    addRow (rows, milliseconds (t->getCurrentValue(), "Current (ms)"), c);
    addRow (rows, milliseconds (t->getEndValue(), "End (ms)"), c);
    addPathRow (rows, *t, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, t, t->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
