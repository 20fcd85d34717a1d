/*
 * Shows one matrix cell and keeps its script row enabled or disabled with the "Use Expression"
 * flag. setIndexPoint binds the cell; attachToModel then puts a watch on the flag, and the watch
 * calls updateExpressionRowEnabled. The script row's height comes from the panel's height, so
 * resized builds all rows again. expressionRow points into the present rows and has to be
 * forgotten with them.
 */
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
    // A missing instance or a missing tag gives an empty type, so showsCellValue needs no null
    // checks of its own.
    juce::String typeOf (TypeTagInstance* instance)
    {
        auto* tag = instance != nullptr ? instance->getTypeTag() : nullptr;
        return tag != nullptr ? tag->getType() : juce::String();
    }
}

IndexPointPropertyPanel::~IndexPointPropertyPanel()
{
    // Done here because a virtual call from the base destructor would no longer reach this class's
    // detachFromModel.
    unbind();
    propertyPanel.clear();
}

void IndexPointPropertyPanel::setIndexPoint (IndexPoint* ip)
{
    bindTo (ip);
}

void IndexPointPropertyPanel::attachToModel (Comp::Component& object)
{
    auto* ip = dynamic_cast<IndexPoint*> (&object);

    if (ip == nullptr)
        return;

    useExpression = std::make_unique<ModelValueWatch> (*controller, [this] { updateExpressionRowEnabled(); });
    useExpression->watch (ip->getUseExpressionValue());
}

void IndexPointPropertyPanel::detachFromModel()
{
    useExpression.reset();
}

void IndexPointPropertyPanel::resized()
{
    // The rebuild reads the new getHeight() through expressionHeight, so the script row has its
    // new height before the base class runs its own resized.
    refreshProperties();
    QelPropertyPanel::resized();
}

int IndexPointPropertyPanel::expressionHeight (int panelHeight, int cellSize)
{
    // With 25 pixel cells, 8.5 cells are 212.5: a panel of 600 gives 387, while one of 200 would
    // give -12 and so gets the minimum of 25.
    return juce::jmax (cellSize, static_cast<int> (panelHeight - 8.5 * cellSize));
}

bool IndexPointPropertyPanel::showsCellValue (IndexPoint& ip)
{
    // The source type goes first and the destination type second. Codes 1 and 7 leave the Cell
    // Value row out; every other code shows it.
    const auto code = ModelChecker::getTypeTagConversion (typeOf (ip.getSourceTypeTagInstance()),
                                                          typeOf (ip.getDestinationTypeTagInstance()));
    return code != 1 && code != 7;
}

void IndexPointPropertyPanel::forgetRows()
{
    expressionRow = nullptr;
}

void IndexPointPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* ip = static_cast<IndexPoint*> (&object);   // shown only through the setter
    addTitle (rows, "Matrix Cell", c);
    addNameRow (rows, *ip, "Name:", c, false);

    if (showsCellValue (*ip))
        addRow (rows, std::make_unique<RealTextPropertyComponent> (ip->getCellValue(), "Cell Value", controller), c);

    auto expression = std::make_unique<ScriptPropertyComponent> (ip->getCellExpressionValue(), "Expression", c,
                                                                 controller, ip, ScriptPropertyComponent::cellForm);
    // Each rebuild makes a new row, so it must take the flag's present state here and not wait for
    // the next change.
    expression->setEnabled (static_cast<bool> (ip->getUseExpressionValue().getValue()));
    // Taken before the row is moved into the list below, which leaves the unique_ptr empty.
    expressionRow = expression.get();
    addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (ip->getUseExpressionValue(), "Use Expression",
                                                                   "Use Expression", controller), c);
    addRow (rows, std::move (expression), expressionHeight (getHeight(), c));
    addPathRow (rows, *ip, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, ip, ip->getDescriptionValue(), true).release());
}

void IndexPointPropertyPanel::updateExpressionRowEnabled()
{
    // One hold of the model lock covers both finding the shown cell and reading its flag.
    const juce::ScopedLock sl (controller->getModelLock());

    // The watch can outlast the cell, so there may be no cell left to read.
    if (auto* ip = getShownAs<IndexPoint>(); ip != nullptr && expressionRow != nullptr)
        expressionRow->setEnabled (static_cast<bool> (ip->getUseExpressionValue().getValue()));
}
