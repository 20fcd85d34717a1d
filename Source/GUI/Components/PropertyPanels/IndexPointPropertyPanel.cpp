#include "IndexPointPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/RealTextPropertyComponent.h"
#include "PropertyComponents/ScriptPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/IndexPoint.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    juce::String typeOf (TypeTagInstance* instance)
    {
        auto* tag = instance != nullptr ? instance->getTypeTag() : nullptr;
        return tag != nullptr ? tag->getType() : juce::String();
    }
}

IndexPointPropertyPanel::IndexPointPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

IndexPointPropertyPanel::~IndexPointPropertyPanel()
{
    detachFromModel();
    propertyPanel.clear();
}

void IndexPointPropertyPanel::setIndexPoint (IndexPoint* ip)
{
    QEL_ASSERT_MESSAGE_THREAD();
    detachFromModel();
    cell = ip;
    refreshProperties();
    attachToModel();
}

void IndexPointPropertyPanel::attachToModel()
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* ip = dynamic_cast<IndexPoint*> (cell.get());

    if (ip == nullptr)
        return;

    ip->addListener (static_cast<Comp::Component::Listener*> (this));
    listening = true;
    useExpression = std::make_unique<ModelValueWatch> (*controller, [this] { updateExpressionRowEnabled(); });
    useExpression->watch (ip->getUseExpressionValue());
}

void IndexPointPropertyPanel::detachFromModel()
{
    useExpression.reset();
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ip = cell.get(); ip != nullptr && listening.exchange (false))
        ip->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void IndexPointPropertyPanel::willBeDeleted (Comp::Component* component)
{
    if (component == cell.get() && listening.exchange (false))
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void IndexPointPropertyPanel::resized()
{
    refreshProperties();
    QelPropertyPanel::resized();
}

int IndexPointPropertyPanel::expressionHeight (int panelHeight, int cellSize)
{
    return juce::jmax (cellSize, static_cast<int> (panelHeight - 8.5 * cellSize));
}

bool IndexPointPropertyPanel::showsCellValue (IndexPoint& ip)
{
    const auto code = ModelChecker::getTypeTagConversion (typeOf (ip.getSourceTypeTagInstance()),
                                                          typeOf (ip.getDestinationTypeTagInstance()));
    return code != 1 && code != 7;
}

void IndexPointPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();
    expressionRow = nullptr;

    const juce::ScopedLock sl (controller->getModelLock());
    auto* ip = dynamic_cast<IndexPoint*> (cell.get());

    if (ip == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Matrix Cell", c);
    addNameRow (rows, *ip, "Name:", c, false);

    if (showsCellValue (*ip))
        addRow (rows, std::make_unique<RealTextPropertyComponent> (ip->getCellValue(), "Cell Value", controller), c);

    auto expression = std::make_unique<ScriptPropertyComponent> (ip->getCellExpressionValue(), "Expression", c,
                                                                 controller, ip, ScriptPropertyComponent::cellForm);
    expression->setEnabled (static_cast<bool> (ip->getUseExpressionValue().getValue()));
    expressionRow = expression.get();
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (ip->getUseExpressionValue(), "Use Expression",
                                                                   "Use Expression", controller), c);
    addRow (rows, std::move (expression), expressionHeight (getHeight(), c));
    addPathRow (rows, *ip, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, ip, ip->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}

void IndexPointPropertyPanel::updateExpressionRowEnabled()
{
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* ip = dynamic_cast<IndexPoint*> (cell.get()); ip != nullptr && expressionRow != nullptr)
        expressionRow->setEnabled (static_cast<bool> (ip->getUseExpressionValue().getValue()));
}
